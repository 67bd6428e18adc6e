# AddressSanitizer + UBSan for the whole build (cmake -DSW_SANITIZE=ON).
# float-cast-overflow is not part of -fsanitize=undefined in every compiler:
# it catches a real number too large for the integer it is converted to
# (pixel sizes and offsets computed from a document's factors).
if(SW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# AddressSanitizer + UBSan for the whole build (cmake -DSW_SANITIZE=ON).
# float-cast-overflow is not part of -fsanitize=undefined in every compiler:
# it catches a real number too large for the integer it is converted to
# (pixel sizes and offsets computed from a document's factors).
if(SW_SANITIZE OR SW_FUZZ)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
# The fuzz build (cmake -DSW_FUZZ=ON with clang) instruments every library for
# libFuzzer's coverage; only the fuzz targets link libFuzzer's main.
if(SW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link -g)
endif()

# sw_module(name DEPS ...): a static library sw_<name> from every source under
# src/<name>/. A module with no sources yet becomes an interface library so the
# graph of dependencies stays the same while the tree grows.
#
# A folder may hold more than one library: DIR names the folder (default: the
# module's name), ONLY keeps the files whose name matches a regular expression
# and EXCEPT drops them (platform/ is split this way into a QtCore part and a
# desktop part).
function(sw_module name)
  cmake_parse_arguments(M "" "DIR;ONLY;EXCEPT" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.h
       ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.qrc)
  set(kept "")
  foreach(s IN LISTS srcs)
    get_filename_component(file_name ${s} NAME)
    if(M_ONLY AND NOT file_name MATCHES "${M_ONLY}")
      continue()
    endif()
    if(M_EXCEPT AND file_name MATCHES "${M_EXCEPT}")
      continue()
    endif()
    list(APPEND kept ${s})
  endforeach()
  set(srcs ${kept})
  # Other builds (the fuzz targets) take a module's sources from here.
  set_property(GLOBAL PROPERTY sw_${name}_SOURCES ${srcs})
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(sw_${name} STATIC ${srcs})
    target_include_directories(sw_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(sw_${name} PUBLIC ${M_DEPS} PRIVATE sw_options)
  else()
    add_library(sw_${name} INTERFACE)
    target_include_directories(sw_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(sw_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# sw_test_suite(module DEPS ...): one GoogleTest program per module from
# tests/<module>/*.cpp, run by ctest on the offscreen platform.
function(sw_test_suite name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/${name}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE sw_test_support ${T_DEPS} sw_options)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SW_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

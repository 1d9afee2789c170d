# Checks the static-linking choice of cmake/deps.cmake in a build tree whose choice changes:
# each library found by name is the archive when VANTREL_STATIC_DEPS is ON and the shared
# library when it is OFF, also after the tree was configured with the other choice; and that a
# configure without the tests does not look for protocol buffers (only the tests use them).
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/deps_test.cmake
set(src ${WORK_DIR}/src)
set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${src}/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(deps_check LANGUAGES C CXX)\n"
  "include(${SOURCE_DIR}/cmake/deps.cmake)\n")

set(libraries pkgcfg_lib_RE2_re2 pkgcfg_lib_ICU_icuuc pkgcfg_lib_EXPAT_expat
    ZLIB_LIBRARY_RELEASE Protobuf_LIBRARY_RELEASE)
set(failures 0)
foreach(choice ON OFF ON)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${src} -B ${tree} -G ${GENERATOR} -DVANTREL_TESTS=ON
            -DVANTREL_STATIC_DEPS=${choice}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure with VANTREL_STATIC_DEPS=${choice} failed:\n${out}")
  endif()
  if(choice)
    set(want "\\.a$")
  else()
    set(want "\\.so$")
  endif()
  file(STRINGS ${tree}/CMakeCache.txt cache)
  foreach(library IN LISTS libraries)
    set(found "")
    foreach(line IN LISTS cache)
      if(line MATCHES "^${library}:FILEPATH=(.*)$")
        set(found ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT found MATCHES "${want}")
      message(SEND_ERROR "VANTREL_STATIC_DEPS=${choice}: ${library} is \"${found}\"")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "libraries of the wrong kind: ${failures}")
endif()

file(REMOVE_RECURSE ${tree})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${src} -B ${tree} -G ${GENERATOR} -DVANTREL_TESTS=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configure with VANTREL_TESTS=OFF failed:\n${out}")
endif()
file(STRINGS ${tree}/CMakeCache.txt protobuf_entries REGEX "^Protobuf_")
if(protobuf_entries)
  message(FATAL_ERROR "a configure without the tests looked for protocol buffers: ${protobuf_entries}")
endif()

# Checks that the flag-name check (VANTREL_CHECK_FLAG_NAMES, which aborts a command that reads a
# flag it does not declare) is off unless asked for: a tree configured as a Debug build with the
# tests, then reconfigured as Release, does not keep it, so its program is the released one.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/flag_check_default_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
foreach(type Debug Release)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
            -DVANTREL_TESTS=ON -DCMAKE_BUILD_TYPE=${type}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure as ${type} failed:\n${out}")
  endif()
  file(STRINGS ${WORK_DIR}/CMakeCache.txt check REGEX "^VANTREL_CHECK_FLAG_NAMES:")
  if(NOT check STREQUAL "VANTREL_CHECK_FLAG_NAMES:BOOL=OFF")
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "a ${type} configure that did not ask for the check has ${check}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})

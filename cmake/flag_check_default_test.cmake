# Checks that the flag-name check (VANTREL_CHECK_FLAG_NAMES, which aborts a command that reads a
# flag it does not declare) is off unless asked for: a tree configured as a Debug build with the
# tests, then reconfigured as Release, does not keep it, so its program is the released one.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/flag_check_default_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/configure_test_support.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(type Debug Release)
  vt_configure("as ${type}" -DVANTREL_TESTS=ON -DCMAKE_BUILD_TYPE=${type})
  vt_cached(VANTREL_CHECK_FLAG_NAMES check)
  if(NOT check STREQUAL "VANTREL_CHECK_FLAG_NAMES:BOOL=OFF")
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "a ${type} configure that did not ask for the check has ${check}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})

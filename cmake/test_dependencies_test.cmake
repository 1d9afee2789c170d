# Checks that a configure with the tests (the default) where a dependency only the tests need is
# missing stops naming it and the remedy, -DVANTREL_TESTS=OFF, and that the remedy configures.
# Each dependency is hidden from find_package, as on a machine without its packages.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/test_dependencies_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/configure_test_support.cmake)
vt_expect_refusals("without it" "-DVANTREL_TESTS=OFF"
  CASES
    "GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|The tests need GoogleTest and GoogleMock"
    "protocol buffers|-DCMAKE_DISABLE_FIND_PACKAGE_Protobuf=ON|The tests need protocol buffers and their compiler")
set(failures ${vt_refusal_failures})

# The remedy: without the tests, neither is looked for.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DVANTREL_TESTS=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Protobuf=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(SEND_ERROR "-DVANTREL_TESTS=OFF did not configure without them:\n${out}")
  math(EXPR failures "${failures} + 1")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures GREATER 0)
  message(FATAL_ERROR "configures that did not name the missing test dependency: ${failures}")
endif()

# Checks that a configure with the tests (the default) where a dependency only the tests need is
# missing stops naming it and the remedy, -DVANTREL_TESTS=OFF, and that the remedy configures.
# Each dependency is hidden from find_package, as on a machine without its packages.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/test_dependencies_test.cmake
set(cases
    "GoogleTest|GTest|GoogleTest and GoogleMock"
    "protocol buffers|Protobuf|protocol buffers and their compiler")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 package)
  list(GET parts 2 named)
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
            -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # CMake wraps the message: its words are compared with the line breaks taken out.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
  if(status EQUAL 0)
    message(SEND_ERROR "${name}: the configure went on without it")
    math(EXPR failures "${failures} + 1")
  elseif(NOT flat MATCHES "The tests need ${named}" OR NOT flat MATCHES "-DVANTREL_TESTS=OFF")
    message(SEND_ERROR "${name}: the stop does not say what is missing and what to do:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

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

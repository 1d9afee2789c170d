# Checks that a configure with the start-up order refuses at once, naming the remedy, where the
# order cannot be made: with the sanitizers, with shared libraries, when cross-compiling, and
# with link-time optimisation (IPO or -flto).
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/startup_order_test.cmake
set(cases
    "sanitizers|-DVANTREL_SANITIZE=ON|a sanitized program does not run under"
    "shared libraries|-DBUILD_SHARED_LIBS=ON|shared libraries"
    "cross-compiling|-DCMAKE_SYSTEM_NAME=Linux|cross-compiled program"
    "IPO|-DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON|link-time optimisation"
    "-flto|-DCMAKE_CXX_FLAGS=-flto|link-time optimisation")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 setting)
  list(GET parts 2 reason)
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
            -DVANTREL_STARTUP_ORDER=ON ${setting}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # CMake wraps the message: its words are compared with the line breaks taken out.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
  if(status EQUAL 0)
    message(SEND_ERROR "${name}: the configure went on with the start-up order")
    math(EXPR failures "${failures} + 1")
  elseif(NOT flat MATCHES "${reason}" OR NOT flat MATCHES "-DVANTREL_STARTUP_ORDER=OFF")
    message(SEND_ERROR "${name}: the refusal does not say why and what to do:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures GREATER 0)
  message(FATAL_ERROR "configures that did not refuse the start-up order: ${failures}")
endif()

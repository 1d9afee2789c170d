# Checks that every script of scripts/ answers -h and --help with its usage on standard output
# (exit 0), and an argument it does not take with its usage on the error stream (exit 2), before
# it installs or builds anything. scripts/test hands every other argument to ctest, so it is
# asked for its help only.
#   cmake -DSOURCE_DIR=<tree's source> -P cmake/scripts_usage_test.cmake
cmake_policy(VERSION 3.25)
file(GLOB scripts LIST_DIRECTORIES false ${SOURCE_DIR}/scripts/*)
set(failures 0)
function(expect script name args want_status want_on)
  # A script that does not stop at once would go on to install and build: it is cut short.
  execute_process(COMMAND ${script} ${args} WORKING_DIRECTORY ${SOURCE_DIR} TIMEOUT 60
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want_on STREQUAL "out")
    set(usage "${out}")
    set(other "${err}")
  else()
    set(usage "${err}")
    set(other "${out}")
  endif()
  if(NOT status STREQUAL want_status OR NOT usage MATCHES "(^|\n)usage: scripts/${name}[ \n]"
     OR NOT other STREQUAL "")
    message(SEND_ERROR "scripts/${name} ${args}: exit ${status} (want ${want_status}), usage "
                       "wanted on std${want_on}\nstdout: ${out}\nstderr: ${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

set(checked 0)
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME)
  # What does not start as a program (the package sets) is no script.
  file(STRINGS ${script} first LIMIT_COUNT 1)
  if(NOT first MATCHES "^#!")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  expect(${script} ${name} "-h" 0 out)
  expect(${script} ${name} "--help" 0 out)
  if(NOT name STREQUAL "test")
    expect(${script} ${name} "--no-such-argument" 2 err)
  endif()
endforeach()
# Arguments that are missing or one too many are no usage either.
expect(${SOURCE_DIR}/scripts/fuzz fuzz "" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz fuzz "--build;again" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz fuzz "no_such_target;10" 2 err)
expect(${SOURCE_DIR}/scripts/host-config host-config "only-a-folder" 2 err)
if(checked EQUAL 0)
  message(FATAL_ERROR "no script found in ${SOURCE_DIR}/scripts")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the scripts' answers were not their usage")
endif()

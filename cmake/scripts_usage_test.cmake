# Checks that every script of scripts/ and test/bench/ answers -h and --help with its usage on
# standard output (exit 0), and an argument it does not take with its usage on the error stream
# (exit 2), before it installs or builds anything. The scripts that hand every other argument to
# a program of their own (scripts/test to ctest, test/bench/listing to hyperfine,
# test/bench/escapes to the benchmark) are asked for their help only.
#   cmake -DSOURCE_DIR=<tree's source> -P cmake/scripts_usage_test.cmake
cmake_policy(VERSION 3.25)
file(GLOB scripts LIST_DIRECTORIES false ${SOURCE_DIR}/scripts/* ${SOURCE_DIR}/test/bench/*)
list(FILTER scripts EXCLUDE REGEX "\\.[a-z]+$")
set(passing_on scripts/test test/bench/listing test/bench/escapes)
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
  if(NOT status STREQUAL want_status OR NOT usage MATCHES "(^|\n)usage: ${name}[ \n]"
     OR NOT other STREQUAL "")
    message(SEND_ERROR "${name} ${args}: exit ${status} (want ${want_status}), usage "
                       "wanted on std${want_on}\nstdout: ${out}\nstderr: ${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

set(checked 0)
foreach(script IN LISTS scripts)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${script})
  # What does not start as a program (the package sets) is no script.
  file(STRINGS ${script} first LIMIT_COUNT 1)
  if(NOT first MATCHES "^#!")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  expect(${script} ${name} "-h" 0 out)
  expect(${script} ${name} "--help" 0 out)
  if(NOT name IN_LIST passing_on)
    expect(${script} ${name} "--no-such-argument" 2 err)
  endif()
endforeach()
# Arguments that are missing or one too many are no usage either.
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "--build;again" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "no_such_target;10" 2 err)
expect(${SOURCE_DIR}/scripts/host-config scripts/host-config "only-a-folder" 2 err)
# An option the script does not take is no folder, no name, no set and no target, wherever it
# stands.
expect(${SOURCE_DIR}/scripts/host-config scripts/host-config "--bogus;x" 2 err)
expect(${SOURCE_DIR}/scripts/host-config scripts/host-config "${SOURCE_DIR}/no-such-folder;-x" 2 err)
expect(${SOURCE_DIR}/scripts/setup scripts/setup "demo;--bogus" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "--bogus;10" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "--afl;--bogus;10" 2 err)
expect(${SOURCE_DIR}/scripts/fuzz scripts/fuzz "http_answers;--bogus" 2 err)
expect(${SOURCE_DIR}/test/bench/startup test/bench/startup "-5" 2 err)
expect(${SOURCE_DIR}/test/bench/line_breaks test/bench/line_breaks "--bogus" 2 err)
expect(${SOURCE_DIR}/test/bench/startup test/bench/startup "10;20" 2 err)
if(checked EQUAL 0)
  message(FATAL_ERROR "no script found in ${SOURCE_DIR}/scripts")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the scripts' answers were not their usage")
endif()

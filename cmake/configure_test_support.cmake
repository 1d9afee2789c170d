# What the configure tests of cmake/*_test.cmake share: a configure of SOURCE_DIR in WORK_DIR
# that must go through, the values it leaves in the cache, and configures that must stop, each
# saying why and what to do.

# Configures WORK_DIR (as it stands: a tree there is reconfigured) with args after GENERATOR; a
# failure stops the test, naming what the configure was.
function(vt_configure what)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "configure ${what} failed:\n${out}")
  endif()
endfunction()

# The cache entry of name in WORK_DIR, as "NAME:TYPE=value", into out_var.
function(vt_cached name out_var)
  file(STRINGS ${WORK_DIR}/CMakeCache.txt entry REGEX "^${name}:")
  set(${out_var} "${entry}" PARENT_SCOPE)
endfunction()

#   vt_expect_refusals(<went on> <remedy> ARGS <args of every case> CASES "<name>|<args>|<why>"...)
# configures SOURCE_DIR in WORK_DIR with GENERATOR for each case and reports, as a SEND_ERROR, a
# configure that went on (<went on> says with what) or whose words (CMake wraps them; they are
# compared with the line breaks taken out) do not hold both <why> and <remedy>. The number of
# such cases is left in vt_refusal_failures.
function(vt_expect_refusals went_on remedy)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ARGS;CASES")
  set(failures 0)
  foreach(case IN LISTS arg_CASES)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 setting)
    list(GET parts 2 why)
    file(REMOVE_RECURSE ${WORK_DIR})
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} ${arg_ARGS}
              ${setting}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
    if(status EQUAL 0)
      message(SEND_ERROR "${name}: the configure went on ${went_on}")
      math(EXPR failures "${failures} + 1")
    elseif(NOT flat MATCHES "${why}" OR NOT flat MATCHES "${remedy}")
      message(SEND_ERROR "${name}: the stop does not say why and what to do:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  file(REMOVE_RECURSE ${WORK_DIR})
  set(vt_refusal_failures ${failures} PARENT_SCOPE)
endfunction()

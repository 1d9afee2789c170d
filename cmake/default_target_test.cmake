# Checks that a configure without the tests and without a build type is a Release build whose
# default target compiles the program's sources and nothing else: no source of test/ or fuzz/
# and no benchmark, which stay buildable by name (scripts/demo builds the stand-in). Ninja only:
# it lists what each target compiles.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DNINJA=<ninja>
#         -P cmake/default_target_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/configure_test_support.cmake)
set(GENERATOR Ninja)
file(REMOVE_RECURSE ${WORK_DIR})
vt_configure("with VANTREL_TESTS=OFF" -DVANTREL_TESTS=OFF)
# A configure without a build type (the packager's lines) builds the program as users run it.
vt_cached(CMAKE_BUILD_TYPE build_type)
if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
  message(FATAL_ERROR "a configure without a build type chose ${build_type}, not Release")
endif()

# The sources a target compiles, from the commands ninja would run for it.
function(compiled_sources target out_var)
  execute_process(COMMAND ${NINJA} -C ${WORK_DIR} -t commands ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE commands ERROR_VARIABLE commands)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "no target ${target}:\n${commands}")
  endif()
  string(REGEX MATCHALL " -c [^ ]+" sources "${commands}")
  list(TRANSFORM sources REPLACE "^ -c " "")
  list(REMOVE_DUPLICATES sources)
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

compiled_sources(all default)
compiled_sources(vantrel_program program)
compiled_sources(vantrel-standin standin)
list(REMOVE_ITEM default ${program})
file(REMOVE_RECURSE ${WORK_DIR})
if(default)
  list(JOIN default "\n  " extra)
  message(FATAL_ERROR "the default target compiles what the program does not use:\n  ${extra}")
endif()

# Shared build rules: one library per source folder, one test program per *_test.cpp. The
# libraries are static, or shared where BUILD_SHARED_LIBS is on (the test build of scripts/test:
# each of the many test programs then holds its own code only, not a copy of every library).
# The outside libraries are found in cmake/deps.cmake.

# The in-process fuzz build's flags reach every library, so they are set before any is made.
include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)

# vt_library(DEPS <targets...> [EXTRA_SOURCES <files...>])
# Builds every *.cpp of the calling folder (tests and benchmarks excepted) into a library
# named after the folder's path ("hostkit/common/rest" -> hostkit_common_rest), and every
# *_test.cpp into its own GoogleTest program linked with that library. NEEDS_PROGRAM makes the
# tests depend on build/vantrel and labels them e2e (end-to-end tests, which CI runs a second
# time against the installed Release program: VANTREL_PROGRAM=<its path> ctest --preset e2e).
function(vt_library)
  cmake_parse_arguments(A "NEEDS_PROGRAM" "" "DEPS;EXTRA_SOURCES;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${rel})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|bench)\\.cpp$")
  if(sources OR A_EXTRA_SOURCES)
    add_library(${name} ${sources} ${A_EXTRA_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    # A folder of headers only (or one still being written).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  if(VANTREL_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(test_file IN LISTS tests)
      get_filename_component(stem ${test_file} NAME_WE)
      set(test_target ${name}_${stem})
      add_executable(${test_target} ${test_file})
      target_link_libraries(${test_target} PRIVATE ${name} ${A_TEST_DEPS} test_harness GTest::gmock GTest::gtest_main)
      set(labels "")
      if(A_NEEDS_PROGRAM)
        # End-to-end tests run build/vantrel itself.
        add_dependencies(${test_target} vantrel_program)
        set(labels LABELS e2e)
      endif()
      target_compile_definitions(${test_target} PRIVATE
        VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES TIMEOUT 120 ${labels})
    endforeach()
  endif()
endfunction()

# vt_benchmark(<name> <sources...> DEPS <targets...>)
# A Google Benchmark program, made when Google Benchmark is installed (scripts/setup bench);
# measure it in a Release build. Without the tests it is built by name only, so that the
# default target of such a build is the program alone.
function(vt_benchmark name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark_main)
  if(NOT VANTREL_TESTS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

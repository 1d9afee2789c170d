# The in-process fuzz build (scripts/fuzz): clang with libFuzzer's coverage instrumentation in
# every library, so that the fuzz targets (fuzz/CMakeLists.txt) see the edges of the code they
# drive, with AddressSanitizer and UndefinedBehaviorSanitizer from VANTREL_SANITIZE.
option(VANTREL_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)

if(VANTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANTREL_FUZZ needs clang (scripts/fuzz configures clang-16)")
  endif()
  if(NOT VANTREL_SANITIZE)
    message(FATAL_ERROR "VANTREL_FUZZ goes with VANTREL_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # libstdc++ 12 offers <expected> only when __cpp_concepts says 202002; clang 16 implements
  # the concepts it needs but still announces 201907.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 17)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-U__cpp_concepts>
                        $<$<COMPILE_LANGUAGE:CXX>:-D__cpp_concepts=202002L>)
  endif()
endif()

# Every outside library of the tree, found once here; the folders link the targets by name:
#   PkgConfig::RE2, PkgConfig::ICU (icu-uc), PkgConfig::EXPAT, ZLIB::ZLIB,
#   nlohmann_json::nlohmann_json, Threads::Threads,
#   GTest::gtest, GTest::gmock, protobuf::libprotobuf and protobuf::protoc (tests only),
#   benchmark::benchmark (benchmarks, when installed).

# Every command is a new process, so loading shared libraries is a cost of every run. The
# libraries found by name (RE2, ICU, zlib, expat; protobuf for the tests) are linked from
# Debian's static archives. OpenSSL stays shared and unlinked: support/http_client.cpp loads
# libcurl (which brings it) on the first request and support/crypto.cpp loads libcrypto on the
# first digest; nothing here links either of them.
option(VANTREL_STATIC_DEPS "Link RE2, ICU, zlib, expat (and the tests' protobuf) statically" ON)
if(VANTREL_STATIC_DEPS)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a ${CMAKE_FIND_LIBRARY_SUFFIXES})
endif()
# A build tree configured with the other choice has the libraries' paths cached: find them again.
if(NOT "${VANTREL_STATIC_DEPS}" STREQUAL "${VT_STATIC_DEPS_APPLIED}")
  get_cmake_property(vt_cached CACHE_VARIABLES)
  foreach(v IN LISTS vt_cached)
    if(v MATCHES "^(pkgcfg_lib_|ZLIB_LIBRARY|Protobuf_(LITE_|PROTOC_)?LIBRARY)")
      unset(${v} CACHE)
    endif()
  endforeach()
  set(VT_STATIC_DEPS_APPLIED "${VANTREL_STATIC_DEPS}" CACHE INTERNAL "")
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

# libcurl and libcrypto are loaded at run time: only their headers are used, from the folders
# in CURL_INCLUDE_DIRS and LIBCRYPTO_INCLUDE_DIRS (empty when they are the system's own).
pkg_check_modules(CURL REQUIRED libcurl)
pkg_check_modules(LIBCRYPTO REQUIRED libcrypto)

# A configure with the tests (the default) that lacks what only they need says so and how to
# build the program without them.
if(VANTREL_TESTS)
  set(vt_tests_off "configure with -DVANTREL_TESTS=OFF to build the program without the tests")
  find_package(GTest)
  if(NOT TARGET GTest::gtest_main OR NOT TARGET GTest::gmock)
    message(FATAL_ERROR "The tests need GoogleTest and GoogleMock, which were not found "
                        "(scripts/setup test installs them): ${vt_tests_off}.")
  endif()
  # Only the job-data schema's tests use protocol buffers (backend/jobdata).
  find_package(Protobuf)
  if(NOT Protobuf_FOUND OR NOT TARGET protobuf::protoc)
    message(FATAL_ERROR "The tests need protocol buffers and their compiler, which were not found "
                        "(scripts/setup test installs them): ${vt_tests_off}.")
  endif()
endif()
# The benchmarks are built when Google Benchmark is installed (scripts/setup bench).
find_package(benchmark QUIET)

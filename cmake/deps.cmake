# Every outside library of the tree, found once here; the folders link the targets by name:
#   PkgConfig::RE2, PkgConfig::ICU (icu-uc), PkgConfig::EXPAT, ZLIB::ZLIB,
#   protobuf::libprotobuf and protobuf::protoc, vt_protobuf (the run time as the program links
#   it, below), nlohmann_json::nlohmann_json, Threads::Threads,
#   GTest::gtest and GTest::gmock (tests), benchmark::benchmark (benchmarks, when installed).

# Every command is a new process, so loading shared libraries is a cost of every run. The
# libraries found by name (RE2, protobuf, ICU, zlib, expat) are linked from Debian's static
# archives. OpenSSL stays shared and unlinked: support/http_client.cpp loads libcurl (which
# brings it) on the first request and support/crypto.cpp loads libcrypto on the first digest;
# nothing here links either of them.
option(VANTREL_STATIC_DEPS "Link RE2, protobuf, ICU, zlib and expat statically" ON)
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
find_package(Protobuf REQUIRED)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

# libcurl and libcrypto are loaded at run time: only their headers are used, from the folders
# in CURL_INCLUDE_DIRS and LIBCRYPTO_INCLUDE_DIRS (empty when they are the system's own).
pkg_check_modules(CURL REQUIRED libcurl)
pkg_check_modules(LIBCRYPTO REQUIRED libcrypto)

# Linked statically, the protocol-buffer run time's own generated files (descriptor.proto among
# them) would register themselves before main at every start. Each registers on first use anyway
# (the run time adds a file to the pool when its descriptors are first asked for), so a copy of
# the archive without those runners is linked instead (cmake/strip_protobuf_runners.cmake).
set(vt_pb_archive "${Protobuf_LIBRARY_RELEASE}")
if(NOT vt_pb_archive)
  set(vt_pb_archive "${Protobuf_LIBRARY}")
endif()
add_library(vt_protobuf INTERFACE)
if(vt_pb_archive MATCHES "\\.a$" AND CMAKE_OBJCOPY AND CMAKE_OBJDUMP)
  set(vt_pb_lazy ${PROJECT_BINARY_DIR}/deps/libprotobuf-lazy.a)
  add_custom_command(
    OUTPUT ${vt_pb_lazy}
    COMMAND ${CMAKE_COMMAND} -DARCHIVE=${vt_pb_archive} -DOUTPUT=${vt_pb_lazy}
            -DOBJCOPY=${CMAKE_OBJCOPY} -DOBJDUMP=${CMAKE_OBJDUMP}
            -P ${CMAKE_CURRENT_LIST_DIR}/strip_protobuf_runners.cmake
    DEPENDS ${vt_pb_archive} ${CMAKE_CURRENT_LIST_DIR}/strip_protobuf_runners.cmake
    COMMENT "Protocol-buffer run time without its start-up registrations"
    VERBATIM)
  add_custom_target(vt_protobuf_lazy_archive DEPENDS ${vt_pb_lazy})
  add_library(vt_protobuf_lazy STATIC IMPORTED GLOBAL)
  set_target_properties(vt_protobuf_lazy PROPERTIES
    IMPORTED_LOCATION ${vt_pb_lazy}
    INTERFACE_INCLUDE_DIRECTORIES "${Protobuf_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES Threads::Threads)
  add_dependencies(vt_protobuf_lazy vt_protobuf_lazy_archive)
  add_dependencies(vt_protobuf vt_protobuf_lazy_archive)
  target_link_libraries(vt_protobuf INTERFACE vt_protobuf_lazy)
else()
  target_link_libraries(vt_protobuf INTERFACE protobuf::libprotobuf)
endif()

if(VANTREL_TESTS)
  find_package(GTest REQUIRED)
endif()
# The benchmarks are built when Google Benchmark is installed (scripts/setup bench).
find_package(benchmark QUIET)

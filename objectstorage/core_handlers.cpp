/*
 * Supplies the build description, the User-Agent handler made from it, the status-code pattern and
 * a mutex-guarded 64-bit Mersenne Twister shared by the whole process, each a function-local
 * static built on first use.
 */
#include "objectstorage/core_handlers.h"

#include <chrono>
#include <mutex>
#include <random>
#include <string>

#include <re2/re2.h>

#include "objectstorage/request.h"

namespace objectstorage {

namespace {

// Two levels, so that a macro argument such as __GNUC__ is expanded before it is turned into a
// string.
#define VT_STR2(x) #x
#define VT_STR(x) VT_STR2(x)

struct LockedSource {
  std::mutex lk;
  // Seeded from the wall clock's nanoseconds when Source() first runs, so draws differ between
  // runs unless Seed is called.
  std::mt19937_64 src{static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count())};
};

LockedSource& Source() {
  static LockedSource source;
  return source;
}

}  // namespace

std::string_view RuntimeVersion() {
#if defined(__clang__)
  return "clang" __clang_version__;
#elif defined(__GNUC__)
  // Literals join with no separator: GCC 12.2.0 yields "gcc12.2.0".
  return "gcc" VT_STR(__GNUC__) "." VT_STR(__GNUC_MINOR__) "." VT_STR(__GNUC_PATCHLEVEL__);
#else
  return "c++";
#endif
}

std::string_view BuildOS() {
#if defined(__linux__)
  return "linux";
#elif defined(__APPLE__)
  return "darwin";
#elif defined(_WIN32)
  return "windows";
#elif defined(__FreeBSD__)
  return "freebsd";
#else
  return "unknown";
#endif
}

std::string_view BuildArch() {
#if defined(__x86_64__) || defined(_M_X64)
  return "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
  return "386";
#elif defined(__arm__)
  return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
  return "riscv64";
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
  return "ppc64le";
#elif defined(__s390x__)
  return "s390x";
#else
  return "unknown";
#endif
}

const NamedHandler& SDKVersionUserAgentHandler() {
  static const NamedHandler h{
      "core.SDKVersionUserAgentHandler",
      MakeAddToUserAgentHandler(
          kSDKName, kSDKVersion,
          {std::string(RuntimeVersion()), std::string(BuildOS()), std::string(BuildArch())})};
  return h;
}

const re2::RE2& StatusCodePattern() {
  // Anchored at the start, with no boundary after the three digits, so "4041" also yields "404".
  static const re2::RE2 pattern("^(\\d{3})");
  return pattern;
}

namespace sdkrand {

int64_t Int63() {
  auto& s = Source();
  std::lock_guard hold(s.lk);
  // Dropping the top bit leaves a value in [0, 2^63), never negative.
  return static_cast<int64_t>(s.src() >> 1);
}

void Seed(int64_t seed) {
  auto& s = Source();
  std::lock_guard hold(s.lk);
  // A negative seed wraps to a large unsigned one; the same seed repeats the same sequence.
  s.src.seed(static_cast<uint64_t>(seed));
}

}  // namespace sdkrand

}  // namespace objectstorage

// The client's core values: the handler that adds the library's product token to the
// User-Agent header, the status-code pattern and the process-wide random source.
#pragma once

#include <cstdint>
#include <string_view>

#include "objectstorage/handlers.h"

namespace re2 {
class RE2;
}

namespace objectstorage {

inline constexpr std::string_view kSDKName = "korvo-oxbin-sdk-go";
inline constexpr std::string_view kSDKVersion = "1.6.1";

// The compiler and run time, operating system and processor this program was built for.
std::string_view RuntimeVersion();
std::string_view BuildOS();
std::string_view BuildArch();

// "core.SDKVersionUserAgentHandler": adds "korvo-oxbin-sdk-go/1.6.1 (runtime; os; arch)".
const NamedHandler& SDKVersionUserAgentHandler();

// "^(\d{3})", compiled on first use.
const re2::RE2& StatusCodePattern();

// A pseudo-random source seeded from the clock on first use; every draw takes its lock.
namespace sdkrand {
int64_t Int63();
void Seed(int64_t seed);
}  // namespace sdkrand

}  // namespace objectstorage

// The user-agent texts of two further service SDKs that the program carries (a document
// database and platform services), built once at start-up and read by nobody.
#pragma once

#include <string>

namespace core::copies {

struct SdkUserAgent {
  std::string systemInfo;  // "(lang=c++; arch=...; os=...; cxx.version=...)"
  std::string userAgent;   // "<product>/<version> <systemInfo>"
};

const SdkUserAgent& InitDocumentDbUserAgent();        // version 0.0.30
const SdkUserAgent& InitPlatformServicesUserAgent();  // version 0.17.18

// The system information both SDKs build.
std::string GetSystemInfo();

}  // namespace core::copies

/*
 * Builds the user-agent text of two SDKs, each on its first request, from a product name, a
 * version and one shared system-information text.
 */
#include "core/copies/sdk_user_agents.h"

#include "core/base_service.h"
#include "support/fmt.h"

namespace core::copies {

namespace {

SdkUserAgent Build(const char* product, const char* version) {
  SdkUserAgent ua;
  ua.systemInfo = GetSystemInfo();
  // For example, product p and version 1.2 give "p/1.2 (lang=c++; arch=...; ...)".
  ua.userAgent = support::Sprintf("%s/%s %s", product, version, ua.systemInfo);
  return ua;
}

}  // namespace

std::string GetSystemInfo() {
  return support::Sprintf("(lang=c++; arch=%s; os=%s; cxx.version=%s)", core::Architecture(),
                          core::OperatingSystem(), core::RuntimeVersion());
}

const SdkUserAgent& InitDocumentDbUserAgent() {
  // A function-local static, so the text is built once and the same object is returned afterwards.
  static const SdkUserAgent ua = Build("vantrel-docdb-sdk", "0.0.30");
  return ua;
}

const SdkUserAgent& InitPlatformServicesUserAgent() {
  static const SdkUserAgent ua = Build("vantrel-platform-services-sdk", "0.17.18");
  return ua;
}

}  // namespace core::copies

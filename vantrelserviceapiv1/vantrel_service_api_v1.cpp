/*
 * Defines the client's construction, its identifying strings and its KMS operations.
 * NewVantrelServiceApiV1 builds the base service that each operation then reaches through Service.
 * Each operation hands its HTTP method, path, option record and model decoder to CallForModel, and
 * each option constructor fills required members from its arguments.
 */
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

#include <cctype>

namespace vantrelserviceapiv1 {

// Built on the first call and reused afterwards; the function-local static gives one
// initialization even when threads call at once.
const std::string& GetSystemInfo() {
  static const std::string info =
      support::Sprintf("(lang=c++; arch=%s; os=%s; cxx.version=%s)", core::Architecture(),
                       core::OperatingSystem(), core::RuntimeVersion());
  return info;
}

const std::string& UserAgent() {
  // Calls GetSystemInfo while initializing its own static, so the system string is ready before
  // the agent text is built.
  static const std::string agent = "vantrel-service-sdk/0.0.1 " + GetSystemInfo();
  return agent;
}

namespace internal {
// Lowers only the first character: "KMSSettings" becomes "kMSSettings". An empty name is returned
// empty; the cast to unsigned char keeps std::tolower away from negative char values.
std::string RecordName(std::string_view type_name) {
  std::string name(type_name);
  if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}
}  // namespace internal

support::Result<std::shared_ptr<VantrelServiceApiV1>> NewVantrelServiceApiV1(
    const VantrelServiceApiV1Options& options) {
  auto service_options = std::make_shared<core::ServiceOptions>();
  // The default address is set before the base service is made and replaced only when the caller
  // gave a non-empty URL; an error from either step is returned and no client is made.
  service_options->URL = kDefaultServiceURL;
  service_options->Authenticator = options.Authenticator;
  auto base = core::NewBaseService(service_options);
  if (!base) return support::Fail(base.error());
  if (!options.URL.empty())
    if (auto err = (*base)->SetServiceURL(options.URL)) return support::Fail(err);
  auto service = std::make_shared<VantrelServiceApiV1>();
  service->Service = std::move(*base);
  return service;
}

// ---- KMS settings ----

Outcome<KMSSettings> VantrelServiceApiV1::GetKmsSettings(const GetKmsSettingsOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/settings/kms"}}, options, UnmarshalKMSSettings);
}

Outcome<KMSSettings> VantrelServiceApiV1::ReplaceKmsSettings(
    const ReplaceKmsSettingsOptions* options) {
  return CallForModel(*Service, {"PUT", {"v2/settings/kms"}}, options, UnmarshalKMSSettings);
}

Outcome<KMSDiscovery> VantrelServiceApiV1::GetDiscoveredKmsInstances(
    const GetDiscoveredKmsInstancesOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/settings/kms_instances"}}, options,
                      UnmarshalKMSDiscovery);
}

std::shared_ptr<GetKmsSettingsOptions> VantrelServiceApiV1::NewGetKmsSettingsOptions(
    const std::string& location) const {
  auto o = std::make_shared<GetKmsSettingsOptions>();
  o->Location = location;
  return o;
}

std::shared_ptr<ReplaceKmsSettingsOptions> VantrelServiceApiV1::NewReplaceKmsSettingsOptions()
    const {
  return std::make_shared<ReplaceKmsSettingsOptions>();
}

std::shared_ptr<GetDiscoveredKmsInstancesOptions>
VantrelServiceApiV1::NewGetDiscoveredKmsInstancesOptions(const std::string& encryption_scheme,
                                                         const std::string& location) const {
  auto o = std::make_shared<GetDiscoveredKmsInstancesOptions>();
  o->EncryptionScheme = encryption_scheme;
  o->Location = location;
  return o;
}

}  // namespace vantrelserviceapiv1

// The generated client of the Vantrel service API: the service object on its base service,
// with one operation per REST call, and the option-record constructors.
#pragma once

#include <memory>
#include <string>

#include "core/authenticator.h"
#include "core/base_service.h"
#include "support/error.h"
#include "vantrelserviceapiv1/kms_models.h"
#include "vantrelserviceapiv1/kms_options.h"
#include "vantrelserviceapiv1/operation.h"

namespace vantrelserviceapiv1 {

// Used when the caller gives no address.
inline constexpr const char* kDefaultServiceURL = "https://vantrel.doduzivevo.test";

struct VantrelServiceApiV1Options {
  std::string ServiceName;  // not used
  std::string URL;          // empty: the built-in default address
  std::shared_ptr<core::Authenticator> Authenticator;
};

class VantrelServiceApiV1 {
 public:
  std::shared_ptr<core::BaseService> Service;

  support::Error SetServiceURL(const std::string& url) { return Service->SetServiceURL(url); }

  Outcome<KMSSettings> GetKmsSettings(const GetKmsSettingsOptions* options);
  Outcome<KMSSettings> ReplaceKmsSettings(const ReplaceKmsSettingsOptions* options);
  Outcome<KMSDiscovery> GetDiscoveredKmsInstances(const GetDiscoveredKmsInstancesOptions* options);

  std::shared_ptr<GetKmsSettingsOptions> NewGetKmsSettingsOptions(const std::string& location) const;
  std::shared_ptr<ReplaceKmsSettingsOptions> NewReplaceKmsSettingsOptions() const;
  std::shared_ptr<GetDiscoveredKmsInstancesOptions> NewGetDiscoveredKmsInstancesOptions(
      const std::string& encryption_scheme, const std::string& location) const;
};

support::Result<std::shared_ptr<VantrelServiceApiV1>> NewVantrelServiceApiV1(
    const VantrelServiceApiV1Options& options);

// "(lang=c++; arch=amd64; os=linux; cxx.version=12.2.0)"
const std::string& GetSystemInfo();

}  // namespace vantrelserviceapiv1

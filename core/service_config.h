// A service's settings from outside the program: a credentials file, the environment, or the
// Cloud Foundry service bindings in VCAP_SERVICES, as property name -> value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace core {

using ServiceProperties = std::map<std::string, std::string>;

// The first source that holds properties for the service (credentials file, environment,
// service bindings), or nothing; an empty name is the only error.
support::Result<std::optional<ServiceProperties>> getServiceProperties(
    std::string_view serviceName);

// Lines "NAME=value" whose name starts with the service's prefix (MY_SERVICE_ for my-service).
std::optional<ServiceProperties> parsePropertyStrings(std::string_view serviceName,
                                                      const std::vector<std::string>& lines);

// The credentials of the binding named like the service, else the first of the service kind
// of that name.
struct VcapCredentials {
  std::string url, username, password, apikey;
};
std::optional<VcapCredentials> loadFromVCAPServices(std::string_view serviceName);

}  // namespace core

// The service base addresses: the production and staging tables, the staging marker, the
// choice of an address from the host's API endpoint and region, and the check of an address
// given by the environment.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "support/error.h"

namespace config {

// Region group ("us_geo", "eu_geo", "default") to service base address.
const std::map<std::string, std::string>& ProdServerList();
const std::map<std::string, std::string>& StageServerList();
// Found in a host API endpoint of the staging cloud.
inline constexpr std::string_view StagingMarker = "test.cloud.korvo";

// The address for the host's API endpoint and region: the staging table when the endpoint
// holds the staging marker, else the production one; the region picks the group exactly.
std::string VantrelEndpoint(std::string_view apiEndpoint, std::string_view region);

// An address given by the environment is used as it stands, but the token must not travel in
// clear text: an error unless it is an https address, or plain http to a loopback host.
support::Error CheckServerURL(std::string_view url);

}  // namespace config

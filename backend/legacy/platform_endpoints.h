// The older platform library's endpoint tables: Cloud Foundry API, container registry and UAA
// addresses by region, and the regions with private endpoints of eight services. Read-only data.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace backend::legacy {

struct RegionEndpoint {
  std::string_view region;
  std::string_view endpoint;
};

struct EndpointKind {
  std::string_view kind;  // "cf", "cr" or "uaa"
  std::span<const RegionEndpoint> regions;
};

struct PrivateRegions {
  std::string_view service;
  std::span<const std::string_view> regions;
};

// regionToEndpoint and privateRegions.
std::span<const EndpointKind> RegionToEndpoint();
std::span<const PrivateRegions> PrivateRegionTable();

}  // namespace backend::legacy

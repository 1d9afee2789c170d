// The records of an endpoint catalogue: partitions with their regions and services, each
// service with its endpoints keyed by region or by a special key, and their JSON readers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace re2 {
class RE2;
}

namespace objectstorage::endpoints {

// A three-valued boolean: unset, false or true.
struct boxedBool {
  enum Value : int32_t { boxedBoolUnset = 0, boxedFalse = 1, boxedTrue = 2 };
  Value value = boxedBoolUnset;

  // Reads a raw JSON token as a boolean ("1", "t", "true", "0", "F", "False", ...); any other
  // text, a quoted one included, is a syntax error and leaves the value unchanged.
  support::Error UnmarshalJSON(std::string_view raw);
  friend bool operator==(boxedBool a, boxedBool b) = default;
};
inline constexpr boxedBool boxedBoolUnset{boxedBool::boxedBoolUnset};
inline constexpr boxedBool boxedFalse{boxedBool::boxedFalse};
inline constexpr boxedBool boxedTrue{boxedBool::boxedTrue};

// A partition's compiled region pattern, possibly none; copies share the expression.
struct regionRegex {
  std::shared_ptr<const re2::RE2> Regexp;

  // Reads a quoted JSON string and compiles it; on a compile error the field holds none.
  support::Error UnmarshalJSON(std::string_view raw);
  bool MatchString(std::string_view s) const;
};

struct credentialScope {
  std::string Region;   // "region"
  std::string Service;  // "service"
};

struct endpoint {
  std::string Hostname;                // "hostname", may hold {service} {region} {dnsSuffix}
  std::vector<std::string> Protocols;  // "protocols"
  credentialScope CredentialScope;     // "credentialScope"
  boxedBool HasDualStack;              // not in JSON
  std::string DualStackHostname;       // not in JSON
  std::vector<std::string> SignatureVersions;  // "signatureVersions"
  std::string SSLCommonName;                   // "sslCommonName"; not used by resolution

  // Takes every non-empty field of `other` (a list counts as empty with no element).
  void mergeIn(const endpoint& other);
};

using endpointMap = std::map<std::string, endpoint, std::less<>>;

struct region {
  std::string Description;  // "description"
};

using regionMap = std::map<std::string, region, std::less<>>;

struct service {
  std::string PartitionEndpoint;  // "partitionEndpoint"
  boxedBool IsRegionalized;       // "isRegionalized"
  endpoint Defaults;              // "defaults"
  endpointMap Endpoints;          // "endpoints"
};

using serviceMap = std::map<std::string, service, std::less<>>;

// A group of regions that share a DNS suffix. Copies share the region and service maps.
struct partition {
  std::string ID;                              // "partition"
  std::string Name;                            // "partitionName"
  std::string DNSSuffix;                       // "dnsSuffix"
  regionRegex RegionRegex;                     // "regionRegex"
  endpoint Defaults;                           // "defaults"
  std::shared_ptr<const regionMap> Regions;    // "regions"
  std::shared_ptr<const serviceMap> Services;  // "services"
};

}  // namespace objectstorage::endpoints

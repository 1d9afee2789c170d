// Endpoint resolution: a service and a region in, the URL, signing region, signing name and
// signature method out, with the options of one resolution and the scheme helper.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "objectstorage/endpoints/model.h"
#include "support/error.h"

namespace objectstorage::endpoints {

// Whether s3 in us-east-1 uses the global endpoint (unset, legacy) or the region's own.
enum S3UsEast1RegionalEndpoint : int32_t {
  UnsetS3UsEast1Endpoint = 0,
  LegacyS3UsEast1Endpoint = 1,
  RegionalS3UsEast1Endpoint = 2,
};
// "", "legacy", "regional", or "unknown" for any other value.
std::string String(S3UsEast1RegionalEndpoint v);

struct Options;
using Option = std::function<void(Options&)>;

struct Options {
  bool DisableSSL = false;
  bool UseDualStack = false;
  bool StrictMatching = false;
  bool ResolveUnknownService = false;
  endpoints::S3UsEast1RegionalEndpoint S3UsEast1RegionalEndpoint = UnsetS3UsEast1Endpoint;

  // Applies each option in the order given.
  void Set(const std::vector<Option>& opts);
};

struct ResolvedEndpoint {
  std::string URL;
  std::string PartitionID;
  std::string SigningRegion;
  std::string SigningName;
  bool SigningNameDerived = false;  // the signing name is the service identifier
  std::string SigningMethod;
};

// Anything that resolves a service and a region to an endpoint.
class Resolver {
 public:
  virtual ~Resolver() = default;
  virtual support::Result<ResolvedEndpoint> EndpointFor(
      std::string_view service, std::string_view region,
      const std::vector<Option>& opts = {}) const = 0;
};

// Resolves against one partition; fails with UnknownServiceError or UnknownEndpointError.
support::Result<ResolvedEndpoint> EndpointFor(const partition& p, std::string_view service,
                                              std::string_view region,
                                              const std::vector<Option>& opts = {});

// The endpoint unchanged when it begins with a scheme and "://", else with "http://" (when
// disable_ssl) or "https://" in front.
std::string AddScheme(std::string_view endpoint, bool disable_ssl);

}  // namespace objectstorage::endpoints

// TEMPORARY stand-in for the endpoint model and the shared coded error values, which the
// endpoint catalogue's library provides; removed once that library is merged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/error.h"

namespace objectstorage::awserr {

// A coded error value: code, message and an optional cause.
class Error : public support::ErrorInfo {
 public:
  virtual std::string Code() const = 0;
  virtual std::string Message() const = 0;
  virtual support::Error OrigErr() const = 0;
};

std::string SprintError(const std::string& code, const std::string& message,
                        const std::string& extra, const support::Error& cause);
support::Error New(std::string code, std::string message, support::Error cause = {});

}  // namespace objectstorage::awserr

namespace objectstorage::endpoints {

enum S3UsEast1RegionalEndpoint : int32_t {
  UnsetS3UsEast1Endpoint = 0,
  LegacyS3UsEast1Endpoint = 1,
  RegionalS3UsEast1Endpoint = 2,
};

struct Options {
  bool DisableSSL = false;
  bool UseDualStack = false;
  bool StrictMatching = false;
  bool ResolveUnknownService = false;
  endpoints::S3UsEast1RegionalEndpoint S3UsEast1RegionalEndpoint = UnsetS3UsEast1Endpoint;
};

struct ResolvedEndpoint {
  std::string URL, PartitionID, SigningRegion, SigningName;
  bool SigningNameDerived = false;
  std::string SigningMethod;
};

class Resolver {
 public:
  virtual ~Resolver() = default;
  virtual support::Result<ResolvedEndpoint> EndpointFor(
      const std::string& service, const std::string& region,
      const std::vector<std::function<void(Options&)>>& opts) const = 0;
};

}  // namespace objectstorage::endpoints

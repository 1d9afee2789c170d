// The endpoint of an S3 request whose bucket parameter names an access point: resolved for
// the access point's region, with the access point's name and account in front of the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "objectstorage/endpoints/resolver.h"
#include "objectstorage/s3/arn.h"
#include "support/error.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

class accessPointEndpointBuilder {
 public:
  explicit accessPointEndpointBuilder(std::shared_ptr<const AccessPointARN> ap)
      : ap_(std::move(ap)) {}

  // Resolves the region's endpoint into the request's URL, host prefix and signing values,
  // and checks the resulting host.
  support::Error Build(Request& r) const;
  // "accesspoint" and "accountID".
  std::map<std::string, std::string> hostPrefixLabelValues() const;

 private:
  std::shared_ptr<const AccessPointARN> ap_;
};

// Refuses accelerate, then builds the access point's endpoint and drops "/{Bucket}" from
// the path.
support::Error updateRequestAccessPointEndpoint(Request& r,
                                                std::shared_ptr<const AccessPointARN> ap);
// The configured resolver's "s3" endpoint for the region, with the request's SSL and
// dual-stack settings and the regional us-east-1 endpoint.
support::Result<endpoints::ResolvedEndpoint> resolveRegionalEndpoint(const Request& r,
                                                                     std::string_view region);
// The endpoint (given a scheme when it has none) with the operation's path, as the
// request's URL; a URL that does not parse leaves the request's URL empty.
support::Error updateRequestEndpoint(Request& r, std::string_view endpoint);

}  // namespace objectstorage::s3

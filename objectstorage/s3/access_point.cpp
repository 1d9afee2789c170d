/*
 * Points an S3 request whose bucket is an access point ARN at that access point's endpoint.
 * updateRequestAccessPointEndpoint refuses accelerate and then runs the builder. The builder picks
 * a region, resolves its endpoint into the request URL, rewrites and prefixes the host, takes the
 * signing name and region, and validates the host. The bucket is then removed from the path, and
 * failures come back as configuration or invalid-ARN errors that carry the ARN.
 */
#include "objectstorage/s3/access_point.h"

#include "objectstorage/coded_error.h"
#include "objectstorage/protocol/host.h"
#include "objectstorage/protocol/host_prefix.h"
#include "objectstorage/protocol/url_host.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/arn_errors.h"
#include "objectstorage/s3/bucket_host.h"
#include "support/strings.h"

namespace objectstorage::s3 {

namespace {

// Both "fips-us-west-2" and "us-west-2-fips" count as FIPS regions.
bool IsFIPSRegion(std::string_view region) {
  return support::HasPrefix(region, "fips-") || support::HasSuffix(region, "-fips");
}

}  // namespace

std::map<std::string, std::string> accessPointEndpointBuilder::hostPrefixLabelValues() const {
  return {{"accesspoint", ap_->AccessPointName}, {"accountID", ap_->AccountID}};
}

support::Error accessPointEndpointBuilder::Build(Request& r) const {
  const std::string configured = StringValue(r.Config.Region);
  std::string region = ap_->Region;
  // A FIPS client region replaces the ARN's region. With cross-region ARNs allowed, an ARN region
  // other than the current signing region is refused.
  if (IsFIPSRegion(configured)) {
    region = configured;
    if (BoolValue(r.Config.S3UseARNRegion) && ap_->Region != r.ClientInfo.SigningRegion) {
      return ConfigurationError(r,
                                "client configured for FIPS with cross-region enabled but is "
                                "supported with cross-region resource ARN",
                                ap_);
    }
  }

  auto resolved = resolveRegionalEndpoint(r, region);
  if (!resolved) {
    return ConfigurationError(
        r, "endpoint resolver failed to find an endpoint for the provided ARN region", ap_,
        resolved.error());
  }
  if (auto err = updateRequestEndpoint(r, resolved->URL)) return err;

  core::Url& url = r.HTTPRequest->URL;
  const std::string host(protocol::UrlHostPart(url));
  // Only a host starting with "s3" is renamed: "s3.example.test" becomes
  // "s3-accesspoint.example.test".
  if (support::HasPrefix(host, "s3")) protocol::SetUrlHost(url, "s3-accesspoint" + host.substr(2));

  // The lambda captures a copy of the builder, which shares the ARN, rather than capturing this.
  const auto self = *this;
  // For access point "ap" in account "123456789012", the template gives "ap-123456789012.".
  protocol::HostPrefixBuilder{"{accesspoint}-{accountID}.",
                              [self] { return self.hostPrefixLabelValues(); }}
      .Build(r);

  // These are set after the FIPS check above, which compared against the signing region the
  // request had before.
  r.ClientInfo.SigningName = resolved->SigningName;
  r.ClientInfo.SigningRegion = resolved->SigningRegion;

  // The host is checked in its final form, after the rewrite and the prefix.
  if (auto err = protocol::ValidateEndpointHost(r.Operation->Name,
                                                protocol::UrlHostPart(r.HTTPRequest->URL))) {
    return InvalidARNError("invalid ARN", ap_, err);
  }
  return {};
}

support::Error updateRequestAccessPointEndpoint(Request& r,
                                                std::shared_ptr<const AccessPointARN> ap) {
  if (BoolValue(r.Config.S3UseAccelerate)) {
    return ConfigurationError(
        r, "client configured for S3 Accelerate but is supported with resource ARN", ap);
  }
  // This request's own setting: the access point's host prefix is always applied.
  r.Config.DisableEndpointHostPrefix = false;
  if (auto err = accessPointEndpointBuilder(std::move(ap)).Build(r)) return err;
  // This must run after Build, because Build replaces the whole URL.
  removeBucketFromPath(r.HTTPRequest->URL);
  return {};
}

support::Result<endpoints::ResolvedEndpoint> resolveRegionalEndpoint(const Request& r,
                                                                     std::string_view region) {
  // Without a resolver there is nothing to resolve with: a failure, not a crash.
  if (!r.Config.EndpointResolver) return support::Fail("no endpoint resolver configured");
  // These settings are read here and copied into the options callback by value.
  const bool disableSSL = BoolValue(r.Config.DisableSSL);
  const bool dualStack = BoolValue(r.Config.UseDualStack);
  return r.Config.EndpointResolver->EndpointFor(
      "s3", region, {[disableSSL, dualStack](endpoints::Options& o) {
        o.DisableSSL = disableSSL;
        o.UseDualStack = dualStack;
        o.S3UsEast1RegionalEndpoint = endpoints::RegionalS3UsEast1Endpoint;
      }});
}

support::Error updateRequestEndpoint(Request& r, std::string_view endpoint) {
  // The operation's path is appended to the endpoint after the scheme is added, and only then is
  // the text parsed.
  const std::string text =
      endpoints::AddScheme(endpoint, BoolValue(r.Config.DisableSSL)) + r.Operation->HTTPPath;
  auto url = core::Url::Parse(text);
  if (!url) {
    r.HTTPRequest->URL = core::Url{};
    return CodedError("SerializationError", "failed to parse endpoint URL", url.error());
  }
  r.HTTPRequest->URL = std::move(*url);
  return {};
}

}  // namespace objectstorage::s3

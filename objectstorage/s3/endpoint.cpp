/*
 * First Build handler for S3. Params without an ARN getter, or without an ARN, go to the
 * bucket-name path. An ARN is parsed and then checked in order: partition, region unless
 * S3UseARNRegion is set, no custom endpoint, and access-point type. Only then is the endpoint
 * rewritten. Each failure sets the request's error and returns, and the customer-key HTTPS check
 * runs again last.
 */
#include "objectstorage/s3/endpoint.h"

#include "objectstorage/request.h"
#include "objectstorage/s3/access_point.h"
#include "objectstorage/s3/arn_errors.h"
#include "objectstorage/s3/bucket_host.h"
#include "objectstorage/s3/records.h"
#include "objectstorage/s3/sse_keys.h"

namespace objectstorage::s3 {

void endpointHandler(Request& r) {
  const auto* getter = HeldAs<endpointARNGetter>(r.Params);
  if (!getter || !getter->hasEndpointARN()) {
    updateBucketEndpointFromParams(r);
    return;
  }
  auto resource = getter->getEndpointARN();
  if (!resource) {
    r.Error = InvalidARNError("invalid ARN", nullptr, resource.error());
    return;
  }
  const std::shared_ptr<const Resource>& res = *resource;
  // The partition is always checked, even when ARN regions are allowed.
  if (res->GetARN().Partition != r.ClientInfo.PartitionID) {
    r.Error = ConfigurationError(r, "client partition does not match provided ARN partition", res);
    return;
  }
  if (!BoolValue(r.Config.S3UseARNRegion) && res->GetARN().Region != r.ClientInfo.SigningRegion) {
    r.Error = ConfigurationError(r, "client region does not match provided ARN region", res);
    return;
  }
  // An empty configured endpoint counts as no custom endpoint.
  if (!StringValue(r.Config.Endpoint).empty()) {
    r.Error = InvalidARNError("resource ARN not supported with custom client endpoints", res);
    return;
  }
  // Any resource other than an access point, such as an outpost, is rejected here.
  auto ap = std::dynamic_pointer_cast<const AccessPointARN>(res);
  if (!ap) {
    r.Error = InvalidARNError("invalid ARN", res);
    return;
  }
  if (auto err = updateRequestAccessPointEndpoint(r, std::move(ap))) {
    r.Error = err;
    return;
  }
  // The Validate list checked customer keys against the client's endpoint; the access
  // point's resolved endpoint may be plain HTTP, so check again before a key goes out.
  validateSSERequiresSSL(r);
}

void updateBucketEndpointFromParams(Request& r) {
  if (auto bucket = bucketNameFromReqParams(r.Params)) updateEndpointForS3Config(r, *bucket);
}

std::optional<std::string> bucketNameFromReqParams(const std::shared_ptr<void>& params) {
  const auto* getter = HeldAs<bucketGetter>(params);
  if (!getter) return std::nullopt;
  std::string bucket = getter->getBucket();
  // An empty bucket yields no name, so the URL keeps its placeholder and no error is set.
  if (bucket.empty()) return std::nullopt;
  return bucket;
}

}  // namespace objectstorage::s3

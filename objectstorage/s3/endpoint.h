// The S3 client's first Build handler: it decides the host and path of a request from the
// bucket parameter, which names either a bucket or an access point by its ARN.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "objectstorage/s3/arn.h"
#include "support/error.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

// Offered by parameter records with a bucket parameter.
class bucketGetter {
 public:
  virtual ~bucketGetter() = default;
  virtual std::string getBucket() const = 0;
};

// Offered by parameter records whose bucket parameter may hold an ARN.
class endpointARNGetter {
 public:
  virtual ~endpointARNGetter() = default;
  virtual support::Result<std::shared_ptr<const Resource>> getEndpointARN() const = 0;
  virtual bool hasEndpointARN() const = 0;
};

void endpointHandler(Request& r);
// The bucket-name path of the handler: virtual host, accelerate or path style.
void updateBucketEndpointFromParams(Request& r);
// The bucket when the record offers one and it is not empty.
std::optional<std::string> bucketNameFromReqParams(const std::shared_ptr<void>& params);

}  // namespace objectstorage::s3

// Where a bucket name goes in an S3 request's URL: into the host (virtual-host style), into
// the S3 accelerate host, or left in the path when path style is forced or the name does not
// fit into a host name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/url.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

// Operations that a request-level option does not apply to.
struct operationBlacklist {
  std::vector<std::string_view> names;
  // Whether the request's operation is not in the list (exact comparison).
  bool Continue(const Request& r) const;
};

// ListBuckets, CreateBucket and DeleteBucket never use the accelerate host.
const operationBlacklist& accelerateOpBlacklist();

// A name that can be a DNS label sequence: the domain pattern, no IP address, no "..".
bool dnsCompatibleBucketName(std::string_view bucket);
// Also no "." in the name on https, where it would not match the certificate's wildcard.
bool hostCompatibleBucketName(const core::Url& url, std::string_view bucket);
// The bucket and "." in front of the host; "/{Bucket}" out of the path.
void moveBucketToHost(core::Url& url, std::string_view bucket);
// Removes every "/{Bucket}" placeholder from the path; an empty path becomes "/".
void removeBucketFromPath(core::Url& url);

// Chooses the form from the configuration and applies it; failures go to the request's Error.
void updateEndpointForS3Config(Request& r, std::string_view bucket);
void updateEndpointForHostStyle(Request& r, std::string_view bucket);
void updateEndpointForAccelerate(Request& r, std::string_view bucket);

}  // namespace objectstorage::s3

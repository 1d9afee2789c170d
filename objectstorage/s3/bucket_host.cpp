/*
 * Decides where a request's bucket name goes in its URL: in front of the host (virtual-host
 * style), in front of a rewritten accelerate host, or left in the path. updateEndpointForS3Config
 * makes the choice. Accelerate wins when it is enabled and the operation is not blacklisted, even
 * over forced path style. Otherwise virtual-host style is used unless path style is forced or the
 * operation is GetBucketLocation. Both host forms first run hostCompatibleBucketName. A failed
 * check silently keeps the path style for virtual hosts, but sets the request's error for
 * accelerate. moveBucketToHost then prefixes the host and strips the path placeholders.
 */
#include "objectstorage/s3/bucket_host.h"

#include <algorithm>

#include <re2/re2.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/protocol/url_host.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/patterns.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace objectstorage::s3 {

namespace {

// The URL record keeps its path escaped, so a placeholder parsed from an operation's path
// reads "%7BBucket%7D"; one written into the record directly keeps its braces.
constexpr std::string_view kBucketPlaceholders[] = {"/%7BBucket%7D", "/{Bucket}"};

}  // namespace

// Returns true when the operation is not listed, meaning the option still applies to it.
bool operationBlacklist::Continue(const Request& r) const {
  return std::find(names.begin(), names.end(), r.Operation->Name) == names.end();
}

const operationBlacklist& accelerateOpBlacklist() {
  // A function-local static, built once on the first call and shared afterwards.
  static const operationBlacklist list{{"ListBuckets", "CreateBucket", "DeleteBucket"}};
  return list;
}

bool dnsCompatibleBucketName(std::string_view bucket) {
  return RE2::PartialMatch(bucket, reDomain()) && !RE2::PartialMatch(bucket, reIPAddress()) &&
         bucket.find("..") == std::string_view::npos;
}

bool hostCompatibleBucketName(const core::Url& url, std::string_view bucket) {
  // On https any dot rejects the name, so "my.bucket" stays in the path on https but moves into
  // the host on http.
  if (url.scheme == "https" && bucket.find('.') != std::string_view::npos) return false;
  return dnsCompatibleBucketName(bucket);
}

// Both the escaped and the raw placeholder forms are removed everywhere. "/{Bucket}/x/{Bucket}"
// becomes "/x", and "/{Bucket}" becomes empty and then "/".
void removeBucketFromPath(core::Url& url) {
  for (std::string_view placeholder : kBucketPlaceholders)
    url.path = support::ReplaceAll(url.path, placeholder, "");
  if (url.path.empty()) url.path = "/";
}

void moveBucketToHost(core::Url& url, std::string_view bucket) {
  // Example: bucket "bucket" on host "s3.us-west-2.amazonaws.com" gives
  // "bucket.s3.us-west-2.amazonaws.com".
  protocol::SetUrlHost(url, std::string(bucket) + "." + std::string(protocol::UrlHostPart(url)));
  removeBucketFromPath(url);
}

void updateEndpointForS3Config(Request& r, std::string_view bucket) {
  const bool forcePathStyle = BoolValue(r.Config.S3ForcePathStyle);
  // GetBucketLocation is only excluded in the other branch, so it is still accelerated when
  // accelerate is on. A forced path style is logged only when a logger is set.
  if (BoolValue(r.Config.S3UseAccelerate) && accelerateOpBlacklist().Continue(r)) {
    if (forcePathStyle && r.Config.Logger) {
      r.Config.Logger->Log(
          "ERROR: aws.Config.S3UseAccelerate is not compatible with aws.Config.S3ForcePathStyle, "
          "ignoring "
          "S3ForcePathStyle.");
    }
    updateEndpointForAccelerate(r, bucket);
  } else if (!forcePathStyle && r.Operation->Name != "GetBucketLocation") {
    updateEndpointForHostStyle(r, bucket);
  }
}

void updateEndpointForHostStyle(Request& r, std::string_view bucket) {
  // A name that does not fit into a host stays in the path; that is no error.
  if (hostCompatibleBucketName(r.HTTPRequest->URL, bucket))
    moveBucketToHost(r.HTTPRequest->URL, bucket);
}

void updateEndpointForAccelerate(Request& r, std::string_view bucket) {
  core::Url& url = r.HTTPRequest->URL;
  if (!hostCompatibleBucketName(url, bucket)) {
    r.Error =
        CodedError("InvalidParameterException",
                   support::Sprintf("bucket name %s is not compatible with S3 Accelerate", bucket));
    return;
  }
  // Example: "s3.dualstack.us-west-2.amazonaws.com" splits into five labels. "s3" becomes
  // "s3-accelerate" and "us-west-2" is dropped, giving "s3-accelerate.dualstack.amazonaws.com".
  const std::string host(protocol::UrlHostPart(url));
  std::vector<std::string> parts = support::Split(host, ".");
  // "s3.com" has only two labels, so it fails here and the URL is left unchanged.
  if (parts.size() < 3) {
    // The code's spelling is what callers of this client match on.
    r.Error = CodedError(
        "InvalidParameterExecption",
        support::Sprintf("unable to update endpoint host for S3 accelerate, hostname invalid, %s",
                         host));
    return;
  }
  // "s3-us-west-2" is replaced as a whole. Any other first label, such as "objects", is kept as it
  // is.
  if (parts[0] == "s3" || support::HasPrefix(parts[0], "s3-")) parts[0] = "s3-accelerate";
  const std::string region = StringValue(r.Config.Region);
  // The last label is the DNS suffix's end and always stays.
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    if (parts[i] == region) {
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  protocol::SetUrlHost(url, support::Join(parts, "."));
  moveBucketToHost(url, bucket);
}

}  // namespace objectstorage::s3

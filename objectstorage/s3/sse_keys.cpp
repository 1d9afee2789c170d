/*
 * Guards customer encryption keys and fills in their MD5 headers. A key comes either from the
 * request's input record, through the getter interfaces, or from a header the caller set; an empty
 * string means no key. validateSSERequiresSSL runs in Validate, before the Build handlers
 * computeSSEKeyMD5 and computeCopySourceSSEKeyMD5, which share computeKeyMD5.
 */
#include "objectstorage/s3/sse_keys.h"

#include "objectstorage/coded_error.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/digest.h"
#include "objectstorage/s3/records.h"
#include "support/strings.h"

namespace objectstorage::s3 {

namespace {

constexpr std::string_view kKeyHeader = "x-amz-server-side-encryption-customer-key";
constexpr std::string_view kKeyMD5Header = "x-amz-server-side-encryption-customer-key-md5";
constexpr std::string_view kCopyKeyHeader = "x-amz-copy-source-server-side-encryption-customer-key";
constexpr std::string_view kCopyKeyMD5Header =
    "x-amz-copy-source-server-side-encryption-customer-key-md5";

std::string SSEKey(const Request& r) {
  // Null when Params was not stored through HoldRecord or its record lacks the getter; both cases
  // read as no key.
  const auto* g = HeldAs<sseCustomerKeyGetter>(r.Params);
  return g ? g->getSSECustomerKey() : std::string();
}

std::string CopySourceSSEKey(const Request& r) {
  const auto* g = HeldAs<copySourceSSECustomerKeyGetter>(r.Params);
  return g ? g->getCopySourceSSECustomerKey() : std::string();
}

}  // namespace

const support::Error& errSSERequiresSSL() {
  // A function-local static: made on the first call and returned as the same object on every later
  // call.
  static const support::Error err = CodedError("ConfigError", "cannot send SSE keys over HTTP.");
  return err;
}

void validateSSERequiresSSL(Request& r) {
  if (r.HTTPRequest->URL.scheme == "https") return;
  const Header& h = r.HTTPRequest->Header;
  if (!SSEKey(r).empty() || !GetHeader(h, kKeyHeader).empty()) {
    r.Error = errSSERequiresSSL();
    return;
  }
  if (!CopySourceSSEKey(r).empty() || !GetHeader(h, kCopyKeyHeader).empty())
    r.Error = errSSERequiresSSL();
}

void computeSSEKeyMD5(Request& r) {
  computeKeyMD5(kKeyHeader, kKeyMD5Header, SSEKey(r), *r.HTTPRequest);
}

void computeCopySourceSSEKeyMD5(Request& r) {
  computeKeyMD5(kCopyKeyHeader, kCopyKeyMD5Header, CopySourceSSEKey(r), *r.HTTPRequest);
}

void computeKeyMD5(std::string_view keyHeader, std::string_view keyMD5Header, std::string key,
                   HttpRequest& r) {
  // A record key takes precedence and is not written to a header here; only its MD5 header is
  // added.
  if (key.empty()) {
    key = GetHeader(r.Header, keyHeader);
    if (key.empty()) return;
    // A key set as a header is raw bytes; the wire form is base64.
    SetHeader(r.Header, keyHeader, support::Base64Encode(key));
  }
  // A caller's MD5 header is kept as set.
  if (!GetHeader(r.Header, keyMD5Header).empty()) return;
  // The digest is of the raw key, never of its base64 form.
  SetHeader(r.Header, keyMD5Header, support::Base64Encode(MD5Sum(key)));
}

}  // namespace objectstorage::s3

/*
 * Installs S3-specific handlers: defaultInitClientFn edits a client's handler lists, and
 * defaultInitRequestFn adds handlers to a single request, chosen by its HTTP method and operation
 * name. The name tables below are compared exactly and case-sensitively, so a lower-case name or
 * method matches nothing.
 */
#include "objectstorage/s3/hooks.h"

#include <algorithm>
#include <string_view>

#include "objectstorage/client.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/body_checksums.h"
#include "objectstorage/s3/bucket_location.h"
#include "objectstorage/s3/continue_100.h"
#include "objectstorage/s3/endpoint.h"
#include "objectstorage/s3/sse_keys.h"
#include "objectstorage/s3err/error_decoding.h"
#include "objectstorage/s3err/request_failure.h"

namespace objectstorage::s3 {

namespace {

constexpr std::string_view kContentMD5Ops[] = {
    "DeleteObjects", "PutBucketCors", "CompleteMultipartUpload", "PutBucketLifecycleConfiguration",
    "PutBucketProtectionConfiguration"};
constexpr std::string_view kBodyHashOps[] = {"PutObject", "UploadPart"};
// Their success answers may carry an error document.
constexpr std::string_view kCopyResultOps[] = {"CopyObject", "UploadPartCopy",
                                               "CompleteMultipartUpload"};

// Linear search over a fixed table; N is deduced from the array, so a table can grow without a
// separate count.
template <size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

void defaultInitClientFn(Client& c) {
  // PushFront puts the endpoint handler ahead of any Build handler already present, so host
  // rewriting comes before the key-MD5 handlers appended below.
  c.Handlers.Build.PushFront(endpointHandler);
  c.Handlers.Validate.PushBack(validateSSERequiresSSL);
  c.Handlers.Build.PushBack(computeSSEKeyMD5);
  c.Handlers.Build.PushBack(computeCopySourceSSEKeyMD5);
  // Clearing drops every earlier decoder, so S3's decoder and its named wrapper are the only
  // entries.
  c.Handlers.UnmarshalError.Clear();
  c.Handlers.UnmarshalError.PushBack(s3err::unmarshalError);
  c.Handlers.UnmarshalError.PushBackNamed(s3err::RequestFailureWrapperHandler());
}

void defaultInitRequestFn(Request& r) {
  const std::string& name = r.Operation->Name;
  if (r.Operation->HTTPMethod == "PUT") r.Handlers.Sign.PushBack(add100Continue);
  // Kept apart from the chain below: CompleteMultipartUpload is in both tables, so it gets
  // contentMD5 here and the copy-result handlers as well.
  if (In(kContentMD5Ops, name)) r.Handlers.Build.PushBack(contentMD5);
  if (In(kBodyHashOps, name)) {
    r.Handlers.Build.PushBack(computeBodyHashes);
  } else if (In(kCopyResultOps, name)) {
    r.Handlers.Unmarshal.PushFront(s3err::copyMultipartStatusOKUnmarhsalError);
    r.Handlers.Unmarshal.PushBackNamed(s3err::RequestFailureWrapperHandler());
  } else if (name == "GetBucketLocation") {
    r.Handlers.Unmarshal.PushFront(buildGetBucketLocation);
  }
}

}  // namespace objectstorage::s3

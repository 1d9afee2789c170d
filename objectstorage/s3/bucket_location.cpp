/*
 * Unmarshal handler for GetBucketLocation. It reads the whole response body into a string and
 * stores the first region the bucket-location pattern captures in LocationConstraint. A failed
 * read becomes a SerializationError, leaving the field unset.
 */
#include "objectstorage/s3/bucket_location.h"

#include <re2/re2.h>

#include "objectstorage/awsutil/prettify.h"
#include "objectstorage/coded_error.h"
#include "objectstorage/request.h"
#include "objectstorage/s3/patterns.h"

namespace objectstorage::s3 {

std::string GetBucketLocationOutput::String() const { return awsutil::Prettify(*this); }

void buildGetBucketLocation(Request& r) {
  // Without filled data the body is not read at all.
  if (!r.DataFilled()) return;
  // Anything but this operation's output has no location to fill.
  auto* out = HeldAs<GetBucketLocationOutput>(r.Data);
  if (!out) return;
  std::string body;
  // With no response or no body, the text stays empty, nothing matches, and the field stays unset.
  if (r.HTTPResponse && r.HTTPResponse->Body) {
    auto all = ReadAll(*r.HTTPResponse->Body);
    if (!all) {
      r.Error = CodedError("SerializationError", "failed reading response body", all.error());
      return;
    }
    body = std::move(*all);
  }
  std::string region;
  if (RE2::PartialMatch(body, reBucketLocation(), &region))
    out->LocationConstraint = std::move(region);
}

}  // namespace objectstorage::s3

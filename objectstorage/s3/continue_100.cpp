#include "objectstorage/s3/continue_100.h"

#include "objectstorage/request.h"

namespace objectstorage::s3 {

void add100Continue(Request& r) {
  if (BoolValue(r.Config.S3Disable100Continue)) return;
  // An unknown length (-1) counts as short.
  if (r.HTTPRequest->ContentLength < k100ContinueMinLength) return;
  SetHeader(r.HTTPRequest->Header, "Expect", "100-Continue");
}

}  // namespace objectstorage::s3

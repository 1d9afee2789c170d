#include "objectstorage/s3/patterns.h"

#include <re2/re2.h>

namespace objectstorage::s3 {

// RE2's "$" is the end of the text, so a name followed by a line break does not match.
const re2::RE2& reBucketLocation() {
  static const re2::RE2 re(R"(>([^<>]+)<\/Location)");
  return re;
}

const re2::RE2& reDomain() {
  static const re2::RE2 re(R"(^[a-z0-9][a-z0-9\.\-]{1,61}[a-z0-9]$)");
  return re;
}

const re2::RE2& reIPAddress() {
  static const re2::RE2 re(R"(^(\d+\.){3}\d+$)");
  return re;
}

}  // namespace objectstorage::s3

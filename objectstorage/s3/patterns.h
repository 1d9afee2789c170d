// The S3 package's compiled patterns, each made on first use and shared read-only afterwards.
#pragma once

namespace re2 {
class RE2;
}

namespace objectstorage::s3 {

// ">([^<>]+)</Location": the region in a bucket-location answer.
const re2::RE2& reBucketLocation();
// 3 to 63 lower-case letters, digits, "." and "-", beginning and ending with a letter or digit.
const re2::RE2& reDomain();
// Four dot-separated digit groups.
const re2::RE2& reIPAddress();

}  // namespace objectstorage::s3

// Start-up of the S3 package: its patterns, its error value and its two hooks are constant
// data or made on first use, so Init costs nothing and may be called any number of times.
#pragma once

namespace objectstorage::s3 {

void Init();

}  // namespace objectstorage::s3

// "Expect: 100-Continue" on large uploads, so the service can refuse one before its body is
// sent.
#pragma once

#include <cstdint>

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

// 2 MiB: bodies from this length on ask first.
inline constexpr int64_t k100ContinueMinLength = 2 * 1024 * 1024;

// Sign handler, installed for "PUT" operations only; S3Disable100Continue turns it off.
void add100Continue(Request& r);

}  // namespace objectstorage::s3

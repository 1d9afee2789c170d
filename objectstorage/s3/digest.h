// Streaming MD5 and SHA-256 digests for S3's body and customer-key checksums.
#pragma once

#include <string>
#include <string_view>

#include "support/crypto.h"

namespace objectstorage::s3 {

using Digest = support::crypto::Digest;

// The raw MD5 digest of the bytes.
std::string MD5Sum(std::string_view bytes);

}  // namespace objectstorage::s3

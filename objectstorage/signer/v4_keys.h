// The hashes, time texts and signing-key chain of Signature Version 4 (HMAC-SHA256 under a key
// derived from the secret, the date, the region and the service).
#pragma once

#include <string>
#include <string_view>

#include "objectstorage/request.h"

namespace objectstorage::v4 {

// Raw 32-byte results.
std::string hmacSHA256(std::string_view key, std::string_view data);
std::string hashSHA256(std::string_view data);

// "20200131T235959Z" and "20200131", in UTC.
std::string formatTime(TimePoint t);
std::string formatShortTime(TimePoint t);

// The key chain: "AWS4" + secret signs the date, then the region, the service and
// "aws4_request" in turn.
std::string deriveSigningKey(std::string_view region, std::string_view service,
                             std::string_view secret, TimePoint t);

}  // namespace objectstorage::v4

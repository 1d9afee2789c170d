// The body checksums S3 asks for: "Content-Md5" on the operations that require it, and both
// "Content-Md5" and "X-Amz-Content-Sha256" on uploads, digested in place from a seekable body.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "objectstorage/streams.h"
#include "support/error.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

// Lengths of a base64 MD5 digest and of a hexadecimal SHA-256 digest.
inline constexpr size_t md5Base64EncLen = 24;
inline constexpr size_t sha256HexEncLen = 64;

// Build handler: "Content-Md5" of the body from its current position, replacing any value;
// an unseekable body is logged and sent without it.
void contentMD5(Request& r);
// Build handler: the digests whose headers the caller left empty, from one pass over the body.
void computeBodyHashes(Request& r);

struct CopyResult {
  int64_t n = 0;
  support::Error err;
};
// Feeds the seekable source from its position to its end into dst, then seeks it back there.
CopyResult copySeekableBody(const std::function<void(std::string_view)>& dst, Reader& src);

}  // namespace objectstorage::s3

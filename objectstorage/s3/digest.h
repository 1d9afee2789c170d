// Streaming MD5 and SHA-256 digests for S3's body and customer-key checksums.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace objectstorage::s3 {

class Digest {
 public:
  static Digest MD5();
  static Digest SHA256();

  void Update(std::string_view bytes);
  // The raw digest bytes; the digest is spent afterwards.
  std::string Final();

 private:
  struct State;
  // The digest algorithm, as OpenSSL names it.
  explicit Digest(const void* algorithm);
  std::shared_ptr<State> s_;
};

// The raw MD5 digest of the bytes.
std::string MD5Sum(std::string_view bytes);
// Lower-case hexadecimal.
std::string HexEncode(std::string_view bytes);

}  // namespace objectstorage::s3

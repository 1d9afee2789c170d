// MD5, SHA-256 and HMAC-SHA-256 from OpenSSL's libcrypto, loaded on the first digest (see
// support/dynamic_library.h): start-up never maps or relocates it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace support::crypto {

// A streaming digest.
class Digest {
 public:
  static Digest MD5();
  static Digest SHA256();

  void Update(std::string_view bytes);
  // The raw digest bytes; the digest is spent afterwards.
  std::string Final();

 private:
  struct State;
  explicit Digest(bool sha256);
  std::shared_ptr<State> s_;
};

// Raw digest bytes of data.
std::string SHA256(std::string_view data);
std::string HMACSHA256(std::string_view key, std::string_view data);

}  // namespace support::crypto

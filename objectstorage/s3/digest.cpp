#include "objectstorage/s3/digest.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace objectstorage::s3 {

struct Digest::State {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(ctx); }
};

Digest::Digest(const void* algorithm) : s_(std::make_shared<State>()) {
  // Only a lack of memory makes these fail; nothing sensible is left to do then.
  if (!s_->ctx || EVP_DigestInit_ex(s_->ctx, static_cast<const EVP_MD*>(algorithm), nullptr) != 1) std::abort();
}

Digest Digest::MD5() { return Digest(EVP_md5()); }
Digest Digest::SHA256() { return Digest(EVP_sha256()); }

void Digest::Update(std::string_view bytes) { EVP_DigestUpdate(s_->ctx, bytes.data(), bytes.size()); }

std::string Digest::Final() {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(s_->ctx, out, &n);
  return std::string(reinterpret_cast<const char*>(out), n);
}

std::string MD5Sum(std::string_view bytes) {
  Digest d = Digest::MD5();
  d.Update(bytes);
  return d.Final();
}

std::string HexEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace objectstorage::s3

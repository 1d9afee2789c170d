/*
 * Loads libcrypto.so.3 on first use and resolves eight functions into a table of function
 * pointers, once per process. MD5 and SHA-256 streaming digests and a one-shot HMAC-SHA-256 are
 * built on that table. A missing library or function, or a failing context setup, ends the process
 * with abort. Digest keeps its context in shared State, so copies of a Digest feed the same
 * context.
 */
#include "support/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "support/dynamic_library.h"

namespace support::crypto {

namespace {

// Function pointers filled by Get through dlsym, each typed like the libcrypto function it is
// loaded from.
struct Crypto {
  EVP_MD_CTX* (*md_ctx_new)();
  void (*md_ctx_free)(EVP_MD_CTX*);
  int (*digest_init_ex)(EVP_MD_CTX*, const EVP_MD*, ENGINE*);
  int (*digest_update)(EVP_MD_CTX*, const void*, size_t);
  int (*digest_final_ex)(EVP_MD_CTX*, unsigned char*, unsigned int*);
  const EVP_MD* (*md5)();
  const EVP_MD* (*sha256)();
  unsigned char* (*hmac)(const EVP_MD*, const void*, int, const unsigned char*, size_t,
                         unsigned char*, unsigned int*);
};

// Digests have no failure to report: a system without its libcrypto (which libcurl needs too)
// cannot sign anything, and the process ends saying so.
[[noreturn]] void Unusable(const char* what) {
  std::fprintf(stderr, "vantrel: %s\n", what);
  std::abort();
}

// call_once makes concurrent first digests load the library once; the handle is not closed here,
// so the pointers stay usable.
const Crypto& Get() {
  static Crypto c;
  static std::once_flag once;
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's symbols at load, so a broken install fails here; RTLD_LOCAL
    // keeps them out of the global symbol namespace.
    void* lib = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!lib) Unusable("cannot load the cryptography library (libcrypto.so.3)");
    // The && chain stops at the first missing symbol; the process then ends before any null
    // pointer is called.
    const bool ok = LoadSymbol(lib, "EVP_MD_CTX_new", c.md_ctx_new) &&
                    LoadSymbol(lib, "EVP_MD_CTX_free", c.md_ctx_free) &&
                    LoadSymbol(lib, "EVP_DigestInit_ex", c.digest_init_ex) &&
                    LoadSymbol(lib, "EVP_DigestUpdate", c.digest_update) &&
                    LoadSymbol(lib, "EVP_DigestFinal_ex", c.digest_final_ex) &&
                    LoadSymbol(lib, "EVP_md5", c.md5) && LoadSymbol(lib, "EVP_sha256", c.sha256) &&
                    LoadSymbol(lib, "HMAC", c.hmac);
    if (!ok) Unusable("the cryptography library (libcrypto.so.3) lacks a needed function");
  });
  return c;
}

}  // namespace

// Members initialise in order: c first, which loads the library, then ctx from it; the destructor
// frees the context when the last Digest sharing this State goes.
struct Digest::State {
  const Crypto& c = Get();
  EVP_MD_CTX* ctx = c.md_ctx_new();
  ~State() { c.md_ctx_free(ctx); }
};

// false selects MD5, true SHA-256.
Digest::Digest(bool sha256) : s_(std::make_shared<State>()) {
  const Crypto& c = s_->c;
  // Only a lack of memory makes these fail; nothing sensible is left to do then.
  if (!s_->ctx || c.digest_init_ex(s_->ctx, sha256 ? c.sha256() : c.md5(), nullptr) != 1)
    std::abort();
}

Digest Digest::MD5() { return Digest(false); }
Digest Digest::SHA256() { return Digest(true); }

void Digest::Update(std::string_view bytes) {
  s_->c.digest_update(s_->ctx, bytes.data(), bytes.size());
}

// out fits any digest; n comes back as 16 for MD5 and 32 for SHA-256.
std::string Digest::Final() {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  s_->c.digest_final_ex(s_->ctx, out, &n);
  return std::string(reinterpret_cast<const char*>(out), n);
}

std::string SHA256(std::string_view data) {
  Digest d = Digest::SHA256();
  d.Update(data);
  return d.Final();
}

// HMAC returns null on failure, which aborts; the key length is passed as int as HMAC takes it.
// The output is 32 bytes.
std::string HMACSHA256(std::string_view key, std::string_view data) {
  const Crypto& c = Get();
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!c.hmac(c.sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &n))
    std::abort();
  return std::string(reinterpret_cast<const char*>(out), n);
}

}  // namespace support::crypto

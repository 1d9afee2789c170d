// Credentials of the object-storage client: the credential value and identity token, the
// provider interface, the static provider, and the shared cache that hands out its value
// while it is valid and lets concurrent callers share one retrieval. Credential values
// have no printing operator on purpose: nothing prints a secret.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "objectstorage/context.h"
#include "objectstorage/singleflight.h"
#include "support/error.h"

namespace objectstorage {

// The identity token for the IAM token signer.
struct Token {
  std::string AccessToken;   // "access_token"
  std::string RefreshToken;  // "refresh_token"
  std::string TokenType;     // "token_type"
  int64_t ExpiresIn = 0;     // "expires_in"
  int64_t Expiration = 0;    // "expiration"
  bool operator==(const Token&) const = default;
};
void to_json(nlohmann::json& j, const Token& t);
void from_json(const nlohmann::json& j, Token& t);

// One set of credentials; the empty value stands for a cache that holds nothing.
struct Value {
  std::string AccessKeyID;
  std::string SecretAccessKey;
  std::string SessionToken;
  std::string ProviderName;
  std::string ProviderType;  // "" or "v4": Signature Version 4; "oauth": IAM token signer
  objectstorage::Token Token;
  std::string ServiceInstanceID;

  bool operator==(const Value&) const = default;
  bool HasKeys() const { return !AccessKeyID.empty() && !SecretAccessKey.empty(); }
};

class Provider {
 public:
  virtual ~Provider() = default;
  // The value retrieved last must be replaced. May run while Retrieve runs.
  virtual bool IsExpired() = 0;
  // A value beside an error reaches the waiting callers but is never cached.
  virtual std::pair<Value, support::Error> Retrieve() = 0;
};

// A provider whose value expires at a known time.
class Expirer {
 public:
  virtual ~Expirer() = default;
  virtual std::chrono::system_clock::time_point ExpiresAt() = 0;
};

inline constexpr const char* kStaticProviderName = "StaticProvider";

class StaticProvider : public Provider {
 public:
  explicit StaticProvider(Value v) : value_(std::move(v)) {}
  bool IsExpired() override { return false; }
  std::pair<Value, support::Error> Retrieve() override;

 private:
  Value value_;
};

class Credentials : public std::enable_shared_from_this<Credentials> {
 public:
  static std::shared_ptr<Credentials> New(std::shared_ptr<Provider> provider);
  static std::shared_ptr<Credentials> NewStatic(std::string id, std::string secret,
                                                std::string token);

  Credentials(const Credentials&) = delete;
  Credentials& operator=(const Credentials&) = delete;

  // The cached value while valid, else the result of the shared retrieval; a caller whose
  // context ends first gets the empty value and "RequestCanceled".
  std::pair<Value, support::Error> GetWithContext(const std::shared_ptr<Context>& ctx);
  std::pair<Value, support::Error> Get() { return GetWithContext(Context::Background()); }
  // Empties the cache so that the next Get retrieves.
  void Expire();
  bool IsExpired() const;
  // Zero time and no error while nothing is cached; "ProviderNotExpirer" when the provider
  // has no expiry.
  std::pair<std::chrono::system_clock::time_point, support::Error> ExpiresAt() const;

 private:
  explicit Credentials(std::shared_ptr<Provider> provider);
  bool Expired(const std::shared_ptr<const Value>& snapshot) const;
  std::pair<Value, support::Error> SingleRetrieve();

  std::atomic<std::shared_ptr<const Value>> creds_;
  SingleFlight<Value> sf_;
  std::shared_ptr<Provider> provider_;
};

// Error values of the credentials, made once.
const support::Error& ErrNoValidProvidersFoundInChain();
const support::Error& ErrAccessKeyIDNotFound();
const support::Error& ErrSecretAccessKeyNotFound();
const support::Error& ErrSharedCredentialsHomeNotFound();
const support::Error& ErrStaticCredentialsEmpty();

// The credentials of unsigned requests, recognised by identity.
const std::shared_ptr<Credentials>& AnonymousCredentials();

}  // namespace objectstorage

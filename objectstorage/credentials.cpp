/*
 * Implements the credential cache. Credentials keeps the last good Value in an atomically swapped
 * shared pointer and answers from it while the provider reports it valid. Otherwise it runs
 * SingleRetrieve through the single-flight group while the caller waits on its context. Only a
 * retrieval without error replaces the cached value. The token's JSON conversion and the fixed
 * error values, built once on first call, sit beside it.
 */
#include "objectstorage/credentials.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "objectstorage/coded_error.h"
#include "support/json.h"

namespace objectstorage {

void to_json(nlohmann::json& j, const Token& t) {
  j = nlohmann::json{{"access_token", t.AccessToken},
                     {"refresh_token", t.RefreshToken},
                     {"token_type", t.TokenType},
                     {"expires_in", t.ExpiresIn},
                     {"expiration", t.Expiration}};
}

namespace {

// An integer member, left as it is when it is not one. Read through the shared accessors, which
// know a number kept as written; an unsigned one past the int64 range is taken modulo 2^64, as
// the token has always read it.
void ReadInteger(const nlohmann::json& j, const char* key, int64_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // A member that neither accessor reads leaves out unchanged; an unsigned 2^64-1 becomes -1.
  const support::json::Value v(*it);
  if (const std::optional<int64_t> i = support::json::ToInt64(v))
    out = *i;
  else if (const std::optional<uint64_t> u = support::json::ToUint64(v))
    out = static_cast<int64_t>(*u);
}

}  // namespace

void from_json(const nlohmann::json& j, Token& t) {
  // Resetting first makes a missing or wrongly typed member read as empty or 0, not as what t
  // held.
  t = Token{};
  if (auto it = j.find("access_token"); it != j.end() && it->is_string()) t.AccessToken = *it;
  if (auto it = j.find("refresh_token"); it != j.end() && it->is_string()) t.RefreshToken = *it;
  if (auto it = j.find("token_type"); it != j.end() && it->is_string()) t.TokenType = *it;
  ReadInteger(j, "expires_in", t.ExpiresIn);
  ReadInteger(j, "expiration", t.Expiration);
}

std::pair<Value, support::Error> StaticProvider::Retrieve() {
  // With either key empty, only ProviderName is filled beside the error.
  if (value_.AccessKeyID.empty() || value_.SecretAccessKey.empty()) {
    Value named;
    named.ProviderName = kStaticProviderName;
    return {named, ErrStaticCredentialsEmpty()};
  }
  // The name is written into value_ itself, so later retrievals return it too.
  if (value_.ProviderName.empty()) value_.ProviderName = kStaticProviderName;
  return {value_, {}};
}

// The cache starts as an empty Value, which Expired treats as expired, so the first Get retrieves.
Credentials::Credentials(std::shared_ptr<Provider> provider)
    : creds_(std::make_shared<const Value>()), provider_(std::move(provider)) {}

std::shared_ptr<Credentials> Credentials::New(std::shared_ptr<Provider> provider) {
  return std::shared_ptr<Credentials>(new Credentials(std::move(provider)));
}

std::shared_ptr<Credentials> Credentials::NewStatic(std::string id, std::string secret,
                                                    std::string token) {
  Value v;
  v.AccessKeyID = std::move(id);
  v.SecretAccessKey = std::move(secret);
  v.SessionToken = std::move(token);
  return New(std::make_shared<StaticProvider>(std::move(v)));
}

bool Credentials::Expired(const std::shared_ptr<const Value>& snapshot) const {
  // An empty cached value counts as expired whatever the provider says; only a filled one asks the
  // provider.
  if (!snapshot || *snapshot == Value{}) return true;
  return provider_->IsExpired();
}

std::pair<Value, support::Error> Credentials::GetWithContext(const std::shared_ptr<Context>& ctx) {
  auto snapshot = creds_.load();
  if (!Expired(snapshot)) return {*snapshot, {}};

  // One key per object: at most one retrieval in flight, later callers join it. The task
  // keeps this object alive while it runs.
  auto self = shared_from_this();
  auto queue = sf_.DoChan("", [self] { return self->SingleRetrieve(); });
  // With Background(), OnDone registers nothing and returns 0, so the RemoveOnDone below does
  // nothing.
  const auto& context = ctx ? ctx : Context::Background();
  // Waking the queue on cancellation lets Receive check Done again; the watch is removed whichever
  // way the wait ends.
  uint64_t watch = context->OnDone([queue] { queue->Wake(); });
  auto result = queue->Receive([&] { return context->Done(); });
  context->RemoveOnDone(watch);
  if (result) return {std::move(result->Val), std::move(result->Err)};
  // No result means the context ended first; its reason becomes the cause.
  return {Value{}, CodedError("RequestCanceled", "request context canceled", context->Err())};
}

std::pair<Value, support::Error> Credentials::SingleRetrieve() {
  auto snapshot = creds_.load();
  // Checked again because a retrieval that finished just before this one started may already have
  // filled the cache.
  if (!Expired(snapshot)) return {*snapshot, {}};
  auto [value, err] = provider_->Retrieve();
  if (!err) creds_.store(std::make_shared<const Value>(value));
  return {std::move(value), std::move(err)};
}

void Credentials::Expire() { creds_.store(std::make_shared<const Value>()); }

bool Credentials::IsExpired() const { return Expired(creds_.load()); }

std::pair<std::chrono::system_clock::time_point, support::Error> Credentials::ExpiresAt() const {
  auto snapshot = creds_.load();
  auto* expirer = dynamic_cast<Expirer*>(provider_.get());
  if (!expirer) {
    // The name comes from the cached value, so before any retrieval the text reads "provider  does
    // not support ExpiresAt()".
    std::string name = snapshot ? snapshot->ProviderName : std::string();
    return {{},
            CodedError("ProviderNotExpirer", "provider " + name + " does not support ExpiresAt()")};
  }
  if (!snapshot || *snapshot == Value{}) return {{}, {}};
  return {expirer->ExpiresAt(), {}};
}

const support::Error& ErrNoValidProvidersFoundInChain() {
  static const support::Error err =
      CodedError("NoCredentialProviders",
                 "no valid providers in chain. Deprecated.\n\tFor verbose messaging see "
                 "aws.Config.CredentialsChainVerboseErrors");
  return err;
}

const support::Error& ErrAccessKeyIDNotFound() {
  static const support::Error err = CodedError(
      "EnvAccessKeyNotFound", "AWS_ACCESS_KEY_ID or AWS_ACCESS_KEY not found in environment");
  return err;
}

const support::Error& ErrSecretAccessKeyNotFound() {
  static const support::Error err = CodedError(
      "EnvSecretNotFound", "AWS_SECRET_ACCESS_KEY or AWS_SECRET_KEY not found in environment");
  return err;
}

const support::Error& ErrSharedCredentialsHomeNotFound() {
  static const support::Error err =
      CodedError("UserHomeNotFound", "user home directory not found.");
  return err;
}

const support::Error& ErrStaticCredentialsEmpty() {
  static const support::Error err = CodedError("EmptyStaticCreds", "static credentials are empty");
  return err;
}

const std::shared_ptr<Credentials>& AnonymousCredentials() {
  // Empty keys make StaticProvider::Retrieve fail with EmptyStaticCreds, so Get on these
  // credentials never caches and always returns that error.
  static const std::shared_ptr<Credentials> anonymous = Credentials::NewStatic("", "", "");
  return anonymous;
}

}  // namespace objectstorage

/*
 * Implements the UAA client. Each token call turns a TokenRequest into form fields, POSTs them to
 * the endpoint's "/oauth/token" with the client's Basic credentials, decodes the JSON answer and
 * turns its lifetime into an expiry time. Every request goes through send, which checks the
 * address first and passes failures through MapError. NewClient supplies a rest client when none
 * is given.
 */
#include "hostkit/authentication/uaa/client.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "hostkit/authentication/credentials.h"
#include "hostkit/authentication/errors.h"

namespace hostkit::authentication::uaa {

namespace {

constexpr std::string_view kWhat = "UAA endpoint";

// The token answer as sent; the lifetime becomes a point in time when it is read.
struct tokenAnswer {
  std::string AccessToken;
  std::string RefreshToken;
  std::string TokenType;
  std::optional<int64_t> ExpiresIn;
  std::string Scope;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("Token", json::Field("access_token", &tokenAnswer::AccessToken),
                        json::Field("refresh_token", &tokenAnswer::RefreshToken),
                        json::Field("token_type", &tokenAnswer::TokenType),
                        json::Field("expires_in", &tokenAnswer::ExpiresIn),
                        json::Field("scope", &tokenAnswer::Scope));
  }
};

// Adds the lifetime to the current time, clamping at the int64 limits instead of overflowing. For
// example, expires_in 600 at unix second 1000 gives 1600, and no lifetime gives a zero Time.
support::Time ExpiryOf(std::optional<int64_t> expires_in) {
  if (!expires_in) return {};
  support::Time now = support::Time::Now();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t seconds = *expires_in;
  if (seconds > 0 && now.unix_seconds > kMax - seconds) return support::Time::FromUnix(kMax);
  if (seconds < 0 && now.unix_seconds < kMin - seconds) return support::Time::FromUnix(kMin);
  return support::Time::FromUnix(now.unix_seconds + seconds, now.nanos);
}

class client : public Interface {
 public:
  client(Config config, std::shared_ptr<rest::Client> rest)
      : config_(std::move(config)), rest_(std::move(rest)) {}

  support::Result<Token> ConnectToIAM(const std::string& iam_access_token) override {
    TokenRequest request = NewTokenRequest(GrantTypeIAMToken);
    request.SetTokenParam("iam_token", iam_access_token);
    return GetToken(request);
  }

  support::Error DisconnectIAM(const std::string& uaa_token) override {
    rest::Request r = rest::PostRequest(config_.UAAEndpoint + "/oauth/token/disconnect");
    r.Set("Authorization", uaa_token);
    return send(r, rest::Dest::None());
  }

  support::Result<Token> GetToken(const TokenRequest& request) override {
    std::map<std::string, std::string> form;
    request.SetValue(form);
    // A request that names no response types asks for "uaa"; this overwrites the empty field that
    // SetValue has already written.
    if (request.ResponseTypes().empty()) form["response_type"] = ResponseTypeUAA.value;

    rest::Request r = rest::PostRequest(config_.UAAEndpoint + "/oauth/token");
    r.Set("Authorization", BasicAuthorization(config_.ClientID, config_.ClientSecret));
    // An empty "scope" field is always sent. A "scope" parameter is added as a second value after
    // it rather than replacing it.
    r.Field("scope", "");
    for (const auto& [name, value] : form) r.Field(name, value);

    tokenAnswer answer;
    // A failed send returns the mapped error; the answer is read only on success.
    if (support::Error err = send(r, rest::Dest::Json(&answer))) return support::Fail(err);
    return Token{std::move(answer.AccessToken), std::move(answer.RefreshToken),
                 std::move(answer.TokenType), ExpiryOf(answer.ExpiresIn), std::move(answer.Scope)};
  }

 private:
  support::Error send(const rest::Request& request, const rest::Dest& result) {
    // An address that CheckCredentialAddress refuses returns that error unchanged, and nothing is
    // sent.
    if (support::Error err = CheckCredentialAddress(request.raw_url(), kWhat)) return err;
    return MapError(rest_->Do(request, result).error);
  }

  Config config_;
  std::shared_ptr<rest::Client> rest_;
};

}  // namespace

Config DefaultConfig(std::string uaa_endpoint) { return Config{std::move(uaa_endpoint), "cf", ""}; }

// Only a rest::ErrorResponse whose message decodes as JSON with a non-empty "error" is translated.
// For example, status 500 with "server_error" becomes a server error carrying 500, the code and
// the description, while an HTML body is returned as it came.
support::Error MapError(const support::Error& err) {
  const auto* answer = err.As<rest::ErrorResponse>();
  if (!answer) return err;
  APIError api;
  if (support::json::Decode(answer->Message, api) || api.ErrorCode.empty()) return err;
  if (api.ErrorCode == "invalid-token") return NewInvalidTokenError(api.Description);
  if (api.ErrorCode == "invalid_grant") return NewInvalidGrantTypeError(api.Description);
  return NewServerError(answer->StatusCode, api.ErrorCode, api.Description);
}

std::unique_ptr<Interface> NewClient(Config config, std::shared_ptr<rest::Client> client) {
  // A null client is replaced by a default rest::Client, so send can dereference rest_ without
  // checking it.
  if (!client) client = std::make_shared<rest::Client>();
  return std::make_unique<uaa::client>(std::move(config), std::move(client));
}

}  // namespace hostkit::authentication::uaa

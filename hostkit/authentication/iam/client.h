// The identity service's client: token requests as form POSTs with the client's Basic
// credentials, and the service's error answers turned into the kit's typed errors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/authentication/iam/config.h"
#include "hostkit/authentication/token_request.h"
#include "hostkit/common/rest/client.h"
#include "hostkit/common/types/unix_time.h"
#include "support/error.h"
#include "support/json.h"

namespace hostkit::authentication::iam {

struct Token {
  std::string AccessToken;
  std::string RefreshToken;
  std::string TokenType;
  std::string Scope;
  types::UnixTime Expiry;
  std::string UAAToken;
  std::string UAARefreshToken;
  int64_t JXOUserID = 0;
  std::string JXOToken;

  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields(
        "Token", json::Field("access_token", &Token::AccessToken),
        json::Field("refresh_token", &Token::RefreshToken),
        json::Field("token_type", &Token::TokenType), json::Field("scope", &Token::Scope),
        json::Field("expiration", &Token::Expiry), json::Field("uaa_token", &Token::UAAToken),
        json::Field("uaa_refresh_token", &Token::UAARefreshToken),
        json::Field("jxo_user_id", &Token::JXOUserID), json::Field("jxo_token", &Token::JXOToken));
  }
};

struct Requirement {
  std::string ErrorCode;
  std::string ErrorMessage;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("Requirement", json::Field("code", &Requirement::ErrorCode),
                        json::Field("error", &Requirement::ErrorMessage));
  }
};

struct APIError {
  std::string ErrorCode;
  std::string ErrorMessage;
  std::string ErrorDetails;
  Requirement Requirements;

  // The details when there are any, else the message.
  const std::string& Message() const { return ErrorDetails.empty() ? ErrorMessage : ErrorDetails; }

  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("APIError", json::Field("errorCode", &APIError::ErrorCode),
                        json::Field("errorMessage", &APIError::ErrorMessage),
                        json::Field("errorDetails", &APIError::ErrorDetails),
                        json::Field("requirements", &APIError::Requirements));
  }
};

struct Endpoint {
  std::string AuthURL;
  std::string TokenURL;
  std::string PasscodeURL;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("Endpoint", json::Field("authorization_endpoint", &Endpoint::AuthURL),
                        json::Field("token_endpoint", &Endpoint::TokenURL),
                        json::Field("passcode_endpoint", &Endpoint::PasscodeURL));
  }
};

class Interface {
 public:
  virtual ~Interface() = default;
  // The service's endpoint record, from "/identity/.well-known/openid-configuration".
  virtual support::Result<Endpoint> GetEndpoint() = 0;
  virtual support::Result<Token> GetToken(const TokenRequest& request) = 0;
  // The answer's "authenticationToken".
  virtual support::Result<std::string> InitiateJXOPhoneFactor(const TokenRequest& request) = 0;
};

std::unique_ptr<Interface> NewClient(Config config, std::shared_ptr<rest::Client> client);

using authentication::RefreshTokenRequest;

// The identity service's error answer as a typed error: PQNIM0400E an external-authentication
// error from the requirement, PQNIM0407E an invalid token, any other code a server error;
// anything else (no such answer, no code) unchanged.
support::Error MapError(const support::Error& err);

}  // namespace hostkit::authentication::iam

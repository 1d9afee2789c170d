// A Cloud Foundry UAA's client: token requests as form POSTs to "/oauth/token" with the
// client's Basic credentials, and the UAA's error answers turned into the kit's typed errors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostkit/authentication/token_request.h"
#include "hostkit/common/rest/client.h"
#include "support/error.h"
#include "support/json.h"
#include "support/time.h"

namespace hostkit::authentication::uaa {

struct Config {
  std::string UAAEndpoint;
  std::string ClientID;
  std::string ClientSecret;
};

// The endpoint with the client "cf" and an empty secret.
Config DefaultConfig(std::string uaa_endpoint);

struct Token {
  std::string AccessToken;
  std::string RefreshToken;
  std::string TokenType;
  // The answer's "expires_in" seconds from the moment it was read; zero when it had none.
  support::Time Expiry;
  std::string Scope;
};

struct APIError {
  std::string ErrorCode;
  std::string Description;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("APIError", json::Field("error", &APIError::ErrorCode),
                        json::Field("error_description", &APIError::Description));
  }
};

class Interface {
 public:
  virtual ~Interface() = default;
  // A token of the grant type "iam_token" for an IAM access token.
  virtual support::Result<Token> ConnectToIAM(const std::string& iam_access_token) = 0;
  // POST to "/oauth/token/disconnect" with the token as the whole "Authorization".
  virtual support::Error DisconnectIAM(const std::string& uaa_token) = 0;
  virtual support::Result<Token> GetToken(const TokenRequest& request) = 0;
};

std::unique_ptr<Interface> NewClient(Config config, std::shared_ptr<rest::Client> client);

using authentication::RefreshTokenRequest;

// "invalid-token" an invalid token, "invalid_grant" an invalid grant type, any other code a
// server error; anything else unchanged.
support::Error MapError(const support::Error& err);

}  // namespace hostkit::authentication::uaa

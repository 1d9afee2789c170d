// Authenticators add the caller's credentials to each request of a base service; the bearer
// token one sends a token the caller already holds.
#pragma once

#include <memory>
#include <string>

#include "core/http_request.h"
#include "support/error.h"

namespace core {

struct DetailedResponse;

class Authenticator {
 public:
  virtual ~Authenticator() = default;
  virtual support::Error Authenticate(HttpRequest& request) = 0;
  virtual std::string AuthenticationType() const = 0;
  virtual support::Error Validate() const = 0;
};

// Sends "Authorization: Bearer <token>", the token unchanged.
struct BearerTokenAuthenticator : Authenticator {
  std::string BearerToken;

  BearerTokenAuthenticator() = default;
  explicit BearerTokenAuthenticator(std::string token) : BearerToken(std::move(token)) {}
  support::Error Authenticate(HttpRequest& request) override;
  std::string AuthenticationType() const override { return "bearerToken"; }
  support::Error Validate() const override;
};

// An authentication step refused by a token service; Request hands its response back.
class AuthenticationError : public support::ErrorInfo {
 public:
  AuthenticationError(std::shared_ptr<DetailedResponse> response, support::Error err)
      : Response(std::move(response)), Err(std::move(err)) {}
  std::string Text() const override { return Err.Text(); }

  std::shared_ptr<DetailedResponse> Response;
  support::Error Err;
};

}  // namespace core

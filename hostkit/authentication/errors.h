// The typed errors of the kit's token clients. Their texts come from the kit's catalogue at the
// moment they are shown, so they follow the host's locale.
#pragma once

#include <string>

#include "support/error.h"

namespace hostkit::authentication {

// A token the service rejected. Text() puts the translated label in front of the possibly
// shortened description.
class InvalidTokenError : public support::ErrorInfo {
 public:
  explicit InvalidTokenError(std::string description) : Description(std::move(description)) {}
  std::string Text() const override;
  std::string Description;
};

// Same shape as InvalidTokenError, for a grant type the service refused.
class InvalidGrantTypeError : public support::ErrorInfo {
 public:
  explicit InvalidGrantTypeError(std::string description) : Description(std::move(description)) {}
  std::string Text() const override;
  std::string Description;
};

// Any other coded error answer. It keeps the HTTP status beside the service's code and message, so
// Text() can show all three.
class ServerError : public support::ErrorInfo {
 public:
  ServerError(int status_code, std::string error_code, std::string description)
      : StatusCode(status_code),
        ErrorCode(std::move(error_code)),
        Description(std::move(description)) {}
  std::string Text() const override;
  int StatusCode;
  std::string ErrorCode;
  std::string Description;
};

// A requirement the service reports instead of a token. Its code and message come from the
// answer's requirements object, not from the top-level fields.
class ExternalAuthenticationError : public support::ErrorInfo {
 public:
  ExternalAuthenticationError(std::string error_code, std::string error_message)
      : ErrorCode(std::move(error_code)), ErrorMessage(std::move(error_message)) {}
  std::string Text() const override;
  std::string ErrorCode;
  std::string ErrorMessage;
};

// Each factory wraps a new error of the matching type in support::Error.
support::Error NewInvalidTokenError(std::string description);
support::Error NewInvalidGrantTypeError(std::string description);
support::Error NewServerError(int status_code, std::string error_code, std::string description);

}  // namespace hostkit::authentication

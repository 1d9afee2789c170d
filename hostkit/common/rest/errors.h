// The REST layer's own error values: an answer outside 200-299 that the caller could not take
// into its error destination, and a 2xx answer without the body a decoding needs.
#pragma once

#include <string>

#include "support/error.h"

namespace hostkit::rest {

// The status code and the whole body text of a failed answer.
class ErrorResponse : public support::ErrorInfo {
 public:
  ErrorResponse(int status_code, std::string message)
      : StatusCode(status_code), Message(std::move(message)) {}
  // "Error response from server. Status code: <code>; message: <body>", a long body cut
  // (support::EchoedBody); Message keeps it whole.
  std::string Text() const override;

  int StatusCode;
  std::string Message;
};

class EmptyResponseBodyError : public support::ErrorInfo {
 public:
  std::string Text() const override { return "empty response body"; }
};

// Recognised with err.As<EmptyResponseBodyError>().
extern const support::Error ErrEmptyResponseBody;

}  // namespace hostkit::rest

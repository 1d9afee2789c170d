#include "hostkit/authentication/errors.h"

#include "hostkit/i18n/i18n.h"

namespace hostkit::authentication {

using hostkit::i18n::T;
using support::json::Value;

std::string InvalidTokenError::Text() const { return T("Invalid token: ") + Description; }

std::string InvalidGrantTypeError::Text() const { return T("Invalid grant type: ") + Description; }

std::string ServerError::Text() const {
  Value values = Value::object();
  values["StatusCode"] = StatusCode;
  values["ErrorCode"] = ErrorCode;
  values["Message"] = Description;
  return T("Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, "
           "message: {{.Message}}",
           values);
}

std::string ExternalAuthenticationError::Text() const {
  Value values = Value::object();
  values["ErrorCode"] = ErrorCode;
  values["Message"] = ErrorMessage;
  return T("External authentication failed. Error code: {{.ErrorCode}}, message: {{.Message}}",
           values);
}

support::Error NewInvalidTokenError(std::string description) {
  return support::Error::Make<InvalidTokenError>(std::move(description));
}

support::Error NewInvalidGrantTypeError(std::string description) {
  return support::Error::Make<InvalidGrantTypeError>(std::move(description));
}

support::Error NewServerError(int status_code, std::string error_code, std::string description) {
  return support::Error::Make<ServerError>(status_code, std::move(error_code),
                                           std::move(description));
}

}  // namespace hostkit::authentication

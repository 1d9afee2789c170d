/*
 * Renders the kit's typed authentication errors through the i18n catalogue and builds them inside
 * support::Error. Each Text() first passes the text from the identity service's answer through
 * EchoedBody, which may shorten it. It then places that text into a translated template, either by
 * concatenation or through named {{.Field}} values in a JSON object. The New* functions move their
 * strings into the error, so callers hand them over by value.
 */
#include "hostkit/authentication/errors.h"

#include "hostkit/i18n/i18n.h"
#include "support/http_client.h"

namespace hostkit::authentication {

using hostkit::i18n::T;
using support::json::Value;

// The texts below come from the identity service's answer: a long one is cut.
using support::EchoedBody;

std::string InvalidTokenError::Text() const {
  return T("Invalid token: ") + EchoedBody(Description);
}

std::string InvalidGrantTypeError::Text() const {
  return T("Invalid grant type: ") + EchoedBody(Description);
}

std::string ServerError::Text() const {
  // The {{.Name}} placeholders in the template are filled from this object's keys, so a key
  // renamed here must be renamed in the template as well.
  Value values = Value::object();
  // The status is an int, so it is shown as it is (e.g. "Status code: 503"); only the strings go
  // through EchoedBody.
  values["StatusCode"] = StatusCode;
  values["ErrorCode"] = EchoedBody(ErrorCode);
  values["Message"] = EchoedBody(Description);
  return T(
      "Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, "
      "message: {{.Message}}",
      values);
}

// This error is built directly with Error::Make in iam::MapError rather than through one of the
// New* functions below.
std::string ExternalAuthenticationError::Text() const {
  Value values = Value::object();
  values["ErrorCode"] = EchoedBody(ErrorCode);
  values["Message"] = EchoedBody(ErrorMessage);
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

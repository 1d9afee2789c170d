// The service client's two errors for a failed answer: ErrorResponse (status and body text)
// and GenericError (the JSON object the service answered with), and the mapping of a REST
// layer error or a raw failed answer onto them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "support/error.h"
#include "support/json.h"

namespace vantrel {

// A failed answer whose body is not a usable JSON error object, and every failed delete.
class ErrorResponse : public support::ErrorInfo {
 public:
  ErrorResponse(std::string message, int32_t status_code)
      : Message(std::move(message)), StatusCode(status_code) {}
  // "Status Code: \t<code>\nMessage: \t<body>\n", a long body cut (support::EchoedBody)
  std::string Text() const override;

  std::string Message;
  int32_t StatusCode;
};

// A failed answer whose body is a JSON object with members, kept as decoded.
class GenericError : public support::ErrorInfo {
 public:
  explicit GenericError(std::map<std::string, support::json::Value> values)
      : Values(std::move(values)) {}
  // One "<key>:\t<value>\n" line per member, keys in ascending order; values in their
  // default text form (numbers as the service's JSON numbers read back: 1e+06, 404, 1.5); a
  // long text is cut (support::EchoedBody).
  std::string Text() const override;

  std::map<std::string, support::json::Value> Values;
};

// The REST layer's error for a failed answer (a status code other than 0) becomes an
// ErrorResponse with the same status and body; every other error is returned unchanged.
support::Error NewErrorResponse(const support::Error& err);

// The error of an answer outside 200-299: a GenericError when the body is a JSON object
// with at least one member, otherwise an ErrorResponse (null, a list, text, HTML, empty).
support::Error FailedAnswerError(int status, const std::string& body);
// A 2xx answer that holds no record (JSON null, or nothing): a failure, not an empty record
// shown as success.
support::Error NoRecordError();

}  // namespace vantrel

// The coded error values that the object-storage client and the endpoint resolver share: a
// short code, a message and optional causes, with every text formed by SprintError.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace objectstorage::awserr {

// Every coded error. Text() (the general error text, called Error elsewhere) and String() read
// the same; OrigErr() is empty when there is no cause.
class Error : public support::ErrorInfo {
 public:
  virtual std::string Code() const = 0;
  virtual std::string Message() const = 0;
  virtual support::Error OrigErr() const = 0;
  std::string String() const { return Text(); }
};

// An error that wraps a list of causes.
class BatchedErrors : public virtual Error {
 public:
  virtual std::vector<support::Error> OrigErrs() const = 0;
};

// A failed request: the inner error's code, message and cause, with the answer's status code
// and request id.
class RequestFailure : public virtual Error {
 public:
  virtual std::string RequestID() const = 0;
  virtual int StatusCode() const = 0;
};

// An answer that could not be decoded, with the raw bytes.
class UnmarshalError : public virtual Error {
 public:
  virtual std::string Bytes() const = 0;
};

using ErrorPtr = std::shared_ptr<const Error>;

// A value with the code and the message; its causes are `cause` alone, or none when empty.
// The value is also a BatchedErrors. support::Error(New(...)) makes it a plain error.
ErrorPtr New(std::string code, std::string message, support::Error cause = {});
// A value holding the code, the message and the causes as given.
std::shared_ptr<const BatchedErrors> NewBatchError(std::string code, std::string message,
                                                   std::vector<support::Error> errs);
// Wraps `err` (which must not be null) with the status code and request id of the answer.
std::shared_ptr<const RequestFailure> NewRequestFailure(ErrorPtr err, int status_code,
                                                        std::string request_id);
// New("UnmarshalError", message, cause) carrying the bytes that failed to decode.
std::shared_ptr<const UnmarshalError> NewUnmarshalError(support::Error cause, std::string message,
                                                        std::string bytes);

// "code: message", then "\n\t" and the extra text when it is not empty, then "\ncaused by: "
// and the cause's text when there is a cause.
std::string SprintError(std::string_view code, std::string_view message, std::string_view extra,
                        const support::Error& cause);

}  // namespace objectstorage::awserr

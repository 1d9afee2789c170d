/*
 * Builds coded error values: New wraps a code, message and optional cause in a private BaseError
 * held by support::Error. Text formats it through SprintError.
 */
#include "objectstorage/endpoints_pending.h"

namespace objectstorage::awserr {

namespace {

class BaseError : public Error {
 public:
  BaseError(std::string code, std::string message, support::Error cause)
      : code_(std::move(code)), message_(std::move(message)), cause_(std::move(cause)) {}
  std::string Code() const override { return code_; }
  std::string Message() const override { return message_; }
  support::Error OrigErr() const override { return cause_; }
  // An empty extra adds no tab line, so only code, message and any cause are printed.
  std::string Text() const override { return SprintError(code_, message_, "", cause_); }

 private:
  std::string code_, message_;
  support::Error cause_;
};

}  // namespace

std::string SprintError(const std::string& code, const std::string& message,
                        const std::string& extra, const support::Error& cause) {
  // Code "E", message "m", no extra, and a cause whose text is "t" give "E: m\ncaused by: t".
  std::string out = code + ": " + message;
  if (!extra.empty()) out += "\n\t" + extra;
  if (cause) out += "\ncaused by: " + cause.Text();
  return out;
}

support::Error New(std::string code, std::string message, support::Error cause) {
  return support::Error::Make<BaseError>(std::move(code), std::move(message), std::move(cause));
}

}  // namespace objectstorage::awserr

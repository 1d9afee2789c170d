// An error that carries the exit code the process ends with when a handler or a usage-error
// hook returns it (other errors end it with 1).
#pragma once

#include <string>

#include "support/error.h"

namespace cli {

class ExitError : public support::ErrorInfo {
 public:
  ExitError(std::string text, int code) : text_(std::move(text)), code_(code) {}
  std::string Text() const override { return text_; }
  int code() const { return code_; }

 private:
  std::string text_;
  int code_;
};

// support::Error carrying `code`; an empty text prints nothing when the process ends.
inline support::Error Exit(std::string text, int code) {
  return support::Error::Make<ExitError>(std::move(text), code);
}

// The code a returned error ends the process with: its own, else 1.
inline int ExitCodeOf(const support::Error& err) {
  const auto* exit = err.As<ExitError>();
  return exit ? exit->code() : 1;
}

}  // namespace cli

// Error values. Every operation that can fail returns an Error (empty means success) or a
// Result<T>; typed errors derive from ErrorInfo and are recovered with As<T>().
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <utility>

namespace support {

// The payload of an error: its text, plus whatever a typed error carries.
class ErrorInfo {
 public:
  virtual ~ErrorInfo() = default;
  virtual std::string Text() const = 0;
};

class Error {
 public:
  Error() = default;  // no error
  explicit Error(std::shared_ptr<const ErrorInfo> info) : info_(std::move(info)) {}

  // A plain error with a fixed text (an empty text is still an error).
  static Error New(std::string text);
  // A typed error: Error::Make<GenericError>(args...).
  template <class Info, class... Args>
  static Error Make(Args&&... args) {
    return Error(std::make_shared<const Info>(std::forward<Args>(args)...));
  }

  explicit operator bool() const { return info_ != nullptr; }
  std::string Text() const { return info_ ? info_->Text() : std::string(); }

  template <class Info>
  const Info* As() const {
    return dynamic_cast<const Info*>(info_.get());
  }

 private:
  std::shared_ptr<const ErrorInfo> info_;
};

// An error with a plain text; the type behind Error::New.
class TextError : public ErrorInfo {
 public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

template <class T>
using Result = std::expected<T, Error>;

// `return support::Fail(err);` from a function returning Result<T>.
inline std::unexpected<Error> Fail(Error err) { return std::unexpected<Error>(std::move(err)); }
inline std::unexpected<Error> Fail(std::string text) { return Fail(Error::New(std::move(text))); }

}  // namespace support

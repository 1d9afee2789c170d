// Error values. Every operation that can fail returns an Error (empty means success) or a
// Result<T>; typed errors derive from ErrorInfo and are recovered with As<T>(). Both are
// [[nodiscard]]: a caller handles the error or drops it with static_cast<void> and a reason.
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

class [[nodiscard]] Error {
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

// A value or an error: std::expected with Error, as a class of its own so that it can be
// [[nodiscard]] (an alias cannot carry the attribute). It takes everything std::expected takes,
// a std::expected<T, Error> included (what its monadic operations return).
template <class T>
class [[nodiscard]] Result : public std::expected<T, Error> {
  using Base = std::expected<T, Error>;

 public:
  using Base::Base;
  using Base::operator=;
  constexpr Result() = default;  // as std::expected: a default value (not inherited)
  constexpr Result(const Base& other) : Base(other) {}
  constexpr Result(Base&& other) : Base(std::move(other)) {}
};

// `return support::Fail(err);` from a function returning Result<T>.
inline std::unexpected<Error> Fail(Error err) { return std::unexpected<Error>(std::move(err)); }
inline std::unexpected<Error> Fail(std::string text) { return Fail(Error::New(std::move(text))); }

}  // namespace support

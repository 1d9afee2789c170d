// The platform's network error kinds that the retry classification tells apart: a failed
// call of the HTTP client (with its URL), a network operation (dial, read, write) and errors
// that know whether they are temporary.
#pragma once

#include <string>

#include "support/error.h"

namespace objectstorage {

// An error that can tell whether trying again may help.
class Temporary {
 public:
  virtual ~Temporary() = default;
  virtual bool IsTemporary() const = 0;
};

// The failure of one HTTP client call.
class UrlError : public support::ErrorInfo {
 public:
  UrlError(std::string op, std::string url, support::Error err)
      : op_(std::move(op)), url_(std::move(url)), err_(std::move(err)) {}
  std::string Text() const override { return op_ + " \"" + url_ + "\": " + err_.Text(); }
  const support::Error& Inner() const { return err_; }

 private:
  std::string op_, url_;
  support::Error err_;
};

// The failure of one network operation ("dial", "read", "write").
class NetOpError : public support::ErrorInfo, public Temporary {
 public:
  NetOpError(std::string op, std::string addr, support::Error err, bool temporary)
      : op_(std::move(op)), addr_(std::move(addr)), err_(std::move(err)), temporary_(temporary) {}
  std::string Text() const override {
    return op_ + (addr_.empty() ? "" : " " + addr_) + ": " + err_.Text();
  }
  bool IsTemporary() const override { return temporary_; }
  const std::string& Op() const { return op_; }

 private:
  std::string op_, addr_;
  support::Error err_;
  bool temporary_;
};

// The HTTP client's reports of a cancelled request.
inline constexpr const char* kRequestCanceledText = "http: request canceled";
inline constexpr const char* kRequestCanceledWaitingText =
    "http: request canceled while waiting for connection";

}  // namespace objectstorage

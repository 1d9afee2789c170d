/*
 * Implements the error factory. New wraps a code and a description in a private implementation and
 * returns it as a shared pointer to const. Its Error text joins the two, so "E1" and "bad" give
 * "E1: bad".
 */
#include "backend/legacy/platform_error.h"

namespace backend::legacy {

namespace {

class genericError : public PlatformError {
 public:
  genericError(std::string code, std::string description)
      : code_(std::move(code)), description_(std::move(description)) {}
  std::string Code() const override { return code_; }
  std::string Description() const override { return description_; }
  std::string Error() const override { return code_ + ": " + description_; }

 private:
  std::string code_, description_;
};

}  // namespace

std::shared_ptr<const PlatformError> New(std::string code, std::string description) {
  return std::make_shared<const genericError>(std::move(code), std::move(description));
}

}  // namespace backend::legacy

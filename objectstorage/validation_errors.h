// Invalid-parameter errors: one error per broken rule, naming the field by its full path, and
// the collection of one check's errors, which is itself a coded batch error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstorage/endpoints/awserr.h"

namespace objectstorage {

// One invalid parameter. Code, Message, OrigErr and Text are those of every coded error.
class ErrInvalidParam : public virtual awserr::Error {
 public:
  // Puts an enclosing record's name in front of the nested path.
  virtual void AddNestedContext(const std::string& ctx) = 0;
  // The full path: context, nested path, field name.
  virtual std::string Field() const = 0;
  // The record that holds the field; replaces any earlier one.
  virtual void SetContext(const std::string& ctx) = 0;
};

// The base record of every kind: context, nested path, field, code and description.
class errInvalidParam : public ErrInvalidParam {
 public:
  errInvalidParam(std::string field, std::string code, std::string msg)
      : field_(std::move(field)), code_(std::move(code)), msg_(std::move(msg)) {}

  void AddNestedContext(const std::string& ctx) override;
  std::string Code() const override { return code_; }
  std::string Text() const override;
  std::string Field() const override;
  std::string Message() const override;
  support::Error OrigErr() const override { return {}; }
  void SetContext(const std::string& ctx) override { context_ = ctx; }

 private:
  std::string context_;
  std::string nestedContext_;
  std::string field_;
  std::string code_;
  std::string msg_;
};

// A value longer than allowed: "ParamMaxLenError".
class ErrParamMaxLen : public errInvalidParam {
 public:
  ErrParamMaxLen(std::string field, int64_t max, const std::string& value);
  int64_t MaxLen() const { return max_; }

 private:
  int64_t max_;
};

// A value in the wrong format: "ParamFormatInvalidError".
class ErrParamFormat : public errInvalidParam {
 public:
  ErrParamFormat(std::string field, std::string format, const std::string& value);
  const std::string& Format() const { return format_; }

 private:
  std::string format_;
};

std::shared_ptr<ErrParamMaxLen> NewErrParamMaxLen(std::string field, int64_t max,
                                                  const std::string& value);
std::shared_ptr<ErrParamFormat> NewErrParamFormat(std::string field, std::string format,
                                                  const std::string& value);

// The errors of one check, in the order they were added. A check hands out a copy as its
// error value (support::Error(std::make_shared<const ErrInvalidParams>(params))).
class ErrInvalidParams : public awserr::BatchedErrors {
 public:
  explicit ErrInvalidParams(std::string context = {}) : Context(std::move(context)) {}

  std::string Context;

  // Sets the error's context to this collection's, then keeps it.
  void Add(std::shared_ptr<ErrInvalidParam> err);
  // Takes over the nested collection's errors (shared, not copied), each with this
  // collection's context and nestedCtx in front of its nested path.
  void AddNested(const std::string& nestedCtx, const ErrInvalidParams& nested);
  size_t Len() const { return errs_.size(); }
  const std::vector<std::shared_ptr<ErrInvalidParam>>& Errs() const { return errs_; }

  std::string Code() const override { return "InvalidParameter"; }
  std::string Message() const override;
  // The code and message, then one "- message" line per error; every line ends with "\n".
  std::string Text() const override;
  support::Error OrigErr() const override;
  std::vector<support::Error> OrigErrs() const override;

 private:
  std::vector<std::shared_ptr<ErrInvalidParam>> errs_;
};

}  // namespace objectstorage

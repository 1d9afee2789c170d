/*
 * Builds the texts of invalid-parameter errors. A field's path is its collection's context, then
 * the nested record names, then the field, joined by full stops with empty parts skipped, and each
 * message ends with that path. A collection keeps its errors as shared pointers, so placing one in
 * an outer collection rewrites the context of the same object the inner one holds.
 */
#include "objectstorage/validation_errors.h"

#include "support/fmt.h"

namespace objectstorage {

void errInvalidParam::AddNestedContext(const std::string& ctx) {
  // The outermost record comes first.
  nestedContext_ = nestedContext_.empty() ? ctx : ctx + "." + nestedContext_;
}

std::string errInvalidParam::Field() const {
  std::string out;
  if (!context_.empty()) out += context_ + ".";
  if (!nestedContext_.empty()) out += nestedContext_ + ".";
  return out + field_;
}

// For example, the description "format fmt, v" and field C give "format fmt, v, C.".
std::string errInvalidParam::Message() const { return msg_ + ", " + Field() + "."; }

std::string errInvalidParam::Text() const { return code_ + ": " + Message(); }

ErrParamMaxLen::ErrParamMaxLen(std::string field, int64_t max, const std::string& value)
    : errInvalidParam(std::move(field), "ParamMaxLenError",
                      support::Sprintf("maximum size of %v, %v", max, value)),
      max_(max) {}

ErrParamFormat::ErrParamFormat(std::string field, std::string format, const std::string& value)
    : errInvalidParam(std::move(field), "ParamFormatInvalidError",
                      support::Sprintf("format %v, %v", format, value)),
      format_(std::move(format)) {}

std::shared_ptr<ErrParamMaxLen> NewErrParamMaxLen(std::string field, int64_t max,
                                                  const std::string& value) {
  return std::make_shared<ErrParamMaxLen>(std::move(field), max, value);
}

std::shared_ptr<ErrParamFormat> NewErrParamFormat(std::string field, std::string format,
                                                  const std::string& value) {
  return std::make_shared<ErrParamFormat>(std::move(field), std::move(format), value);
}

void ErrInvalidParams::Add(std::shared_ptr<ErrInvalidParam> err) {
  err->SetContext(Context);
  errs_.push_back(std::move(err));
}

void ErrInvalidParams::AddNested(const std::string& nestedCtx, const ErrInvalidParams& nested) {
  for (const auto& err : nested.errs_) {
    // The nested error's context is overwritten with this collection's, and the inner collection
    // sees the change too.
    err->SetContext(Context);
    err->AddNestedContext(nestedCtx);
    errs_.push_back(err);
  }
}

std::string ErrInvalidParams::Message() const {
  return std::to_string(errs_.size()) + " validation error(s) found.";
}

std::string ErrInvalidParams::Text() const {
  std::string out = Code() + ": " + Message() + "\n";
  for (const auto& err : errs_) out += "- " + err->Message() + "\n";
  return out;
}

support::Error ErrInvalidParams::OrigErr() const {
  // Wraps the same code, message and errors in a batch error.
  return support::Error(awserr::NewBatchError(Code(), Message(), OrigErrs()));
}

std::vector<support::Error> ErrInvalidParams::OrigErrs() const {
  std::vector<support::Error> out;
  out.reserve(errs_.size());
  // Each support::Error shares the collection's error object.
  for (const auto& err : errs_) out.emplace_back(err);
  return out;
}

}  // namespace objectstorage

/*
 * Implements the coded error values. baseError holds a code, a message and a list of causes.
 * requestError and unmarshalError wrap another coded error, delegating its code, message and
 * cause, and add a status and request-id line or a hex dump of raw bytes. All three build their
 * text with SprintError, and the factories return shared pointers to const values.
 */
#include "objectstorage/endpoints/awserr.h"

#include <cstdio>
#include <utility>

namespace objectstorage::awserr {
namespace {

// A list of errors read as one: the entries' texts joined by line breaks.
class errorList : public support::ErrorInfo {
 public:
  explicit errorList(std::vector<support::Error> errs) : errs_(std::move(errs)) {}
  // Joins the entry texts with line breaks, so causes "one" and "two" read "one\ntwo".
  std::string Text() const override {
    std::string out;
    for (size_t i = 0; i < errs_.size(); ++i) {
      if (i > 0) out += '\n';
      // An absent entry reads as a nil error does in formatted text.
      out += errs_[i] ? errs_[i].Text() : "<nil>";
    }
    return out;
  }

 private:
  std::vector<support::Error> errs_;
};

// The causes are kept in order. New gives at most one, NewBatchError any number.
class baseError : public BatchedErrors {
 public:
  baseError(std::string code, std::string message, std::vector<support::Error> errs)
      : code_(std::move(code)), message_(std::move(message)), errs_(std::move(errs)) {}

  std::string Code() const override { return code_; }
  std::string Message() const override { return message_; }
  std::vector<support::Error> OrigErrs() const override { return errs_; }

  std::string Text() const override {
    support::Error cause;
    // With no causes there is no "caused by" line.
    if (!errs_.empty()) cause = support::Error::Make<errorList>(errs_);
    return SprintError(code_, message_, "", cause);
  }

  // With two or more causes a new batch is returned. If the first cause is coded, its code and
  // message head the batch, that cause and its own cause are dropped, and the rest become the
  // causes: [C1, two, three] gives "C1: M1" with causes two and three. Otherwise the batch is
  // "BatchedErrors" with every cause.
  support::Error OrigErr() const override {
    switch (errs_.size()) {
      case 0:
        return {};
      case 1:
        return errs_[0];
    }
    if (const auto* first = errs_[0].As<Error>()) {
      return support::Error(
          NewBatchError(first->Code(), first->Message(),
                        std::vector<support::Error>(errs_.begin() + 1, errs_.end())));
    }
    return support::Error(NewBatchError("BatchedErrors", "multiple errors occurred", errs_));
  }

 private:
  std::string code_;
  std::string message_;
  std::vector<support::Error> errs_;
};

// Code, message and cause are the wrapped error's. The status code and request id are added as the
// extra text line.
class requestError : public RequestFailure, public BatchedErrors {
 public:
  requestError(ErrorPtr err, int status_code, std::string request_id)
      : awsError_(std::move(err)), statusCode_(status_code), requestID_(std::move(request_id)) {}

  std::string Code() const override { return awsError_->Code(); }
  std::string Message() const override { return awsError_->Message(); }
  support::Error OrigErr() const override { return awsError_->OrigErr(); }
  std::string RequestID() const override { return requestID_; }
  int StatusCode() const override { return statusCode_; }

  std::string Text() const override {
    std::string extra =
        "status code: " + std::to_string(statusCode_) + ", request id: " + requestID_;
    return SprintError(Code(), Message(), extra, OrigErr());
  }

  // Takes the inner error's list when it is a batch. Otherwise returns a one-entry list holding
  // the inner OrigErr, which may be an empty error.
  std::vector<support::Error> OrigErrs() const override {
    if (const auto* batch = dynamic_cast<const BatchedErrors*>(awsError_.get())) {
      return batch->OrigErrs();
    }
    return {awsError_->OrigErr()};
  }

 private:
  ErrorPtr awsError_;
  int statusCode_;
  std::string requestID_;
};

// The canonical hexadecimal dump: 16 bytes a line, offset, two groups of eight, then the
// printable characters between bars; a short last line is padded so that its bars align.
std::string HexDump(std::string_view bytes) {
  std::string out;
  char buf[24];
  for (size_t line = 0; line < bytes.size(); line += 16) {
    // The offset in at least eight hex digits plus two spaces. Even sixteen digits, the two spaces
    // and the terminator fit in the 24 bytes.
    std::snprintf(buf, sizeof buf, "%08zx  ", line);
    out += buf;
    std::string chars;
    for (size_t i = 0; i < 16; ++i) {
      if (line + i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[line + i]);
        std::snprintf(buf, sizeof buf, "%02x ", b);
        out += buf;
        // Bytes outside 32 to 126, such as 0x00 and 0x7f, show as '.'.
        chars += (b < 32 || b > 126) ? '.' : static_cast<char>(b);
      } else {
        // Three spaces stand in for each missing byte. One byte then gives "51", 48 spaces and
        // "|Q|", with its bars under those of a full line.
        out += "   ";
      }
      // An extra space follows the eighth and the sixteenth byte.
      if (i == 7 || i == 15) out += ' ';
    }
    out += '|';
    out += chars;
    out += "|\n";
  }
  return out;
}

class unmarshalError : public UnmarshalError {
 public:
  unmarshalError(ErrorPtr err, std::string bytes)
      : awsError_(std::move(err)), bytes_(std::move(bytes)) {}

  std::string Code() const override { return awsError_->Code(); }
  std::string Message() const override { return awsError_->Message(); }
  support::Error OrigErr() const override { return awsError_->OrigErr(); }
  std::string Bytes() const override { return bytes_; }
  // An empty byte string gives an empty dump, so SprintError writes no extra line.
  std::string Text() const override {
    return SprintError(Code(), Message(), HexDump(bytes_), OrigErr());
  }

 private:
  ErrorPtr awsError_;
  std::string bytes_;
};

}  // namespace

std::string SprintError(std::string_view code, std::string_view message, std::string_view extra,
                        const support::Error& cause) {
  std::string out;
  out.append(code).append(": ").append(message);
  if (!extra.empty()) out.append("\n\t").append(extra);
  if (cause) out.append("\ncaused by: ").append(cause.Text());
  return out;
}

// An empty cause leaves the causes empty, so OrigErr is empty and the text has no "caused by"
// line.
ErrorPtr New(std::string code, std::string message, support::Error cause) {
  std::vector<support::Error> errs;
  if (cause) errs.push_back(std::move(cause));
  return std::make_shared<const baseError>(std::move(code), std::move(message), std::move(errs));
}

std::shared_ptr<const BatchedErrors> NewBatchError(std::string code, std::string message,
                                                   std::vector<support::Error> errs) {
  return std::make_shared<const baseError>(std::move(code), std::move(message), std::move(errs));
}

std::shared_ptr<const RequestFailure> NewRequestFailure(ErrorPtr err, int status_code,
                                                        std::string request_id) {
  return std::make_shared<const requestError>(std::move(err), status_code, std::move(request_id));
}

std::shared_ptr<const UnmarshalError> NewUnmarshalError(support::Error cause, std::string message,
                                                        std::string bytes) {
  // The wrapped error takes the code "UnmarshalError" and `cause` as its only cause.
  return std::make_shared<const unmarshalError>(
      New("UnmarshalError", std::move(message), std::move(cause)), std::move(bytes));
}

}  // namespace objectstorage::awserr

// A failed S3 request that also carries the host id S3 sends in "X-Amz-Id-2", and the
// handler that wraps a request's failure into one.
#pragma once

#include <memory>
#include <string>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/handlers.h"

namespace objectstorage::s3err {

// The wrapped failure's code, message, cause, status code and request id, with the host id;
// its text adds ", host id: ..." to the status line.
class RequestFailure : public awserr::RequestFailure {
 public:
  RequestFailure(std::shared_ptr<const awserr::RequestFailure> failure, std::string host_id);

  std::string Code() const override { return failure_->Code(); }
  std::string Message() const override { return failure_->Message(); }
  support::Error OrigErr() const override { return failure_->OrigErr(); }
  std::string RequestID() const override { return failure_->RequestID(); }
  int StatusCode() const override { return failure_->StatusCode(); }
  std::string Text() const override;
  const std::string& HostID() const { return hostID_; }

 private:
  std::shared_ptr<const awserr::RequestFailure> failure_;
  std::string hostID_;
};

// `failure` must not be null.
std::shared_ptr<const RequestFailure> NewRequestFailure(
    std::shared_ptr<const awserr::RequestFailure> failure, std::string host_id);

inline constexpr const char* kErrorHandlerName = "awssdk.s3.errorHandler";

// "awssdk.s3.errorHandler": when the request's Error is a request failure, it becomes one
// with the answer's "X-Amz-Id-2" (empty when absent); any other Error is left alone.
NamedHandler RequestFailureWrapperHandler();

}  // namespace objectstorage::s3err

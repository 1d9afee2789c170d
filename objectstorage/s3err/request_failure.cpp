/*
 * Adds the S3 host id to a request failure. The wrapper answers every field from the failure it
 * holds, and only its text adds the host id. WrapFailure, reached through the named handler, wraps
 * a request's Error only when that Error is a request failure.
 */
#include "objectstorage/s3err/request_failure.h"

#include "objectstorage/http.h"
#include "objectstorage/request.h"
#include "support/fmt.h"

namespace objectstorage::s3err {
namespace {

void WrapFailure(Request& r) {
  const auto* failure = r.Error.As<awserr::RequestFailure>();
  if (failure == nullptr) return;
  std::string host_id = r.HTTPResponse ? GetHeader(r.HTTPResponse->Header, "X-Amz-Id-2") : "";
  // The new value keeps the old error (and with it the failure) alive.
  auto holder = std::make_shared<const support::Error>(r.Error);
  // The aliasing constructor shares the holder's ownership but points at the failure inside it, so
  // the failure itself is not copied.
  std::shared_ptr<const awserr::RequestFailure> shared(holder, failure);
  r.Error = support::Error(NewRequestFailure(std::move(shared), std::move(host_id)));
}

}  // namespace

RequestFailure::RequestFailure(std::shared_ptr<const awserr::RequestFailure> failure,
                               std::string host_id)
    : failure_(std::move(failure)), hostID_(std::move(host_id)) {}

std::string RequestFailure::Text() const {
  std::string extra = support::Sprintf("status code: %d, request id: %s, host id: %s", StatusCode(),
                                       RequestID(), hostID_);
  return awserr::SprintError(Code(), Message(), extra, OrigErr());
}

std::shared_ptr<const RequestFailure> NewRequestFailure(
    std::shared_ptr<const awserr::RequestFailure> failure, std::string host_id) {
  return std::make_shared<const RequestFailure>(std::move(failure), std::move(host_id));
}

NamedHandler RequestFailureWrapperHandler() { return {kErrorHandlerName, WrapFailure}; }

}  // namespace objectstorage::s3err

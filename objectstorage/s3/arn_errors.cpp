/*
 * Builds and formats the two ARN endpoint errors. Both format through awserr::SprintError with
 * their code, message, extra context text and the wrapped cause.
 */
#include "objectstorage/s3/arn_errors.h"

#include "objectstorage/request.h"

namespace objectstorage::s3 {

namespace {

std::string ResourceText(const std::shared_ptr<const Resource>& r) {
  return r ? r->String() : std::string();
}

}  // namespace

std::string invalidARNError::Text() const {
  // With no resource, no ARN text is written.
  const std::string extra = resource_ ? "ARN: " + resource_->String() : std::string();
  return awserr::SprintError(Code(), Message(), extra, origErr_);
}

std::string configurationError::Text() const {
  // Unlike invalidARNError, the ARN label is always written, empty when there is no resource.
  const std::string extra = "ARN: " + ResourceText(resource_) +
                            ", client partition: " + clientPartitionID_ +
                            ", client region: " + clientRegion_;
  return awserr::SprintError(Code(), Message(), extra, origErr_);
}

support::Error InvalidARNError(std::string message, std::shared_ptr<const Resource> resource,
                               support::Error cause) {
  return support::Error::Make<invalidARNError>(std::move(message), std::move(resource),
                                               std::move(cause));
}

support::Error ConfigurationError(const Request& r, std::string message,
                                  std::shared_ptr<const Resource> resource, support::Error cause) {
  // The client partition and region are copied from the request when the error is made, so later
  // changes to the request do not alter its text.
  return support::Error::Make<configurationError>(std::move(message), std::move(resource),
                                                  r.ClientInfo.PartitionID,
                                                  StringValue(r.Config.Region), std::move(cause));
}

}  // namespace objectstorage::s3

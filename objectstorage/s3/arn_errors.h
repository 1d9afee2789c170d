// The failures of resolving an endpoint from an ARN: an ARN that is not usable
// ("InvalidARNError") and a client whose settings do not fit the ARN ("ConfigurationError").
#pragma once

#include <memory>
#include <string>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/s3/arn.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

class invalidARNError : public awserr::Error {
 public:
  invalidARNError(std::string message, std::shared_ptr<const Resource> resource,
                  support::Error origErr)
      : message_(std::move(message)),
        resource_(std::move(resource)),
        origErr_(std::move(origErr)) {}

  std::string Code() const override { return "InvalidARNError"; }
  std::string Message() const override { return message_; }
  support::Error OrigErr() const override { return origErr_; }
  // With "ARN: " and the resource as extra text when there is one.
  std::string Text() const override;

 private:
  std::string message_;
  std::shared_ptr<const Resource> resource_;
  support::Error origErr_;
};

class configurationError : public awserr::Error {
 public:
  configurationError(std::string message, std::shared_ptr<const Resource> resource,
                     std::string clientPartitionID, std::string clientRegion,
                     support::Error origErr)
      : message_(std::move(message)),
        resource_(std::move(resource)),
        clientPartitionID_(std::move(clientPartitionID)),
        clientRegion_(std::move(clientRegion)),
        origErr_(std::move(origErr)) {}

  std::string Code() const override { return "ConfigurationError"; }
  std::string Message() const override { return message_; }
  support::Error OrigErr() const override { return origErr_; }
  // With the ARN, the client's partition and the client's region as extra text.
  std::string Text() const override;

 private:
  std::string message_;
  std::shared_ptr<const Resource> resource_;
  std::string clientPartitionID_;
  std::string clientRegion_;
  support::Error origErr_;
};

support::Error InvalidARNError(std::string message,
                               std::shared_ptr<const Resource> resource = nullptr,
                               support::Error cause = {});
// The client partition and region are the request's metadata partition and configured region.
support::Error ConfigurationError(const Request& r, std::string message,
                                  std::shared_ptr<const Resource> resource,
                                  support::Error cause = {});

}  // namespace objectstorage::s3

// The two errors of a failed endpoint resolution: an unknown service and an unknown endpoint,
// each a coded error that also names the partition, the service and the known keys.
#pragma once

#include <string>
#include <vector>

#include "objectstorage/endpoints/awserr.h"

namespace objectstorage::endpoints {

class UnknownServiceError : public awserr::Error {
 public:
  UnknownServiceError(std::string partition, std::string service, std::vector<std::string> known);

  std::string Code() const override { return awsError_->Code(); }
  std::string Message() const override { return awsError_->Message(); }
  support::Error OrigErr() const override { return awsError_->OrigErr(); }
  // "UnknownServiceError: ...\n\tpartition: "p", service: "s"[, known: [a b]]"
  std::string Text() const override;

  std::string Partition;
  std::string Service;
  std::vector<std::string> Known;

 private:
  awserr::ErrorPtr awsError_;
};

class UnknownEndpointError : public awserr::Error {
 public:
  UnknownEndpointError(std::string partition, std::string service, std::string region,
                       std::vector<std::string> known);

  std::string Code() const override { return awsError_->Code(); }
  std::string Message() const override { return awsError_->Message(); }
  support::Error OrigErr() const override { return awsError_->OrigErr(); }
  // "UnknownEndpointError: ...\n\tpartition: "p", service: "s", region: "r"[, known: [a b]]"
  std::string Text() const override;

  std::string Partition;
  std::string Service;
  std::string Region;
  std::vector<std::string> Known;

 private:
  awserr::ErrorPtr awsError_;
};

}  // namespace objectstorage::endpoints

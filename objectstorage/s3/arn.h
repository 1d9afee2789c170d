// Resource names in the ARN form ("arn:partition:service:region:account:resource") and the
// one resource kind a bucket parameter may name instead of a bucket: an access point.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/error.h"

namespace objectstorage::s3 {

struct ARN {
  std::string Partition;
  std::string Service;
  std::string Region;
  std::string AccountID;
  std::string Resource;

  // "arn:" and the five fields joined by ":", as they are.
  std::string String() const;
};

// Whether the text has the shape of an ARN: the "arn:" prefix and at least five ":".
bool IsARN(std::string_view text);
// Splits an ARN into its fields; the resource keeps any further ":".
support::Result<ARN> ParseARN(std::string_view text);

// A resource named by an ARN.
class Resource {
 public:
  virtual ~Resource() = default;
  virtual const ARN& GetARN() const = 0;
  virtual std::string String() const = 0;
};

class AccessPointARN : public Resource, public ARN {
 public:
  std::string AccessPointName;

  AccessPointARN(ARN arn, std::string name)
      : ARN(std::move(arn)), AccessPointName(std::move(name)) {}
  const ARN& GetARN() const override { return *this; }
  std::string String() const override { return ARN::String(); }
};

// An ARN whose resource is "accesspoint/NAME" or "accesspoint:NAME", with a region and an
// account; any other resource, or a sub-resource after the name, is an error.
support::Result<std::shared_ptr<const Resource>> ParseAccessPointARN(std::string_view text);

}  // namespace objectstorage::s3

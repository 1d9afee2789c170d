// The output of "GetBucketLocation" and the Unmarshal handler that reads the region from the
// answer's body.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "objectstorage/awsutil/value.h"
#include "objectstorage/s3/records.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

class GetBucketLocationOutput : public Record {
 public:
  // A "BucketLocationConstraint" value; unset when the answer names no region.
  std::optional<std::string> LocationConstraint;

  // What the protocol layer knows of the record: its shape and its one field's.
  struct Shape {
    std::string_view kind;
    std::string_view enumeration;
  };
  static constexpr Shape kShape{"structure", ""};
  static constexpr Shape kLocationConstraintShape{"string", "BucketLocationConstraint"};

  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(GetBucketLocationOutput, LocationConstraint)};
  }

  GetBucketLocationOutput& SetLocationConstraint(std::string v) {
    LocationConstraint = std::move(v);
    return *this;
  }
  // The record as the pretty printer shows it; both read the same.
  std::string String() const;
  std::string GoString() const { return String(); }
};

// First in Unmarshal: the first "<...>region</Location" of the whole body; consumes the body.
void buildGetBucketLocation(Request& r);

}  // namespace objectstorage::s3

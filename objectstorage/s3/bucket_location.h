// The output of "GetBucketLocation" and the Unmarshal handler that reads the region from the
// answer's body.
#pragma once

#include <optional>
#include <string>

#include "objectstorage/s3/records.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

class GetBucketLocationOutput : public Record {
 public:
  // A "BucketLocationConstraint" value; unset when the answer names no region.
  std::optional<std::string> LocationConstraint;

  GetBucketLocationOutput& SetLocationConstraint(std::string v) {
    LocationConstraint = std::move(v);
    return *this;
  }
};

// First in Unmarshal: the first "<...>region</Location" of the whole body; consumes the body.
void buildGetBucketLocation(Request& r);

}  // namespace objectstorage::s3

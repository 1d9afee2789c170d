// S3 parameter and output records as a request carries them: Request::Params and Data are
// untyped, so a record placed there through HoldRecord keeps its type, and the S3 handlers
// ask it for the interfaces it offers (a bucket, an endpoint ARN, a customer key).
#pragma once

#include <memory>

namespace objectstorage::s3 {

// The root of every S3 parameter and output record.
class Record {
 public:
  virtual ~Record() = default;
};

// The value to store in Request::Params or Data.
std::shared_ptr<void> HoldRecord(std::shared_ptr<Record> rec);
// The record that HoldRecord stored; null for anything else, a null pointer included.
Record* HeldRecord(const std::shared_ptr<void>& held);

template <class I>
I* HeldAs(const std::shared_ptr<void>& held) {
  return dynamic_cast<I*>(HeldRecord(held));
}

}  // namespace objectstorage::s3

#include "objectstorage/s3/records.h"

namespace objectstorage::s3 {

namespace {

// The control block's deleter doubles as the type tag: std::get_deleter finds it only on
// pointers that HoldRecord made.
struct RecordHolder {
  std::shared_ptr<Record> rec;
  void operator()(void*) { rec.reset(); }
};

}  // namespace

std::shared_ptr<void> HoldRecord(std::shared_ptr<Record> rec) {
  Record* raw = rec.get();
  return std::shared_ptr<void>(static_cast<void*>(raw), RecordHolder{std::move(rec)});
}

Record* HeldRecord(const std::shared_ptr<void>& held) {
  auto* holder = std::get_deleter<RecordHolder>(held);
  return holder ? holder->rec.get() : nullptr;
}

}  // namespace objectstorage::s3

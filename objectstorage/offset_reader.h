// The re-readable view of a request's payload: a reader positioned at the payload's start
// offset whose close never closes the payload. Each read, seek and close holds its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "objectstorage/streams.h"
#include "support/error.h"

namespace objectstorage {

class OffsetReader : public Reader, public Seeker, public Closer {
 public:
  // Seeks the payload to offset from its start first.
  static support::Result<std::shared_ptr<OffsetReader>> New(std::shared_ptr<Reader> payload,
                                                            int64_t offset);

  ReadResult Read(std::span<char> buf) override;                       // Eof at once once closed
  support::Result<int64_t> Seek(int64_t offset, int whence) override;  // also when closed
  support::Error Close() override;  // never fails; the payload stays open
  support::Result<std::shared_ptr<OffsetReader>> CloseAndCopy(int64_t offset);
  // The payload this view reads; whether it can seek is the payload's to say.
  const std::shared_ptr<Reader>& payload() const { return buf_; }

  explicit OffsetReader(std::shared_ptr<Reader> payload) : buf_(std::move(payload)) {}

 private:
  std::shared_ptr<Reader> buf_;
  std::mutex lock_;
  bool closed_ = false;
};

}  // namespace objectstorage

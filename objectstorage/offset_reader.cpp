/*
 * Implements OffsetReader over a shared payload. New seeks the payload to the offset and wraps it.
 * Reads go straight to the payload until Close sets the flag. CloseAndCopy closes this view and
 * makes a new one over the same payload at a new offset.
 */
#include "objectstorage/offset_reader.h"

namespace objectstorage {

namespace {

// A payload that does not implement Seeker fails here, so both New and Seek fail for it.
support::Result<int64_t> SeekPayload(Reader* payload, int64_t offset, int whence) {
  auto* s = dynamic_cast<Seeker*>(payload);
  if (!s) return support::Fail("request body cannot seek");
  return s->Seek(offset, whence);
}

}  // namespace

support::Result<std::shared_ptr<OffsetReader>> OffsetReader::New(std::shared_ptr<Reader> payload,
                                                                 int64_t offset) {
  if (auto pos = SeekPayload(payload.get(), offset, SeekStart); !pos)
    return support::Fail(pos.error());
  return std::make_shared<OffsetReader>(std::move(payload));
}

ReadResult OffsetReader::Read(std::span<char> buf) {
  std::lock_guard hold(lock_);
  // Close only sets this flag: the payload stays open, and other views of it can still read.
  if (closed_) return {0, Eof()};
  // Only a view built directly with a null payload gets here; it reads as at end.
  if (!buf_) return {0, Eof()};
  return buf_->Read(buf);
}

support::Result<int64_t> OffsetReader::Seek(int64_t offset, int whence) {
  std::lock_guard hold(lock_);
  return SeekPayload(buf_.get(), offset, whence);
}

support::Error OffsetReader::Close() {
  std::lock_guard hold(lock_);
  closed_ = true;
  return {};
}

support::Result<std::shared_ptr<OffsetReader>> OffsetReader::CloseAndCopy(int64_t offset) {
  static_cast<void>(Close());  // only marks this reader closed: it cannot fail
  return New(buf_, offset);
}

}  // namespace objectstorage

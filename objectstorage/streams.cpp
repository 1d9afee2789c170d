/*
 * Implements the stream capabilities. Eof is one shared error identified by its type, and ReadAll
 * drains any reader. BytesReader serves owned bytes with a freely movable position.
 * ReaderSeekerCloser forwards each call to the wrapped reader only when a dynamic_cast finds that
 * capability. IsReaderSeekable and SeekerLen look through wrappers to what they hold, and lengths
 * found by seeking put the position back when the seeks succeed.
 */
#include "objectstorage/streams.h"

#include <algorithm>
#include <cstring>

#include "objectstorage/offset_reader.h"
#include "support/fmt.h"

namespace objectstorage {

namespace {

class EofError : public support::ErrorInfo {
 public:
  std::string Text() const override { return "EOF"; }
};

// End offset minus current offset, seeking back to where the stream was.
support::Result<int64_t> RemainingBySeeking(Seeker& s) {
  // Example: at byte 10 of 100, cur is 10 and end is 100, so 90 comes back with the position at 10
  // again; if the seek back fails, the stream is left at the end.
  auto cur = s.Seek(0, SeekCurrent);
  if (!cur) return cur;
  auto end = s.Seek(0, SeekEnd);
  if (!end) return end;
  if (auto back = s.Seek(*cur, SeekStart); !back) return back;
  return *end - *cur;
}

}  // namespace

const support::Error& Eof() {
  static const support::Error eof = support::Error::Make<EofError>();
  return eof;
}

bool IsEof(const support::Error& err) { return err.As<EofError>() != nullptr; }

support::Result<std::string> ReadAll(Reader& r, size_t limit) {
  std::string out;
  char buf[4096];
  for (;;) {
    ReadResult got = r.Read(buf);
    // Bytes are kept before the error is looked at, since a read may return data together with
    // Eof. The limit counts only bytes actually read, so a body of exactly limit bytes passes.
    out.append(buf, got.n);
    if (out.size() > limit)
      return support::Fail(
          support::Sprintf("response body exceeds %d bytes", static_cast<uint64_t>(limit)));
    if (IsEof(got.err)) return out;
    if (got.err) return support::Fail(got.err);
    if (got.n == 0) return out;  // a reader that gives nothing and no error is done too
  }
}

ReadResult BytesReader::Read(std::span<char> buf) {
  if (pos_ >= static_cast<int64_t>(data_.size())) return {0, Eof()};
  size_t n = std::min(buf.size(), data_.size() - static_cast<size_t>(pos_));
  std::memcpy(buf.data(), data_.data() + pos_, n);
  pos_ += static_cast<int64_t>(n);
  return {n, {}};
}

support::Result<int64_t> BytesReader::Seek(int64_t offset, int whence) {
  int64_t base = whence == SeekStart     ? 0
                 : whence == SeekCurrent ? pos_
                                         : static_cast<int64_t>(data_.size());
  if (whence < SeekStart || whence > SeekEnd)
    return support::Fail("BytesReader.Seek: invalid whence");
  // Positions past the end are allowed; Read then gives Eof and Len gives 0.
  if (base + offset < 0) return support::Fail("BytesReader.Seek: negative position");
  pos_ = base + offset;
  return pos_;
}

int64_t BytesReader::Len() const {
  return std::max<int64_t>(0, static_cast<int64_t>(data_.size()) - pos_);
}

ReadResult ReaderSeekerCloser::Read(std::span<char> buf) {
  if (!r_) return {};
  return r_->Read(buf);
}

support::Result<int64_t> ReaderSeekerCloser::Seek(int64_t offset, int whence) {
  if (auto* s = dynamic_cast<Seeker*>(r_.get())) return s->Seek(offset, whence);
  // A wrapped reader that cannot seek reports position 0 without failing.
  return 0;
}

support::Error ReaderSeekerCloser::Close() {
  if (auto* c = dynamic_cast<Closer*>(r_.get())) return c->Close();
  return {};
}

bool ReaderSeekerCloser::IsSeeker() const { return dynamic_cast<Seeker*>(r_.get()) != nullptr; }

bool ReaderSeekerCloser::HasLen(int64_t* len) const {
  if (auto* l = dynamic_cast<const Lenner*>(r_.get())) {
    *len = l->Len();
    return true;
  }
  *len = 0;
  return false;
}

support::Result<int64_t> ReaderSeekerCloser::GetLen() {
  int64_t len = 0;
  if (HasLen(&len)) return len;
  if (auto* s = dynamic_cast<Seeker*>(r_.get())) return RemainingBySeeking(*s);
  // -1 is a successful result meaning the length is unknown, not a failure.
  return -1;
}

bool IsReaderSeekable(const Reader* r) {
  // Only one offset-reader layer is looked through; a null payload counts as not seekable.
  if (auto* o = dynamic_cast<const OffsetReader*>(r)) r = o->payload().get();
  if (!r) return false;
  if (auto* w = dynamic_cast<const ReaderSeekerCloser*>(r)) return w->IsSeeker();
  return dynamic_cast<const Seeker*>(r) != nullptr;
}

support::Result<int64_t> SeekerLen(Reader& r) {
  if (auto* w = dynamic_cast<ReaderSeekerCloser*>(&r)) return w->GetLen();
  auto* s = dynamic_cast<Seeker*>(&r);
  if (!s) return support::Fail("stream cannot seek");
  return RemainingBySeeking(*s);
}

}  // namespace objectstorage

// Byte streams of the object-storage client: reading, seeking, closing and knowing the
// remaining length are separate small capabilities that a stream may or may not offer, and
// ReaderSeekerCloser wraps any reader so that it looks seekable and closable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "support/error.h"

namespace objectstorage {

struct ReadResult {
  size_t n = 0;
  support::Error err;  // Eof() at the end of the stream
};

class Reader {
 public:
  virtual ~Reader() = default;
  virtual ReadResult Read(std::span<char> buf) = 0;
};

// Seek origins.
enum Whence : int { SeekStart = 0, SeekCurrent = 1, SeekEnd = 2 };

class Seeker {
 public:
  virtual ~Seeker() = default;
  // The new position from the start.
  virtual support::Result<int64_t> Seek(int64_t offset, int whence) = 0;
};

class Closer {
 public:
  virtual ~Closer() = default;
  virtual support::Error Close() = 0;
};

// A stream that knows how many bytes are left.
class Lenner {
 public:
  virtual ~Lenner() = default;
  virtual int64_t Len() const = 0;
};

// The one end-of-stream value.
const support::Error& Eof();
bool IsEof(const support::Error& err);

// Reads everything that is left; Eof is not an error here. More than limit bytes is a
// failure ("response body exceeds <limit> bytes").
support::Result<std::string> ReadAll(Reader& r, size_t limit = SIZE_MAX);

// A seekable reader over bytes it owns.
class BytesReader : public Reader, public Seeker, public Lenner {
 public:
  explicit BytesReader(std::string data) : data_(std::move(data)) {}
  ReadResult Read(std::span<char> buf) override;
  support::Result<int64_t> Seek(int64_t offset, int whence) override;
  int64_t Len() const override;

 private:
  std::string data_;
  int64_t pos_ = 0;
};

// Wraps any reader (or none) as a readable, seekable and closable stream; operations the
// wrapped stream lacks succeed without doing anything.
class ReaderSeekerCloser : public Reader, public Seeker, public Closer {
 public:
  explicit ReaderSeekerCloser(std::shared_ptr<Reader> r) : r_(std::move(r)) {}
  ReadResult Read(std::span<char> buf) override;
  support::Result<int64_t> Seek(int64_t offset, int whence) override;
  support::Error Close() override;
  bool IsSeeker() const;
  // The wrapped stream's own length report, when it has one.
  bool HasLen(int64_t* len) const;
  // HasLen, else the remaining length by seeking, else -1.
  support::Result<int64_t> GetLen();
  const std::shared_ptr<Reader>& wrapped() const { return r_; }

 private:
  std::shared_ptr<Reader> r_;
};

// Whether the stream can really seek: a wrapper, and an offset reader over a payload, count
// only when what lies under them can (both offer Seek whatever they hold).
bool IsReaderSeekable(const Reader* r);
// The remaining length of a seekable stream; its position is restored.
support::Result<int64_t> SeekerLen(Reader& r);

}  // namespace objectstorage

// Undoes the deflate family of codings as the bytes arrive: gzip, and deflate, zlib-wrapped or
// raw. What is decoded goes out in pieces as it is made, so memory stays flat whatever the
// ratio, and the receiver may stop the decoding at any piece.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace support {

class Inflater {
 public:
  enum class Format {
    kGzip,     // its members one after another, as gzip(1) reads them
    kDeflate,  // zlib-wrapped, or raw as many servers send it: told by its first two bytes
  };
  enum class Fault {
    kNone,
    kCorrupt,    // not the format (detail() says how)
    kChecksum,   // a member's or stream's check value does not match what it holds
    kTruncated,  // the input ended before the stream did
    kTrailing,   // bytes follow the end of the stream (for gzip: ones that open no member)
    kNoMemory,
    kStopped,  // the receiver asked to stop
  };
  // Takes one decoded piece; false stops the decoding.
  using Output = std::function<bool(std::string_view piece)>;

  explicit Inflater(Format format);
  ~Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Decodes the next bytes of the input. After a fault every call returns that fault.
  Fault Write(std::string_view in, const Output& out);
  // The input has ended: kTruncated unless the stream had ended too.
  Fault Finish();
  // The decoder's words for a kCorrupt or kChecksum fault ("invalid block type").
  std::string_view detail() const { return detail_; }

 private:
  struct Stream;
  Fault Feed(std::string_view in, const Output& out);
  Fault Fail(Fault fault, const char* detail);

  Format format_;
  std::unique_ptr<Stream> stream_;  // made once the format is known (deflate: its first bytes)
  char head_[2] = {};               // the first bytes of a deflate stream, until there are two
  size_t head_size_ = 0;
  size_t magic_ = 2;    // bytes of the gzip signature checked in the member being read
  bool ended_ = false;  // the stream (or the gzip member) has ended
  Fault fault_ = Fault::kNone;
  std::string_view detail_;
};

}  // namespace support

#include "support/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace support {

namespace {

constexpr unsigned char kGzipMagic[2] = {0x1f, 0x8b};

// Whether two bytes open a zlib stream: the deflate method, a window zlib can use and the
// header's check. A raw stream made by deflate never does (its first block would be a stored one
// whose bits up to the byte's end are zero).
bool OpensZlib(unsigned char cmf, unsigned char flg) {
  return (cmf & 0x0f) == Z_DEFLATED && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

}  // namespace

struct Inflater::Stream {
  z_stream z{};
  bool open = false;
  ~Stream() {
    if (open) inflateEnd(&z);
  }
};

Inflater::Inflater(Format format) : format_(format) {}

Inflater::~Inflater() = default;

Inflater::Fault Inflater::Fail(Fault fault, const char* detail) {
  fault_ = fault;
  detail_ = detail ? detail : "";
  return fault;
}

Inflater::Fault Inflater::Write(std::string_view in, const Output& out) {
  if (fault_ != Fault::kNone) return fault_;
  if (stream_) return Feed(in, out);
  int window = 16 + MAX_WBITS;
  if (format_ == Format::kDeflate) {
    while (head_size_ < 2 && !in.empty()) {
      head_[head_size_++] = in.front();
      in.remove_prefix(1);
    }
    if (head_size_ < 2) return Fault::kNone;
    const bool zlib =
        OpensZlib(static_cast<unsigned char>(head_[0]), static_cast<unsigned char>(head_[1]));
    window = zlib ? MAX_WBITS : -MAX_WBITS;
  }
  stream_ = std::make_unique<Stream>();
  if (inflateInit2(&stream_->z, window) != Z_OK) return Fail(Fault::kNoMemory, nullptr);
  stream_->open = true;
  if (format_ == Format::kDeflate) {
    if (Fault fault = Feed(std::string_view(head_, 2), out); fault != Fault::kNone) return fault;
  }
  return Feed(in, out);
}

Inflater::Fault Inflater::Feed(std::string_view in, const Output& out) {
  z_stream& z = stream_->z;
  char buffer[16384];
  while (!in.empty() || z.avail_in > 0 || z.avail_out == 0) {
    if (z.avail_in == 0) {
      // zlib counts its input in 32 bits.
      const size_t take = std::min<size_t>(in.size(), size_t{1} << 30);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
      z.avail_in = static_cast<uInt>(take);
      in.remove_prefix(take);
    }
    if (ended_) {
      if (z.avail_in == 0) break;
      if (format_ != Format::kGzip) return Fail(Fault::kTrailing, nullptr);
      inflateReset(&z);
      ended_ = false;
      magic_ = 0;
    }
    // A member after the first opens as one, or the bytes are no member at all.
    for (uInt i = 0; magic_ < 2 && i < z.avail_in; ++i, ++magic_)
      if (z.next_in[i] != kGzipMagic[magic_]) return Fail(Fault::kTrailing, nullptr);
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const size_t made = sizeof buffer - z.avail_out;
    if (made > 0 && !out(std::string_view(buffer, made))) return Fail(Fault::kStopped, nullptr);
    switch (rc) {
      case Z_STREAM_END:
        ended_ = true;
        z.avail_out = 1;  // nothing is left to hand out
        break;
      case Z_OK:
        break;
      case Z_BUF_ERROR:  // nothing could be done: all input is taken in
        if (z.avail_in > 0) return Fail(Fault::kCorrupt, z.msg);
        break;
      case Z_DATA_ERROR: {
        const bool check = z.msg && (std::strcmp(z.msg, "incorrect data check") == 0 ||
                                     std::strcmp(z.msg, "incorrect length check") == 0);
        return Fail(check ? Fault::kChecksum : Fault::kCorrupt, z.msg ? z.msg : "corrupt data");
      }
      case Z_NEED_DICT:
        return Fail(Fault::kCorrupt, "it needs a preset dictionary");
      case Z_MEM_ERROR:
        return Fail(Fault::kNoMemory, nullptr);
      default:
        return Fail(Fault::kCorrupt, z.msg ? z.msg : "corrupt data");
    }
  }
  return Fault::kNone;
}

Inflater::Fault Inflater::Finish() {
  if (fault_ != Fault::kNone) return fault_;
  if (!ended_) return Fail(Fault::kTruncated, nullptr);
  return Fault::kNone;
}

}  // namespace support

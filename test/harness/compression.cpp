/*
 * Compresses test fixtures with zlib. The shared Deflate loop pulls input pieces from a callback
 * and drains the output through a 64 KiB buffer. The two public functions differ only in how they
 * feed it: Compressed gives the whole text as one piece, and CompressedZeros gives the same MiB of
 * zeros again and again until n bytes have gone in.
 */
#include "test/harness/compression.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace testing_support {

namespace {

// Feeds next(&piece) into a deflate stream until next gives no more, and returns the stream.
template <class Next>
std::string Deflate(int window_bits, Next&& next) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, window_bits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out;
  char buf[1 << 16];
  bool more = true;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && more) {
      std::string_view piece;
      more = next(&piece);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
      z.avail_in = static_cast<uInt>(piece.size());
    }
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    // Z_FINISH is asked for only after the callback has said there is no more and the current
    // piece is used up, so Z_STREAM_END can come only then. For CompressedZeros(3 << 20), the
    // calls leave 2 MiB and then 1 MiB, and the third leaves 0 and turns more off.
    rc = deflate(&z, more || z.avail_in > 0 ? Z_NO_FLUSH : Z_FINISH);
    if (rc == Z_STREAM_ERROR) {
      deflateEnd(&z);
      throw std::runtime_error("deflate");
    }
    out.append(buf, sizeof buf - z.avail_out);
  }
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string Compressed(std::string_view text, int window_bits) {
  return Deflate(window_bits, [text](std::string_view* piece) {
    *piece = text;
    return false;
  });
}

std::string CompressedZeros(size_t n, int window_bits) {
  const std::string zeros(size_t{1} << 20, '\0');
  size_t left = n;
  return Deflate(window_bits, [&](std::string_view* piece) {
    *piece = std::string_view(zeros).substr(0, std::min(left, zeros.size()));
    left -= piece->size();
    return left > 0;
  });
}

}  // namespace testing_support

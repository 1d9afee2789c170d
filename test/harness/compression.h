// Compressed fixtures of the tests: a text in gzip or deflate, and n zero bytes compressed
// without holding them, for answers that inflate past a bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// zlib's window bits of the three forms: gzip, zlib-wrapped deflate and raw deflate.
inline constexpr int kGzipBits = 16 + 15;
inline constexpr int kZlibBits = 15;
inline constexpr int kRawDeflateBits = -15;

// text compressed at the best level, whole, in the form window_bits names.
std::string Compressed(std::string_view text, int window_bits = kGzipBits);
// n zero bytes compressed as Compressed would compress them, a MiB at a time.
std::string CompressedZeros(size_t n, int window_bits = kGzipBits);

}  // namespace testing_support

/*
 * Holds the out-of-line helpers of the value types: the message-and-abort stop used when a value
 * cannot be copied or cleared, and the decimal number text behind PlainType::Format.
 */
#include "objectstorage/awsutil/value.h"

#include <cstdio>

#include "support/fmt.h"

namespace objectstorage::awsutil::detail {

void Fatal(const char* what) {
  std::fprintf(stderr, "awsutil: %s\n", what);
  std::abort();
}

std::string FormatNumber(double v) { return support::FormatFloatV(v); }
std::string FormatNumber(float v) { return support::FormatFloatV32(v); }
std::string FormatNumber(int64_t v) { return std::to_string(v); }
std::string FormatNumber(uint64_t v) { return std::to_string(v); }

}  // namespace objectstorage::awsutil::detail

/*
 * Tests EscapePath on unreserved characters, on separators with and without encode_sep, on
 * reserved punctuation, on multi-byte and raw bytes, and on the empty string.
 */
#include "objectstorage/signer/path_escape.h"

#include <gtest/gtest.h>

namespace objectstorage {
namespace {

TEST(EscapePathTest, EscapesEveryByteButTheUnreservedOnes) {
  struct Case {
    std::string in;
    bool encode_sep;
    std::string want;
  };
  // Hex digits come out upper-case, so "+" gives %2B and 0xFF gives %FF; "%" is itself escaped, as
  // %25.
  const Case cases[] = {
      {"AZaz09-._~", false, "AZaz09-._~"},
      {"/a b/c", false, "/a%20b/c"},
      {"/a b/c", true, "%2Fa%20b%2Fc"},
      {"100%+?#&=", false, "100%25%2B%3F%23%26%3D"},
      {"\xc3\xa9", false, "%C3%A9"},  // é: one escape per byte
      {std::string("\0\xff", 2), false, "%00%FF"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapePath(c.in, c.encode_sep), c.want) << c.in;
}

}  // namespace
}  // namespace objectstorage

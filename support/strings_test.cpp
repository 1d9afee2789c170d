#include "support/strings.h"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(StringsTest, CanonicalHeaderKey) {
  EXPECT_EQ(CanonicalHeaderKey("Korvo-Vantrel-RequestId"), "Korvo-Vantrel-Requestid");
  EXPECT_EQ(CanonicalHeaderKey("refresh_token"), "Refresh_token");
  EXPECT_EQ(CanonicalHeaderKey("x-github-token"), "X-Github-Token");
  EXPECT_EQ(CanonicalHeaderKey("bad header"), "bad header");
  EXPECT_TRUE(HasHeaderBreak(std::string("a\0b", 3)));
  EXPECT_TRUE(HasHeaderBreak("a\r\nb"));
  EXPECT_FALSE(HasHeaderBreak("ab"));
}

TEST(StringsTest, QueryAndPathEscaping) {
  QueryValues q = QueryValues::Parse("z=1&a=2");
  q.Add("location", "us south");
  q.Add("a", "3");
  EXPECT_EQ(q.Encode(), "a=2&a=3&location=us+south&z=1");
  EXPECT_EQ(QueryEscape("a/b?c=d&e~"), "a%2Fb%3Fc%3Dd%26e~");
  EXPECT_EQ(PathSegmentEscape("a/b?#%"), "a%2Fb%3F%23%25");
  EXPECT_EQ(PathSegmentEscape(".."), "%2E%2E");
  EXPECT_EQ(PathSegmentEscape("."), "%2E");
  EXPECT_EQ(PathSegmentEscape("ws-1.x"), "ws-1.x");
  EXPECT_EQ(PathEscape("/v1/a b"), "/v1/a%20b");
  EXPECT_EQ(QueryUnescape("a%2"), std::nullopt);
}

TEST(StringsTest, Base64) {
  EXPECT_EQ(Base64Encode("cf:"), "Y2Y6");
  EXPECT_EQ(Base64Encode("\xfb\xff", true, false), "-_8");
  EXPECT_EQ(Base64Decode("-_8", true, false), "\xfb\xff");
  EXPECT_EQ(Base64Decode("+/8", true, false), std::nullopt);
  EXPECT_EQ(Base64Decode("abcde", true, false), std::nullopt);  // length 1 mod 4
  EXPECT_EQ(Base64Decode("YQ=="), "a");
}

TEST(StringsTest, UnicodeTextAndParsing) {
  EXPECT_EQ(TrimSpace("\u00a0 a b\u3000\n"), "a b");
  EXPECT_EQ(Fields(" a  b\tc\u3000d "), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Fields("  \t"), std::vector<std::string>{});
  EXPECT_EQ(ToLower("ÀB"), "àb");
  EXPECT_TRUE(EqualFold("Straße", "STRAßE"));
  EXPECT_FALSE(EqualFold("ab", "abc"));
  EXPECT_EQ(SanitizeUtf8("a\xffz"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(ParseInt("0x1F", 0), 31);
  EXPECT_EQ(ParseInt("-128", 10, 8), -128);
  EXPECT_EQ(ParseInt("128", 10, 8), std::nullopt);
  EXPECT_EQ(ParseInt("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseInt("1_000", 0), 1000);
  EXPECT_EQ(ParseInt("1_000"), std::nullopt);
  EXPECT_EQ(ParseBool("True"), true);
  EXPECT_EQ(ParseBool("yes"), std::nullopt);
  EXPECT_EQ(ParseFloat("2.9"), 2.9);
  EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
}

TEST(StringsTest, VisibleTextShowsControlCharacters) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"plain, \t tab and\nline feed stay; é 日本", "plain, \t tab and\nline feed stay; é 日本"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\rback\x7f", "\\x1b[2J\\x0dback\\x7f"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"csi \xc2\x9b"
       "31m next \xc2\x85 nbsp \xc2\xa0",
       "csi \\u009b31m next \\u0085 nbsp \xc2\xa0"},
      // Bidirectional controls, at both ends of both ranges, and their neighbours, which stay.
      {"\xe2\x80\xaa"
       "a\xe2\x80\xae"
       "b\xe2\x81\xa6"
       "c\xe2\x81\xa9",
       "\\u202aa\\u202eb\\u2066c\\u2069"},
      {"zwj \xe2\x80\x8d lrm \xe2\x80\x8e ls \xe2\x80\xa9 nnbsp \xe2\x80\xaf wj \xe2\x81\xa0 "
       "\xe2\x81\xaa",
       "zwj \xe2\x80\x8d lrm \xe2\x80\x8e ls \xe2\x80\xa9 nnbsp \xe2\x80\xaf wj \xe2\x81\xa0 "
       "\xe2\x81\xaa"},
      {"cut \xe2\x80", "cut \xe2\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.in), c.want) << c.in;
  EXPECT_EQ(VisibleText("\x1b[31;1mred\x1b[0m \x1b[2J \x1b[31", true),
            "\x1b[31;1mred\x1b[0m \\x1b[2J \\x1b[31");
}

}  // namespace
}  // namespace support

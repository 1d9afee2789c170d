/*
 * Checks the strings helpers against fixed input and output pairs, one test per area: header
 * names, query and path escaping, base64, and Unicode text together with number parsing.
 */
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
  // Parse then Add merges the second "a" into its existing entry, and Encode sorts the names while
  // keeping each name's value order.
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
  // 0xFBFF gives indices 62, 63 and 60, so the URL alphabet shows '-' and '_', and the two-byte
  // input ends unpadded after three characters.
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
  // With bits 8 the signed range is -128 to 127, so a magnitude of 128 is accepted only with a
  // minus sign.
  EXPECT_EQ(ParseInt("128", 10, 8), std::nullopt);
  EXPECT_EQ(ParseInt("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseInt("1_000", 0), 1000);
  // Separators need base 0; in base 10 '_' is an invalid digit.
  EXPECT_EQ(ParseInt("1_000"), std::nullopt);
  EXPECT_EQ(ParseBool("True"), true);
  EXPECT_EQ(ParseBool("yes"), std::nullopt);
  EXPECT_EQ(ParseFloat("2.9"), 2.9);
  EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace support

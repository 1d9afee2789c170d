/*
 * Tests the expiry check on tokens built from base64url segments around the fixed clock kNow,
 * TrimBearer's per-line stripping, and which Terraform template type strings are accepted.
 */
#include "utils/token.h"

#include <gtest/gtest.h>

#include "support/strings.h"
#include "utils/template_type.h"

namespace utils {
namespace {

constexpr int64_t kNow = 1700000000;

// Encodes unpadded base64url. Token joins a fixed header, the given claims and a fixed third
// segment, which IsTokenExpired never checks.
std::string Segment(const std::string& json) { return support::Base64Encode(json, true, false); }
std::string Token(const std::string& claims) {
  return Segment(R"({"alg":"RS256","typ":"JWT"})") + "." + Segment(claims) + ".c2lnbmF0dXJl";
}
std::string Expiring(int64_t in_seconds) {
  return Token("{\"exp\":" + std::to_string(kNow + in_seconds) + "}");
}

TEST(TokenTest, ExpiredWithinTenMinutesOrWhenUnreadable) {
  struct Case {
    std::string token;
    bool expired;
  };
  // Expiring(600) puts exp at kNow plus 600, exactly the margin, and it stays valid because the
  // comparison is strict; 599 falls inside the margin. A fractional or 1e300 exp is read as a
  // double, a quoted number counts as expired, and the ".extra" case has four segments.
  const Case cases[] = {
      {Expiring(601), false},
      {Expiring(600), false},
      {Expiring(599), true},
      {Expiring(-5), true},
      {"Bearer " + Expiring(601), false},
      {"bearer " + Expiring(599), true},
      {Token(R"({"exp":1700000600.5})"), false},
      {Token(R"({"exp":1e300})"), false},
      {Token(R"({"exp":0})"), true},
      {Token(R"({"exp":"1800000000"})"), true},
      {Token(R"({"sub":"me"})"), true},
      {Segment(R"({"alg":"RS256"})") + "." + Segment("not json") + ".sig", true},
      {Segment(R"({"alg":"RS256"})") + ".%%%.sig", true},
      {"not-a-token", true},
      {Expiring(601) + ".extra", true},
      {"", true},
  };
  // Each failing case reports the token it was given.
  for (const Case& c : cases) EXPECT_EQ(IsTokenExpired(c.token, kNow), c.expired) << c.token;
  // Padded segments are read as well.
  EXPECT_FALSE(IsTokenExpired(support::Base64Encode(R"({"alg":"RS256"})", true, true) + "." +
                                  support::Base64Encode("{\"exp\":1800000000}", true, true) +
                                  ".sig",
                              kNow));
}

TEST(TokenTest, TrimBearerRemovesUpToTheLastBearerOfEachLine) {
  EXPECT_EQ(TrimBearer("Bearer abc.def"), "abc.def");
  EXPECT_EQ(TrimBearer("bearer one BEARER two"), "two");
  EXPECT_EQ(TrimBearer("abc"), "abc");
  EXPECT_EQ(TrimBearer("Bearerabc"), "Bearerabc");
  EXPECT_EQ(TrimBearer("x\nBearer y"), "x\ny");
  EXPECT_EQ(TrimBearer("Bearer a\nbeArer b"), "a\nb");
  EXPECT_EQ(TrimBearer(""), "");
}

TEST(TemplateTypeTest, SupportedTerraformVersions) {
  for (const char* ok : {"terraform_v0.11", "terraform_v0.12", "terraform_v0.13",
                         "  Terraform_V0.12 \n", "terraform_v0.12.31"})
    EXPECT_TRUE(IsValidVantrelType(ok)) << ok;
  // "terraform_v0.12." fails because its dot needs at least one digit after it. "terraform_v0.123"
  // fails because the character after the minor is not a dot, and "terraform_v0.1" because the
  // minor needs two characters.
  for (const char* bad : {"terraform_v0.14", "terraform_v0.12.", "terraform", "terraform_v0.1",
                          "terraform_v0.12.3a", "terraform_v0.123", "", "xterraform_v0.12"})
    EXPECT_FALSE(IsValidVantrelType(bad)) << bad;
}

}  // namespace
}  // namespace utils

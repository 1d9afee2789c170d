/*
 * Tests the token claim reader end to end. Token builds tokens from a JSON claims string; they go
 * through NewIAMTokenInfo or NewUAATokenInfo, and the records are checked field by field. Shape
 * tests cover prefixes, extra parts and keys in other cases. A table of malformed tokens checks
 * that each gives the empty record from both readers, and the last test pins the padding and
 * decoding helpers directly.
 */
#include "hostkit/configuration/core_config/token_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/strings.h"

namespace hostkit::core_config {
namespace {

// A token whose middle part carries the claims; header and signature are not looked at.
std::string Token(std::string_view claims, bool url_alphabet = true) {
  // The third argument false leaves out padding, as tokens carry none; url_alphabet false produces
  // the "+" and "/" that the malformed cases need.
  return "eyJhbGciOiJub25lIn0." + support::Base64Encode(claims, url_alphabet, false) + ".sig";
}

// Holds every claim the identity record maps, plus an unknown key with an array value, which must
// be skipped without failing the decode.
constexpr std::string_view kClaims = R"({
  "iam_id": "user-1", "id": "id-1", "realmid": "realm", "identifier": "ident",
  "given_name": "Ada", "family_name": "Byron", "name": "Ada Byron", "email": "ada@example.com",
  "account": {"bss": "acc", "jxo": "jxo-7", "valid": true},
  "sub": "ada@example.com", "sub_type": "ServiceId", "iss": "https://iam", "grant_type": "pw",
  "scope": "all", "exp": 1700000000, "iat": 1699990000, "unknown": [1, 2]})";

TEST(IAMTokenInfoTest, ReadsEveryClaim) {
  IAMTokenInfo info = NewIAMTokenInfo(Token(kClaims));
  EXPECT_EQ(info.IAMID, "user-1");
  EXPECT_EQ(info.ID, "id-1");
  EXPECT_EQ(info.RealmID, "realm");
  EXPECT_EQ(info.Identifier, "ident");
  EXPECT_EQ(info.Firstname, "Ada");
  EXPECT_EQ(info.Lastname, "Byron");
  EXPECT_EQ(info.Fullname, "Ada Byron");
  EXPECT_EQ(info.UserEmail, "ada@example.com");
  EXPECT_EQ(info.Accounts.AccountID, "acc");
  EXPECT_EQ(info.Accounts.JXOAccountID, "jxo-7");
  EXPECT_TRUE(info.Accounts.Valid);
  EXPECT_EQ(info.Subject, "ada@example.com");
  EXPECT_EQ(info.SubjectType, "ServiceId");
  EXPECT_EQ(info.Issuer, "https://iam");
  EXPECT_EQ(info.GrantType, "pw");
  EXPECT_EQ(info.Scope, "all");
  // Times compare as whole Unix seconds, exactly as written in exp and iat.
  EXPECT_EQ(info.Expiry.unix_seconds, 1700000000);
  EXPECT_EQ(info.IssueAt.unix_seconds, 1699990000);
}

TEST(IAMTokenInfoTest, TokenShapes) {
  // The stored form "<type> <token>" and extra parts decode like the bare token.
  EXPECT_EQ(NewIAMTokenInfo("Bearer " + Token(kClaims)).IAMID, "user-1");
  // A fourth part is ignored, since only the second part is decoded.
  EXPECT_EQ(NewIAMTokenInfo(Token(kClaims) + ".fourth").IAMID, "user-1");
  // Keys match without regard to case; a missing time stays zero, not the epoch.
  IAMTokenInfo info = NewIAMTokenInfo(Token(R"({"EMAIL": "x@y", "Sub": "s"})"));
  EXPECT_EQ(info.UserEmail, "x@y");
  EXPECT_EQ(info.Subject, "s");
  // IsZero is checked because a missing claim leaves the time unset, not at the epoch.
  EXPECT_TRUE(info.Expiry.IsZero());
  EXPECT_TRUE(info.IssueAt.IsZero());
}

TEST(IAMTokenInfoTest, UrlSafeCharactersDecode) {
  // ">>>" and "???" encode to "Pj4-" and "Pz8_".
  const std::string claims = R"({"name": ">>>???", "email": "e"})";
  const std::string part = support::Base64Encode(claims, true, false);
  // Makes sure the claims really exercise both URL-safe characters, so the decode check that
  // follows is meaningful.
  ASSERT_NE(part.find('-'), std::string::npos);
  ASSERT_NE(part.find('_'), std::string::npos);
  EXPECT_EQ(NewIAMTokenInfo(Token(claims)).Fullname, ">>>???");
}

TEST(IAMTokenInfoTest, MalformedTokensGiveTheEmptyRecord) {
  const std::string slashed = R"({"name": ">>>???", "email": "e"})";
  // Guards that the standard-alphabet case really holds "+" or "/", which the URL-safe decoder
  // rejects.
  ASSERT_NE(support::Base64Encode(slashed, false, false).find_first_of("+/"), std::string::npos);
  const std::string valid = support::Base64Encode(kClaims, true, false);
  // Each case breaks one step: the split (too few parts), base64 (alphabet, length, characters),
  // JSON (not JSON, not an object) or a claim's type. The length case cuts the part to a multiple
  // of four and adds one character, leaving remainder one. 9223372036854775808 is 2^63, one past
  // the largest signed 64-bit value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"no dot", "abc"},
      {"one dot", "a." + valid},
      {"standard alphabet", Token(slashed, false)},
      {"length 1 mod 4", "h." + valid.substr(0, (valid.size() / 4) * 4) + "A.s"},
      {"not base64", "h.!!!!.s"},
      {"not JSON", Token("claims")},
      {"not an object", Token("[1]")},
      {"exp with a fraction", Token(R"({"email": "e", "exp": 1.5})")},
      {"exp with an exponent", Token(R"({"email": "e", "exp": 1e9})")},
      {"exp as text", Token(R"({"email": "e", "exp": "1700000000"})")},
      {"exp beyond 64 bits", Token(R"({"email": "e", "exp": 9223372036854775808})")},
      {"claim of the wrong type", Token(R"({"email": 7})")},
  };
  // Each token goes through both readers, since they share decodeAccessToken and DecodeClaims.
  for (const auto& [name, token] : cases) {
    IAMTokenInfo info = NewIAMTokenInfo(token);
    EXPECT_EQ(info.UserEmail, "") << name;
    EXPECT_EQ(info.Fullname, "") << name;
    EXPECT_TRUE(info.Expiry.IsZero()) << name;
    EXPECT_EQ(NewUAATokenInfo(token).Email, "") << name;
  }
  // Claims only the identity token has.
  EXPECT_EQ(NewIAMTokenInfo(Token(R"({"email": "e", "iat": 2.5})")).UserEmail, "");
  // iat and account exist only in the identity wire record, so these two checks apply to
  // NewIAMTokenInfo alone.
  EXPECT_EQ(NewIAMTokenInfo(Token(R"({"email": "e", "account": "acc"})")).UserEmail, "");
}

TEST(UAATokenInfoTest, ReadsItsClaims) {
  UAATokenInfo info = NewUAATokenInfo(
      "bearer " + Token(R"({"user_name": "ada", "email": "a@b", "user_id": "g-1", "exp": 42})"));
  EXPECT_EQ(info.Username, "ada");
  EXPECT_EQ(info.Email, "a@b");
  EXPECT_EQ(info.UserGUID, "g-1");
  EXPECT_EQ(info.Expiry.unix_seconds, 42);
}

TEST(TokenDecodingTest, PaddingAndParts) {
  // Remainders two and three get padding; zero and one come back unchanged, and remainder one then
  // fails in base64Decode.
  EXPECT_EQ(restorePadding("ab"), "ab==");
  EXPECT_EQ(restorePadding("abc"), "abc=");
  EXPECT_EQ(restorePadding("abcd"), "abcd");
  EXPECT_EQ(restorePadding("abcde"), "abcde");
  // Two parts are too few: the result is success with empty bytes, not an error.
  auto none = decodeAccessToken("a.b");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, "");
  EXPECT_EQ(*base64Decode("eyJ9"), "{\"}");
  // Five characters leave remainder one, which cannot be padded; "+" is not in the URL-safe
  // alphabet.
  EXPECT_FALSE(base64Decode("eyJ9e"));
  EXPECT_FALSE(base64Decode("ab+c"));
}

}  // namespace
}  // namespace hostkit::core_config

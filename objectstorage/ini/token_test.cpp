/*
 * Tests the printed names of token types and value types, including out-of-range values, and the
 * fields of a new token and of the shared empty token.
 */
#include "objectstorage/ini/token.h"

#include <gtest/gtest.h>

namespace objectstorage::ini {
namespace {

TEST(IniTokenTest, PrintedNames) {
  const std::pair<int, std::string_view> tokens[] = {
      {0, "none"}, {1, "literal"}, {2, "sep"},     {3, "comma"}, {4, "op"},
      {5, "ws"},   {6, "newline"}, {7, "comment"}, {8, ""},      {-1, ""}};
  for (auto [v, name] : tokens) EXPECT_EQ(String(static_cast<TokenType>(v)), name) << v;

  const std::pair<int, std::string_view> values[] = {{0, "NONE"},   {1, "FLOAT"}, {2, "INT"},
                                                     {3, "STRING"}, {4, ""},      {5, "BOOL"},
                                                     {6, ""},       {-3, ""}};
  for (auto [v, name] : values) EXPECT_EQ(String(static_cast<ValueType>(v)), name) << v;
}

TEST(IniTokenTest, NewTokenAndTheEmptyToken) {
  // The escape is a single code point, so the six-letter word takes six elements in raw.
  Token t = newToken(TokenLit, U"r\u00e9gion", StringType);
  EXPECT_EQ(t.Type(), TokenLit);
  EXPECT_EQ(t.ValueType, StringType);
  EXPECT_EQ(t.base, 0);
  EXPECT_EQ(t.Raw(), U"r\u00e9gion");
  EXPECT_EQ(t.Raw().size(), 6u);  // one element per code point

  const Token& e = emptyToken();
  EXPECT_EQ(e.Type(), TokenNone);
  EXPECT_EQ(e.ValueType, NoneType);
  EXPECT_EQ(e.base, 0);
  EXPECT_TRUE(e.Raw().empty());
  // The empty token equals a default Token: type none, value type none, base 0 and no characters.
  EXPECT_EQ(e, Token{});
}

}  // namespace
}  // namespace objectstorage::ini

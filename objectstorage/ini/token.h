// The tokens of the INI reader: token types, the types of the values tokens carry (each with
// its printed name) and the token record.
#pragma once

#include <string>
#include <string_view>

namespace objectstorage::ini {

enum TokenType : int {
  TokenNone = 0,
  TokenLit = 1,
  TokenSep = 2,
  TokenComma = 3,
  TokenOp = 4,
  TokenWS = 5,
  TokenNL = 6,
  TokenComment = 7,
};

enum ValueType : int {
  NoneType = 0,
  DecimalType = 1,
  IntegerType = 2,
  StringType = 3,
  QuotedStringType = 4,
  BoolType = 5,
};

// The forms of a number literal.
enum class numberFormat : int {
  none = 0,
  binary = 1,
  octal = 2,
  decimal = 3,
  hex = 4,
  exponent = 5
};

// Printed names; "" for a value without one.
std::string_view String(TokenType t);
std::string_view String(ValueType v);

struct Token {
  TokenType t = TokenNone;
  ini::ValueType ValueType = NoneType;
  int base = 0;
  std::u32string raw;  // one code point per element

  const std::u32string& Raw() const { return raw; }
  TokenType Type() const { return t; }
  bool operator==(const Token&) const = default;
};

Token newToken(TokenType t, std::u32string raw, ValueType v);

// The token of type none with no characters.
const Token& emptyToken();

}  // namespace objectstorage::ini

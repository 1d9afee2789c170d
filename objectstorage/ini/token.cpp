/*
 * Gives token types and value types their printed names from two constant tables, builds tokens,
 * and holds one shared empty token made on first use.
 */
#include "objectstorage/ini/token.h"

#include <array>

namespace objectstorage::ini {
namespace {

// Indexed by value.
constexpr std::array<std::string_view, 8> kTokenNames = {"none", "literal", "sep",     "comma",
                                                         "op",   "ws",      "newline", "comment"};
// The quoted-string type has no printed name.
constexpr std::array<std::string_view, 6> kValueNames = {"NONE",   "FLOAT", "INT",
                                                         "STRING", "",      "BOOL"};

// Returns the name at index v, or an empty view when v is negative or past the end of the table,
// e.g. ValueType 6 or -3.
template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int v) {
  return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view();
}

}  // namespace

std::string_view String(TokenType t) { return NameOf(kTokenNames, t); }
std::string_view String(ValueType v) { return NameOf(kValueNames, v); }

// Leaves base at 0; only the type, the characters and the value type are set.
Token newToken(TokenType t, std::u32string raw, ValueType v) {
  Token tok;
  tok.t = t;
  tok.raw = std::move(raw);
  tok.ValueType = v;
  return tok;
}

const Token& emptyToken() {
  static const Token empty = newToken(TokenNone, {}, NoneType);
  return empty;
}

}  // namespace objectstorage::ini

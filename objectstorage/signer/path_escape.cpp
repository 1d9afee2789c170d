#include "objectstorage/signer/path_escape.h"

#include <array>

namespace objectstorage {

namespace {

// One lookup per byte: true for the 66 bytes that are written as they are.
constexpr std::array<bool, 256> kNoEscape = [] {
  std::array<bool, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  for (unsigned char c : {'-', '.', '_', '~'}) t[c] = true;
  return t;
}();

}  // namespace

std::string EscapePath(std::string_view path, bool encode_sep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    if (kNoEscape[c] || (c == '/' && !encode_sep)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace objectstorage

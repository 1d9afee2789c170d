#include "hostkit/terminal/visible_text.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace hostkit::terminal {

namespace {

// The length of the colour sequence at s[i], or 0 when none starts there.
size_t ColourSequenceAt(std::string_view s, size_t i) {
  if (s.substr(i, 2) != "\x1b[") return 0;
  size_t j = i + 2;
  while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) ++j;
  return j < s.size() && s[j] == 'm' ? j + 1 - i : 0;
}

// The bidirectional embedding, override and isolate controls (U+202A to U+202E, U+2066 to
// U+2069) starting at i, or 0: they reorder what a terminal shows after them.
int32_t BidiControlAt(std::string_view s, size_t i) {
  if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xe2) return 0;
  const unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
  const unsigned char b2 = static_cast<unsigned char>(s[i + 2]);
  if ((b1 == 0x80 && b2 >= 0xaa && b2 <= 0xae) || (b1 == 0x81 && b2 >= 0xa6 && b2 <= 0xa9))
    return 0x2000 | ((b1 & 0x3f) << 6) | (b2 & 0x3f);
  return 0;
}

// The length of the valid UTF-8 character at s[i] (a byte from 0x80 up), or 0 when none starts
// there.
size_t CharacterAt(std::string_view s, size_t i) {
  int32_t pos = static_cast<int32_t>(i);
  UChar32 cp;
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), cp);
  return cp < 0 ? 0 : static_cast<size_t>(pos) - i;
}

// VisibleText, and with one_line VisibleLine.
std::string Visible(std::string_view s, bool keep_colour, bool one_line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (size_t n = keep_colour ? ColourSequenceAt(s, i) : 0) {
      out.append(s.substr(i, n));
      i += n - 1;
    } else if ((c < 0x20 && c != '\t' && (c != '\n' || one_line)) || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(s[i + 1]) <= 0x9f) {
      const unsigned char code = static_cast<unsigned char>(s[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else if (int32_t cp = BidiControlAt(s, i)) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 15];
      i += 2;
    } else if (size_t n = c >= 0x80 ? CharacterAt(s, i) : 1) {
      out.append(s.substr(i, n));
      i += n - 1;
    } else if (c <= 0x9f) {
      // A byte of 0x80-0x9F that is part of no character is a C1 control (CSI, OSC) to a
      // terminal in an 8-bit locale.
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);  // a byte that begins no character, but controls nothing
    }
  }
  return out;
}

}  // namespace

std::string VisibleText(std::string_view s, bool keep_colour) {
  return Visible(s, keep_colour, false);
}

std::string VisibleLine(std::string_view s) { return Visible(s, false, true); }

}  // namespace hostkit::terminal

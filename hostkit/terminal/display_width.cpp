/*
 * Counts terminal columns by decoding UTF-8 with ICU and classing each code point by general
 * category and East-Asian width. Whether ambiguous characters count as two comes from an explicit
 * switch or, failing that, from the locale's character set.
 */
#include "hostkit/terminal/display_width.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>

namespace hostkit::terminal {
namespace {

// The character set of the messages locale ("ja_JP.SJIS" gives "sjis"), squeezed to letters
// and digits.
std::string Charset(const Environment& env) {
  std::string locale;
  // The first non-empty of LC_ALL, LC_CTYPE and LANG wins, the usual locale precedence.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = env.Get(name);
    if (!locale.empty()) break;
  }
  const size_t dot = locale.find('.');
  if (dot == std::string::npos) return "";
  std::string charset;
  // Stops at a modifier and drops dashes and underscores, so "zh_TW.Big5" gives "big5" and
  // "ko_KR.EUC-KR" gives "euckr".
  for (char c : locale.substr(dot + 1)) {
    if (c == '@') break;
    if (c == '-' || c == '_') continue;
    charset.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return charset;
}

int CharWidth(UChar32 c, bool east_asian) {
  const int8_t type = u_charType(c);
  // Zero-width classes are tested before the width property, so a combining mark counts 0 whatever
  // its East-Asian width.
  if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_UNASSIGNED ||
      type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK)
    return 0;
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
      return 2;
    case U_EA_AMBIGUOUS:
      return east_asian ? 2 : 1;
    default:
      return 1;
  }
}

}  // namespace

bool EastAsianSetting(const Environment& env) {
  const std::string value = env.Get(kEastAsianSwitch);
  if (!value.empty()) return value == "1";
  const std::string charset = Charset(env);
  for (const char* legacy : {"sjis", "shiftjis", "cp932", "windows31j", "eucjp", "cp51932", "gbk",
                             "gb2312", "cp936", "euccn", "euckr", "cp949", "uhc", "big5", "cp950"})
    if (charset == legacy) return true;
  return false;
}

size_t DisplayWidth(std::string_view text, bool east_asian) {
  size_t width = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT advances i past the bad bytes and yields a negative value for them.
    width += c < 0 ? 1 : CharWidth(c, east_asian);  // an invalid byte shows as one mark
  }
  return width;
}

size_t DisplayWidth(std::string_view text) {
  // Read once per process; later environment changes don't affect this overload.
  static const bool east_asian = EastAsianSetting(ProcessEnvironment());
  return DisplayWidth(text, east_asian);
}

}  // namespace hostkit::terminal

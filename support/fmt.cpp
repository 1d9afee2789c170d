/*
 * Printf-style formatting of FmtArg values. Sprintfv walks the format and parses each directive's
 * flags, width, precision and one-code-point verb; widths and precisions can come from '*'
 * arguments. FormatOne then renders the next argument by its stored kind, and Pad fits the result
 * to the width. Mismatches never throw: they are written inline as markers such as %!d(MISSING),
 * %!(EXTRA ...), %!(BADWIDTH) or %!(NOVERB). Floats without a precision use shortest round-trip
 * digits, and quoting escapes by ICU character category.
 */
#include "support/fmt.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "support/json.h"

namespace support {

namespace {

// One formatting directive as written after its "%": flags, width, precision and verb.
struct Directive {
  // The parser keeps minus and zero from both being set, since '-' clears zero and '0' is ignored
  // after '-'.
  bool minus = false, plus = false, sharp = false, space = false, zero = false;
  // -1 means unset for width and precision; an explicit precision of 0 ("%.0d", "%.s") is distinct
  // from unset.
  int width = -1;
  int precision = -1;
  // A default Directive formats a value in its plain %v form, as the error markers and EXTRA list
  // need.
  char verb = 'v';
};

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" (two bytes) counts 1, and a
// stray byte counts as one.
size_t RuneCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void Pad(std::string& out, const std::string& text, const Directive& directive,
         bool numeric = false) {
  size_t len = RuneCount(text);
  // Width is measured in code points; text at or over the width is appended whole, never cut.
  if (directive.width < 0 || len >= static_cast<size_t>(directive.width)) {
    out += text;
    return;
  }
  // For example, width 6 and text "-42" give fill 3.
  size_t fill = static_cast<size_t>(directive.width) - len;
  if (directive.minus) {
    out += text;
    out.append(fill, ' ');
  } else if (directive.zero && numeric) {
    // Zeros go after the sign.
    size_t sign = (!text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ')) ? 1 : 0;
    // Numeric zero padding keeps the sign first: "-42" at width 6 becomes "-00042".
    out.append(text, 0, sign);
    out.append(fill, '0');
    out.append(text, sign, std::string::npos);
  } else if (directive.zero) {
    // Zero padding without a sign, e.g. for strings: "ab" at %05s gives "000ab".
    out.append(fill, '0');
    out += text;
  } else {
    out.append(fill, ' ');
    out += text;
  }
}

// With no precision, to_chars writes the shortest text that reads back to the same value. The only
// caller asks for fixed form just for exponents between -4 and 5, so 64 bytes suffice.
std::string ShortestDouble(double d, std::chars_format fmt) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d, fmt);
  return std::string(buf, r.ptr);
}

// A float overload, so digits are shortest at float precision: 0.1f writes "0.1" rather than its
// double expansion.
std::string ShortestFloat(float f, std::chars_format fmt) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f, fmt);
  return std::string(buf, r.ptr);
}

// %g with the shortest digits: exponent form when exp < -4 || exp >= 6 (Go's %v rule).
template <class F>
std::string FormatShortestG(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  // Zero is handled before the exponent parse and keeps the sign of negative zero.
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  std::string sci;
  if constexpr (std::is_same_v<F, float>)
    sci = ShortestFloat(v, std::chars_format::scientific);
  else
    sci = ShortestDouble(v, std::chars_format::scientific);
  // The exponent is read after the 'e' of the scientific text. 1.5e7 gives "1.5e+07", so exponent
  // 7 and scientific form stays; 123.25 gives "1.2325e+02", so 2 and the fixed "123.25".
  int exp = std::atoi(sci.c_str() + sci.find('e') + 1);
  if (exp < -4 || exp >= 21 || exp >= 6) return sci;
  if constexpr (std::is_same_v<F, float>)
    return ShortestFloat(v, std::chars_format::fixed);
  else
    return ShortestDouble(v, std::chars_format::fixed);
}

void AppendQuotedRune(std::string& out, UChar32 cp, char quote) {
  switch (cp) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    case '\\':
      out += "\\\\";
      return;
  }
  if (cp == quote) {
    out += '\\';
    out += quote;
    return;
  }
  bool printable;
  if (cp < 0x80) {
    printable = cp >= 0x20 && cp < 0x7F;
  } else {
    int8_t cat = u_charType(cp);
    printable = !(cat == U_CONTROL_CHAR || cat == U_FORMAT_CHAR || cat == U_SURROGATE ||
                  cat == U_PRIVATE_USE_CHAR || cat == U_UNASSIGNED || cat == U_LINE_SEPARATOR ||
                  cat == U_PARAGRAPH_SEPARATOR || cat == U_SPACE_SEPARATOR);
  }
  char buf[16];
  if (printable) {
    int32_t len = 0;
    UBool err = false;
    // err marks a code point U8_APPEND cannot encode in 4 bytes; an escape is written instead.
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, 4, cp, err);
    if (err)
      out += "\\ufffd";
    else
      out.append(buf, static_cast<size_t>(len));
  } else if (cp < 0x80) {
    // An unprintable ASCII code point such as 0x01 becomes \x01.
    std::snprintf(buf, sizeof buf, "\\x%02x", cp);
    out += buf;
  } else if (cp < 0x10000) {
    std::snprintf(buf, sizeof buf, "\\u%04x", cp);
    out += buf;
  } else {
    std::snprintf(buf, sizeof buf, "\\U%08x", cp);
    out += buf;
  }
}

// Names follow the storage index. Nil (0) has no name and is printed as <nil>; any index past 8,
// the kept number, prints as "number".
const char* TypeName(const FmtArg::Storage& s) {
  switch (s.index()) {
    case 0:
      return nullptr;
    case 1:
      return "string";
    case 2:
      return "int";
    case 3:
      return "uint";
    case 4:
      return "float64";
    case 5:
      return "float32";
    case 6:
      return "bool";
    case 7:
      return "[]interface {}";
    case 8:
      return "map[string]interface {}";
    default:
      return "number";
  }
}

void FormatOne(std::string& out, const FmtArg& arg, const Directive& directive);

// Writes %!verb(type=value) or %!verb(<nil>). The value is formatted with verb 'v', which every
// kind accepts, so this recurses only once.
void BadVerb(std::string& out, const FmtArg& arg, char verb) {
  out += "%!";
  out += verb;
  out += '(';
  const char* type = TypeName(arg.storage());
  if (!type) {
    out += "<nil>";
  } else {
    out += type;
    out += '=';
    Directive v;
    FormatOne(out, arg, v);
  }
  out += ')';
}

// Takes the value either signed (i) or unsigned (u). The magnitude is computed in uint64_t, so
// INT64_MIN negates to 9223372036854775808 without signed overflow.
std::string IntText(int64_t i, uint64_t u, bool is_signed, const Directive& directive) {
  bool neg = is_signed && i < 0;
  uint64_t mag = is_signed ? (neg ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i)) : u;
  int base = 10;
  bool upper = false;
  switch (directive.verb) {
    case 'x':
      base = 16;
      break;
    case 'X':
      base = 16;
      upper = true;
      break;
    case 'o':
      base = 8;
      break;
    case 'b':
      base = 2;
      break;
  }
  // 80 bytes hold the 64 binary digits of the widest value.
  char buf[80];
  auto r = std::to_chars(buf, buf + sizeof buf, mag, base);
  std::string digits(buf, r.ptr);
  if (upper) std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
  // Precision is a minimum digit count: %.5d of 42 gives "00042", and %.0d of 0 gives an empty
  // string.
  if (directive.precision >= 0 && digits.size() < static_cast<size_t>(directive.precision))
    digits.insert(0, static_cast<size_t>(directive.precision) - digits.size(), '0');
  if (directive.precision == 0 && mag == 0) digits.clear();
  // '#' prefixes 0x or 0X for hex and a single leading 0 for octal; binary gets no prefix.
  if (directive.sharp) {
    if (base == 16) digits.insert(0, upper ? "0X" : "0x");
    if (base == 8 && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
  }
  // The sign goes before any precision zeros and the 0x prefix: -255 with %#x gives "-0xff".
  if (neg)
    digits.insert(0, "-");
  else if (directive.plus)
    digits.insert(0, "+");
  else if (directive.space)
    digits.insert(0, " ");
  return digits;
}

// 'v' acts as 'g'. g or G with no precision use the shortest digits; every other case goes through
// printf with precision 6 by default, a float widened to double.
template <class F>
std::string FloatText(F v, const Directive& directive) {
  std::string text;
  char verb = directive.verb;
  if (verb == 'v') verb = 'g';
  if ((verb == 'g' || verb == 'G') && directive.precision < 0) {
    text = FormatShortestG(v);
    if (verb == 'G') std::transform(text.begin(), text.end(), text.begin(), ::toupper);
  } else if (std::isnan(v)) {
    text = "NaN";
  } else if (std::isinf(v)) {
    text = v > 0 ? "+Inf" : "-Inf";
  } else {
    int prec = directive.precision < 0 ? 6 : directive.precision;
    // Builds "%.*f", "%.*e" and so on from the verb letter, with 'F' mapped to 'f'.
    char fmt[8] = {'%', '.', '*', verb == 'F' ? 'f' : verb, 0};
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, prec, static_cast<double>(v));
    text = buf;
  }
  // "+Inf" already carries a sign: without the '+' flag, the space flag turns it into " Inf", and
  // otherwise it stays "+Inf".
  if (directive.plus && text[0] != '-' && text[0] != '+')
    text.insert(0, "+");
  else if (!directive.plus && text == "+Inf")
    text = directive.space ? " Inf" : "+Inf";
  else if (directive.space && text[0] != '-' && text[0] != '+')
    text.insert(0, " ");
  return text;
}

// Dispatches on the storage index: 0 nil, 1 string, 2 and 3 signed and unsigned int, 4 and 5
// float64 and float32, 6 bool, 7 list, 9 kept number, and the default case the map at 8.
void FormatOne(std::string& out, const FmtArg& arg, const Directive& directive) {
  const auto& s = arg.storage();
  const char verb = directive.verb;
  switch (s.index()) {
    case 0:  // nil
      if (verb == 'v')
        Pad(out, "<nil>", directive);
      else
        BadVerb(out, arg, verb);
      return;
    case 1: {
      const std::string& str = std::get<1>(s);
      if (verb == 's' || verb == 'v') {
        std::string text = str;
        // Precision cuts to that many code points, skipping continuation bytes so characters stay
        // whole: "héllo" with %.2s gives "hé".
        if (directive.precision >= 0) {
          size_t runes = 0, i = 0;
          while (i < text.size() && runes < static_cast<size_t>(directive.precision)) {
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            ++runes;
          }
          text.resize(i);
        }
        Pad(out, text, directive);
      } else if (verb == 'q') {
        Pad(out, Quote(str), directive);
      } else if (verb == 'x' || verb == 'X') {
        std::string hex;
        char buf[4];
        for (unsigned char c : str) {
          std::snprintf(buf, sizeof buf, verb == 'x' ? "%02x" : "%02X", c);
          hex += buf;
        }
        Pad(out, hex, directive);
      } else {
        BadVerb(out, arg, verb);
      }
      return;
    }
    case 2:
    case 3: {
      bool is_signed = s.index() == 2;
      int64_t i = is_signed ? std::get<2>(s) : 0;
      uint64_t u = is_signed ? 0 : std::get<3>(s);
      // 'v' is rendered as 'd'. Sign-aware zero padding applies only with no precision, since a
      // precision already fixes the zeros; %08.3d pads with spaces.
      if (verb == 'd' || verb == 'v' || verb == 'x' || verb == 'X' || verb == 'o' || verb == 'b') {
        Directive sp = directive;
        if (sp.verb == 'v') sp.verb = 'd';
        Pad(out, IntText(i, u, is_signed, sp), directive, directive.precision < 0);
      } else if (verb == 'c' || verb == 'q') {
        // %c and %q take the integer as a code point: 65 with %q gives 'A'.
        UChar32 cp = static_cast<UChar32>(is_signed ? i : static_cast<int64_t>(u));
        std::string text;
        if (verb == 'q') {
          text = "'";
          AppendQuotedRune(text, cp, '\'');
          text += "'";
        } else {
          char buf[4];
          int32_t len = 0;
          UBool err = false;
          U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, 4, cp, err);
          // A code point that cannot be encoded writes a fixed three-byte sequence instead.
          text = err ? "\xEF\xBF\xBD" : std::string(buf, static_cast<size_t>(len));
        }
        Pad(out, text, directive);
      } else {
        BadVerb(out, arg, verb);
      }
      return;
    }
    case 4:
    case 5:
      if (verb == 'v' || verb == 'g' || verb == 'G' || verb == 'f' || verb == 'F' || verb == 'e' ||
          verb == 'E') {
        // The float32 alternative keeps its value in member f.
        std::string text = s.index() == 4 ? FloatText(std::get<4>(s), directive)
                                          : FloatText(std::get<5>(s).f, directive);
        // Numeric, so zero padding lands after any sign.
        Pad(out, text, directive, true);
      } else {
        BadVerb(out, arg, verb);
      }
      return;
    case 6:
      if (verb == 't' || verb == 'v')
        Pad(out, std::get<6>(s) ? "true" : "false", directive);
      else
        BadVerb(out, arg, verb);
      return;
    // Elements take the same verb and are separated by spaces, as in "[1 2 3]". The width applies
    // to the whole text only, and an element that rejects the verb leaves its marker inside the
    // brackets.
    case 7: {
      std::string text = "[";
      bool first = true;
      for (const auto& item : std::get<7>(s).items) {
        if (!first) text += ' ';
        first = false;
        Directive inner = directive;
        inner.width = -1;
        FormatOne(text, item, inner);
      }
      text += ']';
      Pad(out, text, directive);
      return;
    }
    case 9:
      if (verb == 'v' || verb == 's')
        Pad(out, std::get<9>(s).text, directive);
      else
        BadVerb(out, arg, verb);
      return;
    // Index 8, the map: keys are formatted as strings with the same verb, as in "map[a:1 b:2]".
    default: {
      std::string text = "map[";
      bool first = true;
      for (const auto& [k, item] : std::get<8>(s).items) {
        if (!first) text += ' ';
        first = false;
        Directive inner = directive;
        inner.width = -1;
        FormatOne(text, FmtArg(k), inner);
        text += ':';
        FormatOne(text, item, inner);
      }
      text += ']';
      Pad(out, text, directive);
      return;
    }
  }
}

}  // namespace

// Each JSON kind maps onto one storage kind; arrays and objects convert their members recursively.
FmtArg FmtArg::FromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return FmtArg();
    case Json::value_t::boolean:
      return FmtArg(j.get<bool>());
    case Json::value_t::number_integer:
      return FmtArg(j.get<int64_t>());
    case Json::value_t::number_unsigned:
      return FmtArg(j.get<uint64_t>());
    case Json::value_t::number_float:
      return FmtArg(j.get<double>());
    case Json::value_t::string:
      return FmtArg(j.get_ref<const std::string&>());
    case Json::value_t::array: {
      FmtArg a;
      List list;
      for (const auto& e : j) list.items.push_back(FromJson(e));
      a.v_ = std::move(list);
      return a;
    }
    case Json::value_t::object: {
      FmtArg a;
      Map map;
      for (auto it = j.begin(); it != j.end(); ++it)
        map.items.emplace_back(it.key(), FromJson(it.value()));
      // Members are sorted by key, so output order does not depend on the JSON object's iteration
      // order; stable_sort keeps equal keys in their order.
      std::stable_sort(map.items.begin(), map.items.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      a.v_ = std::move(map);
      return a;
    }
    // Any other JSON type keeps its number text when it is a kept number, and otherwise becomes an
    // empty string.
    default:
      if (json::IsKeptNumber(j)) {
        FmtArg a;
        a.v_ = Number{std::string(json::KeptNumberText(j))};
        return a;
      }
      return FmtArg(std::string());
  }
}

// Arguments are consumed in order by each '*' and each verb except %%; next indexes the first
// unused one.
std::string Sprintfv(std::string_view format, const std::vector<FmtArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  const size_t n = format.size();
  for (size_t i = 0; i < n;) {
    char c = format[i];
    if (c != '%') {
      // Literal text runs up to the next '%' are appended in one piece.
      size_t j = format.find('%', i);
      if (j == std::string_view::npos) j = n;
      out.append(format.substr(i, j - i));
      i = j;
      continue;
    }
    ++i;
    Directive directive;
    // Flags.
    for (; i < n; ++i) {
      char f = format[i];
      if (f == '-') {
        directive.minus = true;
        directive.zero = false;
      } else if (f == '+')
        directive.plus = true;
      else if (f == '#')
        directive.sharp = true;
      else if (f == ' ')
        directive.space = true;
      else if (f == '0')
        directive.zero = !directive.minus;
      else
        break;
    }
    // Width.
    if (i < n && format[i] == '*') {
      ++i;
      // A '*' width must be a signed int argument; any other kind writes %!(BADWIDTH) and is still
      // consumed. A negative width left-aligns, so -5 becomes width 5 with minus.
      if (next < args.size() && args[next].storage().index() == 2) {
        int64_t w = std::get<2>(args[next].storage());
        if (w < 0) {
          directive.minus = true;
          directive.zero = false;
          w = -w;
        }
        directive.width = static_cast<int>(w);
      } else {
        out += "%!(BADWIDTH)";
      }
      ++next;
    } else {
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        directive.width = (directive.width < 0 ? 0 : directive.width) * 10 + (format[i] - '0');
        ++i;
      }
    }
    // Precision.
    if (i < n && format[i] == '.') {
      ++i;
      // A '.' alone sets precision 0: "%.f" of 3.7 writes "4".
      directive.precision = 0;
      if (i < n && format[i] == '*') {
        ++i;
        // A negative '*' precision is stored as given, so every precision >= 0 check treats it as
        // unset.
        if (next < args.size() && args[next].storage().index() == 2)
          directive.precision = static_cast<int>(std::get<2>(args[next].storage()));
        else
          out += "%!(BADPREC)";
        ++next;
      } else {
        while (i < n && format[i] >= '0' && format[i] <= '9') {
          directive.precision = directive.precision * 10 + (format[i] - '0');
          ++i;
        }
      }
    }
    // When the format ends inside a directive, %!(NOVERB) is written and parsing stops; unused
    // arguments are then listed as EXTRA.
    if (i >= n) {
      out += "%!(NOVERB)";
      break;
    }
    // The verb is one whole code point.
    UChar32 verb_cp;
    int32_t pos = static_cast<int32_t>(i);
    // U8_NEXT reads one code point and advances pos past it; malformed bytes give a negative
    // verb_cp.
    U8_NEXT(reinterpret_cast<const uint8_t*>(format.data()), pos, static_cast<int32_t>(n), verb_cp);
    std::string verb_text(format.substr(i, static_cast<size_t>(pos) - i));
    i = static_cast<size_t>(pos);
    // "%%" writes one '%' and consumes no argument; flags and width in between are dropped, so
    // "%5%" gives "%".
    if (verb_cp == '%') {
      out += '%';
      continue;
    }
    // "%d" with no argument left writes "%!d(MISSING)", the verb as it appears in the format.
    if (next >= args.size()) {
      out += "%!";
      out += verb_text;
      out += "(MISSING)";
      continue;
    }
    const FmtArg& arg = args[next++];
    // Directive holds the verb as one char, so a non-ASCII or malformed verb is reported directly
    // as a bad verb.
    if (verb_cp < 0 || verb_cp >= 0x80) {
      out += "%!";
      out += verb_text;
      out += '(';
      const char* type = TypeName(arg.storage());
      if (type) {
        out += type;
        out += '=';
        FormatOne(out, arg, Directive{});
      } else {
        out += "<nil>";
      }
      out += ')';
      continue;
    }
    directive.verb = static_cast<char>(verb_cp);
    FormatOne(out, arg, directive);
  }
  // Unused arguments are listed after the output: Sprintfv("x", {1, "a"}) gives "x%!(EXTRA int=1,
  // string=a)".
  if (next < args.size()) {
    out += "%!(EXTRA ";
    for (size_t k = next; k < args.size(); ++k) {
      if (k > next) out += ", ";
      const char* type = TypeName(args[k].storage());
      if (type) {
        out += type;
        out += '=';
        FormatOne(out, args[k], Directive{});
      } else {
        out += "<nil>";
      }
    }
    out += ')';
  }
  return out;
}

// One value as %v would write it.
std::string FormatValue(const FmtArg& arg) {
  std::string out;
  FormatOne(out, arg, Directive{});
  return out;
}

std::string FormatFloatV(double d) { return FormatShortestG(d); }
std::string FormatFloatV32(float f) { return FormatShortestG(f); }

// Wraps the text in double quotes with rune escapes. A byte that does not start valid UTF-8 is
// written as \xNN, and scanning resumes at the very next byte, not where U8_NEXT stopped.
std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    UChar32 cp;
    int32_t pos = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), cp);
    if (cp < 0) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(s[i]));
      out += buf;
      i += 1;
      continue;
    }
    AppendQuotedRune(out, cp, '"');
    i = static_cast<size_t>(pos);
  }
  out += '"';
  return out;
}

}  // namespace support

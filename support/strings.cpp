/*
 * Byte- and code-point-level text helpers for HTTP and URL work: header-name canonicalization,
 * query, path and URI percent-escaping, hex and base64, UTF-8 validation and repair, Unicode
 * trimming, splitting and case mapping, and number parsing. UTF-8 is read through DecodeRune,
 * which wraps ICU's U8_NEXT and reports each malformed byte as a one-byte error, so every helper
 * that walks code points treats a bad byte as its own unit. QueryValues keeps one entry per name
 * and relies on QueryEscape, QueryUnescape and Split for its wire form. ParseInt and ParseUint
 * share ParseDigits, which handles prefixes, separators and overflow against a maximum the caller
 * supplies.
 */
#include "support/strings.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace support {

namespace {

// Membership in the HTTP token character set; the c != 0 check is needed because strchr also
// matches the terminating NUL of its set string.
bool IsTokenByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0;
}

// RFC 3986 unreserved characters, the set that every escaper here leaves as is.
bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// Upper-case digits for %XX escapes; HexEncode uses its own lower-case table instead.
const char kHex[] = "0123456789ABCDEF";

// Writes the high nibble then the low nibble, e.g. 0x2F becomes %2F.
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Decodes one code point; returns false on an invalid sequence (len set to 1).
bool DecodeRune(std::string_view s, size_t i, UChar32& cp, size_t& len) {
  // U8_NEXT advances pos past the sequence and yields a negative c on malformed input; len is then
  // forced to 1 so the caller resumes at the very next byte rather than after whatever ICU
  // consumed.
  int32_t pos = static_cast<int32_t>(i);
  const int32_t n = static_cast<int32_t>(s.size());
  UChar32 c;
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, n, c);
  if (c < 0) {
    cp = 0xFFFD;
    len = 1;
    return false;
  }
  cp = c;
  len = static_cast<size_t>(pos) - i;
  return true;
}

// Rebuilds s by applying f to each valid code point and re-encoding the result with AppendRune;
// malformed bytes are copied unchanged, so invalid input gives invalid output.
template <class F>
std::string MapRunes(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    UChar32 cp;
    size_t len;
    if (!DecodeRune(s, i, cp, len)) {
      out += s[i];  // invalid bytes pass through
    } else {
      AppendRune(out, f(cp));
    }
    i += len;
  }
  return out;
}

// Common ASCII and Latin-1 spaces are answered by the switch, any other value below 0x80 is not
// space, and higher code points defer to ICU's White_Space property, so U+3000 counts as space.
bool IsSpaceRune(UChar32 cp) {
  switch (cp) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0xA0:
      return true;
  }
  if (cp < 0x80) return false;
  return u_hasBinaryProperty(cp, UCHAR_WHITE_SPACE);
}

}  // namespace

// Only ASCII hex digits map to 0 to 15; callers treat -1 as a syntax error.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// U8_APPEND writes at most four bytes into buf and sets err for a value it cannot encode, such as
// a surrogate or one above 0x10FFFF; the replacement character's bytes are appended instead.
void AppendRune(std::string& out, int32_t cp) {
  char buf[4];
  int32_t len = 0;
  UBool err = false;
  U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, 4, cp, err);
  if (err) {
    out += "\xEF\xBF\xBD";
    return;
  }
  out.append(buf, static_cast<size_t>(len));
}

// The first loop returns any name with a non-token byte, a space say, untouched. Otherwise each
// byte is upper-cased at the start of a word and lower-cased elsewhere, with a new word only after
// '-': "x-foo-ID" gives "X-Foo-Id", while "refresh_token" stays one word and becomes
// "Refresh_token".
std::string CanonicalHeaderKey(std::string_view name) {
  for (unsigned char c : name)
    if (!IsTokenByte(c)) return std::string(name);
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (!upper && c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    upper = c == '-';
  }
  return out;
}

bool HasHeaderBreak(std::string_view s) {
  // The explicit length 3 keeps the NUL inside the set; a plain C-string literal would end just
  // before it.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A linear scan keeps one entry per name in first-insertion order; a repeated name appends to that
// entry's value list.
void QueryValues::Add(std::string_view name, std::string_view value) {
  for (auto& [k, v] : entries_)
    if (k == name) {
      v.emplace_back(value);
      return;
    }
  entries_.push_back({std::string(name), {std::string(value)}});
}

// Unlike Add, an existing name's whole value list is replaced by the single value, and the name
// keeps its original position.
void QueryValues::Set(std::string_view name, std::string_view value) {
  for (auto& [k, v] : entries_)
    if (k == name) {
      v = {std::string(value)};
      return;
    }
  entries_.push_back({std::string(name), {std::string(value)}});
}

bool QueryValues::Has(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.first == name) return true;
  return false;
}

std::string QueryValues::Encode() const {
  // Sorting pointers leaves entries_ in insertion order; no tie-break is needed because Add and
  // Set never store a name twice.
  std::vector<const std::pair<std::string, std::vector<std::string>>*> sorted;
  for (const auto& e : entries_) sorted.push_back(&e);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto* a, const auto* b) { return a->first < b->first; });
  std::string out;
  for (const auto* e : sorted) {
    std::string key = QueryEscape(e->first);
    for (const auto& v : e->second) {
      // Each value becomes its own name=value pair, so a name with two values appears twice, e.g.
      // a=2&a=3.
      if (!out.empty()) out += '&';
      out += key;
      out += '=';
      out += QueryEscape(v);
    }
  }
  return out;
}

// Empty pieces from "&&" or a trailing "&" are skipped, a piece without '=' gets an empty value,
// and a piece whose name or value holds a bad %-escape is dropped entirely.
QueryValues QueryValues::Parse(std::string_view query) {
  QueryValues q;
  for (const auto& part : Split(query, "&")) {
    if (part.empty()) continue;
    auto eq = part.find('=');
    std::string_view k = std::string_view(part).substr(0, eq);
    std::string_view v =
        eq == std::string::npos ? std::string_view() : std::string_view(part).substr(eq + 1);
    auto uk = QueryUnescape(k);
    auto uv = QueryUnescape(v);
    if (!uk || !uv) continue;
    q.Add(*uk, *uv);
  }
  return q;
}

// Blank becomes '+' while '+' itself, like every other byte outside the unreserved set, becomes
// %XX, so QueryUnescape can tell the two apart.
std::string QueryEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (IsUnreserved(c))
      out += static_cast<char>(c);
    else if (c == ' ')
      out += '+';
    else
      AppendEscaped(out, c);
  }
  return out;
}

// Decodes '+' as blank and %XX in either case; a '%' without two following hex digits fails the
// whole string, e.g. "a%2" gives nullopt because i + 2 reaches the end.
std::optional<std::string> QueryUnescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      if (i + 2 >= s.size()) return std::nullopt;
      int h = HexValue(s[i + 1]), l = HexValue(s[i + 2]);
      if (h < 0 || l < 0) return std::nullopt;
      out += static_cast<char>(h * 16 + l);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Unlike PathEscape, '/', ',' and ';' are escaped here, so the result always stays a single
// segment.
std::string PathSegmentEscape(std::string_view s) {
  if (s == ".") return "%2E";
  if (s == "..") return "%2E%2E";
  std::string out;
  for (unsigned char c : s) {
    // Unreserved bytes and the delimiters that cannot split a segment stay.
    if (IsUnreserved(c) || (c != 0 && std::strchr("$&+:=@", c) != nullptr))
      out += static_cast<char>(c);
    else
      AppendEscaped(out, c);
  }
  return out;
}

// Keeps '/' and the sub-delimiters legal in a path, so "/v1/a b" only gains %20 for the blank.
std::string PathEscape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (IsUnreserved(c) || (c != 0 && std::strchr("$&+,/:;=@", c) != nullptr))
      out += static_cast<char>(c);
    else
      AppendEscaped(out, c);
  }
  return out;
}

// Stricter than PathEscape: only unreserved bytes stay literal, plus '/' when keep_slash is set.
std::string UriEscape(std::string_view s, bool keep_slash) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (IsUnreserved(c) || (c == '/' && keep_slash))
      out += static_cast<char>(c);
    else
      AppendEscaped(out, c);
  }
  return out;
}

// Two lower-case digits per byte, high nibble first; this local table shadows the upper-case kHex.
std::string HexEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Packs each three bytes into a 24-bit value and emits four 6-bit indices; "cf:" is 0x63663A,
// giving indices 24, 54, 24, 58 and so "Y2Y6".
std::string Base64Encode(std::string_view data, bool url, bool pad) {
  const char* alphabet = url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  // One leftover byte yields two characters and two leftover bytes yield three; '=' fills the
  // group to four only when pad is set.
  size_t rest = data.size() - i;
  if (rest == 1) {
    uint32_t v = uint8_t(data[i]) << 16;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    if (pad) out += "==";
  } else if (rest == 2) {
    uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    if (pad) out += '=';
  }
  return out;
}

// Accepts only the chosen alphabet, so "+/8" fails in URL mode. With pad the length must be a
// multiple of four and at most two trailing '=' are removed; in either mode a data length of 1 mod
// 4 cannot carry a whole byte and is rejected.
std::optional<std::string> Base64Decode(std::string_view text, bool url, bool pad) {
  auto value = [url](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == (url ? '-' : '+')) return 62;
    if (c == (url ? '_' : '/')) return 63;
    return -1;
  };
  size_t n = text.size();
  if (pad) {
    if (n % 4 != 0) return std::nullopt;
    size_t pads = 0;
    while (pads < 2 && n > 0 && text[n - 1] == '=') {
      --n;
      ++pads;
    }
  }
  if (n % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  // Worked case: "YQ==" strips to "YQ"; Y=24 and Q=16 give acc 1552 after 12 bits, one byte (1552
  // >> 4) & 0xFF = 97, 'a', is emitted, and the 4 leftover bits, 1552 & 15, are zero.
  for (size_t i = 0; i < n; ++i) {
    int v = value(text[i]);
    if (v < 0) return std::nullopt;
    // Only the low bits + 6 bits of acc, at most 14, are ever read, so older bits shifting out of
    // the 32-bit value do not matter.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero, as strict decoders require.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

// Valid input is copied whole; otherwise good sequences are copied byte for byte and each
// malformed byte becomes one replacement character, so "a\xffz" gives "a", U+FFFD, "z".
std::string SanitizeUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    UChar32 cp;
    size_t len;
    if (DecodeRune(s, i, cp, len))
      out.append(s.substr(i, len));
    else
      out += "\xEF\xBF\xBD";
    i += len;
  }
  return out;
}

// ASCII bytes skip the ICU call; any malformed or truncated multi-byte sequence makes the result
// false.
bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    UChar32 cp;
    size_t len;
    if (!DecodeRune(s, i, cp, len)) return false;
    i += len;
  }
  return true;
}

// The leading side decodes forward and stops at the first non-space or malformed code point.
std::string TrimSpace(std::string_view s) {
  size_t start = 0;
  while (start < s.size()) {
    UChar32 cp;
    size_t len;
    if (!DecodeRune(s, start, cp, len) || !IsSpaceRune(cp)) break;
    start += len;
  }
  size_t end = s.size();
  // The trailing side steps back over at most three continuation bytes to find a candidate start,
  // and accepts it only if it decodes to exactly the bytes up to end and is space; a malformed
  // tail ends trimming and stays in the result.
  while (end > start) {
    // Step back to the start of the previous code point.
    size_t b = end - 1;
    while (b > start && (static_cast<unsigned char>(s[b]) & 0xC0) == 0x80 && end - b < 4) --b;
    UChar32 cp;
    size_t len;
    if (!DecodeRune(s, b, cp, len) || b + len != end || !IsSpaceRune(cp)) break;
    end = b;
  }
  return std::string(s.substr(start, end - start));
}

// word holds the start of the current word, or npos between words; a malformed byte counts as part
// of a word, and a text of only spaces such as "  \t" yields no fields.
std::vector<std::string> Fields(std::string_view s) {
  std::vector<std::string> out;
  size_t word = std::string_view::npos;
  for (size_t i = 0; i < s.size();) {
    UChar32 cp;
    size_t len;
    const bool space = DecodeRune(s, i, cp, len) && IsSpaceRune(cp);
    if (space && word != std::string_view::npos) {
      out.emplace_back(s.substr(word, i - word));
      word = std::string_view::npos;
    } else if (!space && word == std::string_view::npos) {
      word = i;
    }
    i += len;
  }
  if (word != std::string_view::npos) out.emplace_back(s.substr(word));
  return out;
}

std::string ToLower(std::string_view s) {
  // ASCII goes through std::tolower and other code points through ICU's simple mapping, so each
  // code point maps to exactly one code point.
  return MapRunes(s, [](UChar32 c) { return c < 0x80 ? std::tolower(c) : u_tolower(c); });
}

std::string ToUpper(std::string_view s) {
  return MapRunes(s, [](UChar32 c) { return c < 0x80 ? std::toupper(c) : u_toupper(c); });
}

// Walks both strings in step: a malformed byte matches only the same malformed byte at the same
// place, and valid code points match when equal or equal after ICU's default simple folding.
// Different lengths fail at the final check, e.g. "ab" against "abc" leaves j short of b.size().
bool EqualFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    UChar32 ca, cb;
    size_t la, lb;
    bool va = DecodeRune(a, i, ca, la), vb = DecodeRune(b, j, cb, lb);
    if (!va || !vb) {
      if (va != vb || a[i] != b[j]) return false;
    } else if (ca != cb &&
               u_foldCase(ca, U_FOLD_CASE_DEFAULT) != u_foldCase(cb, U_FOLD_CASE_DEFAULT)) {
      return false;
    }
    i += la;
    j += lb;
  }
  return i == a.size() && j == b.size();
}

bool HasPrefix(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool HasSuffix(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

// An empty separator splits into single bytes, not code points; otherwise there is one more piece
// than there are matches, so "a,,b" gives "a", "", "b" and an empty s gives one empty piece.
std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    for (char c : s) out.emplace_back(1, c);
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    if (pos == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      break;
    }
    out.emplace_back(s.substr(start, pos - start));
    start = pos + sep.size();
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// An empty from would match at every position, so the input is returned unchanged; matches are
// taken left to right without overlap, and inserted text is never rescanned.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(from, start);
    if (pos == std::string_view::npos) break;
    out.append(s.substr(start, pos - start));
    out.append(to);
    start = pos + from.size();
  }
  out.append(s.substr(start));
  return out;
}

namespace {

// Parses the digits of an unsigned number with Go's base rules.
std::optional<uint64_t> ParseDigits(std::string_view s, int base, uint64_t max) {
  // max bounds the result. Base 0 picks the base from a prefix and also allows single '_'
  // separators; a 0x, 0o or 0b prefix needs at least one digit after it, and a lone "0" stays
  // decimal zero.
  if (s.empty()) return std::nullopt;
  bool allow_underscore = false;
  if (base == 0) {
    allow_underscore = true;
    base = 10;
    if (s[0] == '0') {
      if (s.size() >= 3 && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
      } else if (s.size() >= 3 && (s[1] == 'o' || s[1] == 'O')) {
        base = 8;
        s.remove_prefix(2);
      } else if (s.size() >= 3 && (s[1] == 'b' || s[1] == 'B')) {
        base = 2;
        s.remove_prefix(2);
      } else if (s.size() > 1) {
        base = 8;
        s.remove_prefix(1);
      }
    }
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  bool last_underscore = false;
  for (char c : s) {
    // An underscore may not follow another or end the number; with an explicit base it is just an
    // invalid digit.
    if (c == '_' && allow_underscore) {
      if (last_underscore) return std::nullopt;
      last_underscore = true;
      continue;
    }
    last_underscore = false;
    int d = HexValue(c);
    if (d < 0 || d >= base) return std::nullopt;
    // Checks v * base + d <= max without overflowing: for max 127 and base 10, v = 12 with d = 8
    // fails because 12 > (127 - 8) / 10 = 11.
    if (v > (max - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return std::nullopt;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  if (last_underscore) return std::nullopt;
  return v;
}

}  // namespace

// The magnitude may reach 2^(bits-1) only when negative, so with bits 8 "-128" passes and "128"
// fails.
std::optional<int64_t> ParseInt(std::string_view s, int base, int bits) {
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  // bits must be from 1 to 64 for this shift to be defined.
  const uint64_t limit = (uint64_t(1) << (bits - 1));
  auto v = ParseDigits(s, base, neg ? limit : limit - 1);
  if (!v) return std::nullopt;
  // For bits 64, limit cannot be negated as an int64_t, so the minimum comes from shifting
  // INT64_MIN right arithmetically: 64 - bits = 56 for bits 8 gives -128.
  if (neg)
    return *v == limit ? std::numeric_limits<int64_t>::min() >> (64 - bits)
                       : -static_cast<int64_t>(*v);
  return static_cast<int64_t>(*v);
}

std::optional<uint64_t> ParseUint(std::string_view s, int base, int bits) {
  // A bits value of 64 or more would overflow the shift, so it takes the full uint64_t range.
  const uint64_t max =
      bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
  return ParseDigits(s, base, max);
}

// A leading '+' is removed first because from_chars rejects it; the infinity and NaN spellings
// match in any case, and from_chars must consume every byte with no range error, so "2.9x" and
// "1e999" both fail.
std::optional<double> ParseFloat(std::string_view s) {
  std::string_view t = s;
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  std::string lower = ToLower(t);
  if (lower == "inf" || lower == "infinity") return std::numeric_limits<double>::infinity();
  if (lower == "-inf" || lower == "-infinity") return -std::numeric_limits<double>::infinity();
  if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
  double d = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  if (ptr != t.data() + t.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc()) return std::nullopt;
  return d;
}

// Only these exact spellings count; mixed case like "tRUE" or words like "yes" give nullopt.
std::optional<bool> ParseBool(std::string_view s) {
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" || s == "False")
    return false;
  return std::nullopt;
}

}  // namespace support

// Text helpers with the exact behaviours the wire formats need: canonical header names,
// query and path escaping, base64, UTF-8 repair, Unicode-aware trimming and case, and
// integer/boolean parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

// "korvo-vantrel-requestid" -> "Korvo-Vantrel-Requestid"; a name with a byte outside the
// HTTP token set is returned unchanged.
std::string CanonicalHeaderKey(std::string_view name);
// True when the text holds CR, LF or NUL (refused in header names and values).
bool HasHeaderBreak(std::string_view s);

// Query parameters: names in insertion order, each with its values in insertion order.
class QueryValues {
 public:
  void Add(std::string_view name, std::string_view value);
  void Set(std::string_view name, std::string_view value);  // replaces all values
  bool Has(std::string_view name) const;
  const std::vector<std::pair<std::string, std::vector<std::string>>>& entries() const {
    return entries_;
  }
  bool empty() const { return entries_.empty(); }
  // Names sorted by bytes, values in insertion order, joined with "&".
  std::string Encode() const;
  // Parses "a=1&b=2" (invalid escapes keep their text).
  static QueryValues Parse(std::string_view query);

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> entries_;
};

// Query escaping: unreserved A-Za-z0-9-_.~ kept, blank as "+", others as upper-case %XX.
std::string QueryEscape(std::string_view s);
std::optional<std::string> QueryUnescape(std::string_view s);
// One path segment: "/", "?", "#", "%" and every other reserved byte escaped; "." and ".."
// escaped as "%2E" and "%2E%2E" so that a segment never changes the path's shape.
std::string PathSegmentEscape(std::string_view s);
// A whole path: "/" kept, each segment escaped with the path rules of RFC 3986.
std::string PathEscape(std::string_view s);
// Every byte but RFC 3986's unreserved ones (and "/" when keep_slash) as %XX, upper case.
std::string UriEscape(std::string_view s, bool keep_slash);

// Lower-case hexadecimal, two digits a byte.
std::string HexEncode(std::string_view bytes);
// The value of one hexadecimal digit (either case), or -1.
int HexValue(char c);
// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void AppendRune(std::string& out, int32_t cp);

// Base64, standard ("+/") or URL ("-_") alphabet, with or without "=" padding.
std::string Base64Encode(std::string_view data, bool url = false, bool pad = true);
std::optional<std::string> Base64Decode(std::string_view text, bool url = false, bool pad = true);

// Replaces every invalid UTF-8 sequence by U+FFFD (one per bad byte).
std::string SanitizeUtf8(std::string_view s);
bool IsValidUtf8(std::string_view s);

// Unicode white space trimmed from both ends.
std::string TrimSpace(std::string_view s);
// The words of s: the pieces between runs of Unicode white space (none for a blank text).
std::vector<std::string> Fields(std::string_view s);
std::string ToLower(std::string_view s);  // Unicode-aware
std::string ToUpper(std::string_view s);
// Equal under Unicode simple case folding.
bool EqualFold(std::string_view a, std::string_view b);
bool HasPrefix(std::string_view s, std::string_view prefix);
bool HasSuffix(std::string_view s, std::string_view suffix);
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Integer parsing: optional sign, base 10 (base 0 also accepts 0x, 0o, 0b and leading-0
// octal prefixes and "_" separators); nullopt on syntax or range errors.
std::optional<int64_t> ParseInt(std::string_view s, int base = 10, int bits = 64);
std::optional<uint64_t> ParseUint(std::string_view s, int base = 10, int bits = 64);
std::optional<double> ParseFloat(std::string_view s);
// "1", "t", "T", "TRUE", "true", "True", "0", "f", "F", "FALSE", "false", "False".
std::optional<bool> ParseBool(std::string_view s);

}  // namespace support

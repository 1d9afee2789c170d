#include "support/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <unicode/utf8.h>

#include "support/fmt.h"
#include "support/http_client.h"
#include "support/strings.h"

namespace support::json {

namespace {

const char kHexLower[] = "0123456789abcdef";

std::string CleanExponent(std::string s) {
  // "1e-07" -> "1e-7"; positive exponents keep their two digits ("1e+21").
  size_t n = s.size();
  if (n >= 4 && s[n - 4] == 'e' && s[n - 3] == '-' && s[n - 2] == '0') {
    s[n - 2] = s[n - 1];
    s.pop_back();
  }
  return s;
}

template <class F>
std::string FormatWireFloat(F f) {
  F abs = std::fabs(f);
  bool exp = abs != 0 && (abs < F(1e-6) || abs >= F(1e21));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f,
                         exp ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, r.ptr);
  return exp ? CleanExponent(std::move(s)) : s;
}

// A decimal number as its significant digits and the power of ten of the point before them
// ("-0.0120" is 0.12 times ten to the -1: {true, "12", -1}); zero has no digits and point 0.
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t point = 0;
  bool operator==(const Decimal&) const = default;
};

// The decimal value of a number's text in JSON form (or to_chars's: "1e+29").
Decimal ToDecimal(std::string_view s) {
  Decimal d;
  size_t i = 0;
  if (i < s.size() && s[i] == '-') {
    d.negative = true;
    ++i;
  }
  int64_t before_point = 0;
  int64_t leading_zeros = 0;
  bool fraction = false;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      fraction = true;
      continue;
    }
    if (!fraction) ++before_point;
    if (d.digits.empty() && s[i] == '0')
      ++leading_zeros;
    else
      d.digits += s[i];
  }
  int64_t exponent = 0;
  if (i < s.size()) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Saturated: an exponent this large puts the number past every double either way.
    for (; i < s.size(); ++i)
      if (exponent < 1'000'000'000'000) exponent = exponent * 10 + (s[i] - '0');
    if (negative) exponent = -exponent;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) return Decimal{d.negative, {}, 0};
  d.point = before_point - leading_zeros + exponent;
  return d;
}

Value KeptNumber(std::string_view text) {
  return Value::binary(std::vector<uint8_t>(text.begin(), text.end()), kKeptNumberSubtype);
}

}  // namespace

Value NumberValue(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (text.find_first_of(".eE") == std::string_view::npos) {
    // An integer: exact in 64 bits, or kept. "-0" is kept: the integer 0 has no sign.
    if (!text.empty() && text[0] == '-') {
      int64_t i;
      const auto r = std::from_chars(begin, end, i);
      if (r.ec == std::errc() && r.ptr == end && i != 0) return Value(i);
    } else {
      uint64_t u;
      const auto r = std::from_chars(begin, end, u);
      if (r.ec == std::errc() && r.ptr == end) return Value(u);
    }
    return KeptNumber(text);
  }
  double d;
  const auto r = std::from_chars(begin, end, d);
  // A negative zero is kept: the double prints back as "-0", which reads as an integer.
  if (r.ec == std::errc() && r.ptr == end && !(d == 0 && std::signbit(d))) {
    // A double that prints back as the same decimal value (0.10 as 0.1, 1E3 as 1000) is taken.
    char buf[32];
    const auto w = std::to_chars(buf, buf + sizeof buf, d);
    if (ToDecimal(text) == ToDecimal(std::string_view(buf, w.ptr))) return Value(d);
  }
  return KeptNumber(text);
}

bool IsKeptNumber(const Value& v) {
  if (!v.is_binary()) return false;
  const auto& b = v.get_binary();
  return b.has_subtype() && b.subtype() == kKeptNumberSubtype;
}

std::string_view KeptNumberText(const Value& v) {
  if (!IsKeptNumber(v)) return {};
  const auto& b = v.get_binary();
  return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
}

bool IsNegativeZero(const Value& v) {
  const std::string_view text = KeptNumberText(v);
  if (text.empty() || text[0] != '-') return false;
  return ToDecimal(text).digits.empty();
}

std::optional<double> ToDouble(const Value& v) {
  if (v.is_number()) return v.get<double>();
  const std::string_view text = KeptNumberText(v);
  if (text.empty()) return std::nullopt;
  double d;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ec == std::errc()) return d;
  const Decimal dec = ToDecimal(text);
  if (r.ec == std::errc::result_out_of_range && dec.point <= 0) return dec.negative ? -0.0 : 0.0;
  return std::nullopt;
}

std::optional<int64_t> TruncatedInt64(const Value& v) {
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    // Outside the integer's range (or not a number) there is nothing to truncate to.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (v.is_number()) return ToInt64(v);
  const std::string_view text = KeptNumberText(v);
  if (text.empty()) return std::nullopt;
  // The whole part of the decimal value itself: a double near it may round across an integer.
  const Decimal dec = ToDecimal(text);
  if (dec.point <= 0) return 0;
  if (dec.point > 19) return std::nullopt;
  uint64_t whole = 0;
  for (int64_t i = 0; i < dec.point; ++i)
    whole = whole * 10 + (i < static_cast<int64_t>(dec.digits.size()) ? dec.digits[i] - '0' : 0);
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (whole > kMax + (dec.negative ? 1 : 0)) return std::nullopt;
  return dec.negative ? static_cast<int64_t>(0 - whole) : static_cast<int64_t>(whole);
}

std::optional<std::string> PlainDecimal(const Value& v) {
  constexpr size_t kMaxSize = 512;
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    char buf[kMaxSize];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, v.get<double>(), std::chars_format::fixed);
    if (ec != std::errc()) return std::nullopt;
    return std::string(buf, end);
  }
  const std::string_view text = KeptNumberText(v);
  if (text.empty()) return std::nullopt;
  const Decimal dec = ToDecimal(text);
  const std::string sign = dec.negative ? "-" : "";
  if (dec.digits.empty()) return sign + "0";
  const int64_t digits = static_cast<int64_t>(dec.digits.size());
  // The form's size before it is built: an exponent may ask for any number of zeros.
  const int64_t size = static_cast<int64_t>(sign.size()) + (dec.point <= 0 ? 2 - dec.point + digits
                                                            : dec.point >= digits ? dec.point
                                                                                  : digits + 1);
  if (size > static_cast<int64_t>(kMaxSize)) return std::nullopt;
  if (dec.point <= 0)
    return sign + "0." + std::string(static_cast<size_t>(-dec.point), '0') + dec.digits;
  if (dec.point >= digits)
    return sign + dec.digits + std::string(static_cast<size_t>(dec.point - digits), '0');
  const size_t point = static_cast<size_t>(dec.point);
  return sign + dec.digits.substr(0, point) + "." + dec.digits.substr(point);
}

std::string NumberInError(std::string_view text) {
  constexpr size_t kShownDigits = 40;
  size_t digits = 0;
  size_t cut = text.size();
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9' && ++digits == kShownDigits) cut = i + 1;
  if (digits <= kShownDigits) return std::string(text);
  return std::string(text.substr(0, cut)) + Sprintf("... (%d digits)", digits);
}

std::string FormatFloat64(double d) { return FormatWireFloat(d); }
std::string FormatFloat32(float f) { return FormatWireFloat(f); }

namespace {

// Bytes a JSON string takes as they are: printable ASCII but '"' and '\\'; in HTML-safe mode
// also not '<', '>' and '&'. Indexed [escape_html][byte].
constexpr auto kPlainBytes = [] {
  std::array<std::array<bool, 256>, 2> plain{};
  for (int html = 0; html < 2; ++html)
    for (int c = 0x20; c < 0x80; ++c)
      plain[html][c] = c != '"' && c != '\\' && !(html && (c == '<' || c == '>' || c == '&'));
  return plain;
}();

// "\u00XX" for a code point below U+0100.
void AppendByteEscape(std::string& out, uint32_t cp) {
  out += "\\u00";
  out += kHexLower[cp >> 4];
  out += kHexLower[cp & 15];
}

}  // namespace

void AppendString(std::string& out, std::string_view s, bool escape_html) {
  const std::array<bool, 256>& plain = kPlainBytes[escape_html ? 1 : 0];
  out += '"';
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (plain[c]) {
      // The run of bytes that need no escape goes in whole.
      size_t end = i + 1;
      while (end < n && plain[static_cast<unsigned char>(s[end])]) ++end;
      out.append(s.data() + i, end - i);
      i = end;
      continue;
    }
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          AppendByteEscape(out, c);
      }
      ++i;
      continue;
    }
    // Multi-byte: validate the sequence.
    size_t len = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok) {
      if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
          (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        ok = false;
    }
    if (!ok) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (cp == 0x2028 || cp == 0x2029) {
      out += cp == 0x2028 ? "\\u2028" : "\\u2029";
    } else if (cp <= 0x9F) {
      // C1 controls: a terminal takes them as commands (U+009B starts a sequence like ESC [).
      AppendByteEscape(out, cp);
    } else {
      out.append(s.substr(i, len));
    }
    i += len;
  }
  out += '"';
}

Writer::Writer(WriteOptions options) : options_(std::move(options)) {}

void Writer::NewLine(size_t depth) {
  out_ += '\n';
  out_ += options_.prefix;
  for (size_t i = 0; i < depth; ++i) out_ += options_.indent;
}

void Writer::StreamTo(std::function<void(std::string_view)> sink, size_t flush_at) {
  sink_ = std::move(sink);
  flush_at_ = flush_at;
  out_.reserve(flush_at + flush_at / 4);
}

void Writer::Flush() {
  if (sink_ && !out_.empty()) sink_(out_);
  out_.clear();
}

void Writer::BeforeValue() {
  Spill();
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (stack_.empty()) return;
  Frame& f = stack_.back();
  if (f.count++ > 0) out_ += ',';
  if (!options_.indent.empty()) NewLine(stack_.size());
}

void Writer::Null() {
  BeforeValue();
  out_ += "null";
}

void Writer::Bool(bool b) {
  BeforeValue();
  out_ += b ? "true" : "false";
}

void Writer::Int(int64_t i) {
  BeforeValue();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, i);
  out_.append(buf, r.ptr);
}

void Writer::Uint(uint64_t u) {
  BeforeValue();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, u);
  out_.append(buf, r.ptr);
}

void Writer::Float64(double d) {
  BeforeValue();
  if (!std::isfinite(d)) {
    SetError(Error::New("json: unsupported value: " + FormatFloatV(d)));
    out_ += "null";
    return;
  }
  out_ += FormatFloat64(d);
}

void Writer::Float32(float f) {
  BeforeValue();
  if (!std::isfinite(f)) {
    SetError(Error::New("json: unsupported value: " + FormatFloatV32(f)));
    out_ += "null";
    return;
  }
  out_ += FormatFloat32(f);
}

void Writer::String(std::string_view s) {
  BeforeValue();
  if (!check_only_) AppendString(out_, s, options_.escape_html);
}

void Writer::BeginObject() {
  BeforeValue();
  out_ += '{';
  stack_.push_back({true, 0});
}

void Writer::Key(std::string_view key) {
  BeforeValue();
  if (!check_only_) AppendString(out_, key, options_.escape_html);
  out_ += ':';
  if (!options_.indent.empty()) out_ += ' ';
  after_key_ = true;
}

void Writer::EndObject() {
  bool had = stack_.back().count > 0;
  stack_.pop_back();
  if (had && !options_.indent.empty()) NewLine(stack_.size());
  out_ += '}';
}

void Writer::BeginArray() {
  BeforeValue();
  out_ += '[';
  stack_.push_back({false, 0});
}

void Writer::EndArray() {
  bool had = stack_.back().count > 0;
  stack_.pop_back();
  if (had && !options_.indent.empty()) NewLine(stack_.size());
  out_ += ']';
}

void Writer::BeginEncoded() {
  BeforeValue();
  encoded_depth_ = stack_.size();
}

void Writer::EncodedPiece(std::string_view piece) {
  if (options_.indent.empty() && options_.prefix.empty()) {
    out_.append(piece);
  } else {
    for (size_t at = 0; at < piece.size();) {
      const size_t line_end = piece.find('\n', at);
      if (line_end == std::string_view::npos) {
        out_.append(piece.substr(at));
        break;
      }
      out_.append(piece.substr(at, line_end - at));
      NewLine(encoded_depth_);
      at = line_end + 1;
    }
  }
  Spill();
}

void Writer::Raw(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      Null();
      return;
    case Value::value_t::boolean:
      Bool(v.get<bool>());
      return;
    case Value::value_t::number_integer:
      Int(v.get<int64_t>());
      return;
    case Value::value_t::number_unsigned:
      Uint(v.get<uint64_t>());
      return;
    case Value::value_t::number_float:
      Float64(v.get<double>());
      return;
    case Value::value_t::string:
      String(v.get_ref<const std::string&>());
      return;
    case Value::value_t::array:
      BeginArray();
      for (const auto& e : v) Raw(e);
      EndArray();
      return;
    case Value::value_t::object: {
      std::vector<std::pair<const std::string*, const Value*>> members;
      members.reserve(v.size());
      for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(&it.key(), &it.value());
      std::sort(members.begin(), members.end(),
                [](const auto& a, const auto& b) { return *a.first < *b.first; });
      BeginObject();
      for (const auto& [k, e] : members) {
        Key(*k);
        Raw(*e);
      }
      EndObject();
      return;
    }
    case Value::value_t::binary:
      if (IsKeptNumber(v)) {
        BeforeValue();
        out_ += KeptNumberText(v);
      } else {
        Null();
      }
      return;
  }
}

std::string_view TypeWord(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      return "string";
    case Value::value_t::boolean:
      return "bool";
    case Value::value_t::array:
      return "array";
    case Value::value_t::object:
      return "object";
    case Value::value_t::null:
      return "null";
    default:
      return "number";
  }
}

Error MismatchError(const Value& v, std::string_view target_type, std::string_view where) {
  std::string what(TypeWord(v));
  if (IsNumber(v)) {
    // A kept number is named from where it is: it may run to millions of digits.
    std::string_view text = KeptNumberText(v);
    Writer w;
    if (text.empty()) {
      w.Raw(v);
      text = w.out();
    }
    what += " " + NumberInError(text);
  }
  if (where.empty())
    return Error::New(
        Sprintf("json: cannot unmarshal %s into value of type %s", what, target_type));
  return Error::New(
      Sprintf("json: cannot unmarshal %s into field %s of type %s", what, where, target_type));
}

bool KeyMatches(std::string_view key, std::string_view field) { return EqualFold(key, field); }

std::string_view IntTypeName(bool is_signed, int bits) {
  switch (bits) {
    case 8:
      return is_signed ? "int8" : "uint8";
    case 16:
      return is_signed ? "int16" : "uint16";
    case 32:
      return is_signed ? "int32" : "uint32";
    default:
      return is_signed ? "int64" : "uint64";
  }
}

void Traits<double>::Read(const Value& j, double& v, DecodeState& st, std::string_view where) {
  if (const std::optional<double> d = ToDouble(j))
    v = *d;
  else
    st.Note(MismatchError(j, "float64", where));
}

void Traits<float>::Read(const Value& j, float& v, DecodeState& st, std::string_view where) {
  const std::optional<double> read = ToDouble(j);
  if (!read) {
    st.Note(MismatchError(j, "float32", where));
    return;
  }
  double d = *read;
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    st.Note(MismatchError(j, "float32", where));
    return;
  }
  v = static_cast<float>(d);
}

void Traits<Time>::Write(Writer& w, const Time& v) { w.String(FormatRFC3339Nano(v)); }

void Traits<Time>::Read(const Value& j, Time& v, DecodeState& st, std::string_view where) {
  if (!j.is_string()) {
    st.Note(MismatchError(j, "time", where));
    return;
  }
  const std::string& s = j.get_ref<const std::string&>();
  auto t = ParseRFC3339(s);
  if (!t) {
    st.Note(Error::New(Sprintf("parsing time %s as RFC 3339: invalid time", EchoedQuote(s))));
    return;
  }
  v = *t;
}

namespace {

size_t SkipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  return i;
}

}  // namespace

namespace internal {

// The end of the first JSON value of s, or npos when it does not end. A byte order mark before
// it is passed over, as the decoders pass over it.
size_t FirstValueEnd(std::string_view s) {
  size_t i = SkipBlanks(s, s.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
  if (i >= s.size()) return std::string_view::npos;
  int depth = 0;
  bool in_string = false;
  // The first quote at or after where the scan stands (s.size() for none): it is searched for
  // again only once the scan has passed it (it was escaped), so that a run of escapes does not
  // search the rest of the string once for each of them.
  size_t quote = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      // Straight to the string's next quote, or to a backslash before it (which escapes the
      // byte after it): nothing else in a string ends anything, and strings are most of a long
      // document.
      if (quote < i) {
        const auto* found = static_cast<const char*>(std::memchr(s.data() + i, '"', s.size() - i));
        quote = found ? static_cast<size_t>(found - s.data()) : s.size();
      }
      if (const auto* escape =
              static_cast<const char*>(std::memchr(s.data() + i, '\\', quote - i))) {
        i = static_cast<size_t>(escape - s.data()) + 1;
        continue;
      }
      i = quote;
      if (quote < s.size()) {
        in_string = false;
        if (depth == 0) return i + 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '{':
      case '[':
        ++depth;
        break;
      case '}':
      case ']':
        --depth;
        if (depth <= 0) return i + 1;
        break;
      default:
        if (depth == 0) {
          // A bare literal or number ends at the first delimiter.
          size_t j = i;
          while (j < s.size() &&
                 std::string_view(" \t\r\n,]}[{\"").find(s[j]) == std::string_view::npos)
            ++j;
          return j;
        }
    }
  }
  return std::string_view::npos;
}

}  // namespace internal

namespace {

// The offset in text of the byte that SanitizeUtf8(text) holds at offset at: each byte of text
// that starts no UTF-8 character became the three bytes of U+FFFD.
size_t OffsetBeforeRepair(std::string_view text, size_t at) {
  size_t i = 0, j = 0;
  while (i < text.size() && j < at) {
    int32_t pos = static_cast<int32_t>(i);
    UChar32 cp;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), pos, static_cast<int32_t>(text.size()),
            cp);
    const size_t len = cp < 0 ? 1 : static_cast<size_t>(pos) - i;
    const size_t made = cp < 0 ? 3 : len;
    if (j + made > at) break;  // inside what this byte became: the byte itself
    i += len;
    j += made;
  }
  return i;
}

std::string QuoteChar(char c) {
  if (c == '\'') return "'\\''";
  if (c == '"') return "'\"'";
  std::string q = Quote(std::string_view(&c, 1));
  return "'" + q.substr(1, q.size() - 2) + "'";
}

}  // namespace

Error DepthError() {
  return Error::New(
      Sprintf("JSON input nested deeper than %d levels", static_cast<int64_t>(kMaxDepth)));
}

Value& MemberIndex::Slot(Value::object_t& object, std::string&& key) {
  // Small objects are searched directly; a hash index is built when one grows past that.
  constexpr size_t kDirect = 16;
  if (positions_.empty() && object.size() < kDirect) {
    for (auto& member : object)
      if (member.first == key) return member.second = nullptr;
    object.emplace_back(std::move(key), nullptr);
    return object.back().second;
  }
  if (positions_.empty())
    for (size_t i = 0; i < object.size(); ++i) positions_.emplace(object.begin()[i].first, i);
  auto [it, added] = positions_.try_emplace(key, object.size());
  if (!added) return object.begin()[it->second].second = nullptr;
  object.emplace_back(std::move(key), nullptr);
  return object.back().second;
}

void PullMismatch(Reader& r, DecodeState& st, std::string_view target_type, const Where& where) {
  // The error names the JSON type (and a number's value): containers are only skipped.
  Value seen;
  switch (r.Peek()) {
    case Reader::Kind::kObject:
      r.SkipValue();
      seen = Value::object();
      break;
    case Reader::Kind::kArray:
      r.SkipValue();
      seen = Value::array();
      break;
    case Reader::Kind::kEnd:
    case Reader::Kind::kBad:
      r.Fail();
      return;
    default:
      r.ReadValue(seen);
  }
  if (!r.failed()) st.Note(MismatchError(seen, target_type, where.str()));
}

Result<Value> Parse(std::string_view text) {
  // Text that is valid UTF-8 (nearly always) is read where it is, without a copy.
  std::string repaired;
  if (!IsValidUtf8(text)) repaired = SanitizeUtf8(text);
  const std::string_view clean = repaired.empty() ? text : std::string_view(repaired);
  try {
    Reader r(clean);
    Value root;
    r.ReadDocument(root);
    if (!r.failed()) return root;
    const size_t at = r.FaultOffset();
    const size_t place = repaired.empty() ? at : OffsetBeforeRepair(text, at);
    if (r.too_deep()) {
      // At fault: the bracket that opened one level too many, just before the byte noted.
      const std::string fault = DepthError().Text();
      return Fail(Error::Make<SyntaxError>(fault, fault, place - 1));
    }
    if (at >= clean.size()) {
      const std::string fault = "unexpected end of JSON input";
      return Fail(Error::Make<SyntaxError>(fault, fault, text.size()));
    }
    return Fail(Error::Make<SyntaxError>(Sprintf("invalid character %s at offset %d of JSON input",
                                                 QuoteChar(clean[at]), static_cast<int64_t>(at)),
                                         "invalid character " + QuoteChar(text[place]), place));
  } catch (const std::exception& e) {
    return Fail(Sprintf("invalid JSON input: %s", std::string(e.what())));
  }
}

Result<Value> ParseFirst(std::string_view text) {
  size_t end = internal::FirstValueEnd(text);
  if (end == std::string_view::npos) return Parse(text);
  return Parse(text.substr(0, end));
}

}  // namespace support::json

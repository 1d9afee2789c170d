#include "support/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "support/fmt.h"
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
  auto r = std::to_chars(buf, buf + sizeof buf, f, exp ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, r.ptr);
  return exp ? CleanExponent(std::move(s)) : s;
}

}  // namespace

std::string FormatFloat64(double d) { return FormatWireFloat(d); }
std::string FormatFloat32(float f) { return FormatWireFloat(f); }

void AppendString(std::string& out, std::string_view s, bool escape_html) {
  out += '"';
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c >= 0x20 && c != '"' && c != '\\' && !(escape_html && (c == '<' || c == '>' || c == '&'))) {
        // The run of bytes that need no escape goes in whole.
        size_t end = i + 1;
        while (end < n) {
          const unsigned char d = static_cast<unsigned char>(s[end]);
          if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\' ||
              (escape_html && (d == '<' || d == '>' || d == '&')))
            break;
          ++end;
        }
        out.append(s.data() + i, end - i);
        i = end;
        continue;
      } else {
        switch (c) {
          case '"': out += "\\\""; break;
          case '\\': out += "\\\\"; break;
          case '\n': out += "\\n"; break;
          case '\r': out += "\\r"; break;
          case '\t': out += "\\t"; break;
          default:
            out += "\\u00";
            out += kHexLower[c >> 4];
            out += kHexLower[c & 15];
        }
      }
      ++i;
      continue;
    }
    // Multi-byte: validate the sequence.
    size_t len = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0 && c >= 0xC2) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok) {
      if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        ok = false;
    }
    if (!ok) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (cp == 0x2028 || cp == 0x2029) {
      out += cp == 0x2028 ? "\\u2028" : "\\u2029";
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
      Null();
      return;
  }
}

std::string_view TypeWord(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string: return "string";
    case Value::value_t::boolean: return "bool";
    case Value::value_t::array: return "array";
    case Value::value_t::object: return "object";
    case Value::value_t::null: return "null";
    default: return "number";
  }
}

Error MismatchError(const Value& v, std::string_view target_type, std::string_view where) {
  std::string what(TypeWord(v));
  if (v.is_number()) {
    Writer w;
    w.Raw(v);
    what += " " + w.out();
  }
  if (where.empty())
    return Error::New(Sprintf("json: cannot unmarshal %s into value of type %s", what, target_type));
  return Error::New(Sprintf("json: cannot unmarshal %s into field %s of type %s", what, where, target_type));
}

bool KeyMatches(std::string_view key, std::string_view field) { return EqualFold(key, field); }

std::string_view IntTypeName(bool is_signed, int bits) {
  switch (bits) {
    case 8: return is_signed ? "int8" : "uint8";
    case 16: return is_signed ? "int16" : "uint16";
    case 32: return is_signed ? "int32" : "uint32";
    default: return is_signed ? "int64" : "uint64";
  }
}

void Traits<float>::Read(const Value& j, float& v, DecodeState& st, std::string_view where) {
  if (!j.is_number()) {
    st.Note(MismatchError(j, "float32", where));
    return;
  }
  double d = j.get<double>();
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
    st.Note(Error::New(Sprintf("parsing time %q as RFC 3339: invalid time", s)));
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

// The end of the first JSON value of s, or npos when it does not end.
size_t FirstValueEnd(std::string_view s) {
  size_t i = SkipBlanks(s, 0);
  if (i >= s.size()) return std::string_view::npos;
  int depth = 0;
  bool in_string = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') {
        in_string = false;
        if (depth == 0) return i + 1;
      }
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '{': case '[': ++depth; break;
      case '}': case ']':
        --depth;
        if (depth <= 0) return i + 1;
        break;
      default:
        if (depth == 0) {
          // A bare literal or number ends at the first delimiter.
          size_t j = i;
          while (j < s.size() && std::string_view(" \t\r\n,]}[{\"").find(s[j]) == std::string_view::npos) ++j;
          return j;
        }
    }
  }
  return std::string_view::npos;
}

}  // namespace internal

namespace {

std::string QuoteChar(char c) {
  if (c == '\'') return "'\\''";
  if (c == '"') return "'\"'";
  std::string q = Quote(std::string_view(&c, 1));
  return "'" + q.substr(1, q.size() - 2) + "'";
}

}  // namespace

Error DepthError() {
  return Error::New(Sprintf("JSON input nested deeper than %d levels", static_cast<int64_t>(kMaxDepth)));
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

namespace {

// Builds the document tree from the parser's events, refusing nesting beyond kMaxDepth.
class TreeBuilder {
 public:
  explicit TreeBuilder(Value& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool b) { return Put(b); }
  bool number_integer(int64_t i) { return Put(i); }
  bool number_unsigned(uint64_t u) { return Put(u); }
  bool number_float(double d, const std::string&) { return Put(d); }
  bool string(std::string& s) { return Put(std::move(s)); }
  bool binary(Value::binary_t& b) { return Put(Value::binary(std::move(b))); }
  bool start_object(size_t) { return Open(Value::object()); }
  bool start_array(size_t) { return Open(Value::array()); }
  bool key(std::string& k) {
    Frame& f = frames_.back();
    f.slot = &f.index.Slot(f.value->get_ref<Value::object_t&>(), std::move(k));
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
    error_at_ = position;
    return false;
  }

  bool too_deep() const { return too_deep_; }
  size_t error_at() const { return error_at_; }

 private:
  struct Frame {
    Value* value;
    Value* slot = nullptr;  // the member the next value goes into (objects)
    MemberIndex index;
  };

  // Where the next value goes. A frame's value lives in its parent's storage, which does not
  // grow while the frame is open, so the pointers stay valid.
  Value* Place(Value&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.value->is_array()) {
      auto& items = f.value->get_ref<Value::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *f.slot = std::move(v);
    return f.slot;
  }
  template <class V>
  bool Put(V&& v) {
    Place(Value(std::forward<V>(v)));
    return true;
  }
  bool Open(Value&& v) {
    if (frames_.size() >= kMaxDepth) {
      too_deep_ = true;
      return false;
    }
    Value* at = Place(std::move(v));
    frames_.push_back(Frame{at, nullptr, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  Value& root_;
  std::vector<Frame> frames_;
  bool too_deep_ = false;
  size_t error_at_ = 0;
};

}  // namespace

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
  // Text that is valid UTF-8 (nearly always) is parsed where it is, without a copy.
  std::string repaired;
  if (!IsValidUtf8(text)) repaired = SanitizeUtf8(text);
  const std::string_view clean = repaired.empty() ? text : std::string_view(repaired);
  if (SkipBlanks(clean, 0) >= clean.size()) return Fail("unexpected end of JSON input");
  try {
    Value root;
    TreeBuilder builder(root);
    if (Value::sax_parse(clean, &builder)) {
      // The parser takes a NUL byte for the end of its input; JSON allows none anywhere.
      if (size_t nul = clean.find('\0'); nul != std::string_view::npos)
        return Fail(Sprintf("invalid character %s at offset %d of JSON input", QuoteChar('\0'),
                            static_cast<int64_t>(nul)));
      return root;
    }
    if (builder.too_deep()) return Fail(DepthError());
    size_t at = builder.error_at() > 0 ? builder.error_at() - 1 : 0;
    if (at >= clean.size()) return Fail("unexpected end of JSON input");
    return Fail(Sprintf("invalid character %s at offset %d of JSON input", QuoteChar(clean[at]),
                        static_cast<int64_t>(at)));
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

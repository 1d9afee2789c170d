#include "support/json_reader.h"

#include <charconv>
#include <cstring>

#include "support/json.h"
#include "support/strings.h"

namespace support::json {

namespace {

// The UTF-16 code unit that the four hex digits at p write (those of an escape after \u), or -1
// when there are not four hex digits before end.
int32_t EscapedUnit(const char* p, const char* end) {
  if (end - p < 4) return -1;
  int32_t unit = 0;
  for (int i = 0; i < 4; ++i) {
    const int d = HexValue(p[i]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

bool IsHighSurrogate(int32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

Reader::Kind Reader::Peek() {
  SkipBlanks();
  if (p_ == end_) return Kind::kEnd;
  switch (*p_) {
    case 'n':
      return Kind::kNull;
    case 't':
    case 'f':
      return Kind::kBool;
    case '"':
      return Kind::kString;
    case '{':
      return Kind::kObject;
    case '[':
      return Kind::kArray;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return Kind::kNumber;
    default:
      return Kind::kBad;
  }
}

bool Reader::AtEnd() {
  SkipBlanks();
  return !failed_ && p_ == end_;
}

void Reader::Refuse(const char* at, bool whole_token) {
  if (failed_) return;
  failed_ = true;
  fault_ = at;
  fault_is_token_ = whole_token;
  p_ = end_;
}

bool Reader::Literal(std::string_view word) {
  if (static_cast<size_t>(end_ - p_) >= word.size() &&
      std::memcmp(p_, word.data(), word.size()) == 0) {
    p_ += word.size();
    return true;
  }
  // At fault: the first byte that differs, or the end.
  for (size_t i = 0; p_ != end_ && i < word.size() && *p_ == word[i]; ++i) ++p_;
  Broken();
  return false;
}

void Reader::ReadNull() {
  SkipBlanks();
  Literal("null");
}

void Reader::ReadString(std::string& out) {
  out.clear();
  SkipBlanks();
  if (p_ == end_ || *p_ != '"') return Fail();
  ++p_;
  for (;;) {
    const char* run = p_;
    while (p_ != end_) {
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++p_;
    }
    out.append(run, p_);
    if (p_ == end_) return Broken();
    if (*p_ == '"') {
      ++p_;
      return;
    }
    if (*p_ != '\\') return Broken();  // a raw control character
    if (++p_ == end_) return Broken();
    switch (*p_++) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        int32_t cp = EscapedUnit(p_, end_);
        if (cp < 0) {
          // At fault: the first of the four that is no hex digit, or the end.
          for (int i = 0; i < 4 && p_ != end_ && HexValue(*p_) >= 0; ++i) ++p_;
          return Broken();
        }
        p_ += 4;
        // A surrogate is half of a character only with its other half escaped right after it;
        // alone it is U+FFFD, as a surrogate's bytes are, and what follows it is read anew.
        if (IsHighSurrogate(cp) && end_ - p_ >= 2 && p_[0] == '\\' && p_[1] == 'u') {
          if (const int32_t low = EscapedUnit(p_ + 2, end_); IsLowSurrogate(low)) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            p_ += 6;
          }
        }
        if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) cp = 0xFFFD;
        AppendRune(out, cp);
        break;
      }
      default:
        --p_;  // the byte after the backslash
        return Broken();
    }
  }
}

void Reader::ReadNumber(Value& out) {
  SkipBlanks();
  const char* start = p_;
  auto digits = [this] {
    const char* from = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != from;
  };
  if (p_ != end_ && *p_ == '-') ++p_;
  if (p_ == end_) return Broken();
  if (*p_ == '0') {
    ++p_;
  } else if (!digits()) {
    return Broken();
  }
  if (p_ != end_ && *p_ == '.') {
    ++p_;
    if (!digits()) return Broken();
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (!digits()) return Broken();
  }
  // Exact in 64 bits, a double that gives the same decimal value back, or kept as written.
  out = NumberValue(std::string_view(start, static_cast<size_t>(p_ - start)));
}

void Reader::Open() {
  ++p_;
  if (++depth_ > kMaxDepth) {
    too_deep_ = !failed_;
    Broken();
  }
}

bool Reader::Close(char closing, bool& first) {
  if (failed_) return false;
  SkipBlanks();
  if (p_ == end_) {
    Broken();
    return false;
  }
  if (*p_ == closing) {
    ++p_;
    --depth_;
    return false;
  }
  if (first) {
    first = false;
    return true;
  }
  if (*p_ != ',') {
    Fail();
    return false;
  }
  ++p_;
  SkipBlanks();
  // No closing bracket right after a comma.
  if (p_ == end_ || *p_ == closing) {
    Fail();
    return false;
  }
  return true;
}

void Reader::BeginObject() {
  SkipBlanks();
  if (p_ == end_ || *p_ != '{') return Fail();
  Open();
}

bool Reader::NextKey(std::string& key, bool& first) {
  if (!Close('}', first)) return false;
  ReadString(key);
  SkipBlanks();
  if (p_ == end_ || *p_ != ':') {
    Fail();  // the end, or the token in the colon's place (nothing once failed)
    return false;
  }
  ++p_;
  return true;
}

void Reader::BeginArray() {
  SkipBlanks();
  if (p_ == end_ || *p_ != '[') return Fail();
  Open();
}

bool Reader::NextElement(bool& first) { return Close(']', first); }

void Reader::ReadValue(Value& out) {
  switch (Peek()) {
    case Kind::kNull:
      ReadNull();
      out = nullptr;
      return;
    case Kind::kBool:
      if (*p_ == 't') {
        if (Literal("true")) out = true;
      } else if (Literal("false")) {
        out = false;
      }
      return;
    case Kind::kNumber:
      ReadNumber(out);
      return;
    case Kind::kString: {
      std::string s;
      ReadString(s);
      out = std::move(s);
      return;
    }
    case Kind::kObject: {
      BeginObject();
      out = Value::object();
      auto& members = out.get_ref<Value::object_t&>();
      MemberIndex index;
      std::string key;
      bool first = true;
      while (NextKey(key, first)) ReadValue(index.Slot(members, std::move(key)));
      return;
    }
    case Kind::kArray: {
      BeginArray();
      out = Value::array();
      auto& items = out.get_ref<Value::array_t&>();
      bool first = true;
      while (NextElement(first)) ReadValue(items.emplace_back());
      return;
    }
    case Kind::kEnd:
    case Kind::kBad:
      Fail();
      return;
  }
}

void Reader::SkipValue() {
  switch (Peek()) {
    case Kind::kObject: {
      BeginObject();
      bool first = true;
      while (NextKey(scratch_, first)) SkipValue();
      return;
    }
    case Kind::kArray: {
      BeginArray();
      bool first = true;
      while (NextElement(first)) SkipValue();
      return;
    }
    case Kind::kString:
      ReadString(scratch_);
      return;
    default: {
      Value v;
      ReadValue(v);
      return;
    }
  }
}

void Reader::SkipByteOrderMark() {
  if (p_ == begin_ && p_ != end_ && *p_ == kByteOrderMark[0]) Literal(kByteOrderMark);
}

void Reader::ReadDocument(Value& out) {
  SkipByteOrderMark();
  if (failed_) return;
  ReadValue(out);
  SkipBlanks();
  if (p_ != end_) Fail();
}

size_t Reader::FaultOffset() const {
  const size_t at = static_cast<size_t>(fault_ - begin_);
  if (!fault_is_token_ || fault_ == end_) return at;
  // The token is read on its own to find where it ends, or where it breaks.
  Reader token(std::string_view(fault_, static_cast<size_t>(end_ - fault_)));
  switch (*fault_) {
    case '"': {
      std::string s;
      token.ReadString(s);
      break;
    }
    case 't':
      token.Literal("true");
      break;
    case 'f':
      token.Literal("false");
      break;
    case 'n':
      token.Literal("null");
      break;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      Value number;
      token.ReadNumber(number);
      break;
    }
    default:
      return at;  // punctuation, or a byte that starts no token
  }
  if (token.failed_) return at + token.FaultOffset();
  return at + static_cast<size_t>(token.p_ - token.begin_) - 1;
}

// Only a value that starts as null is scanned to its end, which for a bare value is its first
// delimiter: a record or a page is not read again.
bool FirstValueIsNull(std::string_view text) {
  Reader r(text);
  r.SkipByteOrderMark();
  if (r.failed() || r.Peek() != Reader::Kind::kNull) return false;
  const size_t start = r.Offset();
  const size_t end = internal::FirstValueEnd(text);
  return end != std::string_view::npos && text.substr(start, end - start) == "null";
}

}  // namespace support::json

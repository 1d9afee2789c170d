#include "hostkit/terminal/escape_filter.h"

namespace hostkit::terminal {

namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1a;
// A colour sequence longer than this is no colour the engine writes: it is dropped.
constexpr size_t kMaxColourParameters = 256;

bool IsC0(int c) { return c < 0x20; }
bool IsLineBreak(int c) { return c == '\n' || c == '\r'; }
bool IsC1(int c) { return c >= 0x80 && c <= 0x9f; }

// The length of the UTF-8 character that c begins, or 0 when c begins none.
size_t Utf8Length(unsigned char c) {
  if (c >= 0xc2 && c <= 0xdf) return 2;
  if (c >= 0xe0 && c <= 0xef) return 3;
  if (c >= 0xf0 && c <= 0xf4) return 4;
  return 0;
}

// Whether c may follow the bytes so far of a character: a continuation byte, within the narrower
// range some first bytes allow for the second (no overlong form, surrogate or code point past
// U+10FFFF).
bool Continues(std::string_view so_far, unsigned char c) {
  unsigned char low = 0x80, high = 0xbf;
  if (so_far.size() == 1) {
    switch (static_cast<unsigned char>(so_far[0])) {
      case 0xe0:
        low = 0xa0;
        break;
      case 0xed:
        high = 0x9f;
        break;
      case 0xf0:
        low = 0x90;
        break;
      case 0xf4:
        high = 0x8f;
        break;
      default:
        break;
    }
  }
  return c >= low && c <= high;
}

}  // namespace

std::string LogEscapeFilter::Filter(std::string_view piece) {
  std::string out;
  out.reserve(piece.size());
  for (char ch : piece) Take(static_cast<unsigned char>(ch), out);
  return out;
}

void LogEscapeFilter::Take(unsigned char c, std::string& out) {
  if (partial_.empty()) {
    if (size_t length = Utf8Length(c)) {
      partial_.push_back(static_cast<char>(c));
      partial_length_ = length;
      return;
    }
    TakeAlone(c, out);
    return;
  }
  if (!Continues(partial_, c)) {
    Drain(out);
    Take(c, out);
    return;
  }
  partial_.push_back(static_cast<char>(c));
  if (partial_.size() < partial_length_) return;
  const std::string whole = std::move(partial_);
  partial_.clear();
  const unsigned char second = static_cast<unsigned char>(whole[1]);
  if (static_cast<unsigned char>(whole[0]) == 0xc2 && IsC1(second))
    Step(second, {}, out);  // U+0080-U+009F: the C1 control itself
  else
    Step(kChar, whole, out);
}

// A byte outside any UTF-8 character: a terminal in an 8-bit locale takes 0x80-0x9F for a C1
// control; any other is a character of that locale.
void LogEscapeFilter::TakeAlone(unsigned char c, std::string& out) {
  const char byte = static_cast<char>(c);
  Step(c < 0x80 || IsC1(c) ? c : kChar, std::string_view(&byte, 1), out);
}

// A character broken off: its first byte is a character alone, and the bytes after it are
// taken again on their own (none of them begins a character).
void LogEscapeFilter::Drain(std::string& out) {
  const std::string bytes = std::move(partial_);
  partial_.clear();
  for (char ch : bytes) TakeAlone(static_cast<unsigned char>(ch), out);
}

// The character after ESC.
void LogEscapeFilter::Escape(int c, std::string_view text, std::string& out) {
  switch (c) {
    case '[':
      state_ = State::kControl;
      colour_ = true;
      held_.clear();
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      state_ = State::kString;
      bell_ends_ = c == ']';
      return;
    default:
      break;
  }
  if (c == kEsc) return;  // a new ESC starts over
  if (c == kCan || c == kSub || c == 0x7f) {
    state_ = c == 0x7f ? State::kEscape : State::kText;
    return;
  }
  if (IsLineBreak(c)) {
    // An ESC that ends its line begins nothing: the next line keeps its first byte.
    state_ = State::kText;
    out.push_back(static_cast<char>(c));
    return;
  }
  if (IsC0(c)) {
    out.push_back(static_cast<char>(c));  // a terminal acts on it and goes on with the sequence
    return;
  }
  if (c >= 0x20 && c <= 0x2f) {
    state_ = State::kIntermediate;
    return;
  }
  state_ = State::kText;
  if (c >= 0x80) Step(c, text, out);  // no sequence: the ESC alone is dropped
  // 0x30-0x7e: a one-character escape (reset, keypad modes, charsets), dropped.
}

void LogEscapeFilter::Step(int c, std::string_view text, std::string& out) {
  switch (state_) {
    case State::kText:
      if (c == kEsc) {
        state_ = State::kEscape;
      } else if (c == 0x9b) {
        // The introducers take their sequence with them; any other C1 control is dropped.
        state_ = State::kControl;
        colour_ = false;
        held_.clear();
      } else if (c == 0x9d || c == 0x90 || c == 0x98 || c == 0x9e || c == 0x9f) {
        state_ = State::kString;
        bell_ends_ = c == 0x9d;
      } else if (c == kChar) {
        out.append(text);
      } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      }
      return;

    case State::kEscape:
      Escape(c, text, out);
      return;

    case State::kIntermediate:
      if (c >= 0x20 && c <= 0x2f) return;
      if (c == kEsc) {
        state_ = State::kEscape;
      } else if (c == kCan || c == kSub) {
        state_ = State::kText;
      } else if (IsLineBreak(c)) {
        state_ = State::kText;  // as after a lone ESC
        out.push_back(static_cast<char>(c));
      } else if (IsC0(c)) {
        out.push_back(static_cast<char>(c));
      } else if (c >= 0x30 && c <= 0x7e) {
        state_ = State::kText;
      } else if (c >= 0x80) {
        state_ = State::kText;
        Step(c, text, out);
      }
      return;

    case State::kControl:
      if (c >= 0x40 && c <= 0x7e) {
        if (colour_ && c == 'm') {
          out += "\x1b[";
          out += held_;
          out.push_back('m');
        }
        held_.clear();
        state_ = State::kText;
        return;
      }
      if (c >= 0x20 && c <= 0x3f) {
        // Only digits and the separators make a colour; a private marker or an intermediate
        // byte makes it something else.
        const bool colour_byte = (c >= '0' && c <= '9') || c == ';' || c == ':';
        if (!colour_byte || held_.size() >= kMaxColourParameters) {
          colour_ = false;
          held_.clear();
        }
        if (colour_) held_.push_back(static_cast<char>(c));
        return;
      }
      if (c == 0x7f) return;  // ignored inside a sequence, as a terminal does
      if (IsC0(c) && c != kEsc && c != kCan && c != kSub && !IsLineBreak(c)) {
        out.push_back(static_cast<char>(c));  // acted on, and the sequence goes on
        return;
      }
      held_.clear();
      colour_ = false;
      if (c == kEsc) {
        state_ = State::kEscape;
      } else if (c == kCan || c == kSub) {
        state_ = State::kText;
      } else {
        // Not a sequence byte: the sequence is over and the byte is text. A line break is one:
        // no sequence the engine writes holds one, and parameters whose introducer was a letter
        // of an 8-bit code page would otherwise take the following lines up to a final byte.
        state_ = State::kText;
        Step(c, text, out);
      }
      return;

    case State::kString:
      if (c == kEsc) {
        state_ = State::kStringEscape;
      } else if (c == kCan || c == kSub || c == 0x9c || (bell_ends_ && c == kBel)) {
        state_ = State::kText;  // 0x9c: ST
      } else if (IsLineBreak(c)) {
        // No string the engine writes holds a line break; an introducer that was text (a letter
        // of an 8-bit code page) would otherwise swallow the rest of the log.
        state_ = State::kText;
        out.push_back(static_cast<char>(c));
      }
      return;

    case State::kStringEscape:
      if (c == '\\') {
        state_ = State::kText;
        return;
      }
      if (IsLineBreak(c)) {
        // The ESC did not begin a terminator: the line break is the string's, and ends it there.
        state_ = State::kString;
        Step(c, text, out);
        return;
      }
      state_ = State::kEscape;
      Escape(c, text, out);
      return;
  }
}

std::string LogEscapeFilter::Finish() {
  std::string out;
  Drain(out);
  state_ = State::kText;
  held_.clear();
  return out;
}

}  // namespace hostkit::terminal

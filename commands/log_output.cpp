#include "commands/log_output.h"

namespace commands {

namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1a;
// A colour sequence longer than this is no colour the engine writes: it is dropped.
constexpr size_t kMaxColourParameters = 256;

bool IsC0(unsigned char c) { return c < 0x20; }

}  // namespace

std::string LogEscapeFilter::Filter(std::string_view piece) {
  std::string out;
  out.reserve(piece.size());
  for (char ch : piece) Step(static_cast<unsigned char>(ch), out);
  return out;
}

// The byte after ESC.
void LogEscapeFilter::Escape(unsigned char c, std::string& out) {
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
  if (IsC0(c)) {
    out.push_back(static_cast<char>(c));  // a terminal acts on it and goes on with the sequence
    return;
  }
  if (c >= 0x20 && c <= 0x2f) {
    state_ = State::kIntermediate;
    return;
  }
  state_ = State::kText;
  if (c >= 0x80) Step(c, out);  // no sequence: the ESC alone is dropped
  // 0x30-0x7e: a one-character escape (reset, keypad modes, charsets), dropped.
}

void LogEscapeFilter::Step(unsigned char c, std::string& out) {
  switch (state_) {
    case State::kText:
      if (c == kEsc) {
        state_ = State::kEscape;
      } else if (c == 0xc2) {
        state_ = State::kLead;
      } else {
        out.push_back(static_cast<char>(c));
      }
      return;

    case State::kLead:
      state_ = State::kText;
      if (c < 0x80 || c > 0x9f) {
        out.push_back(static_cast<char>(0xc2));
        Step(c, out);
        return;
      }
      // A C1 control in UTF-8: the introducers take their sequence with them.
      if (c == 0x9b) {
        state_ = State::kControl;
        colour_ = false;
        held_.clear();
      } else if (c == 0x9d || c == 0x90 || c == 0x98 || c == 0x9e || c == 0x9f) {
        state_ = State::kString;
        bell_ends_ = c == 0x9d;
      }
      return;

    case State::kEscape:
      Escape(c, out);
      return;

    case State::kIntermediate:
      if (c >= 0x20 && c <= 0x2f) return;
      if (c == kEsc) {
        state_ = State::kEscape;
      } else if (c == kCan || c == kSub) {
        state_ = State::kText;
      } else if (IsC0(c)) {
        out.push_back(static_cast<char>(c));
      } else if (c >= 0x30 && c <= 0x7e) {
        state_ = State::kText;
      } else if (c >= 0x80) {
        state_ = State::kText;
        Step(c, out);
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
      if (IsC0(c) && c != kEsc && c != kCan && c != kSub) {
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
        state_ = State::kText;
        Step(c, out);  // not a sequence byte: the sequence is over and the byte is text
      }
      return;

    case State::kString:
      if (c == kEsc) {
        state_ = State::kStringEscape;
      } else if (c == kCan || c == kSub || (bell_ends_ && c == kBel)) {
        state_ = State::kText;
      } else if (c == 0xc2) {
        state_ = State::kStringLead;
      }
      return;

    case State::kStringEscape:
      if (c == '\\') {
        state_ = State::kText;
        return;
      }
      state_ = State::kEscape;
      Escape(c, out);
      return;

    case State::kStringLead:
      if (c == 0x9c) {
        state_ = State::kText;
      } else if (c == kEsc) {
        state_ = State::kStringEscape;
      } else if (c != 0xc2) {
        state_ = State::kString;
      }
      return;
  }
}

std::string LogEscapeFilter::Finish() {
  const bool lead = state_ == State::kLead;
  state_ = State::kText;
  held_.clear();
  return lead ? std::string("\xc2") : std::string();
}

void LogPrinter::Write(std::string_view piece) {
  std::string shown = filter_.Filter(piece);
  if (shown.empty()) return;
  out_.Write(shown);
  open_line_ = shown.back() != '\n';
}

vantrel::TextSink LogPrinter::Sink() {
  return [this](std::string_view piece) { Write(piece); };
}

void LogPrinter::End() {
  out_.Write(filter_.Finish() + "\n");
  open_line_ = false;
}

void LogPrinter::Break() {
  if (std::string rest = filter_.Finish(); !rest.empty()) {
    out_.Write(rest);
    open_line_ = true;
  }
  if (open_line_) End();
}

}  // namespace commands

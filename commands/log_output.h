// A log on its way to the terminal: the engine's colours (SGR, ESC [ params m) kept, every other
// escape sequence dropped (a window title, the clipboard, cursor moves, device strings), piece
// by piece as the log arrives, so a sequence may straddle two pieces.
#pragma once

#include <string>
#include <string_view>

#include "hostkit/terminal/writer.h"
#include "vantrel/client.h"

namespace commands {

class LogEscapeFilter {
 public:
  // What of the piece may be shown; the start of a colour sequence cut at the piece's end is
  // held until the next piece tells how it ends.
  std::string Filter(std::string_view piece);
  // At the log's end: what was held that is text (a lone 0xC2), and the filter is reset; an
  // unfinished sequence is dropped.
  std::string Finish();

 private:
  enum class State {
    kText,
    kLead,          // after 0xC2, which may begin a C1 control in UTF-8
    kEscape,        // after ESC
    kIntermediate,  // ESC, then bytes 0x20-0x2F
    kControl,       // a control sequence (CSI)
    kString,        // a command string (OSC, DCS, SOS, PM, APC) up to its terminator
    kStringEscape,  // ESC inside a string: "\" ends it, anything else starts a new sequence
    kStringLead,    // 0xC2 inside a string: 0x9C (ST) ends it
  };
  void Step(unsigned char c, std::string& out);
  void Escape(unsigned char c, std::string& out);

  State state_ = State::kText;
  bool colour_ = false;     // the control sequence may still be a colour one
  bool bell_ends_ = false;  // the string is an OSC, which BEL also ends
  std::string held_;        // the parameters of a colour sequence not yet ended
};

// Writes a log to the terminal through the filter as it arrives.
class LogPrinter {
 public:
  explicit LogPrinter(hostkit::terminal::Writer& out) : out_(out) {}
  void Write(std::string_view piece);
  // Hands the log's pieces to Write.
  vantrel::TextSink Sink();
  // After the whole log: the line break that ends it.
  void End();
  // After a failure part way: a line break when the log's last line is open, so that what
  // follows starts on a line of its own.
  void Break();

 private:
  hostkit::terminal::Writer& out_;
  LogEscapeFilter filter_;
  bool open_line_ = false;
};

}  // namespace commands

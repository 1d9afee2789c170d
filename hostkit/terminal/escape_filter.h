// A log on its way to the terminal: the engine's colours (SGR, ESC [ params m) kept, every other
// escape sequence dropped (a window title, the clipboard, cursor moves, device strings), piece
// by piece as the log arrives, so a sequence or a UTF-8 character may straddle two pieces.
// A C1 control (0x80-0x9F) is dropped, written in UTF-8 or as a byte outside any valid UTF-8
// character (what a terminal in an 8-bit locale acts on); its introducers (CSI, OSC, DCS, SOS,
// PM, APC) take their sequence with them. Bytes of valid UTF-8 characters are kept.
// A command string (OSC, DCS, SOS, PM, APC, in any form) ends at its terminator or at the next
// line break (LF or CR), whichever comes first, and the line break is kept: an introducer that was
// a letter of an 8-bit code page costs at most the rest of its line. A control sequence (CSI)
// ends at its final byte (0x40-0x7E) or at any byte that cannot be part of it, a line break among
// them (kept, and what follows it is text); an ESC, or an ESC and intermediates, that a line
// break follows is dropped and the line break kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hostkit::terminal {

class LogEscapeFilter {
 public:
  // What of the piece may be shown; the start of a colour sequence or of a UTF-8 character cut
  // at the piece's end is held until the next piece tells how it ends.
  std::string Filter(std::string_view piece);
  // At the log's end: what was held that is text (the start of a character that never ended),
  // and the filter is reset; an unfinished sequence is dropped.
  std::string Finish();

 private:
  enum class State {
    kText,
    kEscape,        // after ESC
    kIntermediate,  // ESC, then bytes 0x20-0x2F
    kControl,       // a control sequence (CSI)
    kString,        // a command string (OSC, DCS, SOS, PM, APC) up to its terminator or a line
                    // break
    kStringEscape,  // ESC inside a string: "\" ends it, anything else starts a new sequence
  };
  // What Step takes: a byte below 0x80, a C1 control (0x80-0x9F, from either form), or kChar,
  // any other character, whose bytes are in text.
  static constexpr int kChar = 0x100;
  // Gathers the bytes of a UTF-8 character and hands on each whole one; a byte that begins
  // none, or a character broken off, goes on byte by byte.
  void Take(unsigned char c, std::string& out);
  void TakeAlone(unsigned char c, std::string& out);
  void Drain(std::string& out);
  void Step(int c, std::string_view text, std::string& out);
  void Escape(int c, std::string_view text, std::string& out);

  State state_ = State::kText;
  bool colour_ = false;        // the control sequence may still be a colour one
  bool bell_ends_ = false;     // the string is an OSC, which BEL also ends
  std::string held_;           // the parameters of a colour sequence not yet ended
  std::string partial_;        // the bytes so far of a UTF-8 character not yet whole
  size_t partial_length_ = 0;  // the length its first byte announces
};

}  // namespace hostkit::terminal

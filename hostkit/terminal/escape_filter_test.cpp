#include "hostkit/terminal/escape_filter.h"

#include <gtest/gtest.h>

namespace hostkit::terminal {
namespace {

struct FilterCase {
  const char* name;
  std::string log;
  std::string shown;
};

const FilterCase kCases[] = {
    {"plain text and line ends", "a\tb\r\nc\n", "a\tb\r\nc\n"},
    {"colours stay", "\x1b[31mred\x1b[0m \x1b[1;38;5;208mbold\x1b[m \x1b[38:2:1:2:3mx",
     "\x1b[31mred\x1b[0m \x1b[1;38;5;208mbold\x1b[m \x1b[38:2:1:2:3mx"},
    {"window title with BEL", "a\x1b]0;PWNED\x07z", "az"},
    {"clipboard with ST", "a\x1b]52;c;cHduZWQ=\x1b\\z", "az"},
    {"other control sequences", "a\x1b[2J\x1b[H\x1b[?25l\x1b[1;1r\x1b[>0cz", "az"},
    {"private or intermediate bytes make no colour", "a\x1b[?31m\x1b[31 mz", "az"},
    {"device, privacy, application and start strings",
     "a\x1bPq#0\x1b\\b\x1b^pm\x1b\\c\x1b_apc\x1b\\d\x1bXsos\x1b\\z", "abcdz"},
    {"BEL does not end a device string", "a\x1bPx\x07y\x1b\\z", "az"},
    {"single-character and charset escapes",
     "a\x1b"
     "c\x1b"
     "7\x1b=\x1b(0\x1b#8z",
     "az"},
    {"an escape inside a string starts a new sequence", "a\x1b]0;t\x1b[32mz", "a\x1b[32mz"},
    {"cancel ends a sequence", "a\x1b[31\x18z\x1b]0;x\x1az", "azz"},
    {"C1 controls in UTF-8",
     "a\xc2\x9b"
     "31mb\xc2\x9d"
     "0;t\x07"
     "c\xc2\x90q\xc2\x9c"
     "d\xc2\x85"
     "e",
     "abcde"},
    {"other text in UTF-8 stays", "caf\xc3\xa9 \xc2\xa0\xc2", "caf\xc3\xa9 \xc2\xa0\xc2"},
    {"C1 controls as bytes of their own",
     "A\x9b"
     "2JB\x9d"
     "0;T\x07"
     "C",
     "ABC"},
    {"8-bit strings, terminators and single controls",
     "a\x90q\x9c"
     "b\x1b]0;t\x9c"
     "c\x85\x8d"
     "d\x9b"
     "31me",
     "abcde"},
    {"characters holding bytes 0x80-0x9F stay",
     "\xe2\x82\xac \xc4\x9b \xe2\x80\x9c \xf0\x9f\x98\x80 \xed\x9f\xbf",
     "\xe2\x82\xac \xc4\x9b \xe2\x80\x9c \xf0\x9f\x98\x80 \xed\x9f\xbf"},
    {"such a character does not end a string", "a\x1b]0;\xe2\x80\x9cq\x07z", "az"},
    {"bytes of a broken character stand alone",
     "caf\xe9\x9b"
     "2J!\xe2\x82x\xe0\x9b"
     "1Ky\xc0\x85w\xf4\x90z",
     "caf\xe9!\xe2x\xe0y\xc0w\xf4"},
    {"a character cut off at the end", "a\xe2\x82", "a\xe2"},
    {"a control inside a sequence acts", "a\x1b[3\t1mb", "a\t\x1b[31mb"},
    {"a sequence cut off at the end is dropped", "a\x1b[31", "a"},
    {"Windows-1252 text: its letters 0x9A and 0x9E cost at most their line",
     "Dob\xfdr\x9e den\r\nDal\x9a\xed \xf8\xe1"
     "dek\r\nNa shledanou\n",
     "Dob\xfdr\r\nDal\xed \xf8\xe1"
     "dek\r\nNa shledanou\n"},
    {"a colour far too long is dropped", "a\x1b[" + std::string(300, '1') + "mz", "az"},
};

// The log whole, cut in two at every place, and byte by byte: sequences, characters and line
// breaks arrive in pieces other than those that began them, and every way gives the same.
void ExpectShown(const FilterCase& c) {
  LogEscapeFilter whole;
  std::string all = whole.Filter(c.log);
  all += whole.Finish();
  EXPECT_EQ(all, c.shown) << c.name;
  for (size_t cut = 0; cut <= c.log.size(); ++cut) {
    LogEscapeFilter f;
    std::string shown = f.Filter(std::string_view(c.log).substr(0, cut));
    shown += f.Filter(std::string_view(c.log).substr(cut));
    shown += f.Finish();
    EXPECT_EQ(shown, c.shown) << c.name << ", cut at " << cut;
  }
  LogEscapeFilter bytes;
  std::string shown;
  for (char ch : c.log) shown += bytes.Filter(std::string_view(&ch, 1));
  shown += bytes.Finish();
  EXPECT_EQ(shown, c.shown) << c.name << ", byte by byte";
}

TEST(LogEscapeFilterTest, KeepsColoursAndDropsEveryOtherSequence) {
  for (const FilterCase& c : kCases) ExpectShown(c);
}

TEST(LogEscapeFilterTest, ADroppedStringEndsAtItsTerminatorOrTheLineBreak) {
  const struct {
    const char* name;
    std::string forms[3];  // ESC and a letter, the byte alone, U+0080-U+009F in UTF-8
    bool bell_ends;
  } introducers[] = {
      {"OSC", {"\x1b]", "\x9d", "\xc2\x9d"}, true},  {"DCS", {"\x1bP", "\x90", "\xc2\x90"}, false},
      {"SOS", {"\x1bX", "\x98", "\xc2\x98"}, false}, {"PM", {"\x1b^", "\x9e", "\xc2\x9e"}, false},
      {"APC", {"\x1b_", "\x9f", "\xc2\x9f"}, false},
  };
  const std::string breaks[] = {"\n", "\r\n", "\r"};
  const std::string terminators[] = {"\x1b\\", "\x9c", "\xc2\x9c"};
  for (const auto& in : introducers) {
    for (const std::string& form : in.forms) {
      const std::string name = std::string(in.name) + " as " + testing::PrintToString(form);
      for (const std::string& br : breaks)
        ExpectShown({name.c_str(), "a" + form + "0;hidden 1;2" + br + "b\x1b[32mc\n",
                     "a" + br + "b\x1b[32mc\n"});
      for (const std::string& st : terminators)
        ExpectShown({name.c_str(), "a" + form + "hidden" + st + "b\nc", "ab\nc"});
      ExpectShown({name.c_str(),
                   "a" + form +
                       "hidden\x07"
                       "b\nc",
                   in.bell_ends ? "ab\nc" : "a\nc"});
      // Past the line break the text is text: a terminator there ends nothing.
      ExpectShown({name.c_str(), "a" + form + "x\ny\x9cz\x07!", "a\nyz\x07!"});
      // An ESC that might have begun the terminator is the string's, and goes with it.
      for (const std::string& br : breaks)
        ExpectShown({name.c_str(), "a" + form + "x\x1b" + br + "Bob", "a" + br + "Bob"});
    }
  }
}

TEST(LogEscapeFilterTest, ADroppedSequenceEndsAtItsFinalByteOrTheLineBreak) {
  // A code page's letter that reads as CSI loses its parameters, not the lines after them.
  ExpectShown(
      {"8-bit text", "total\x9b 12 345\n678 90\n11\nKonec\n", "total\n678 90\n11\nKonec\n"});
  const std::string introducers[] = {"\x1b[", "\x9b", "\xc2\x9b"};
  const std::string breaks[] = {"\n", "\r\n", "\r"};
  for (const std::string& form : introducers) {
    const std::string name = "CSI as " + testing::PrintToString(form);
    ExpectShown({name.c_str(), "a" + form + "2Jb\n", "ab\n"});
    for (const std::string& br : breaks) {
      ExpectShown({name.c_str(), "a" + form + " 12 345" + br + "678\x1b[32mc\n",
                   "a" + br + "678\x1b[32mc\n"});
      // Split by a line break, a colour is none: its parameters after the break are text.
      ExpectShown({name.c_str(), "a" + form + "3" + br + "1mb", "a" + br + "1mb"});
    }
  }
  // An ESC, or an ESC and intermediates, that a line break follows begins nothing.
  const std::string escapes[] = {"\x1b", "\x1b(", "\x1b#", "\x1b\x1b", "\x1b( "};
  for (const std::string& esc : escapes) {
    const std::string name = "escape " + testing::PrintToString(esc);
    for (const std::string& br : breaks)
      ExpectShown({name.c_str(), "a" + esc + br + "Bob\n", "a" + br + "Bob\n"});
    ExpectShown({name.c_str(), "a" + esc + "Bob\n", "aob\n"});  // unbroken, B ends it
  }
}

}  // namespace
}  // namespace hostkit::terminal

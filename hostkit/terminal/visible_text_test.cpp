#include "hostkit/terminal/visible_text.h"

#include <gtest/gtest.h>

namespace hostkit::terminal {
namespace {

TEST(VisibleTextTest, ShowsControlCharacters) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"plain, \t tab and\nline feed stay; é 日本", "plain, \t tab and\nline feed stay; é 日本"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\rback\x7f", "\\x1b[2J\\x0dback\\x7f"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"csi \xc2\x9b"
       "31m next \xc2\x85 nbsp \xc2\xa0",
       "csi \\u009b31m next \\u0085 nbsp \xc2\xa0"},
      // Bidirectional controls, at both ends of both ranges, and their neighbours, which stay.
      {"\xe2\x80\xaa"
       "a\xe2\x80\xae"
       "b\xe2\x81\xa6"
       "c\xe2\x81\xa9",
       "\\u202aa\\u202eb\\u2066c\\u2069"},
      {"zwj \xe2\x80\x8d lrm \xe2\x80\x8e ls \xe2\x80\xa9 nnbsp \xe2\x80\xaf wj \xe2\x81\xa0 "
       "\xe2\x81\xaa",
       "zwj \xe2\x80\x8d lrm \xe2\x80\x8e ls \xe2\x80\xa9 nnbsp \xe2\x80\xaf wj \xe2\x81\xa0 "
       "\xe2\x81\xaa"},
      // Bytes of 0x80-0x9F outside a character are shown; those inside one (the euro sign,
      // a Latin-2 letter) stay as they are.
      {"cut \xe2\x80", "cut \xe2\\x80"},
      {"A\x9b"
       "2JB\x9d"
       "0;T\x07"
       "C \xe9\x9b \xe2\x82\xac \xc4\x9b \xff",
       "A\\x9b2JB\\x9d0;T\\x07C \xe9\\x9b \xe2\x82\xac \xc4\x9b \xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.in), c.want) << c.in;
  EXPECT_EQ(VisibleText("\x1b[31;1mred\x1b[0m \x1b[2J \x1b[31", true),
            "\x1b[31;1mred\x1b[0m \\x1b[2J \\x1b[31");
}

TEST(VisibleTextTest, OneLineFormShowsLineFeedsToo) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"/home/a b/config.json\ttab é", "/home/a b/config.json\ttab é"},
      {"/tmp/x\nFAILED\r\nWarning: y", "/tmp/x\\x0aFAILED\\x0d\\x0aWarning: y"},
      // No colour is kept in a line: a path or a key holds none of the program's own.
      {"\x1b[31mred\x1b]0;t\x07 \xc2\x9b \xe2\x80\xae \xe9\x9b",
       "\\x1b[31mred\\x1b]0;t\\x07 \\u009b \\u202e \xe9\\x9b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VisibleLine(c.in), c.want) << c.in;
    // A text that holds the piece, shown again as a whole, keeps its escapes as they are.
    EXPECT_EQ(VisibleText("Warning: " + VisibleLine(c.in) + "\nnext"),
              "Warning: " + c.want + "\nnext");
  }
}

}  // namespace
}  // namespace hostkit::terminal

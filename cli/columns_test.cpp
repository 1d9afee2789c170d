#include "cli/columns.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(AlignColumnsTest, PadsCellsToWidestPlusTwo) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"no tabs\nat all\n", "no tabs\nat all\n"},
      {"   a\t x\n   bbb\t y\n   c\t \n", "   a     x\n   bbb   y\n   c     \n"},
      // A line without a tab ends the run; the next run has its own width.
      {"a\t1\nlonger\t2\n\nb\t3\n", "a       1\nlonger  2\n\nb  3\n"},
      // The last cell of a line is not a column; an empty cell still takes the width.
      {"x\tlong last cell\nyy\t\n", "x   long last cell\nyy  \n"},
      // Nested columns: the second column runs only over lines that have it.
      {"a\tb\tc\naa\tbbb\tc\nz\tlast\n", "a   b    c\naa  bbb  c\nz   last\n"},
      // Widths count characters, not bytes.
      {"\xC3\xA4\xC3\xB6\t1\nab\t2\n", "\xC3\xA4\xC3\xB6  1\nab  2\n"},
      {"end without newline\tx", "end without newline  x"},
  };
  for (const auto& c : cases) EXPECT_EQ(AlignColumns(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace cli

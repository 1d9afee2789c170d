/*
 * Checks PrintableTable's output byte for byte through a BufferWriter. Through the fixture's Print
 * helper it also checks that PendingBytes, taken just before each Print, equals what that Print
 * writes. Colours stay off unless a case turns them on. The cases cover column padding, multi-line
 * and short rows, control characters, display widths, colouring, repeated printing, surplus cells,
 * the kMaxPaddedWidth cap and a row of a hundred thousand lines.
 */
#include "hostkit/terminal/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetColors(bool on) {
    // The colour setting is applied only by calling InitColorSupport afterwards, with an empty
    // environment map so that the host's variables play no part.
    SetUserAskedForColors(on ? "true" : "false");
    InitColorSupport(MapEnvironment{});
  }
  void SetUp() override { SetColors(false); }
  // Prints the table, checking that PendingBytes told what Print writes.
  void Print(PrintableTable& t) {
    // The size is measured against the buffer's size before the call, so the check still holds
    // when earlier output was left in out.
    const size_t before = out.str().size();
    const uint64_t pending = t.PendingBytes();
    t.Print();
    EXPECT_EQ(pending, out.str().size() - before);
  }
  BufferWriter out;
};

// "a" is padded to the width 2 of "xy": one blank plus the three blanks gives "a    ". The last
// column "b" is not padded, so only its three blanks follow it.
TEST_F(TableTest, PadsEveryColumnButTheLastAndEndsCellsWithThreeBlanks) {
  PrintableTable t(out, {"a", "b"});
  t.Add({"xy", "z"});
  Print(t);
  EXPECT_EQ(out.str(), "a    b   \nxy   z   \n");
}

TEST_F(TableTest, LineFeedsSplitARowAndShortRowsKeepTheirCells) {
  PrintableTable t(out, {"Name", "Value", "Note"});
  // "one\ntwo" prints as two physical lines. On the second line, the cells with no line left are
  // empty but still padded: Name gives 4+3 blanks, "two" is padded to Value's 5, and Note, the
  // last column, gets only its 3 blanks.
  t.Add({"k", "one\ntwo", "n"});
  t.Add({"solo"});
  // The one-cell row ends after "solo" and its blanks, and the row without cells adds no line at
  // all.
  t.Add({});
  Print(t);
  EXPECT_EQ(out.str(),
            "Name   Value   Note   \n"
            "k      one     n   \n"
            "       two        \n"
            "solo   \n");
}

TEST_F(TableTest, CrLfLineEndsSplitLikeLineFeedsAndOtherControlsStayVisible) {
  PrintableTable t(out, {"K", "V"});
  // An INI text written with CR LF line ends shows as its lines; a CR anywhere else, an ESC
  // and a bidirectional override are shown, not obeyed.
  t.Add({"ini", "[web]\r\nhost1\r\n"});
  // Only the CR right before the LF goes; each lone CR is shown as \x0d.
  t.Add({"cr", "a\rb\r\r\nc\r"});
  t.Add({"esc",
         "\x1b[2J\r\n\xe2\x80\xae"
         "evil"});
  Print(t);
  EXPECT_EQ(out.str(),
            "K     V   \n"
            "ini   [web]   \n"
            "      host1   \n"
            "         \n"
            "cr    a\\x0db\\x0d   \n"
            "      c\\x0d   \n"
            "esc   \\x1b[2J   \n"
            "      \\u202eevil   \n");
}

TEST_F(TableTest, WidthsIgnoreColourAndCountWideCharacters) {
  PrintableTable t(out, {"H", "I"});
  // The colour sequence counts zero columns, so "ab" has width 2 and is padded by 2 to the
  // ideographs' 4, followed by the three blanks.
  t.Add({"\x1b[31;1mab\x1b[0m", "1"});
  t.Add({"\xe6\x97\xa5\xe6\x9c\xac", "2"});  // two wide ideographs: four columns
  Print(t);
  EXPECT_EQ(out.str(),
            "H      I   \n"
            "\x1b[31;1mab\x1b[0m     1   \n"
            "\xe6\x97\xa5\xe6\x9c\xac   2   \n");
}

TEST_F(TableTest, ColoursTheHeaderAndTheFirstBodyColumn) {
  SetColors(true);
  PrintableTable t(out, {"ID", "Name"});
  t.Add({"1", "x"});
  // Padding is measured on visible text: "1" gets one blank after its colour's closing sequence to
  // match "ID".
  Print(t);
  EXPECT_EQ(out.str(),
            "\x1b[1mID\x1b[0m   \x1b[1mName\x1b[0m   \n"
            "\x1b[36;1m1\x1b[0m    x   \n");
}

TEST_F(TableTest, SecondPrintWritesOnlyNewRowsAtWidthsThatNeverShrink) {
  PrintableTable t(out, {"ID", "Name"});
  t.Add({"long-id", "a"});
  Print(t);
  out.clear();
  t.Add({"s", "b"});
  // The column keeps the width 7 of the printed "long-id", so "s" gets 6 blanks plus 3. The header
  // is not written again.
  Print(t);
  EXPECT_EQ(out.str(), "s         b   \n");
  out.clear();
  // With nothing queued and the header already printed, Print writes nothing.
  Print(t);
  EXPECT_EQ(out.str(), "");
}

TEST_F(TableTest, SurplusCellsArePrintedUnpadded) {
  PrintableTable t(out, {"A", "B"});
  // Cells past the two headers are not padded; "1" is still padded to the width of "10".
  t.Add({"1", "2", "extra", "more"});
  t.Add({"10", "20"});
  Print(t);
  EXPECT_EQ(out.str(),
            "A    B   \n"
            "1    2   extra   more   \n"
            "10   20   \n");
}

std::string Repeat(std::string_view text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}
std::string Blanks(size_t n) { return std::string(n, ' '); }
// Where a long text first differs from the one wanted, with the lines there; empty when they are
// the same (a diff of many thousand lines would take the test's time).
std::string FirstDifference(std::string_view got, std::string_view want) {
  if (got == want) return "";
  // The mismatch is searched only over the common length, so when one text is a prefix of the
  // other, at is the shorter text's length.
  const size_t at =
      std::mismatch(got.begin(), got.begin() + std::min(got.size(), want.size()), want.begin())
          .first -
      got.begin();
  const size_t from = at == 0 ? 0 : got.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  // substr cuts a count that runs past the end, so each quote shows the line up to the difference
  // and at most 40 bytes after it.
  return "byte " + std::to_string(at) + ": got \"" + std::string(got.substr(from, at - from + 40)) +
         "\", want \"" + std::string(want.substr(from, at - from + 40)) + "\"";
}

TEST_F(TableTest, CellsWiderThanTheCapArePrintedAsTheyAreAndWidenNoColumn) {
  // A width of exactly kMaxPaddedWidth still counts, so a one-column cell beside it is padded with
  // kMaxPaddedWidth - 1, that is 999, blanks.
  const std::string at_cap = std::string(kMaxPaddedWidth, 'W');
  const std::string past_cap = at_cap + "W";
  // Each of these characters takes two columns (see the earlier test), so kMaxPaddedWidth / 2 of
  // them fill the cap exactly.
  const std::string wide_at_cap = Repeat("\xe6\x97\xa5", kMaxPaddedWidth / 2);  // two columns each
  struct Case {
    const char* name;
    bool colours;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    std::string want;
  };
  const Case cases[] = {
      {"a cell just at the cap widens its column, rows before it included",
       false,
       {"A", "B"},
       {{"s", "y"}, {at_cap, "x"}},
       "A" + Blanks(999) + "   B   \n" + "s" + Blanks(999) + "   y   \n" + at_cap + "   x   \n"},
      {"one column past the cap, in the first column: three blanks after it, no column widened",
       false,
       {"A", "B"},
       {{"ss", "y"}, {past_cap, "x"}},
       "A    B   \nss   y   \n" + past_cap + "   x   \n"},
      {"past the cap in a middle column",
       false,
       {"A", "B", "C"},
       {{"1", past_cap, "z"}, {"22", "b", "zz"}},
       "A    B   C   \n1    " + past_cap + "   z   \n22   b   zz   \n"},
      {"past the cap in the last column",
       false,
       {"A", "B"},
       {{"1", past_cap + past_cap}, {"22", "b"}},
       "A    B   \n1    " + past_cap + past_cap + "   \n22   b   \n"},
      {"a multi-line cell: its lines past the cap widen nothing, the others widen as ever",
       false,
       {"K", "V"},
       {{"k\n" + past_cap + "\nkk", "v"}},
       "K    V   \nk    v   \n" + past_cap + "      \nkk      \n"},
      {"a multi-line cell with a line at the cap and one past it",
       false,
       {"K", "V"},
       {{at_cap + "\n" + past_cap, "v\nw"}},
       "K" + Blanks(999) + "   V   \n" + at_cap + "   v   \n" + past_cap + "   w   \n"},
      {"wide characters filling the cap exactly",
       false,
       {"H", "I"},
       {{"a", "1"}, {wide_at_cap, "2"}},
       "H" + Blanks(999) + "   I   \na" + Blanks(999) + "   1   \n" + wide_at_cap + "   2   \n"},
      {"one wide character more, or one narrow one, is past the cap",
       false,
       {"H", "I"},
       {{"a", "1"}, {wide_at_cap + "\xe6\x97\xa5", "2"}, {wide_at_cap + "b", "3"}},
       "H   I   \na   1   \n" + wide_at_cap + "\xe6\x97\xa5   2   \n" + wide_at_cap + "b   3   \n"},
      {"colour sequences do not count towards the cap",
       false,
       {"H", "I"},
       {{"a", "1"}, {"\x1b[31;1m" + at_cap + "\x1b[0m", "2"}},
       "H" + Blanks(999) + "   I   \na" + Blanks(999) + "   1   \n\x1b[31;1m" + at_cap +
           "\x1b[0m   2   \n"},
      {"coloured output: the first column's colour around a cell past the cap, no padding",
       true,
       {"ID", "Name"},
       {{past_cap, "x"}, {"1", "y"}},
       "\x1b[1mID\x1b[0m   \x1b[1mName\x1b[0m   \n\x1b[36;1m" + past_cap +
           "\x1b[0m   x   \n\x1b[36;1m1\x1b[0m    y   \n"},
  };
  // Each case gets a fresh table and its own colour setting; its rows are queued before the single
  // Print, so earlier rows are padded to later widths.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColors(c.colours);
    out.clear();
    PrintableTable t(out, c.headers);
    for (const auto& row : c.rows) t.Add(row);
    Print(t);
    EXPECT_EQ(out.str(), c.want);
    // After Print the header is no longer due and the per-column counts are reset, so nothing is
    // pending.
    EXPECT_EQ(t.PendingBytes(), 0u);
  }
}

TEST_F(TableTest, ARowOfManyLinesIsKeptAsItsCellsAndPrintsLineByLine) {
  // A name of a hundred thousand line feeds: one queued row, printed as one line per line feed,
  // each padded to its column; the second cell's lines, the last column's and a surplus cell's
  // end before the first cell's.
  constexpr size_t kLineFeeds = 100'000;
  struct Case {
    bool colours;
    std::string open, close;  // around every line of the first column
  };
  for (const Case& c : {Case{false, "", ""}, Case{true, "\x1b[36;1m", "\x1b[0m"}}) {
    SCOPED_TRACE(c.colours ? "colours" : "no colours");
    SetColors(c.colours);
    out.clear();
    const auto first = [&c](std::string_view text) { return c.open + std::string(text) + c.close; };
    PrintableTable t(out, {"Name", "ID", "Note"});
    // The fourth cell, past the three headers, is a surplus cell. The widths come out as Name 5
    // ("wider") and ID 4 ("id-1"), and Note is not padded.
    t.Add({"a" + std::string(kLineFeeds, '\n'), "x\ny", "n", "s\nt"});
    t.Add({"wider", "id-1"});
    EXPECT_EQ(t.QueuedRows(), 2u);
    std::string want = c.colours
                           ? "\x1b[1mName\x1b[0m    \x1b[1mID\x1b[0m     \x1b[1mNote\x1b[0m   \n"
                           : "Name    ID     Note   \n";
    // Only the cell text is wrapped in the first column's colour. The padding (5-1+3 blanks after
    // "a") follows the closing sequence.
    want += first("a") + "       x      n   s   \n";
    // The empty Name line gives 5+3 blanks. "y" is padded by 3 plus its 3 blanks, and the empty
    // Note cell adds 3 more, which makes 9.
    want += first("") + Blanks(8) + "y" + Blanks(9) + "t   \n";
    // Later lines hold empty cells only, and the surplus cell still ends with three blanks: 8 + 7
    // + 3 + 3 = 21.
    for (size_t i = 1; i < kLineFeeds; ++i) want += first("") + Blanks(21) + "\n";
    want += first("wider") + "   id-1   \n";
    Print(t);
    // Comparing through FirstDifference keeps a failure message short for a text of this size.
    EXPECT_EQ(FirstDifference(out.str(), want), "");
    EXPECT_EQ(t.QueuedRows(), 0u);
  }
}

TEST_F(TableTest, PendingBytesGrowWithTheWidthsOfLaterRows) {
  // A wider row pads every queued row anew; a cell past the cap pads none.
  PrintableTable t(out, {"A", "B"});
  t.Add({"1", "x"});
  // "1" is as wide as "A", so nothing is padded yet.
  EXPECT_EQ(t.PendingBytes(), std::string("A   B   \n1   x   \n").size());
  t.Add({"12345", "y"});
  // "12345" widens column A to 5, so the header and the first row each gain 4 blanks in the count.
  EXPECT_EQ(t.PendingBytes(), std::string("A       B   \n1       x   \n12345   y   \n").size());
  // A cell past the cap adds its own bytes and three blanks, plus the "z" cell, and pads none of
  // the other rows.
  t.Add({std::string(kMaxPaddedWidth + 1, 'W'), "z"});
  EXPECT_EQ(t.PendingBytes(), std::string("A       B   \n1       x   \n12345   y   \n").size() +
                                  kMaxPaddedWidth + 1 + std::string("   z   \n").size());
  Print(t);
}

}  // namespace
}  // namespace hostkit::terminal

#include "hostkit/terminal/table.h"

#include <gtest/gtest.h>

#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetColors(bool on) {
    SetUserAskedForColors(on ? "true" : "false");
    InitColorSupport(MapEnvironment{});
  }
  void SetUp() override { SetColors(false); }
  BufferWriter out;
};

TEST_F(TableTest, PadsEveryColumnButTheLastAndEndsCellsWithThreeBlanks) {
  PrintableTable t(out, {"a", "b"});
  t.Add({"xy", "z"});
  t.Print();
  EXPECT_EQ(out.str(), "a    b   \nxy   z   \n");
}

TEST_F(TableTest, LineFeedsSplitARowAndShortRowsKeepTheirCells) {
  PrintableTable t(out, {"Name", "Value", "Note"});
  t.Add({"k", "one\ntwo", "n"});
  t.Add({"solo"});
  t.Add({});
  t.Print();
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
  t.Add({"cr", "a\rb\r\r\nc\r"});
  t.Add({"esc",
         "\x1b[2J\r\n\xe2\x80\xae"
         "evil"});
  t.Print();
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
  t.Add({"\x1b[31;1mab\x1b[0m", "1"});
  t.Add({"\xe6\x97\xa5\xe6\x9c\xac", "2"});  // two wide ideographs: four columns
  t.Print();
  EXPECT_EQ(out.str(),
            "H      I   \n"
            "\x1b[31;1mab\x1b[0m     1   \n"
            "\xe6\x97\xa5\xe6\x9c\xac   2   \n");
}

TEST_F(TableTest, ColoursTheHeaderAndTheFirstBodyColumn) {
  SetColors(true);
  PrintableTable t(out, {"ID", "Name"});
  t.Add({"1", "x"});
  t.Print();
  EXPECT_EQ(out.str(),
            "\x1b[1mID\x1b[0m   \x1b[1mName\x1b[0m   \n"
            "\x1b[36;1m1\x1b[0m    x   \n");
}

TEST_F(TableTest, SecondPrintWritesOnlyNewRowsAtWidthsThatNeverShrink) {
  PrintableTable t(out, {"ID", "Name"});
  t.Add({"long-id", "a"});
  t.Print();
  out.clear();
  t.Add({"s", "b"});
  t.Print();
  EXPECT_EQ(out.str(), "s         b   \n");
  out.clear();
  t.Print();
  EXPECT_EQ(out.str(), "");
}

TEST_F(TableTest, SurplusCellsArePrintedUnpadded) {
  PrintableTable t(out, {"A", "B"});
  t.Add({"1", "2", "extra", "more"});
  t.Add({"10", "20"});
  t.Print();
  EXPECT_EQ(out.str(),
            "A    B   \n"
            "1    2   extra   more   \n"
            "10   20   \n");
}

}  // namespace
}  // namespace hostkit::terminal

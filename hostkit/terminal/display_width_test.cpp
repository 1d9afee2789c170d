#include "hostkit/terminal/display_width.h"

#include <gtest/gtest.h>

namespace hostkit::terminal {
namespace {

TEST(DisplayWidthTest, CountsColumns) {
  struct Case {
    std::string text;
    size_t narrow, east_asian;
  } cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"\xe6\x97\xa5\xe6\x9c\xac", 4, 4},  // two wide ideographs
      {"\xef\xbc\xa1", 2, 2},              // full-width A
      {"e\xcc\x81", 1, 1},                 // e + combining acute
      {"a\tb\x7f", 2, 2},                  // controls take none
      {"a\xe2\x80\x8d"
       "b",
       2, 2},                                 // zero-width joiner (format)
      {"\xcd\xb8", 0, 0},                     // unassigned U+0378
      {"\xc2\xb1\xe2\x86\x92", 2, 4},         // ambiguous: plus-minus, arrow
      {"\xed\x95\x9c\xea\xb8\x80 ok", 7, 7},  // Hangul syllables are wide
      {"\xff", 1, 1},                         // an invalid byte shows as one mark
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayWidth(c.text, false), c.narrow) << c.text;
    EXPECT_EQ(DisplayWidth(c.text, true), c.east_asian) << c.text;
  }
}

TEST(DisplayWidthTest, EastAsianSettingFromTheSwitchThenTheCharacterSet) {
  struct Case {
    MapEnvironment::Vars vars;
    bool want;
  } cases[] = {
      {{}, false},
      {{{std::string(kEastAsianSwitch), "1"}}, true},
      {{{std::string(kEastAsianSwitch), "0"}, {"LANG", "ja_JP.SJIS"}}, false},
      {{{"LANG", "ja_JP.SJIS"}}, true},
      {{{"LC_ALL", "zh_TW.Big5"}}, true},
      {{{"LC_CTYPE", "ko_KR.EUC-KR"}}, true},
      {{{"LANG", "ja_JP.UTF-8"}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EastAsianSetting(MapEnvironment(c.vars)), c.want);
}

}  // namespace
}  // namespace hostkit::terminal

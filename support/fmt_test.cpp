/*
 * Checks Sprintf's output against expected texts: one table of verbs, flags, widths and the
 * markers for missing, extra or bad values, and one test that a value's own percent signs are
 * printed rather than read as a format.
 */
#include "support/fmt.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace support {
namespace {

TEST(SprintfTest, Verbs) {
  // The keys are written "b" before "a" so that the expected "map[a:[1 x <nil>] b:1]" shows the
  // keys sorted and a JSON null printed as <nil>.
  auto j = nlohmann::ordered_json::parse(R"({"b":1,"a":[1,"x",null]})");
  struct Case {
    std::string got, want;
  } cases[] = {
      {Sprintf("%s|%v|%d", "a", "b", 42), "a|b|42"},
      {Sprintf("%q", "a\"b\n\x01é"), "\"a\\\"b\\n\\x01é\""},
      {Sprintf("%t %v", true, false), "true false"},
      {Sprintf("100%%"), "100%"},
      {Sprintf("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
      {Sprintf("%x %X", 255, "hi"), "ff 6869"},
      {Sprintf("%.2f", 3.14159), "3.14"},
      {Sprintf("%v %v %v %v %v", 123456.0, 1e6, 1234567.0, 0.0001, 0.00001),
       "123456 1e+06 1.234567e+06 0.0001 1e-05"},
      {Sprintf("%v", 1.5f), "1.5"},
      {Sprintf("%v", FmtArg()), "<nil>"},
      {Sprintf("%v", FmtArg::FromJson(j)), "map[a:[1 x <nil>] b:1]"},
      {Sprintf("%s"), "%!s(MISSING)"},
      {Sprintf("%d", "x"), "%!d(string=x)"},
      {Sprintf("a", "x", 3), "a%!(EXTRA string=x, int=3)"},
      {Sprintf("100%"), "100%!(NOVERB)"},
      {Sprintf("%-8s|%3s", "ab", "abcd"), "ab      |abcd"},
      {Sprintf("%.2s", "héllo"), "hé"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(SprintfTest, ValuesAreNeverFormats) {
  // "%d%s" comes out as written, with no MISSING markers, because it is an argument and not the
  // format.
  EXPECT_EQ(Sprintf("%s", "%d%s"), "%d%s");
  EXPECT_EQ(Errorf("bad %q", "x").Text(), "bad \"x\"");
}

}  // namespace
}  // namespace support

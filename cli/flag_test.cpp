/*
 * Checks name splitting and help-line formatting of flag declarations against fixed expected
 * strings.
 */
#include "cli/flag.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(FlagTest, NamesAreSplitAndTrimmed) {
  EXPECT_EQ(TextFlag("primary_name , pn", "").Names(),
            (std::vector<std::string>{"primary_name", "pn"}));
  EXPECT_EQ(BoolFlag("no-prompt", "").Names(), (std::vector<std::string>{"no-prompt"}));
  EXPECT_TRUE(TextFlag("scheme , s", "").HasName("s"));
  // Lookup compares against the trimmed parts, so the untrimmed spelling does not match.
  EXPECT_FALSE(TextFlag("scheme , s", "").HasName("scheme "));
}

TEST(FlagTest, HelpLine) {
  struct Case {
    Flag flag;
    std::string want;
  };
  // The cases cover a multi-letter short name getting two dashes, escaped quotes in a text
  // default, a backquoted placeholder, and a lone backquote left in place.
  const Case cases[] = {
      {TextFlag("id, i", "ID of it."), "--id value, -i value\tID of it."},
      {BoolFlag("json, j", "As JSON"), "--json, -j\tAs JSON"},
      {BoolFlag("no-prompt", "No questions"), "--no-prompt\tNo questions"},
      {TextFlag("template, tid", "T"), "--template value, --tid value\tT"},
      {IntFlag("limit, l", "Max 200.", -1), "--limit value, -l value\tMax 200. (default: -1)"},
      {TextListFlag("target, t", "Many."), "--target value, -t value\tMany."},
      {TextFlag("region, r", "R", "us \"x\""),
       "--region value, -r value\tR (default: \"us \\\"x\\\"\")"},
      {TextFlag("file, f", "Load `FILE` here"), "--file FILE, -f FILE\tLoad FILE here"},
      {TextFlag("odd", "one ` only"), "--odd value\tone ` only"},
  };
  // The declared name labels a failing case.
  for (const auto& c : cases) EXPECT_EQ(FlagHelpLine(c.flag), c.want) << c.flag.name;
}

}  // namespace
}  // namespace cli

/*
 * Tests the colour functions, Decolorize and the colour decision. The cases share the process-wide
 * colour state, so each test sets the host setting and reinitialises with a chosen environment
 * instead of relying on the start-up value.
 */
#include "hostkit/terminal/colors.h"

#include <gtest/gtest.h>

namespace hostkit::terminal {
namespace {

// With no variables given, the host setting decides: "true" turns colour on, "false" turns it off.
void SetColors(bool on) {
  SetUserAskedForColors(on ? "true" : "false");
  InitColorSupport(MapEnvironment{});
}

TEST(ColorsTest, WrapsInTheSevenColoursOrLeavesTheTextAlone) {
  SetColors(true);
  struct Case {
    std::string (*color)(std::string_view);
    std::string params;
  } cases[] = {{HeaderColor, "1"},     {CommandColor, "33;1"}, {FailureColor, "31;1"},
               {SuccessColor, "32;1"}, {PromptColor, "36;1"},  {TableContentHeaderColor, "36;1"},
               {WarningColor, "35;1"}};
  for (const Case& c : cases)
    EXPECT_EQ(c.color("a b"), "\x1b[" + c.params + "ma b\x1b[0m") << c.params;
  SetColors(false);
  for (const Case& c : cases) EXPECT_EQ(c.color("a b"), "a b") << c.params;
}

TEST(ColorsTest, DecolorizeRemovesOnlyColourSequences) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\x1b[36;1mid\x1b[0m", "id"},  {"\x1b[1mA\x1b[mB\x1b[Kc\x1b[12|d", "ABcd"},
      {"\x1b[123m", "\x1b[123m"},  // three digits: not a colour sequence
      {"\x1b[1;234m", "\x1b[1;234m"}, {"\x1b[1;m", "\x1b[1;m"},
      {"\x1b(B\x1b", "\x1b(B\x1b"},   {"plain 100%", "plain 100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decolorize(c.in), c.out);
}

TEST(ColorsTest, DecisionFromEnvironmentSettingAndConsole) {
  struct Case {
    std::string env, setting;
    bool terminal, want;
  } cases[] = {
      {"false", "true", true, false},  // the environment's "false" wins
      {"true", "false", false, true},  // the environment's "true" beats the setting's "false"
      {"", "false", true, false},
      {"", "true", false, true},
      {"", "", true, true},  // neither set: the console decides
      {"", "", false, false},
      {"FALSE", "", true, true},  // exact, case-sensitive words only
      {"True", "", false, false},
      {"yes", "no", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorsEnabled(c.env, c.setting, c.terminal), c.want)
        << c.env << "|" << c.setting << "|" << c.terminal;
}

TEST(ColorsTest, ColourEnvironmentReadsTheCurrentNameFirst) {
  SetUserAskedForColors("true");
  // Either variable name alone can turn colour off. When both are set, the value under the first
  // name is the one read.
  EXPECT_FALSE(ColorsEnabled(MapEnvironment(MapEnvironment::Vars{{"DODUDAZEZI_DODID", "false"}})));
  EXPECT_FALSE(ColorsEnabled(MapEnvironment(MapEnvironment::Vars{{"PELLMOR_COLOR", "false"}})));
  EXPECT_TRUE(ColorsEnabled(MapEnvironment(
      MapEnvironment::Vars{{"DODUDAZEZI_DODID", "true"}, {"PELLMOR_COLOR", "false"}})));
  SetUserAskedForColors("false");
  // An empty value under the first name counts as unset, so the second name's "true" still beats
  // the setting's "false".
  EXPECT_TRUE(ColorsEnabled(
      MapEnvironment(MapEnvironment::Vars{{"DODUDAZEZI_DODID", ""}, {"PELLMOR_COLOR", "true"}})));
  // InitColorSupport applies the same decision to the shared state, which the colour functions
  // then follow.
  InitColorSupport(MapEnvironment(MapEnvironment::Vars{{"PELLMOR_COLOR", "true"}}));
  EXPECT_EQ(SuccessColor("OK"), "\x1b[32;1mOK\x1b[0m");
}

}  // namespace
}  // namespace hostkit::terminal

#include "cli/flag_set.h"

#include <gtest/gtest.h>

#include "support/strings.h"

namespace cli {
namespace {

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      TextFlag("id, i", ""),      IntFlag("limit, l", "", -1),
      BoolFlag("json, j", ""),    TextListFlag("var-file, vf", ""),
      TextFlag("scheme , s", ""), TextFlag("template, tid", ""),
  };
  return flags;
}

// A compact rendering of the parse: "id=[a] limit=5 json=true | args".
std::string Show(const ParsedFlags& p) {
  if (p.error) return "error: " + p.error.Text() + " | " + support::Join(p.args, " ");
  std::string out;
  for (size_t i = 0; i < Flags().size(); ++i) {
    const FlagValue& v = p.values[i];
    if (!v.set) continue;
    out += Flags()[i].Names()[0] + "=";
    switch (Flags()[i].kind) {
      case FlagKind::kInt:
        out += std::to_string(v.number);
        break;
      case FlagKind::kBool:
        out += v.yes ? "true" : "false";
        break;
      default:
        out += "[" + support::Join(v.texts, ",") + "]";
    }
    out += " ";
  }
  return out + "| " + support::Join(p.args, " ");
}

TEST(ParseFlagsTest, Rules) {
  struct Case {
    std::vector<std::string> tokens;
    std::string want;
  };
  const Case cases[] = {
      {{}, "| "},
      // One dash or two, "=" or the next token.
      {{"-id", "a"}, "id=[a] | "},
      {{"--id=a"}, "id=[a] | "},
      {{"-i=a=b"}, "id=[a=b] | "},
      {{"--id="}, "id=[] | "},
      // The token after a value flag is its value whatever it looks like.
      {{"--limit", "-5"}, "limit=-5 | "},
      {{"--id", "-x"}, "id=[-x] | "},
      {{"--id", "--"}, "id=[--] | "},
      // Short names of two or three letters; blanks around the comma trimmed.
      {{"-vf", "a.tfvars", "--var-file", "b c.tfvars"}, "var-file=[a.tfvars,b c.tfvars] | "},
      {{"-tid", "t1"}, "template=[t1] | "},
      {{"-s", "byok"}, "scheme=[byok] | "},
      {{"--scheme", "kyok"}, "scheme=[kyok] | "},
      // Yes/no flags: presence, or "=<bool>"; a following word is not their value.
      {{"-j"}, "json=true | "},
      {{"--json=false"}, "json=false | "},
      {{"-j", "false"}, "json=true | false"},
      // One form repeated: the last value wins for a single-value flag.
      {{"-i", "a", "-i", "b"}, "id=[b] | "},
      // "--" and the first word that is not a flag end the flags.
      {{"--", "-j"}, "| -j"},
      {{"-j", "word", "-i", "x"}, "json=true | word -i x"},
      {{"-"}, "| -"},
      // Errors keep what follows the offending token.
      {{"--bogus", "x"}, "error: flag provided but not defined: -bogus | x"},
      {{"-j", "--id"}, "error: flag needs an argument: -id | "},
      {{"--json=maybe"}, "error: invalid boolean value \"maybe\" for -json: parse error | "},
      {{"-l", "ten"}, "error: invalid value \"ten\" for flag -l: parse error | "},
      {{"-l", "0x10"}, "error: invalid value \"0x10\" for flag -l: parse error | "},
      {{"---id", "a"}, "error: bad flag syntax: ---id | a"},
      {{"-=a"}, "error: bad flag syntax: -=a | "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(ParseFlags(Flags(), c.tokens)), c.want) << support::Join(c.tokens, " ");
}

TEST(ParseFlagsTest, TwoFormsOfOneFlag) {
  struct Case {
    std::vector<std::string> tokens;
    std::string want;  // empty: no error
  };
  const Case cases[] = {
      {{"-j", "--json"}, "Cannot use two forms of the same flag: j json"},
      {{"--json", "-j"}, "Cannot use two forms of the same flag: j json"},
      {{"-vf", "a", "--var-file", "b"}, "Cannot use two forms of the same flag: vf var-file"},
      {{"-j", "-j", "--id", "a", "--id", "b"}, ""},
      {{"-json", "--json"}, ""},
  };
  for (const auto& c : cases) {
    ParsedFlags p = ParseFlags(Flags(), c.tokens);
    ASSERT_FALSE(p.error);
    EXPECT_EQ(CheckTwoForms(Flags(), p.values).Text(), c.want) << support::Join(c.tokens, " ");
  }
}

}  // namespace
}  // namespace cli

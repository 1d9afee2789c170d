/*
 * Checks that flag help texts are looked up through the installed translator and then filled with
 * their arguments. The test installs a translator over a small catalogue, compares each flag's
 * rendered help line, then removes the translator and checks that the texts are built again. It
 * also checks that FlagList returns flags in the order it is given.
 */
#include "utils/flags.h"

#include <gtest/gtest.h>

#include <map>

namespace utils {
namespace {

TEST(FlagTableTest, BuiltFlagsAreTranslatedAndFilled) {
  const std::map<std::string, std::string, std::less<>> catalogue = {
      {"env_list_limit_flag_usage",
       "Maximum number of workspaces to list. Ignored if a negative number is set. Maximum: %d."},
      {"env_generic_action_id_flag_usage", "ID of the action that you want to %s."},
      {"json_flag_usage", "[Deprecated] Prints the output as JSON. Use --output JSON instead"},
  };
  // Any id missing from the catalogue is returned unchanged, so the untranslated id itself becomes
  // the usage text.
  SetFlagTranslator([&](std::string_view id) {
    auto it = catalogue.find(id);
    return it == catalogue.end() ? std::string(id) : it->second;
  });
  struct Case {
    FlagVar var;
    std::string help_line;
  };
  const Case cases[] = {
      {LimitFlag,
       "--limit value, -l value\tMaximum number of workspaces to list. Ignored if a negative "
       "number is set. Maximum: 200. (default: -1)"},
      {JobLimitFlag,
       "--limit value, -l value\tMaximum number of jobs to list. Ignored if a negative number is "
       "set. Maximum: 200 (default: -1)"},
      {ActionIDFlagForDelete, "--id value, -i value\tID of the action that you want to delete."},
      {ActionIDFlagForUpload,
       "--id value, -i value\tID of the action that you want to upload TAR."},
      {JSONFlag, "--json, -j\t[Deprecated] Prints the output as JSON. Use --output JSON instead"},
      // An id the catalogue lacks stays as the id.
      {SchemeFlag, "--scheme value, -s value\tscheme_flag_usage"},
      {TemplateIDFlag, "--template value, --tid value\ttemplate_id_flag_usage"},
      {ResourceQueryFlag,
       "--resource-query value\tPass resource query id. To pass multiple id's use it like: "
       "--resource-query id1 --resource-query id2 ..."},
  };
  // Each help line is the flag's names, a tab, and the filled usage; the catalogue's "%d" and "%s"
  // are filled with 200, "delete" and "upload TAR".
  for (const auto& c : cases) EXPECT_EQ(cli::FlagHelpLine(GetFlag(c.var)), c.help_line);
  // The name keeps its declared spacing, while the help line shows "--scheme value, -s value".
  EXPECT_EQ(GetFlag(SchemeFlag).name, "scheme , s");  // as declared, for the host's metadata

  // A later translator rebuilds the texts.
  SetFlagTranslator(nullptr);
  // With no translator, the id itself is the format; it has no verb, so the argument "get" is
  // appended as an EXTRA marker.
  EXPECT_EQ(GetFlag(ActionIDFlagGet).usage, "env_generic_action_id_flag_usage%!(EXTRA string=get)");
  // Flags come back in the order they were requested.
  auto flags = FlagList({JSONFlag, OutputFormatFlag});
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0].name, "json, j");
  EXPECT_EQ(flags[1].name, "output, o");
}

}  // namespace
}  // namespace utils

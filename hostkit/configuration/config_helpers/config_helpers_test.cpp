/*
 * Checks the path helpers against MapEnvironment, which holds variables and an account home, and
 * against real temporary directories: home lookup order, the choice of configuration directory,
 * derived paths and lexical joining.
 */
#include "hostkit/configuration/config_helpers/config_helpers.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test/harness/process.h"

namespace hostkit::config_helpers {
namespace {

// HOMEDRIVE and HOMEPATH are concatenated, so either one alone counts; an empty variable is
// skipped, and with nothing set and no account home the result is empty.
TEST(UserHomeDirTest, LookupOrder) {
  struct Case {
    MapEnvironment::Vars vars;
    std::string account_home;
    std::string want;
  };
  const std::vector<Case> cases = {
      {{{"HOMEDRIVE", "C:"}, {"HOMEPATH", "\\Users\\a"}, {"USERPROFILE", "u"}, {"HOME", "h"}},
       "/acct",
       "C:\\Users\\a"},
      {{{"HOMEDRIVE", "C:"}, {"USERPROFILE", "u"}}, "", "C:"},
      {{{"HOMEPATH", "\\p"}}, "", "\\p"},
      {{{"USERPROFILE", "/profile"}, {"HOME", "/home/h"}}, "/acct", "/profile"},
      {{{"HOME", "/home/h"}}, "/acct", "/home/h"},
      {{{"HOME", ""}}, "/acct", "/acct"},
      {{}, "", ""},
  };
  for (const auto& c : cases) {
    MapEnvironment env(c.vars, c.account_home);
    EXPECT_EQ(UserHomeDir(env), c.want);
  }
}

TEST(ConfigDirTest, ChoiceOfDirectory) {
  // Three homes cover the existence check: one with a .doduzivevo directory, one where it is a
  // plain file, and one with neither.
  testing_support::TempDir home;
  testing_support::TempDir with_new;
  ASSERT_EQ(::mkdir((with_new.path() + "/.doduzivevo").c_str(), 0700), 0);
  testing_support::TempDir with_file;
  with_file.Write(".doduzivevo", "a plain file");

  struct Case {
    std::string name;
    MapEnvironment::Vars vars;
    std::string want;
  };
  // The configured value keeps its trailing slash because it is returned uncleaned, while a home
  // with a trailing slash is cleaned by the join.
  const std::vector<Case> cases = {
      {"configured directory used unchanged, even when missing",
       {{"DODUZIVEVO_CONFIG_HOME", "/nowhere/cfg/"}, {"DODUZIVEVO_HOME", with_new.path()}},
       "/nowhere/cfg/"},
      {"empty configured directory counts as unset",
       {{"DODUZIVEVO_CONFIG_HOME", ""}, {"DODUZIVEVO_HOME", with_new.path()}},
       with_new.path() + "/.doduzivevo"},
      {"former home variable when the current one is empty",
       {{"DODUZIVEVO_HOME", ""}, {"PELLMOR_HOME", with_new.path()}, {"HOME", home.path()}},
       with_new.path() + "/.doduzivevo"},
      {"a plain file counts as existing",
       {{"HOME", with_file.path()}},
       with_file.path() + "/.doduzivevo"},
      {"neither exists: the former directory", {{"HOME", home.path()}}, home.path() + "/.pellmor"},
      {"kit home before the user's home",
       {{"DODUZIVEVO_HOME", home.path() + "/"}, {"HOME", with_new.path()}},
       home.path() + "/.pellmor"},
  };
  for (const auto& c : cases) {
    MapEnvironment env(c.vars);
    EXPECT_EQ(ConfigDir(env), c.want) << c.name;
  }
}

TEST(ConfigDirTest, FilesAndFoldersBelowTheDirectory) {
  // Doubled and trailing slashes show which results pass through JoinPath: every derived path is
  // cleaned, but CFHome returns the configured value as given.
  MapEnvironment env(MapEnvironment::Vars{{"DODUZIVEVO_CONFIG_HOME", "/cfg//home/"}});
  EXPECT_EQ(ConfigFilePath(env), "/cfg/home/config.json");
  EXPECT_EQ(CFHome(env), "/cfg//home/");
  EXPECT_EQ(CFConfigDir(env), "/cfg/home/.cf");
  EXPECT_EQ(CFConfigFilePath(env), "/cfg/home/.cf/config.json");
  EXPECT_EQ(PluginRepoDir(env), "/cfg/home/plugins");
  EXPECT_EQ(PluginDir("vantrel", env), "/cfg/home/plugins/vantrel");
}

TEST(JoinPathTest, CleansLikeAPathJoin) {
  struct Case {
    std::string a, b, want;
  };
  // Dots and repeated slashes drop, and ".." pops a parent, stops at the root and stacks when
  // nothing is left; only two empty inputs give an empty string.
  const std::vector<Case> cases = {
      {"", ".pellmor", ".pellmor"},
      {"/h", ".pellmor", "/h/.pellmor"},
      {"/h/", "./x", "/h/x"},
      {"a/b", "../c", "a/c"},
      {"/", "../x", "/x"},
      {"..", "../x", "../../x"},
      {"a", "", "a"},
      {"", "", ""},
      {"./", ".", "."},
      {"/a/./b//", "c/", "/a/b/c"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.a, c.b), c.want) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace hostkit::config_helpers

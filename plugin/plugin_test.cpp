#include "plugin/plugin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/flag_set.h"
#include "commands/app.h"
#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/ui.h"
#include "hostkit/terminal/writer.h"
#include "i18n/i18n.h"
#include "utils/flags.h"

namespace plugin {
namespace {

// A command of the tree with the words that reach it ("workspace", "state", "show").
struct Reached {
  std::vector<std::string> path;
  const cli::Command* command;
};

void Walk(const std::vector<cli::Command>& commands, std::vector<std::string> path,
          std::vector<Reached>& out) {
  for (const cli::Command& c : commands) {
    path.push_back(c.name);
    out.push_back({path, &c});
    Walk(c.subcommands, path, out);
    path.pop_back();
  }
}

bool SameFlag(const cli::Flag& a, const cli::Flag& b) {
  return a.kind == b.kind && a.name == b.name && a.usage == b.usage &&
         a.text_default == b.text_default && a.int_default == b.int_default;
}

class GlobalCommandsTest : public ::testing::Test {
 protected:
  GlobalCommandsTest() {
    static const bool once = [] {
      i18n::SetT(*i18n::InitWithLocale("en_US"));
      utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
      return true;
    }();
    (void)once;
    hostkit::terminal::InitColorSupport(
        hostkit::MapEnvironment(hostkit::MapEnvironment::Vars{{"DODUDAZEZI_DODID", "false"}}));
    ui_ = hostkit::terminal::NewUI(-1, out_, err_);
    commands_ = LoadGlobalCommands({ui_.get(), nullptr, nullptr});
    Walk(commands_, {}, reached_);
  }

  // What "vantrel <group path> help <command>" writes: the help of the command at path.
  std::string Help(const std::vector<std::string>& path) {
    out_.clear();
    auto app = commands::GetApp({ui_.get(), nullptr, nullptr}, LoadGlobalCommands({ui_.get()}));
    std::vector<std::string> args = {"vantrel"};
    args.insert(args.end(), path.begin(), path.end() - 1);
    args.push_back("help");
    args.push_back(path.back());
    cli::Outcome o = app->Run(args);
    EXPECT_FALSE(o.error) << o.error.Text();
    return out_.str();
  }

  hostkit::terminal::BufferWriter out_, err_;
  std::unique_ptr<hostkit::terminal::UI> ui_;
  std::vector<cli::Command> commands_;
  std::vector<Reached> reached_;
};

// Each flag of the shared table is a flag of some command, shown in that command's help as its
// help line says; three the table builds are declared by no command and so are shown nowhere.
TEST_F(GlobalCommandsTest, EveryFlagOfTheTableShowsInTheHelpOfACommandThatDeclaresIt) {
  std::set<std::string> shown_nowhere;
  for (int v = 0; v < utils::kFlagVarCount; ++v) {
    const auto var = static_cast<utils::FlagVar>(v);
    const cli::Flag& flag = utils::GetFlag(var);
    const std::string line = cli::FlagHelpLine(flag);
    const std::string left = "   " + line.substr(0, line.find('\t'));
    const std::string right = line.substr(line.find('\t') + 1);
    bool declared = false;
    for (const Reached& r : reached_) {
      bool has = false;
      for (const cli::Flag& f : r.command->flags) has = has || SameFlag(f, flag);
      if (!has) continue;
      declared = true;
      // The help's option lines: the flag's names, then its usage in the column after them.
      const std::string help = Help(r.path);
      bool in_help = false;
      for (size_t at = help.find(left); at != std::string::npos && !in_help;
           at = help.find(left, at + 1)) {
        const size_t end = help.find('\n', at);
        const std::string shown = help.substr(at, end - at);
        in_help = (at == 0 || help[at - 1] == '\n') && shown.ends_with(right);
      }
      EXPECT_TRUE(in_help) << utils::FlagTable()[v].variable << " in the help of "
                           << ::testing::PrintToString(r.path) << ":\n"
                           << help;
      break;
    }
    if (!declared) shown_nowhere.insert(std::string(utils::FlagTable()[v].variable));
  }
  EXPECT_EQ(shown_nowhere,
            (std::set<std::string>{"TargetsFlag", "TargetsFileFlag", "JobActionIDFlag"}));
}

// Every flag of every command is read back from a command line of that command under each of
// its names, and sets no other flag of it: no two flags of a command share a name.
TEST_F(GlobalCommandsTest, EveryFlagOfACommandParsesUnderEachOfItsNames) {
  for (const Reached& r : reached_) {
    const std::vector<cli::Flag>& flags = r.command->flags;
    for (size_t i = 0; i < flags.size(); ++i) {
      for (const std::string& name : flags[i].Names()) {
        SCOPED_TRACE(::testing::PrintToString(r.path) + " " + name);
        const std::string word = (name.size() == 1 ? "-" : "--") + name;
        std::vector<std::string> tokens;
        switch (flags[i].kind) {
          case cli::FlagKind::kText:
            tokens = {word, "a value"};
            break;
          case cli::FlagKind::kInt:
            tokens = {word, "7"};
            break;
          case cli::FlagKind::kBool:
            tokens = {word};
            break;
          case cli::FlagKind::kTextList:
            tokens = {word, "first", word, "second"};
            break;
        }
        tokens.push_back("rest");
        const cli::ParsedFlags parsed = cli::ParseFlags(flags, tokens);
        ASSERT_FALSE(parsed.error) << parsed.error.Text();
        EXPECT_EQ(parsed.args, std::vector<std::string>{"rest"});
        ASSERT_EQ(parsed.values.size(), flags.size());
        for (size_t j = 0; j < flags.size(); ++j)
          EXPECT_EQ(parsed.values[j].set, i == j) << flags[j].name;
        const cli::FlagValue& value = parsed.values[i];
        switch (flags[i].kind) {
          case cli::FlagKind::kText:
            EXPECT_EQ(value.texts.back(), "a value");
            break;
          case cli::FlagKind::kInt:
            EXPECT_EQ(value.number, 7);
            break;
          case cli::FlagKind::kBool:
            EXPECT_TRUE(value.yes);
            break;
          case cli::FlagKind::kTextList:
            EXPECT_EQ(value.texts, (std::vector<std::string>{"first", "second"}));
            break;
        }
      }
    }
  }
}

// A command of a group runs its handler, and a command line of it that does not parse goes to
// its usage-error hook.
TEST_F(GlobalCommandsTest, EveryCommandOfAGroupHasItsHandlerAndItsUsageErrorHook) {
  for (const Reached& r : reached_) {
    if (r.path.size() < 2 || !r.command->subcommands.empty()) continue;
    EXPECT_TRUE(r.command->action && r.command->on_usage_error) << ::testing::PrintToString(r.path);
  }
}

}  // namespace
}  // namespace plugin

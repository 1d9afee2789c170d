#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/json.h"
#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RecordingServer;
using testing_support::VantrelRunner;

// The help of every command as the program prints it, each after its command line
// ("$ vantrel <arguments>"), in the order the walk below reaches them. After a deliberate change
// of a command, a flag or a help text, write it anew from the program itself and read the
// difference:
//   VANTREL_WRITE_HELP=1 build-test/lib/test/e2e/test_e2e_help_test
const char kHelpFixture[] = VANTREL_SOURCE_DIR "/test/e2e/help.txt";

using Line = std::vector<std::string>;  // the arguments after the program's name

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Shown(const Line& args) {
  std::string line = "$ vantrel";
  for (const std::string& a : args) line += " " + a;
  return line;
}

// The names a group's help lists under its commands heading ("   name, alias   description"),
// without the framework's own help command.
std::vector<std::string> ListedCommands(const std::string& help) {
  std::vector<std::string> names;
  const size_t heading = help.find("\nCOMMANDS:\n");
  if (heading == std::string::npos) return names;
  std::istringstream lines(help.substr(heading + 11));
  for (std::string line; std::getline(lines, line) && line.starts_with("   ");) {
    const std::string name = line.substr(3, line.find_first_of(", ", 3) - 3);
    if (!name.empty() && name != "help") names.push_back(name);
  }
  return names;
}

// The text after "NAME:\n   " up to " - " of a help: the program and command it names.
std::string NamedIn(const std::string& help) {
  if (!help.starts_with("NAME:\n   ")) return "";
  return help.substr(10, help.find(" - ") - 10);
}

// One command line of the file and the help after it.
struct Section {
  std::string line, help;
  // The top command it belongs to ("" for the application's own help).
  std::string Top() const {
    std::istringstream words(line.substr(std::string("$ vantrel").size()));
    std::string first, second;
    words >> first >> second;
    return first == "help" ? second : first;
  }
};

// The text cut at its "$ vantrel" lines.
std::vector<Section> Sections(const std::string& text) {
  std::vector<Section> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t next = text.find("\n$ vantrel", at);
    next = next == std::string::npos ? text.size() : next + 1;
    const size_t eol = std::min(text.find('\n', at), next - 1);
    out.push_back({text.substr(at, eol - at), text.substr(eol + 1, next - eol - 1)});
    at = next;
  }
  return out;
}

// The file's part of one top command, as the walk writes it.
std::string PartOf(const std::vector<Section>& sections, const std::string& top) {
  std::string text;
  for (const Section& s : sections)
    if (s.Top() == top) text += s.line + "\n" + s.help;
  return text;
}

// Walks the command tree as a user reaches it: the top commands from the host's metadata,
// "<group> --help" for the commands of a group, "<group> help <command>" for each of them. The
// command lines of one depth of the tree run side by side. Help asks the service nothing.
class HelpWalk {
 public:
  HelpWalk() {
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump(2));
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.env()["IAM_ENDPOINT"] = identity_.url();
  }
  ~HelpWalk() {
    EXPECT_TRUE(service_.requests().empty());
    EXPECT_TRUE(identity_.requests().empty());
  }

  // The top commands, as the host learns them.
  std::vector<std::string> TopCommands() {
    const ProcessResult r = run_.Run({"SendMetadata"});
    auto answer = support::json::Parse(r.out);
    std::vector<std::string> top;
    if (!answer || !answer->is_object() || !answer->contains("Commands")) {
      ADD_FAILURE() << "no metadata: " << r.out << r.err;
      return top;
    }
    for (const auto& command : (*answer)["Commands"]) top.push_back(command["Name"]);
    return top;
  }

  // The application's help, which lists the top commands.
  std::string Application() {
    RunAll({{"help"}});
    program_ = NamedIn(shown_[{"help"}].out);
    text_.clear();
    Add({"help"});
    return text_;
  }

  // The help of the top commands named and of everything below them.
  std::string Commands(const std::vector<std::string>& top) {
    if (program_.empty()) Application();
    // Each command's help from its group, and "--help" of each, which a group answers with the
    // help that names it (any other command does not take the flag).
    std::vector<std::pair<Line, std::vector<std::string>>> level = {{{}, top}};
    while (!level.empty()) {
      std::vector<Line> lines;
      for (const auto& [path, names] : level) {
        for (const std::string& name : names) {
          lines.push_back(Join(path, {"help", name}));
          lines.push_back(Join(path, {name, "--help"}));
        }
      }
      RunAll(lines);
      std::vector<std::pair<Line, std::vector<std::string>>> below;
      for (const auto& [path, names] : level) {
        for (const std::string& name : names) {
          const Line group = Join(path, {name});
          const std::string& help = shown_[Join(group, {"--help"})].out;
          if (NamedIn(help) != Words(group)) continue;
          groups_[path].push_back(name);
          below.emplace_back(group, ListedCommands(help));
        }
      }
      level = std::move(below);
    }
    text_.clear();
    Add({}, top);
    return text_;
  }

 private:
  static Line Join(Line path, const Line& more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
  }
  std::string Words(const Line& path) const {
    std::string words = program_;
    for (const std::string& w : path) words += " " + w;
    return words;
  }

  // Runs the command lines, eight at a time.
  void RunAll(const std::vector<Line>& lines) {
    std::vector<ProcessResult> results(lines.size());
    std::atomic<size_t> next = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i) {
      workers.emplace_back([&] {
        for (size_t k; (k = next++) < lines.size();) results[k] = run_.Run(lines[k]);
      });
    }
    for (std::thread& w : workers) w.join();
    for (size_t k = 0; k < lines.size(); ++k) shown_[lines[k]] = std::move(results[k]);
  }

  // Adds a command line and its help to the text: help ends the run normally, on standard
  // output only.
  void Add(const Line& args) {
    const ProcessResult& r = shown_[args];
    EXPECT_EQ(r.err, "") << Shown(args);
    EXPECT_EQ(r.exit_code, 0) << Shown(args);
    text_ += Shown(args) + "\n" + r.out;
  }
  // The commands of the group at path, each followed by its own commands if it is a group.
  void Add(const Line& path, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      Add(Join(path, {"help", name}));
      const auto& groups = groups_[path];
      if (std::find(groups.begin(), groups.end(), name) == groups.end()) continue;
      const Line group = Join(path, {name});
      Add(Join(group, {"--help"}));
      Add(group, ListedCommands(shown_[Join(group, {"--help"})].out));
    }
  }

  RecordingServer service_, identity_;
  VantrelRunner run_;
  std::string program_;
  std::map<Line, ProcessResult> shown_;
  std::map<Line, std::vector<std::string>> groups_;  // the groups among a group's commands
  std::string text_;
};

// The file's top commands are the host's, in its order, and the application's help lists them;
// with VANTREL_WRITE_HELP set, the whole file is written anew instead.
TEST(HelpTest, TheFileHoldsTheHostsCommandsInOrder) {
  HelpWalk walk;
  const std::vector<std::string> top = walk.TopCommands();
  ASSERT_FALSE(top.empty());
  const std::string application = walk.Application();
  EXPECT_EQ(ListedCommands(application), top);
  if (std::getenv("VANTREL_WRITE_HELP")) {
    std::ofstream(kHelpFixture, std::ios::binary) << application + walk.Commands(top);
    GTEST_SKIP() << "written: " << kHelpFixture;
  }
  const std::vector<Section> sections = Sections(ReadFile(kHelpFixture));
  ASSERT_FALSE(sections.empty()) << kHelpFixture;
  std::vector<std::string> in_file;
  for (const Section& s : sections)
    if (in_file.empty() || in_file.back() != s.Top()) in_file.push_back(s.Top());
  EXPECT_EQ(in_file.front(), "");
  EXPECT_EQ(std::vector<std::string>(in_file.begin() + 1, in_file.end()), top);
}

// One test for each top command of the file (and one for the application's help), so that the
// walks run side by side and each stays short.
class HelpOf : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpOf, IsTheReviewedText) {
  if (std::getenv("VANTREL_WRITE_HELP")) GTEST_SKIP();
  HelpWalk walk;
  const std::string& top = GetParam();
  const std::string shown = top.empty() ? walk.Application() : walk.Commands({top});
  const std::string expected = PartOf(Sections(ReadFile(kHelpFixture)), top);
  // Compared one command line at a time, for a readable difference, then whole.
  const std::vector<Section> got = Sections(shown), want = Sections(expected);
  std::vector<std::string> got_lines, want_lines;
  for (const Section& s : got) got_lines.push_back(s.line);
  for (const Section& s : want) want_lines.push_back(s.line);
  EXPECT_EQ(got_lines, want_lines);
  for (const Section& g : got) {
    for (const Section& w : want) {
      if (g.line == w.line) {
        EXPECT_EQ(g.help, w.help) << g.line;
      }
    }
  }
  EXPECT_TRUE(shown == expected)
      << "after a deliberate change, write the file anew (see help_test.cpp) and read the diff";
}

std::vector<std::string> TopCommandsOfTheFile() {
  std::vector<std::string> top;
  for (const Section& s : Sections(ReadFile(kHelpFixture)))
    if (std::find(top.begin(), top.end(), s.Top()) == top.end()) top.push_back(s.Top());
  return top;
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpOf, ::testing::ValuesIn(TopCommandsOfTheFile()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.empty() ? "application" : info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace

/*
 * Runs App::Run on a small application through whole command lines, checking the Outcome and what
 * reaches the writer (out_) and the error stream (err_). The fixture declares a group holding one
 * leaf command, plus a second leaf command. Handlers write what they read into seen_ and return
 * result_, and usage-error hooks write into hook_, so a test can pick the handler's error and see
 * which code ran. The tests cover help and version routing, flag reads, handler errors that end
 * the process, usage-error hooks and errors handed back to the caller.
 */
#include "cli/app.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/context.h"

namespace cli {
namespace {

// The application's help templates with English headings.
HelpTemplates Templates() {
  // Shared by the application and group templates: each visible command gives its name, its short
  // name if any, a tab, a space and the description. After column alignment the tab pads the cell
  // before it to the widest cell plus two: "   workspace" is 12 wide, so "   version" (10 wide)
  // gets 4 spaces, then the template's own space.
  const std::string list =
      "\n   {{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}{{\"\\t\"}} "
      "{{.Description}}\n   {{end}}";
  return {
      "NAME:\n   {{.Name}} - {{.Usage}}\n\nUSAGE:\n   {{.Name}} command [arguments...] "
      "[options...]\n\nCOMMANDS:" +
          list +
          "\nEnter '{{.Name}} help [command]' for more "
          "information about a command.\n\n",
      "NAME:\n   {{.Name}} - {{.Description}}{{with .ShortName}}\nALIAS:\n   {{.}}{{end}}\n\n"
      "USAGE:\n   {{.Usage}}\n{{with .VisibleFlags}}\nOPTIONS:\n{{range .}}   "
      "{{.}}\n{{end}}{{end}}\n",
      "NAME:\n   {{.Name}} - {{.Usage}}\n\nUSAGE:\n   {{.Name}} command [arguments...] "
      "[options...]\n{{if .Commands}}\nCOMMANDS:" +
          list + "{{end}}\n",
  };
}

// A help entry is listed although the fixture declares no such command, and the "   " line comes
// from the indentation the list template leaves after its last item.
const char kAppHelp[] =
    "NAME:\n"
    "   doduzivevo vantrel - Korvo Cloud Vantrel plug-in\n"
    "\n"
    "USAGE:\n"
    "   doduzivevo vantrel command [arguments...] [options...]\n"
    "\n"
    "COMMANDS:\n"
    "   workspace   Manage workspaces.\n"
    "   version     Report version information.\n"
    "   help        \n"
    "   \n"
    "Enter 'doduzivevo vantrel help [command]' for more information about a command.\n"
    "\n";

// The name line takes the command's description and the USAGE line its usage text; only the text
// flag shows a value placeholder.
const char kVersionHelp[] =
    "NAME:\n"
    "   version - Report version information.\n"
    "\n"
    "USAGE:\n"
    "   kc vantrel version [--output OUTPUT][--json]\n"
    "\n"
    "OPTIONS:\n"
    "   --json, -j                As JSON\n"
    "   --output value, -o value  Format\n"
    "\n";

// The group's name joins the application's name and its own, its description fills the usage slot,
// and the subcommand template has no closing hint line.
const char kGroupHelp[] =
    "NAME:\n"
    "   doduzivevo vantrel workspace - Manage workspaces.\n"
    "\n"
    "USAGE:\n"
    "   doduzivevo vantrel workspace command [arguments...] [options...]\n"
    "\n"
    "COMMANDS:\n"
    "   list   List workspaces.\n"
    "   help   \n"
    "   \n";

// Only the int flag shows a default, here -1.
const char kListHelp[] =
    "NAME:\n"
    "   list - List workspaces.\n"
    "\n"
    "USAGE:\n"
    "   kc vantrel workspace list\n"
    "\n"
    "OPTIONS:\n"
    "   --limit value, -l value       Maximum. (default: -1)\n"
    "   --var-file value, --vf value  Files.\n"
    "   --scheme value, -s value      Scheme.\n"
    "\n";

// A small application: a leaf command with a usage-error hook, and a group with one command.
class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    app_.name = "doduzivevo vantrel";
    app_.usage = "Korvo Cloud Vantrel plug-in";
    app_.version = "1.5.5";
    app_.templates = Templates();
    app_.writer = &out_;
    app_.error_stream = &err_;
    // The not-found hook prints into out_, so not-found cases are checked there and still end
    // normally.
    app_.command_not_found = [this](const Context&, std::string_view word) {
      out_ << "not found: " << word << "\n";
    };

    Command list;
    list.name = "list";
    list.description = "List workspaces.";
    list.usage = "kc vantrel workspace list";
    // The reads below use both first names and aliases, such as vf for var-file and s for scheme.
    list.flags = {IntFlag("limit, l", "Maximum.", -1), TextListFlag("var-file, vf", "Files."),
                  TextFlag("scheme , s", "Scheme.")};
    list.action = [this](const Context& c) {
      seen_ = "limit=" + std::to_string(c.Int("limit")) +
              " files=" + std::to_string(c.StringSlice("vf").size()) +
              " scheme=" + c.String("scheme") + " set=" + (c.IsSet("s") ? "yes" : "no");
      return result_;
    };
    // Records the error, the is_subcommand flag and the remaining argument count, then returns
    // whatever ShowHelp returns, so a help that shows ends the run normally.
    list.on_usage_error = [this](const Context& c, const support::Error& err, bool sub) {
      hook_ = err.Text() + (sub ? " sub" : " nosub") + " args=" + std::to_string(c.Args().size());
      out_ << "usage!\n";
      return c.ShowHelp();
    };

    Command workspace;
    workspace.name = "workspace";
    workspace.aliases = {"ws"};
    workspace.description = "Manage workspaces.";
    workspace.usage = "kc vantrel workspace";
    workspace.subcommands = {list};
    // Runs when no word follows the group name, or when the first word names none of its commands;
    // the tests expect the context to carry no command.
    workspace.action = [this](const Context& c) {
      seen_ = "group command=" + std::string(c.command() ? "set" : "none") +
              " args=" + std::to_string(c.Args().size());
      return c.ShowHelp();
    };

    Command version;
    version.name = "version";
    version.description = "Report version information.";
    version.usage = "kc vantrel version [--output OUTPUT][--json]";
    version.flags = {BoolFlag("json, j", "As JSON"), TextFlag("output, o", "Format")};
    version.action = [this](const Context& c) {
      seen_ = "json=" + std::string(c.Bool("json") ? "true" : "false") +
              " set=" + (c.IsSet("json") ? "yes" : "no") + " output=" + c.String("o");
      return result_;
    };
    // When the help shows, Exit with empty text gives exit code 1 with nothing on the error
    // stream, because Finish skips empty text.
    version.on_usage_error = [this](const Context& c, const support::Error& err, bool) {
      hook_ = err.Text();
      out_ << "usage!\n";
      if (auto e = c.ShowCommandHelp("version")) return e;
      return Exit("", 1);
    };

    app_.commands = {workspace, version};
  }

  // App::Run drops args[0], so each case lists only the words after the program name.
  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), "vantrel");
    return app_.Run(args);
  }

  App app_;
  std::ostringstream out_, err_;
  std::string seen_, hook_;
  support::Error result_;
};

bool Normal(const Outcome& o) { return !o.exit_code && !o.error; }

TEST_F(AppTest, HelpPaths) {
  struct Case {
    std::vector<std::string> args;
    std::string want;
  };
  // The scope's help flag is read before any command lookup, so "--help version" shows the
  // application help. "h" and "help" show one command's help or call the not-found hook. The
  // version flag is also read before the command word, so "--version version --bogus" prints only
  // the version line, while "--version=false" lets the help command run.
  const Case cases[] = {
      {{}, kAppHelp},
      {{"help"}, kAppHelp},
      {{"-h"}, kAppHelp},
      {{"--help", "version"}, kAppHelp},
      {{"h", "version"}, kVersionHelp},
      {{"help", "ws"},
       "NAME:\n   workspace - Manage workspaces.\n\nUSAGE:\n   kc vantrel workspace\n\n"},
      {{"help", "nope"}, "not found: nope\n"},
      {{"nope", "--json"}, "not found: nope\n"},
      {{"ws", "help"}, kGroupHelp},
      {{"workspace", "-h"}, kGroupHelp},
      {{"ws", "help", "list"}, kListHelp},
      {{"ws", "h", "nope"}, "not found: nope\n"},
      {{"-v"}, "doduzivevo vantrel version 1.5.5\n"},
      {{"--version", "version", "--bogus"}, "doduzivevo vantrel version 1.5.5\n"},
      {{"--version=false", "help", "version"}, kVersionHelp},
  };
  // out_ is cleared for each case but err_ never is, so no case may write to the error stream.
  for (const auto& c : cases) {
    out_.str("");
    Outcome o = Run(c.args);
    EXPECT_TRUE(Normal(o)) << c.args.size();
    EXPECT_EQ(out_.str(), c.want) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(err_.str(), "");
  }
}

TEST_F(AppTest, HandlerReadsFlags) {
  struct Case {
    std::vector<std::string> args;
    std::string want;
  };
  // A token after -o is taken as its value even when it starts with a dash, -vf given twice
  // collects two entries, and an unknown word under the group reaches the group's handler with
  // both words as arguments.
  const Case cases[] = {
      {{"version"}, "json=false set=no output="},
      {{"version", "--json=false", "-output", "table"}, "json=false set=yes output=table"},
      {{"version", "-j", "-o", "-x"}, "json=true set=yes output=-x"},
      {{"ws", "list"}, "limit=-1 files=0 scheme= set=no"},
      {{"ws", "list", "-l", "5", "-vf", "a b", "-vf", "c", "-s", "byok"},
       "limit=5 files=2 scheme=byok set=yes"},
      {{"workspace"}, "group command=none args=0"},
      {{"ws", "nope", "x"}, "group command=none args=2"},
  };
  for (const auto& c : cases) {
    seen_.clear();
    EXPECT_TRUE(Normal(Run(c.args)));
    EXPECT_EQ(seen_, c.want);
  }
  EXPECT_NE(out_.str().find(kGroupHelp), std::string::npos);  // the group's own handler
}

// Builds with the check only (VANTREL_CHECK_FLAG_NAMES, the test builds): a name the command
// did not declare is a typo, and aborts the run.
TEST_F(AppTest, ReadingAnUndeclaredFlagAborts) {
#ifndef VANTREL_CHECK_FLAG_NAMES
  GTEST_SKIP() << "built without VANTREL_CHECK_FLAG_NAMES";
#endif
  Command& version = app_.commands[1];
  version.action = [](const Context& c) { return support::Error::New(c.String("jsno")); };
  // The handler reads "jsno", a name version never declares, so the run dies with a message naming
  // both the flag and the command.
  EXPECT_DEATH(Run({"version"}), "flag \"jsno\" is not declared by command \"version\"");
  version.action = [](const Context& c) {
    (void)c.IsSet("i");
    return support::Error();
  };
  // Only asking IsSet about an undeclared name aborts too, even when declared flags were given.
  EXPECT_DEATH(Run({"version", "--json"}), "flag \"i\" is not declared");
}

TEST_F(AppTest, HandlerErrorEndsTheProcessOnTheErrorStream) {
  struct Case {
    support::Error err;
    int code;
    std::string printed;
  };
  // Exit keeps its code and a plain error gives 1; an empty text prints nothing yet still ends the
  // process, even with code 0.
  const Case cases[] = {
      {support::Error::New("service down"), 1, "service down\n"},
      {Exit("custom", 3), 3, "custom\n"},
      {support::Error::New(""), 1, ""},
      {Exit("", 0), 0, ""},
  };
  for (const auto& c : cases) {
    result_ = c.err;
    err_.str("");
    Outcome o = Run({"version"});
    ASSERT_TRUE(o.exit_code);
    EXPECT_EQ(*o.exit_code, c.code);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(err_.str(), c.printed);
    // The failing handler shows no help, so the writer stays empty.
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(AppTest, UsageErrorHooks) {
  // version's hook shows its help and ends with 1, printing nothing on the error stream.
  Outcome o = Run({"version", "--bogus"});
  ASSERT_TRUE(o.exit_code);
  EXPECT_EQ(*o.exit_code, 1);
  // The hook sees the parser's text, which spells the flag with one dash although --bogus was
  // typed.
  EXPECT_EQ(hook_, "flag provided but not defined: -bogus");
  EXPECT_EQ(out_.str(), std::string("usage!\n") + kVersionHelp);
  EXPECT_EQ(err_.str(), "");

  // A hook that returns no error ends the run normally; it sees what follows the bad token.
  out_.str("");
  // "x" does not parse as the int flag, so list's hook runs with is_subcommand false, the value
  // RunCommand passes.
  EXPECT_TRUE(Normal(Run({"ws", "list", "--limit", "x", "rest"})));
  EXPECT_EQ(hook_, "invalid value \"x\" for flag -limit: parse error nosub args=1");
  EXPECT_EQ(out_.str(), std::string("usage!\n") + kListHelp);
  EXPECT_EQ(seen_, "");  // the handler did not run
}

TEST_F(AppTest, ErrorsHandedBack) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
    std::string printed;
  };
  // Bad flags in the application or group scope, and bad flags of a command without a hook, are
  // printed with the scope's help and handed back. Two forms of one flag are handled the same way
  // in any scope, skipping even the hooks that version and list have.
  const Case cases[] = {
      {{"--bogus", "version"},
       "flag provided but not defined: -bogus",
       std::string("Incorrect Usage. flag provided but not defined: -bogus\n\n") + kAppHelp},
      {{"ws", "-x", "list"},
       "flag provided but not defined: -x",
       std::string("Incorrect Usage. flag provided but not defined: -x\n\n") + kGroupHelp},
      {{"-h", "--help"},
       "Cannot use two forms of the same flag: h help",
       std::string("Cannot use two forms of the same flag: h help\n") + kAppHelp},
      {{"version", "-j", "--json"},
       "Cannot use two forms of the same flag: j json",
       std::string("Cannot use two forms of the same flag: j json\n") + kVersionHelp},
      {{"ws", "list", "--scheme", "a", "-s", "b"},
       "Cannot use two forms of the same flag: s scheme",
       std::string("Cannot use two forms of the same flag: s scheme\n") + kListHelp},
      // A command without a usage-error hook.
      {{"help", "--x"},
       "flag provided but not defined: -x",
       "Incorrect Usage. flag provided but not defined: -x\n\nNAME:\n   help - \n\nUSAGE:\n"
       "   Shows a list of commands or help for one command\n\n"},
  };
  for (const auto& c : cases) {
    out_.str("");
    seen_.clear();
    Outcome o = Run(c.args);
    // None of these ends the process; the caller gets the error to report.
    EXPECT_FALSE(o.exit_code);
    EXPECT_EQ(o.error.Text(), c.error);
    EXPECT_EQ(out_.str(), c.printed);
    EXPECT_EQ(seen_, "");
    EXPECT_EQ(err_.str(), "");
  }
}

TEST_F(AppTest, NotFoundWithoutHookIsHandedBack) {
  // Without the hook, an unknown word is handed back as an error instead of being printed.
  app_.command_not_found = nullptr;
  Outcome o = Run({"nope"});
  EXPECT_FALSE(o.exit_code);
  EXPECT_EQ(o.error.Text(), "'nope' is not a command");
}

}  // namespace
}  // namespace cli

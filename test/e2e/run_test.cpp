// A command line from the host's start to the exit code: the login and token checks, the
// service address, the application's help, usage errors and not-found hook.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/json.h"
#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RecordingServer;
using testing_support::VantrelRunner;

constexpr char kLoginHint[] =
    "You have not logged in. Use `doduzivevo login` to log in to the Cloud server.\n";

const char kVersionHelp[] =
    "NAME:\n"
    "   version - Report version information about the Korvo Cloud Vantrel CLI.\n"
    "\n"
    "USAGE:\n"
    "   kc vantrel version [--output OUTPUT][--json]\n"
    "\n"
    "OPTIONS:\n"
    "   --json, -j                [Deprecated] Prints the output as JSON. Use --output JSON "
    "instead\n"
    "   --output value, -o value  Specify output format, only 'JSON' is supported\n"
    "\n";

// Each test writes its own configuration through Config before its first run, since the
// constructor writes none; service_ stands for the service and identity_ for the token endpoint,
// and neither has its requests cleared between runs of one test.
class RunTest : public ::testing::Test {
 protected:
  RunTest() {
    // Both addresses come from the environment so every request lands on a recording server; the
    // address and refresh tests overwrite or erase these entries to change what the program
    // accepts.
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.env()["IAM_ENDPOINT"] = identity_.url();
    // Registered for every test, so any run of `version` that gets past the login, token and
    // address checks finds an answer, and requests() then shows whether it got that far.
    service_.Answer("GET", "/v1/version", 200, e2e::kVersionAnswer);
  }

  // Replaces the whole file with indented text; the tests that compare config.json before and
  // after a run compare against exactly this text.
  void Config(const support::json::Value& c) { run_.WriteConfig(c.dump(2)); }

  // The application help as the commands the host learns from the metadata make it: one
  // aligned line per command, then the framework's help command without a description.
  std::string AppHelp(const std::string& name_h, const std::string& usage_h,
                      const std::string& commands_h, const std::string& more) {
    // The expected help comes from the program's own SendMetadata answer, so the command list here
    // follows the command table without being copied into the test.
    auto meta = support::json::Parse(run_.Run({"SendMetadata"}).out);
    EXPECT_TRUE(meta.has_value());
    std::vector<std::pair<std::string, std::string>> rows;
    // One row per command, in metadata order, then the help row with an empty description, which
    // still gets its padding and the separating blank.
    for (const auto& c : (*meta)["Commands"]) rows.emplace_back(c["Name"], c["Description"]);
    rows.emplace_back("help", "");
    size_t width = 0;
    // Every name is padded to the longest one plus two blanks, then one more, so all descriptions
    // line up. With "workspace" (9) and "help" (4), width is 9, "help" gets 7+1 blanks and
    // "workspace" 2+1, and both descriptions start 15 columns in.
    for (const auto& [n, d] : rows) width = std::max(width, n.size());
    std::string list;
    for (const auto& [n, d] : rows)
      list += "   " + n + std::string(width - n.size() + 2, ' ') + " " + d + "\n";
    // The first namespace's description is the text after the program name in the NAME block.
    const std::string usage = (*meta)["Namespaces"][0]["Description"];
    // After the list, a line of three blanks comes before the closing hint, and the help ends with
    // two newlines.
    return name_h + "\n   doduzivevo vantrel - " + usage + "\n\n" + usage_h +
           "\n   doduzivevo vantrel command [arguments...] [options...]\n\n" + commands_h + "\n" +
           list + "   \n" + more + "\n\n";
  }

  // The default locale's headings and closing hint; ApplicationHelp and ExitCodes compare against
  // this text.
  std::string EnglishHelp() {
    return AppHelp(
        "NAME:", "USAGE:", "COMMANDS:",
        "Enter 'doduzivevo vantrel help [command]' for more information about a command.");
  }

  RecordingServer service_, identity_;
  VantrelRunner run_;
};

// Each check carries `what`, because the loops below run the same three assertions for several
// command lines.
void ExpectRun(const ProcessResult& r, const std::string& out, const std::string& err, int code,
               const std::string& what) {
  EXPECT_EQ(r.out, out) << what;
  EXPECT_EQ(r.err, err) << what;
  EXPECT_EQ(r.exit_code, code) << what;
}

TEST_F(RunTest, NotLoggedInRunsNothing) {
  support::json::Value c = e2e::LoggedInConfig(3600);
  // Only the token is removed, so the hint below is due to the missing login alone, not to any
  // other gap in the configuration.
  c.erase("IAMToken");
  Config(c);
  // Even help, no arguments and the -v flag print the hint and exit 1; the empty argument list is
  // tagged "(none)".
  for (const auto& args : std::vector<std::vector<std::string>>{{"version"}, {"help"}, {}, {"-v"}})
    ExpectRun(run_.Run(args), kLoginHint, "", 1, args.empty() ? "(none)" : args[0]);
  // Neither server sees a request, so the login check comes before any version lookup or token
  // refresh.
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_TRUE(identity_.requests().empty());
}

TEST_F(RunTest, ApplicationHelp) {
  Config(e2e::LoggedInConfig(3600));
  const std::string help = EnglishHelp();
  // Guards the derived help itself: "version" must appear as an indented, padded row, so an empty
  // command list cannot make the comparisons below match trivially.
  ASSERT_NE(help.find("   version   "), std::string::npos) << help;
  // A help flag placed before a command name, as in "-h version", still prints the application
  // help rather than the command's.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"help"}, {"h"}, {"--help"}, {"-h", "version"}})
    ExpectRun(run_.Run(args), help, "", 0, args.empty() ? "(none)" : args[0]);
  ExpectRun(run_.Run({"help", "version"}), kVersionHelp, "", 0, "help version");
  // Printing help sends nothing to the service.
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(RunTest, ApplicationHelpInGerman) {
  // The second argument sets the configuration's locale; headings and the closing hint then come
  // out translated.
  Config(e2e::LoggedInConfig(3600, "de_DE"));
  const std::string help = AppHelp(
      "NAME:", "SYNTAX:", "BEFEHLE:",
      "Geben Sie 'doduzivevo vantrel help [command]' ein, um weitere Informationen zu einem "
      "Befehl zu erhalten.");
  // Checks that the metadata's own description was translated too, not only the headings built
  // here.
  ASSERT_NE(help.find("Korvo Cloud Vantrel-Plug-in"), std::string::npos) << help;
  ExpectRun(run_.Run({}), help, "", 0, "de_DE");
  auto r = run_.Run({"help", "version"});
  // The command's usage line stays as it is; only the headings around it change with the locale.
  EXPECT_NE(r.out.find("\nSYNTAX:\n   kc vantrel version [--output OUTPUT][--json]\n\nOPTIONEN:\n"),
            std::string::npos)
      << r.out;
}

TEST_F(RunTest, ExitCodes) {
  Config(e2e::LoggedInConfig(3600));
  const std::string help = EnglishHelp();
  const std::string undeclared = "flag provided but not defined: -bogus";
  const std::string two_forms = "Cannot use two forms of the same flag: j json";
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int code;
  };
  // Usage errors of `version` print the general message and its help with exit 1; an undeclared
  // flag before any command prints the parser's message, the whole application help and the
  // message again; an unknown command exits 0.
  const Case cases[] = {
      {{"version", "--bogus"},
       "Incorrect usage. Check the command syntax and retry your request.\n" +
           std::string(kVersionHelp),
       1},
      {{"version", "-o"},
       "Incorrect usage. Check the command syntax and retry your request.\n" +
           std::string(kVersionHelp),
       1},
      {{"--bogus", "version"},
       "Incorrect Usage. " + undeclared + "\n\n" + help + undeclared + "\n",
       1},
      {{"version", "-j", "--json"}, two_forms + "\n" + kVersionHelp + two_forms + "\n", 1},
      {{"nope", "--json"}, "'nope' is not a registered command. See 'pq vantrel help'.\n", 0},
      {{"help", "nope"}, "'nope' is not a registered command. See 'pq vantrel help'.\n", 0},
      {{"-v"}, "doduzivevo vantrel version 1.5.5\n", 0},
      {{"--version", "version"}, "doduzivevo vantrel version 1.5.5\n", 0},
  };
  // Each failure is tagged with the first and last argument, which tells the cases apart.
  for (const auto& c : cases)
    ExpectRun(run_.Run(c.args), c.out, "", c.code, c.args[0] + " " + c.args.back());

  // The other families' usage errors keep exit code 0.
  auto r = run_.Run({"workspace", "list", "--bogus"});
  // Only the start is compared, since the rest is that command's own help.
  EXPECT_TRUE(r.out.starts_with(
      "Incorrect usage. Check the command syntax and retry your request.\nNAME:\n"))
      << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  // No case, -v and --version included, reached the service, so the version line they print comes
  // from the program itself.
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(RunTest, HelpOfAGroupHasNoOptionsBlock) {
  Config(e2e::LoggedInConfig(3600));
  auto meta = support::json::Parse(run_.Run({"SendMetadata"}).out);
  ASSERT_TRUE(meta.has_value());
  // Relies on workspace being the first command in the metadata; the ASSERT stops the test if the
  // order changes.
  const auto& ws = (*meta)["Commands"][0];
  ASSERT_EQ(ws["Name"], "workspace");
  const std::string want = "NAME:\n   workspace - " + ws["Description"].get<std::string>() +
                           "\n\nUSAGE:\n   " + ws["Usage"].get<std::string>() + "\n\n";
  ExpectRun(run_.Run({"help", "workspace"}), want, "", 0, "help workspace");
  // The short help command with the group's alias prints the same text as the full names.
  ExpectRun(run_.Run({"h", "ws"}), want, "", 0, "h ws");
}

TEST_F(RunTest, TokenRefreshedOnlyWithinTenMinutesOfExpiry) {
  // The refreshed token is valid for two hours, so the run that stores it has no reason to refresh
  // again.
  const std::string fresh = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200,
                   R"({"access_token":")" + fresh +
                       R"(","refresh_token":"refresh-2","token_type":"Bearer","expiration":1})");

  // A minute either side of the ten-minute mark: a loaded machine may take seconds to start the
  // program, and the test is about which side of the mark refreshes, not the exact second.
  Config(e2e::LoggedInConfig(660));
  const std::string before = run_.config_home().Read("config.json");
  ProcessResult r = run_.Run({"version", "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(identity_.requests().empty());
  EXPECT_EQ(run_.config_home().Read("config.json"), before);

  // With 540 seconds (9 minutes) left, the run refreshes exactly once before calling the service.
  Config(e2e::LoggedInConfig(540));
  r = run_.Run({"version", "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(identity_.requests().size(), 1u);
  // The stored refresh token is sent in a form-encoded body.
  EXPECT_NE(identity_.requests()[0].body.find("refresh_token=refresh-1"), std::string::npos);
  auto stored = support::json::Parse(run_.config_home().Read("config.json"));
  ASSERT_TRUE(stored.has_value());
  // The stored token is the answer's token_type, a blank and the access token.
  EXPECT_EQ((*stored)["IAMToken"], "Bearer " + fresh);
  EXPECT_EQ((*stored)["IAMRefreshToken"], "refresh-2");
  // Requests are not cleared between the two runs, so 2 means one service request from each.
  EXPECT_EQ(service_.requests().size(), 2u);
}

TEST_F(RunTest, FailedRefreshIsAFailure) {
  identity_.Answer(
      "POST", "/identity/token", 400,
      R"({"errorCode":"PQNIM0407E","errorMessage":"Provided refresh token is invalid"})");
  // 599 seconds is just inside the window and -60 already expired; both try a refresh, and the 400
  // answer ends the run with the message on standard error and the file untouched.
  for (int64_t left : {599, -60}) {
    Config(e2e::LoggedInConfig(left));
    const std::string before = run_.config_home().Read("config.json");
    ExpectRun(run_.Run({"version"}), "",
              "FAILED\nInvalid refresh token. Use `doduzivevo login` to get a new token.\n\n", 1,
              std::to_string(left));
    EXPECT_EQ(run_.config_home().Read("config.json"), before);
  }
  // Without any identity endpoint the refresh fails before asking.
  run_.env().erase("IAM_ENDPOINT");
  support::json::Value c = e2e::LoggedInConfig(0);
  c["IAMEndpoint"] = "";
  Config(c);
  EXPECT_EQ(run_.Run({"version"}).exit_code, 1);
  // Still 2, the loop's requests: with no endpoint in either the environment or the file, the run
  // fails without asking.
  EXPECT_EQ(identity_.requests().size(), 2u);
  // No run in this test reached the service, as every refresh failed first.
  EXPECT_TRUE(service_.requests().empty());
}

// A refreshed pair that no later run could send (a control character in a part, no token type:
// stored as "<type> <token>", the token would open with a blank) fails the refresh; the file
// stays as it was.
TEST_F(RunTest, RefreshedPairsThatCannotBeSentAreNotStored) {
  const std::string fresh = e2e::Jwt(e2e::Now() + 7200);
  // In turn: CR LF inside the access token, a NUL in the refresh token, a newline in the token
  // type, no token type, and an empty one.
  const std::string answers[] = {
      R"({"access_token":")" + fresh +
          R"(\r\nX-Evil: 1","refresh_token":"refresh-2","token_type":"Bearer"})",
      R"({"access_token":")" + fresh +
          R"(","refresh_token":"refresh-2\u0000","token_type":"Bearer"})",
      R"({"access_token":")" + fresh + R"(","refresh_token":"refresh-2","token_type":"Bearer\n"})",
      R"({"access_token":")" + fresh + R"(","refresh_token":"refresh-2"})",
      R"({"access_token":")" + fresh + R"(","refresh_token":"refresh-2","token_type":""})",
  };
  for (const std::string& answer : answers) {
    identity_.Answer("POST", "/identity/token", 200, answer);
    // With the token a minute past expiry every run must refresh, so each answer is put to use.
    Config(e2e::LoggedInConfig(-60));
    const std::string before = run_.config_home().Read("config.json");
    ExpectRun(run_.Run({"version"}), "",
              "FAILED\nInvalid refresh token. Use `doduzivevo login` to get a new token.\n\n", 1,
              answer);
    EXPECT_EQ(run_.config_home().Read("config.json"), before) << answer;
  }
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(RunTest, ServerAddressFromTheEnvironmentMustNotLeakTheToken) {
  Config(e2e::LoggedInConfig(3600));
  const std::string refused =
      "FAILED\nVANTREL_SERVER_URL must be an https address; plain http is accepted only for a "
      "loopback host (localhost, 127.0.0.0/8 or [::1]).\n\n";
  // An http address for a host that is not loopback is refused, and so is an address with no
  // scheme at all.
  for (const char* url : {"http://vantrel.example.com", "vantrel.example.com:8080"}) {
    run_.env()["VANTREL_SERVER_URL"] = url;
    ExpectRun(run_.Run({"version"}), "", refused, 1, url);
  }
  // Loopback by name, any case of the scheme.
  run_.env()["VANTREL_SERVER_URL"] = "HTTP://localhost:" + std::to_string(service_.port());
  EXPECT_EQ(run_.Run({"version", "-j"}).exit_code, 0);
  // Exactly one request, from the accepted run; the refused runs sent none.
  EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(RunTest, TraceSettingNamingAFileCreatesIt) {
  support::json::Value c = e2e::LoggedInConfig(3600);
  const std::string path = run_.config_home().path() + "/trace.log";
  c["Trace"] = path;
  Config(c);
  EXPECT_EQ(run_.Run({"version", "-j"}).exit_code, 0);
  // Zero-initialised so a failed stat leaves no stray mode to compare.
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file-type bits: the trace file is read-write for its owner and nothing for
  // anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

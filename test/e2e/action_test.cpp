// The action commands through the program on a console: the GitHub token is read without echo.
// The family's other behaviour is tested in commands/action_commands_test.cpp.
#include <gtest/gtest.h>

#include "support/json.h"
#include "test/e2e/host.h"
#include "test/harness/console.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ConsoleAnswer;
using testing_support::RecordingServer;
using testing_support::VantrelRunner;

// The table the program prints after a successful create, trailing spaces included. The ID, name
// and group come from the service's answer; the description and user state are blank.
const char kActionTable[] =
    "                    \n"
    "ID               act-1   \n"
    "Name             web   \n"
    "Description         \n"
    "Resource Group   Default   \n"
    "User State          \n"
    "                    \n"
    "OK\n";

// On a console the token is read without echo: neither the output nor the console shows it.
TEST(ActionTest, TheGitHubTokenIsHiddenOnAConsole) {
  // The program sends its requests to the recording server and starts logged in with a token valid
  // for an hour.
  RecordingServer service;
  VantrelRunner run;
  run.env()["VANTREL_SERVER_URL"] = service.url();
  run.WriteConfig(e2e::LoggedInConfig(3600).dump());
  service.Answer("POST", "/v2/actions", 201,
                 R"({"id":"act-1","name":"web","resource_group":"Default","location":"us-south"})");
  std::vector<std::string> argv{testing_support::VantrelProgram()};
  argv.insert(argv.end(), {"action", "create", "-n", "web", "-r", "Default", "-l", "us-south"});
  // Each ConsoleAnswer pairs a prompt with the line typed after it; the token's answer is the one
  // flagged true.
  auto r =
      testing_support::RunOnConsole(argv, run.env(),
                                    {ConsoleAnswer{"Enter template> ", "https://git.example/x\n"},
                                     ConsoleAnswer{"Enter github-token> ", "s3cret-token\n", true},
                                     ConsoleAnswer{"Enter playbook-name> ", "site.yml\n"}});
  // All three prompts were seen and answered.
  EXPECT_EQ(r.answered, 3u);
  // The typed replies do not appear in the output. Only after the token prompt does the program
  // print a newline itself, since nothing was echoed there.
  EXPECT_EQ(r.out, std::string("Enter template> Enter github-token> \nEnter playbook-name> ") +
                       kActionTable);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  // echoed holds what the console displayed: the template address shows, the token never does.
  EXPECT_NE(r.echoed.find("https://git.example/x"), std::string::npos) << r.echoed;
  EXPECT_EQ(r.echoed.find("s3cret"), std::string::npos) << r.echoed;
  // Echo is back on once the run ends.
  EXPECT_TRUE(r.echo_restored);
  ASSERT_EQ(service.requests().size(), 1u);
  // The token reaches the service as a header, and the playbook name goes in the body's
  // command_parameter.
  EXPECT_EQ(service.requests()[0].Header("X-Github-Token"), "s3cret-token");
  EXPECT_EQ(support::json::Parse(service.requests()[0].body)
                .value_or(support::json::Value())["command_parameter"],
            "site.yml");
}

}  // namespace

// The workspace commands through the program: a usage error ends with exit code 0 and a
// service failure with 1, under the group's name and its alias. The family's other behaviour is
// tested in commands/workspace_commands_test.cpp.
#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::VantrelRunner;

const char kGetUsage[] =
    "Incorrect usage. Check the command syntax and retry your request.\n"
    "NAME:\n"
    "   get - Get information about an workspace.\n"
    "\n"
    "USAGE:\n"
    "   kc vantrel workspace get --id WORKSPACE_ID [--output OUTPUT][--json]\n"
    "\n"
    "OPTIONS:\n"
    "   --id value, -i value      ID of the workspace to get.\n"
    "   --json, -j                [Deprecated] Prints the output as JSON. Use --output JSON "
    "instead\n"
    "   --output value, -o value  Specify output format, only 'JSON' is supported\n"
    "\n";

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  }

  RecordingServer service_;
  VantrelRunner run_;
};

TEST_F(WorkspaceTest, MissingIdIsUsageAndSendsNothing) {
  for (const char* word : {"workspace", "ws"}) {
    auto r = run_.Run({word, "get"});
    EXPECT_EQ(r.out, kGetUsage);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
  }
  auto r = run_.Run({"ws", "list", "--limit", "201"});
  EXPECT_EQ(r.out.rfind("Incorrect usage. Check the command syntax and retry your request.\n"
                        "NAME:\n   list - ",
                        0),
            0u);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(WorkspaceTest, ServiceFailureGoesToTheErrorStreamWithExitCodeOne) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 500, "boom", "text/plain");
  auto r = run_.Run({"ws", "get", "--id", "ws-1"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the workspace information. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\n"
            "Status Code: \t500\nMessage: \tboom\n\n");
  EXPECT_EQ(r.exit_code, 1);
}

}  // namespace

#include "commands/activity_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/family_test_support.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::kUsage;
using ::testing::StartsWith;

// The logs that are written; a failed log request ends the run through the program's entry and
// is tested there.
TEST(ActivityCommandsTest, Cases) {
  FamilyRunner runner{ActivityCommands};
  const Exchange workspace = {"GET", "/v1/workspaces/ws-1", 200,
                              R"({"id":"ws-1","name":"web","template_data":[{"id":"tpl-1"}]})", ""};
  const std::string store = "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store";
  const FamilyCase cases[] = {
      {"logs of the first template",
       {"logs", "--id", "ws-1"},
       "",
       {workspace, {"GET", store, 200, "line 1\nline 2", "", "text/plain"}},
       "line 1\nline 2\nOK\n"},
      {"logs of one activity",
       {"logs", "--id", "ws-1", "--act-id", "act-9"},
       "",
       {workspace, {"GET", store + "/actions/act-9", 200, "activity 9", "", "text/plain"}},
       "activity 9\nOK\n"},
      {"logs of an empty activity id",
       {"logs", "--id", "ws-1", "--act-id", ""},
       "",
       {workspace, {"GET", store + "/actions/", 200, "no activity", "", "text/plain"}},
       "no activity\nOK\n"},
      {"logs without an id",
       {"logs"},
       "",
       {},
       StartsWith(std::string(kUsage) + "NAME:\n   logs - ")},
  };
  for (const FamilyCase& c : cases) {
    // The workspace first: its first template names the log.
    auto o = runner.Check(c);
    if (!o.requests.empty()) {
      EXPECT_EQ(o.requests[0].target, workspace.target) << c.name;
    }
  }
}

}  // namespace
}  // namespace commands

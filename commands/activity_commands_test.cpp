/*
 * Runs the top-level `logs` command through FamilyRunner against scripted service exchanges and
 * checks what each run prints or raises. Each case gives the arguments, the exchanges the service
 * answers with, and either the expected output or the expected raised text. Successful reads print
 * the log text and then "OK". Missing ids show usage and help. Empty ids fail before any request.
 * Workspaces whose first template has no usable id raise one common text.
 */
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

// The logs that are written, and the failures that the run raises to the program's entry, which
// prints them (test/e2e/logs_test.cpp).
TEST(ActivityCommandsTest, Cases) {
  FamilyRunner runner{ActivityCommands};
  // The workspace ws-1 answers with tpl-1 as its first template, and that id is what the log-store
  // path below is built from.
  const Exchange workspace = {"GET", "/v1/workspaces/ws-1", 200,
                              R"({"id":"ws-1","name":"web","template_data":[{"id":"tpl-1"}]})", ""};
  // Built as workspace id then template id, e.g. ws-1 and tpl-1; an activity's log adds
  // "/actions/<id>" after it.
  const std::string store = "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store";
  // A workspace whose first template has no id: its log has no path, nothing more is sent.
  auto templates = [](const char* list) {
    // Only the template_data list varies, so that each malformed-template case differs in exactly
    // that field.
    return Exchange{"GET", "/v1/workspaces/w1", 200,
                    std::string(R"({"id":"w1","template_data":)") + list + "}", ""};
  };
  // The same text is expected whether the id is absent, empty or null, or the template itself is
  // null, and for both the store and the activity log.
  const std::string no_template_id = "workspace \"w1\" has a template without an id";
  // Cases with no requests expect the run to fail before anything is sent.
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
      {"logs without an id",
       {"logs"},
       "",
       {},
       StartsWith(std::string(kUsage) + "NAME:\n   logs - ")},

      // An empty id, typed or answered, leaves no empty segment in a path.
      {.name = "logs of an empty activity id",
       .args = {"logs", "--id", "ws-1", "--act-id", ""},
       .raised = "path parameter 'action_id' is empty"},
      {.name = "logs of an empty workspace id",
       .args = {"logs", "--id", ""},
       .raised = "path parameter 'workspace_id' is empty"},
      {.name = "logs of a template without an id",
       .args = {"logs", "--id", "w1"},
       .requests = {templates(R"([{"name":"t"}])")},
       .raised = no_template_id},
      {.name = "logs of a template with an empty id",
       .args = {"logs", "--id", "w1"},
       .requests = {templates(R"([{"id":""}])")},
       .raised = no_template_id},
      {.name = "logs of a template with a null id",
       .args = {"logs", "--id", "w1"},
       .requests = {templates(R"([{"id":null}])")},
       .raised = no_template_id},
      {.name = "logs of a null template",
       .args = {"logs", "--id", "w1"},
       .requests = {templates("[null]")},
       .raised = no_template_id},
      {.name = "activity logs of a template without an id",
       .args = {"logs", "--id", "w1", "--act-id", "a1"},
       .requests = {templates(R"([{"name":"t"}])")},
       .raised = no_template_id},
      {.name = "activity logs of a template with an empty id",
       .args = {"logs", "--id", "w1", "--act-id", "a1"},
       .requests = {templates(R"([{"id":""}])")},
       .raised = no_template_id},
      {.name = "activity logs of a template with a null id",
       .args = {"logs", "--id", "w1", "--act-id", "a1"},
       .requests = {templates(R"([{"id":null}])")},
       .raised = no_template_id},
      {.name = "activity logs of a null template",
       .args = {"logs", "--id", "w1", "--act-id", "a1"},
       .requests = {templates("[null]")},
       .raised = no_template_id},
  };
  for (const FamilyCase& c : cases) {
    // The workspace first: its first template names the log.
    auto o = runner.Check(c);
    // Guarded on both sides, because a case that expects no request or sends none has no first
    // target to compare.
    if (!o.requests.empty() && !c.requests.empty()) {
      EXPECT_EQ(o.requests[0].target, c.requests[0].target) << c.name;
    }
  }
}

}  // namespace
}  // namespace commands

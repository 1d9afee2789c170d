/*
 * Runs the state command through FamilyRunner with canned service replies and checks the exact
 * output. It covers names from both the null and the normal resource lists, and numbers past 64
 * bits kept as written. It also checks that control characters in a name are escaped and that a
 * pulled state is printed as key-sorted, indented JSON. Further cases cover a service error, an
 * empty template id and missing flags.
 */
#include "commands/state_commands.h"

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

// Adapts ResourceCommand to the runner's one-argument factory by fixing the type to "state".
cli::Command State(const Services& s) { return ResourceCommand(s, "state"); }

TEST(ResourceCommandTest, Cases) {
  FamilyRunner runner{State};
  const Exchange resources = {"GET", "/v1/workspaces/ws-1/resources", 200,
                              R"([{"id":"tpl-1","null_resources":[{"resource_name":"r1"}],)"
                              R"("resources":[{"resource_name":"r2"},{"resource_type":"x"},7,)"
                              R"({"resource_name":3}]}])",
                              ""};
  // Keys sorted, the large serial kept exactly, "<&>" not escaped.
  const Exchange state = {"GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store", 200,
                          R"({"version":4,"terraform_version":"1.5.7","serial":9007199254740993,)"
                          R"("outputs":{"b":"<&>","a":1}})",
                          ""};
  // Numbers no 64-bit integer or double holds are shown as the service wrote them; a C1 control
  // is escaped (a terminal takes U+009B for ESC [).
  const Exchange big_resources = {
      "GET", "/v1/workspaces/ws-2/resources", 200,
      R"([{"resources":[{"resource_name":123456789012345678901234567890},)"
      R"({"resource_name":1e400},{"resource_name":18446744073709551616}]}])",
      ""};
  // Holds values just past the signed and unsigned 64-bit limits, a double overflow and underflow,
  // and a pi with more digits than a double keeps. The pull output must repeat each one exactly as
  // written.
  const Exchange big_state = {
      "GET", "/v1/workspaces/ws-2/runtime_data/tpl-2/state_store", 200,
      R"({"serial":123456789012345678901234567890,"lineage":"x",)"
      R"("edges":[-9223372036854775809,-9223372036854775808,18446744073709551615,)"
      R"(18446744073709551616],"huge":1e400,"tiny":-1e-400,)"
      R"("pi":3.14159265358979323846264338327950288,"c1":"\u009b2J\u00a0"})",
      ""};
  // A name that would retitle and clear the terminal, reorder what follows it and start a line
  // that reads as another resource.
  const Exchange hostile_resources = {
      "GET", "/v1/workspaces/ws-3/resources", 200,
      R"([{"resources":[{"resource_name":"r\u001b]0;TITLE\u0007x\u001b[2J\u009b1K\u202egpj\nr3"}]}])",
      ""};
  const FamilyCase cases[] = {
      {"state list",
       {"state", "list", "--id", "ws-1"},
       "",
       {resources},
       "r1\nr2\n<nil>\n<nil>\n3\nOK\n"},
      {"state list of numbers past 64 bits",
       {"state", "list", "--id", "ws-2"},
       "",
       {big_resources},
       "123456789012345678901234567890\n1e400\n18446744073709551616\nOK\n"},
      {"state list of a name holding controls",
       {"state", "list", "--id", "ws-3"},
       "",
       {hostile_resources},
       "r\\x1b]0;TITLE\\x07x\\x1b[2J\\u009b1K\\u202egpj\\x0ar3\nOK\n"},
      {"state pull of numbers past 64 bits",
       {"state", "pull", "--id", "ws-2", "--template", "tpl-2"},
       "",
       {big_state},
       "{\n  \"c1\": \"\\u009b2J\xc2\xa0\",\n  \"edges\": [\n    -9223372036854775809,\n"
       "    -9223372036854775808,\n    18446744073709551615,\n    18446744073709551616\n  ],\n"
       "  \"huge\": 1e400,\n  \"lineage\": \"x\",\n  \"pi\": "
       "3.14159265358979323846264338327950288,\n"
       "  \"serial\": 123456789012345678901234567890,\n  \"tiny\": -1e-400\n}\n"},
      {"a failing state list",
       {"state", "list", "--id", "bad"},
       "",
       {{"GET", "/v1/workspaces/bad/resources", 500, "boom", "", "text/plain"}},
       "",
       "FAILED\nCould not get list of resources\n\nStatus Code: \t500\nMessage: \tboom\n\n",
       1},
      {"state pull",
       {"state", "pull", "--id", "ws-1", "--template", "tpl-1"},
       "",
       {state},
       "{\n  \"outputs\": {\n    \"a\": 1,\n    \"b\": \"<&>\"\n  },\n  \"serial\": "
       "9007199254740993,\n"
       "  \"terraform_version\": \"1.5.7\",\n  \"version\": 4\n}\n"},
      // Given, but empty: no path with an empty segment.
      {"state pull of an empty template",
       {"state", "pull", "--id", "ws-1", "--template", ""},
       "",
       {},
       "",
       "FAILED\nFailed to pull current state\n\npath parameter 'template_id' is empty\n",
       1},
      {"state pull without a template",
       {"state", "pull", "--id", "ws-1"},
       "",
       {},
       StartsWith(std::string(kUsage) + "NAME:\n   pull - ")},
      {"state alone",
       {"state"},
       "",
       {},
       StartsWith(std::string(kUsage) +
                  "NAME:\n   doduzivevo vantrel state - Advanced state management\n")},
  };
  // All cases share one runner and run in order.
  for (const FamilyCase& c : cases) runner.Check(c);
}

}  // namespace
}  // namespace commands

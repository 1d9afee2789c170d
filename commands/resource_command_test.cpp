/*
 * Drives the state command through the family runner against canned service exchanges, and checks
 * each case's output, error text and exit code.
 */
#include "commands/resource_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/family_test_support.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using ::testing::StartsWith;

// The first line of every usage-error help text.
const char kUsage[] = "Incorrect usage. Check the command syntax and retry your request.\n";

// Only the "state" type yields the group under test.
cli::Command State(const Services& s) { return ResourceCommand(s, "state"); }

TEST(ResourceCommandTest, Cases) {
  FamilyRunner runner{State};
  // The listing covers every case of ResourceNameLine. r1 from null_resources comes first, then
  // r2. "<nil>" follows for the entry without resource_name and again for the non-object 7, and 3
  // comes last in its text form.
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
  // A failed service answer goes to stderr with exit code 1. A missing flag, or `state` alone,
  // prints the help of that subcommand or of the group.
  const FamilyCase cases[] = {
      {"state list", {"state", "list", "--id", "ws-1"}, "", {resources}, "r1\nr2\n<nil>\n<nil>\n3\nOK\n"},
      {"a failing state list", {"state", "list", "--id", "bad"}, "",
       {{"GET", "/v1/workspaces/bad/resources", 500, "boom", "", "text/plain"}}, "",
       "FAILED\nCould not get list of resources\n\nStatus Code: \t500\nMessage: \tboom\n\n", 1},
      {"state pull", {"state", "pull", "--id", "ws-1", "--template", "tpl-1"}, "", {state},
       "{\n  \"outputs\": {\n    \"a\": 1,\n    \"b\": \"<&>\"\n  },\n  \"serial\": 9007199254740993,\n"
       "  \"terraform_version\": \"1.5.7\",\n  \"version\": 4\n}\n"},
      {"state pull without a template", {"state", "pull", "--id", "ws-1"}, "", {},
       StartsWith(std::string(kUsage) + "NAME:\n   pull - ")},
      {"state alone", {"state"}, "", {},
       StartsWith(std::string(kUsage) + "NAME:\n   doduzivevo vantrel state - Advanced state management\n")},
  };
  for (const FamilyCase& c : cases) runner.Check(c);
}

}  // namespace
}  // namespace commands

/*
 * Table-driven tests of the action commands through FamilyRunner, built over all five commands.
 * Each case, as laid out here, gives a name, the arguments, the terminal input, the service
 * exchanges, the printed output and, where the command fails, the error text and a status of 1.
 * The first test checks that only the five action types build a command. The second covers
 * confirmation, targets, variable files, output formats and service failures.
 */
#include "commands/workspace_run_commands.h"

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

// The failure text of the actions when the service answers 500 with the body boom.
const char kFailedAction[] =
    "FAILED\nFailed executing the action.\n\nStatus Code: \t500\nMessage: \tboom\n\n";
const char kFormatWarning[] =
    "Could not read the response. Please verify that your requested format is correct. If the "
    "problem persists, contact Korvo Cloud support\n";
// The confirmation prompt of apply and destroy; in the expected output the typed answer follows
// it.
const char kQuestion[] = "Do you really want to perform this action? [y/N]> ";
// The request body sent when an action carries no targets and no variable lines.
const char kNoOptions[] = R"({"action_options":{}})";

// The activity table of plan, apply, refresh and destroy.
std::string Activity(const std::string& id) {
  // Only the activity id varies between cases; the padded rows around it are fixed.
  return "                 \nActivity ID   " + id + "   \n                 \n";
}

// An action of ws-1 sent with body and accepted with the activity act.
Exchange Accepted(std::string method, const std::string& action, std::string body,
                  const std::string& act) {
  // The fields are method, path, status, response body and expected request body; an accepted
  // action answers 202 with its activity id.
  return {std::move(method), "/v1/workspaces/ws-1/" + action, 202,
          R"({"activityid":")" + act + "\"}", std::move(body)};
}

// Each factory binds ActionCommand to one type so FamilyRunner can build all five commands.
cli::Command Plan(const Services& s) { return ActionCommand(s, "plan"); }
cli::Command Apply(const Services& s) { return ActionCommand(s, "apply"); }
cli::Command Refresh(const Services& s) { return ActionCommand(s, "refresh"); }
cli::Command Destroy(const Services& s) { return ActionCommand(s, "destroy"); }
cli::Command Output(const Services& s) { return ActionCommand(s, "output"); }

TEST(ActionCommandTest, OnlyTheFiveTypesHaveACommand) {
  for (const char* type : {"plan", "apply", "refresh", "destroy", "output"})
    EXPECT_EQ(ActionCommand({}, type).name, type);
  // state is not a row, so its command comes back unnamed.
  EXPECT_TRUE(ActionCommand({}, "state").name.empty());
}

TEST(ActionCommandTest, Cases) {
  FamilyRunner runner{Plan, Apply, Refresh, Destroy, Output};
  // The runner writes each file and returns its path; the space in the first name checks that a
  // path passes through whole.
  const std::string vars = runner.File("a b.tfvars", "region = \"us south\"\n");
  const std::string more = runner.File("more.tfvars", " n = 1\n");
  // An upper-case extension is refused, as the case where apply refuses a var file shows.
  const std::string upper = runner.File("x.TFVARS", "a=1\n");
  // The start of the help printed when the required id is missing.
  const std::string usage_of = std::string(kUsage) + "NAME:\n   ";

  // 12345678901234567890 exceeds the largest signed 64-bit integer, so printing it unchanged shows
  // that the value is not narrowed.
  const std::string values = R"([{"id":"tpl-1","folder":".","type":"terraform_v0.12",)"
                             R"("output_values":[{"ip":{"value":12345678901234567890}}]}])";
  // The output values are fetched by GET with no request body.
  const Exchange get_values = {"GET", "/v1/workspaces/ws-1/output_values", 200, values, ""};
  const std::string values_json =
      "[\n  {\n    \"id\": \"tpl-1\",\n    \"folder\": \".\",\n    \"type\": \"terraform_v0.12\",\n"
      "    \"output_values\": [\n      {\n        \"ip\": {\n          \"value\": "
      "12345678901234567890\n        }\n      }\n    ]\n  }\n]\n";
  // Printed as a warning when output is asked for in any format but JSON.
  const std::string only_json = "Output values command is available in json format only.\n";
  // Numbers no 64-bit integer or double holds are shown as the service wrote them.
  const Exchange get_big_values = {
      "GET", "/v1/workspaces/ws-2/output_values", 200,
      R"([{"id":"tpl-2","folder":".","type":"terraform_v1.5","output_values":[{"n":{"value":)"
      R"([123456789012345678901234567890,-9223372036854775809,18446744073709551616,1e400]}}]}])",
      ""};
  const std::string big_values_json =
      "[\n  {\n    \"id\": \"tpl-2\",\n    \"folder\": \".\",\n    \"type\": \"terraform_v1.5\",\n"
      "    \"output_values\": [\n      {\n        \"n\": {\n          \"value\": [\n"
      "            123456789012345678901234567890,\n            -9223372036854775809,\n"
      "            18446744073709551616,\n            1e400\n          ]\n        }\n      }\n    "
      "]\n"
      "  }\n]\n";

  // Plan is sent by POST, and refresh, apply and destroy by PUT. Apply trims the spaces around
  // each line's equals sign: region = "us south" is sent as region="us south", and " n = 1" as
  // n=1, with the space inside the value kept.
  const FamilyCase cases[] = {
      {"plan",
       {"plan", "--id", "ws-1"},
       "",
       {Accepted("POST", "plan", kNoOptions, "act-p")},
       Activity("act-p") + "OK\n"},
      {"plan in another format",
       {"plan", "--id", "ws-1", "--output", "yaml"},
       "",
       {Accepted("POST", "plan", kNoOptions, "act-p")},
       std::string(kFormatWarning) + Activity("act-p") + "OK\n"},
      {"refresh as JSON",
       {"refresh", "--id", "ws-1", "-j"},
       "",
       {Accepted("PUT", "refresh", kNoOptions, "act-r")},
       "{\n  \"activityid\": \"act-r\"\n}\n"},
      {"apply with targets and var files, confirmed",
       {"apply", "--id", "ws-1", "--target", "a.b", "--target", "c d", "--var-file", vars,
        "--var-file", more},
       "yes\n",
       {Accepted("PUT", "apply",
                 R"({"action_options":{"target":["a.b","c d"],)"
                 R"("tf_vars":["region=\"us south\"","n=1"]}})",
                 "act-a")},
       std::string(kQuestion) + "yes\n" + Activity("act-a") + "OK\n"},
      {"apply answered no",
       {"apply", "--id", "ws-1"},
       "no\n",
       {},
       std::string(kQuestion) + "no\nABORT\n"},
      {"apply at the end of the input",
       {"apply", "--id", "ws-1"},
       "",
       {},
       std::string(kQuestion) + "\n",
       "Could not read from input: EOF\n",
       1},
      {"apply refuses a var file before asking",
       {"apply", "--id", "ws-1", "--var-file", upper},
       "y\n",
       {},
       "",
       "Not a valid tfvar file. Please retry with a valid tfvars file.\n",
       1},
      {"apply with force",
       {"apply", "--id", "ws-1", "--force"},
       "",
       {Accepted("PUT", "apply", kNoOptions, "act-a")},
       Activity("act-a") + "OK\n"},
      {"destroy sends its targets",
       {"destroy", "--id", "ws-1", "-t", "x", "-f"},
       "",
       {Accepted("PUT", "destroy", R"({"action_options":{"target":["x"]}})", "act-d")},
       Activity("act-d") + "OK\n"},
      {"destroy asks",
       {"destroy", "--id", "ws-1"},
       "n\n",
       {},
       std::string(kQuestion) + "n\nABORT\n"},
      {"plan without an id", {"plan"}, "", {}, StartsWith(usage_of + "plan - ")},
      {"a failing plan",
       {"plan", "--id", "bad"},
       "",
       {{"POST", "/v1/workspaces/bad/plan", 500, "boom", kNoOptions, "text/plain"}},
       "",
       kFailedAction,
       1},
      // An activity of null, also behind a byte order mark, is no activity.
      {"a plan answered null behind a byte order mark",
       {"plan", "--id", "ws-1"},
       "",
       {{"POST", "/v1/workspaces/ws-1/plan", 202, "\xEF\xBB\xBFnull", kNoOptions}},
       "",
       "FAILED\nFailed executing the action.\n\nThe service's answer holds no record.\n",
       1},

      {"output as JSON", {"output", "--id", "ws-1", "--json"}, "", {get_values}, values_json},
      {"output json", {"output", "--id", "ws-1", "-o", "json"}, "", {get_values}, values_json},
      {"output of numbers past 64 bits",
       {"output", "--id", "ws-2", "--json"},
       "",
       {get_big_values},
       big_values_json},
      {"output in another format",
       {"output", "--id", "ws-1", "--output", "yaml"},
       "",
       {get_values},
       only_json + "OK\n"},
      {"output in no format", {"output", "--id", "ws-1"}, "", {get_values}, only_json},
      {"a failing output",
       {"output", "--id", "bad"},
       "",
       {{"GET", "/v1/workspaces/bad/output_values", 500, "boom", "", "text/plain"}},
       "",
       "FAILED\nCould not get the workspace information. Please verify that your request is "
       "correct. If the problem persists, contact Korvo Cloud support.\n\n"
       "Status Code: \t500\nMessage: \tboom\n\n",
       1},
  };
  // runner.Check runs each case through its command and compares what it printed with the expected
  // texts.
  for (const FamilyCase& c : cases) runner.Check(c);
}

}  // namespace
}  // namespace commands

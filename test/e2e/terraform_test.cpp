// The Terraform commands against a recording service: the workspace batches (commands, taint,
// untaint, state show/rm/mv/list, output, import), the top-level plan, apply, refresh, destroy
// and output, logs and state. One table: arguments and input in; requests, streams and the
// exit code out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::TempDir;
using testing_support::VantrelRunner;

// The first line of every usage error; cases with out_prefix compare this and the start of the
// help that follows.
const char kUsage[] = "Incorrect usage. Check the command syntax and retry your request.\n";

// The activity table of plan, apply, refresh and destroy.
std::string Activity(const std::string& id) {
  // A blank line, the id line and another blank line, each padded with blanks; plan, apply,
  // refresh and destroy print it before OK.
  return "                 \nActivity ID   " + id + "   \n                 \n";
}
// The answer of a Terraform command batch.
std::string Submitted(const std::string& id) {
  // Batch commands put this sentence above the same table as the actions.
  return "Job request submitted and here is the activity ID. Please check activity logs\n" +
         Activity(id);
}

// A failed batch or action on the "bad" workspace: the message, then the status and the body of
// the 500 answer.
const char kFailedAction[] = "FAILED\nFailed executing the action.\n\n"
                             "Status Code: \t500\nMessage: \tboom\n\n";
// Printed by plan before its table when the requested output format is not JSON.
const char kFormatWarning[] =
    "Could not read the response. Please verify that your requested format is correct. If the "
    "problem persists, contact Korvo Cloud support\n";
// The prompt ends without a newline, so in the expected output the answer typed follows it on the
// same line.
const char kQuestion[] = "Do you really want to perform this action? [y/N]> ";

// A batch of one command as the service receives it.
std::string Batch(const std::string& command, const std::string& params) {
  std::string one = R"({"command":")" + command + "\"";
  if (!params.empty()) one += R"(,"command_params":")" + params + "\"";
  one += R"(,"command_name":")" + command + "\"}";
  return R"({"operation_name":")" + command + R"( operation","commands":[)" + one + "]}";
}

struct Case {
  // err defaults to empty and exit_code to 0, as for a run that succeeds or ends in a usage error.
  Case(std::string name, std::vector<std::string> args, std::string input,
       std::vector<std::string> requests, std::string out, std::string err = "", int exit_code = 0,
       bool out_prefix = false)
      : name(std::move(name)), args(std::move(args)), input(std::move(input)),
        requests(std::move(requests)), out(std::move(out)), err(std::move(err)),
        exit_code(exit_code), out_prefix(out_prefix) {}
  std::string name;
  std::vector<std::string> args;
  std::string input;
  std::vector<std::string> requests;  // "METHOD target body", body only when there is one
  std::string out;                    // exact, or its start when out_prefix
  std::string err;
  int exit_code;
  bool out_prefix;
};

class TerraformTest : public ::testing::Test {
 protected:
  TerraformTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
    // ws-1 has the single template tpl-1 that logs and state use; ws-0 has none, for the "no
    // template" failure.
    const char kWorkspace[] = R"({"id":"ws-1","name":"web","template_data":[{"id":"tpl-1"}]})";
    service_.Answer("GET", "/v1/workspaces/ws-1", 200, kWorkspace);
    service_.Answer("GET", "/v1/workspaces/ws-0", 200, R"({"id":"ws-0","template_data":[]})");
    // Each action route answers with its own activity id, so a table showing act-p or act-a proves
    // which endpoint was called.
    service_.Answer("PUT", "/v1/workspaces/ws-1/commands", 202, R"({"activityid":"act-1"})");
    service_.Answer("POST", "/v1/workspaces/ws-1/plan", 202, R"({"activityid":"act-p"})");
    service_.Answer("PUT", "/v1/workspaces/ws-1/apply", 202, R"({"activityid":"act-a"})");
    service_.Answer("PUT", "/v1/workspaces/ws-1/refresh", 202, R"({"activityid":"act-r"})");
    service_.Answer("PUT", "/v1/workspaces/ws-1/destroy", 202, R"({"activityid":"act-d"})");
    service_.Answer("GET", "/v1/workspaces/ws-1/output_values", 200,
                    R"([{"id":"tpl-1","folder":".","type":"terraform_v0.12",)"
                    R"("output_values":[{"ip":{"value":12345678901234567890}}]}])");
    service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", 200,
                    "line 1\nline 2", "text/plain");
    service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store/actions/act-9", 200,
                    "activity 9", "text/plain");
    service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store/actions/", 200,
                    "no activity", "text/plain");
    // Besides two names, the template lists an entry without a name, a bare number and a numeric
    // name; state list prints them as r1, r2, <nil>, <nil> and 3, null_resources first.
    service_.Answer("GET", "/v1/workspaces/ws-1/resources", 200,
                    R"([{"id":"tpl-1","null_resources":[{"resource_name":"r1"}],)"
                    R"("resources":[{"resource_name":"r2"},{"resource_type":"x"},7,)"
                    R"({"resource_name":3}]}])");
    // The serial is 2^53+1, which a double cannot hold exactly; state pull must print it
    // unchanged, with keys sorted and "<&>" not escaped.
    service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store", 200,
                    R"({"version":4,"terraform_version":"1.5.7","serial":9007199254740993,)"
                    R"("outputs":{"b":"<&>","a":1}})");
    // Method "*" gives every route of the "bad" workspace the same 500 answer, whether the failing
    // case sends GET, PUT or POST.
    for (const char* path : {"/v1/workspaces/bad", "/v1/workspaces/bad/commands",
                             "/v1/workspaces/bad/plan", "/v1/workspaces/bad/apply",
                             "/v1/workspaces/bad/output_values", "/v1/workspaces/bad/resources",
                             "/v1/workspaces/bad/runtime_data/tpl-1/state_store"})
      service_.Answer("*", path, 500, "boom", "text/plain");
  }

  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Cleared per case, so each case's request list holds only its own run's requests.
      service_.ClearRequests();
      auto r = run_.Run(c.args, c.input);
      if (c.out_prefix)
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << r.out;
      else
        EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.exit_code, c.exit_code);
      std::vector<std::string> requests;
      for (const auto& q : service_.requests())
        requests.push_back(q.method + " " + q.target + (q.body.empty() ? "" : " " + q.body));
      EXPECT_EQ(requests, c.requests);
    }
  }

  RecordingServer service_;
  VantrelRunner run_;
  // Holds the batch and var files the cases name, removed with the fixture.
  TempDir files_;
};

TEST_F(TerraformTest, WorkspaceBatches) {
  const std::string put = "PUT /v1/workspaces/ws-1/commands ";
  const std::string batch_file = files_.Write(
      "batch.json", R"({"operation_name":"two","commands":[{"command":"state list"},)"
                    R"({"command":"output","command_params":"-json"}]})");
  Check({
      {"taint", {"ws", "taint", "--id", " ws-1 ", "--address", "a.b", "--options", "-x  -y"}, "",
       {put + Batch("taint", "-x,-y,a.b")}, Submitted("act-1") + "OK\n"},
      {"taint with blank options", {"ws", "taint", "-i", "ws-1", "--adr", " a.b ", "-o", "  "}, "",
       {put + Batch("taint", ",a.b")}, Submitted("act-1") + "OK\n"},
      {"taint with empty options", {"ws", "taint", "--id", "ws-1", "--address", "a", "--options", ""},
       "", {}, std::string(kUsage) + "NAME:\n   taint - ", "", 0, true},
      {"taint with a blank address", {"ws", "taint", "--id", "ws-1", "--address", "  "}, "", {},
       std::string(kUsage) + "NAME:\n   taint - ", "", 0, true},
      {"untaint", {"ws", "untaint", "--id", "ws-1", "--address", "a"}, "",
       {put + Batch("untaint", "a")}, Submitted("act-1") + "OK\n"},
      {"state show", {"ws", "state", "show", "--id", "ws-1", "--address", "a"}, "",
       {put + Batch("state show", "a")}, Submitted("act-1") + "OK\n"},
      {"state rm", {"ws", "state", "rm", "--id", "ws-1", "--address", "a", "--options", "-dry-run"}, "",
       {put + Batch("state rm", "-dry-run,a")}, Submitted("act-1") + "OK\n"},
      {"state mv keeps the source's blanks",
       {"ws", "state", "mv", "--id", "ws-1", "--source", " src", "--destination", "dst "}, "",
       {put + Batch("state mv", " src,dst")}, Submitted("act-1") + "OK\n"},
      {"state list without flags", {"ws", "state", "list", "--id", "ws-1"}, "",
       {put + Batch("state list", "")}, Submitted("act-1") + "OK\n"},
      {"state list with options", {"ws", "state", "list", "--id", "ws-1", "--options", "-a -b"}, "",
       {put + Batch("state list", "-a,-b")}, Submitted("act-1") + "OK\n"},
      {"output with a name", {"ws", "output", "--id", "ws-1", "--name", "ip"}, "",
       {put + Batch("output", "ip")}, Submitted("act-1") + "OK\n"},
      {"import", {"ws", "import", "--id", "ws-1", "--address", "a", "--resourceID", "r-1"}, "",
       {put + Batch("import", "a,r-1")}, Submitted("act-1") + "OK\n"},
      {"import without a resource id", {"ws", "import", "--id", "ws-1", "--address", "a"}, "", {},
       std::string(kUsage) + "NAME:\n   import - ", "", 0, true},
      {"commands sends the file's batch", {"ws", "commands", "--id", "ws-1", "--file", batch_file},
       "",
       {put + R"({"operation_name":"two","commands":[{"command":"state list"},)"
              R"({"command":"output","command_params":"-json"}]})"},
       Submitted("act-1") + "OK\n"},
      {"commands with a missing file", {"ws", "commands", "--id", "ws-1", "--file", files_.path() + "/no"},
       "", {}, "",
       "FAILED\nCould not read the file\n\nno such file or directory: " + files_.path() + "/no\n", 1},
      {"the state group alone", {"ws", "state"}, "", {},
       std::string(kUsage) + "NAME:\n   doduzivevo vantrel workspace state - Advanced state management\n",
       "", 0, true},
      {"an id is one path segment", {"ws", "untaint", "--id", "bad", "--address", "a"}, "",
       {"PUT /v1/workspaces/bad/commands " + Batch("untaint", "a")}, "", kFailedAction, 1},
  });
}

TEST_F(TerraformTest, PlanApplyRefreshDestroy) {
  // A blank in the file's name is fine; inside the file, blanks around "=" are dropped but those
  // inside the quotes stay, so this becomes region="us south" and " n = 1" becomes n=1.
  const std::string vars = files_.Write("a b.tfvars", "region = \"us south\"\n");
  const std::string more = files_.Write("more.tfvars", " n = 1\n");
  // The upper-case extension is not accepted: apply refuses the file before asking, with nothing
  // on standard output.
  const std::string upper = files_.Write("x.TFVARS", "a=1\n");
  // apply sends its targets and the var files' contents only after the answer "yes"; "no" prints
  // ABORT and sends nothing.
  const std::string apply = "PUT /v1/workspaces/ws-1/apply ";
  Check({
      {"plan", {"plan", "--id", "ws-1"}, "",
       {R"(POST /v1/workspaces/ws-1/plan {"action_options":{}})"}, Activity("act-p") + "OK\n"},
      {"plan in another format", {"plan", "--id", "ws-1", "--output", "yaml"}, "",
       {R"(POST /v1/workspaces/ws-1/plan {"action_options":{}})"},
       std::string(kFormatWarning) + Activity("act-p") + "OK\n"},
      {"refresh as JSON", {"refresh", "--id", "ws-1", "-j"}, "",
       {R"(PUT /v1/workspaces/ws-1/refresh {"action_options":{}})"},
       "{\n  \"activityid\": \"act-r\"\n}\n"},
      {"apply with targets and var files, confirmed",
       {"apply", "--id", "ws-1", "--target", "a.b", "--target", "c d", "--var-file", vars,
        "--var-file", more},
       "yes\n",
       {apply + R"({"action_options":{"target":["a.b","c d"],)"
                R"("tf_vars":["region=\"us south\"","n=1"]}})"},
       std::string(kQuestion) + "yes\n" + Activity("act-a") + "OK\n"},
      {"apply answered no", {"apply", "--id", "ws-1"}, "no\n", {},
       std::string(kQuestion) + "no\nABORT\n"},
      {"apply at the end of the input", {"apply", "--id", "ws-1"}, "", {},
       std::string(kQuestion) + "\n", "Could not read from input: EOF\n", 1},
      {"apply refuses a var file before asking", {"apply", "--id", "ws-1", "--var-file", upper}, "y\n",
       {}, "", "Not a valid tfvar file. Please retry with a valid tfvars file.\n", 1},
      {"apply with force", {"apply", "--id", "ws-1", "--force"}, "",
       {apply + R"({"action_options":{}})"}, Activity("act-a") + "OK\n"},
      {"destroy sends its targets", {"destroy", "--id", "ws-1", "-t", "x", "-f"}, "",
       {R"(PUT /v1/workspaces/ws-1/destroy {"action_options":{"target":["x"]}})"},
       Activity("act-d") + "OK\n"},
      {"destroy asks", {"destroy", "--id", "ws-1"}, "n\n", {}, std::string(kQuestion) + "n\nABORT\n"},
      {"plan without an id", {"plan"}, "", {}, std::string(kUsage) + "NAME:\n   plan - ", "", 0, true},
      {"a failing plan", {"plan", "--id", "bad"}, "",
       {R"(POST /v1/workspaces/bad/plan {"action_options":{}})"}, "", kFailedAction, 1},
  });
}

TEST_F(TerraformTest, OutputValues) {
  const std::string get = "GET /v1/workspaces/ws-1/output_values";
  // The answer re-indented by two blanks per level, with the large number intact.
  const std::string json =
      "[\n  {\n    \"id\": \"tpl-1\",\n    \"folder\": \".\",\n    \"type\": \"terraform_v0.12\",\n"
      "    \"output_values\": [\n      {\n        \"ip\": {\n          \"value\": "
      "12345678901234567890\n        }\n      }\n    ]\n  }\n]\n";
  // Any format but JSON prints this line; with another named format OK follows, and with none it
  // does not.
  const std::string only_json = "Output values command is available in json format only.\n";
  Check({
      {"as JSON", {"output", "--id", "ws-1", "--json"}, "", {get}, json},
      {"output json", {"output", "--id", "ws-1", "-o", "json"}, "", {get}, json},
      {"another format", {"output", "--id", "ws-1", "--output", "yaml"}, "", {get}, only_json + "OK\n"},
      {"no format", {"output", "--id", "ws-1"}, "", {get}, only_json},
      {"a failure", {"output", "--id", "bad"}, "", {"GET /v1/workspaces/bad/output_values"}, "",
       "FAILED\nCould not get the workspace information. Please verify that your request is "
       "correct. If the problem persists, contact Korvo Cloud support.\n\n"
       "Status Code: \t500\nMessage: \tboom\n\n",
       1},
  });
}

TEST_F(TerraformTest, LogsAndState) {
  Check({
      {"logs of the first template", {"logs", "--id", "ws-1"}, "",
       {"GET /v1/workspaces/ws-1", "GET /v1/workspaces/ws-1/runtime_data/tpl-1/log_store"},
       "line 1\nline 2\nOK\n"},
      {"logs of one activity", {"logs", "--id", "ws-1", "--act-id", "act-9"}, "",
       {"GET /v1/workspaces/ws-1",
        "GET /v1/workspaces/ws-1/runtime_data/tpl-1/log_store/actions/act-9"},
       "activity 9\nOK\n"},
      {"logs of an empty activity id", {"logs", "--id", "ws-1", "--act-id", ""}, "",
       {"GET /v1/workspaces/ws-1",
        "GET /v1/workspaces/ws-1/runtime_data/tpl-1/log_store/actions/"},
       "no activity\nOK\n"},
      {"logs of a workspace without templates", {"logs", "--id", "ws-0"}, "",
       {"GET /v1/workspaces/ws-0"}, "workspace \"ws-0\" has no template\n", "", 1},
      {"a failing log goes to standard output", {"logs", "--id", "bad"}, "",
       {"GET /v1/workspaces/bad"}, "Status Code: \t500\nMessage: \tboom\n\n", "", 1},
      {"logs without an id", {"logs"}, "", {}, std::string(kUsage) + "NAME:\n   logs - ", "", 0, true},
      {"state list", {"state", "list", "--id", "ws-1"}, "", {"GET /v1/workspaces/ws-1/resources"},
       "r1\nr2\n<nil>\n<nil>\n3\nOK\n"},
      {"a failing state list", {"state", "list", "--id", "bad"}, "",
       {"GET /v1/workspaces/bad/resources"}, "",
       "FAILED\nCould not get list of resources\n\nStatus Code: \t500\nMessage: \tboom\n\n", 1},
      {"state pull", {"state", "pull", "--id", "ws-1", "--template", "tpl-1"}, "",
       {"GET /v1/workspaces/ws-1/runtime_data/tpl-1/state_store"},
       "{\n  \"outputs\": {\n    \"a\": 1,\n    \"b\": \"<&>\"\n  },\n  \"serial\": 9007199254740993,\n"
       "  \"terraform_version\": \"1.5.7\",\n  \"version\": 4\n}\n"},
      {"state pull without a template", {"state", "pull", "--id", "ws-1"}, "", {},
       std::string(kUsage) + "NAME:\n   pull - ", "", 0, true},
      {"state alone", {"state"}, "", {},
       std::string(kUsage) + "NAME:\n   doduzivevo vantrel state - Advanced state management\n", "", 0, true},
  });
}

}  // namespace

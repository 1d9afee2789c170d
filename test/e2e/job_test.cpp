// The job commands against a recording service: run with its default command object, its
// options and variables and the refresh token; the job list's resource and paging; the raw logs;
// the relaunch; and the failures of missing values.
#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "support/json.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::TempDir;
using testing_support::VantrelRunner;

const char kUsage[] = "Incorrect usage. Check the command syntax and retry your request.\n";

const char kJob[] =
    R"({"id":"job-1","command_object":"action","command_object_id":"act-1",)"
    R"("command_name":"ansible_playbook_run"})";
const char kJobTable[] =
    "                       \n"
    "ID                  job-1   \n"
    "Command Object      action   \n"
    "Command Object ID   act-1   \n"
    "Command Name        ansible_playbook_run   \n"
    "Name                   \n"
    "Resource Group         \n"
    "                       \n"
    "OK\n";

class JobTest : public ::testing::Test {
 protected:
  JobTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
    service_.Answer("POST", "/v2/jobs", 201, kJob);
    service_.Answer("PUT", "/v2/jobs/job-1", 200, kJob);
    service_.Answer("GET", "/v2/jobs", 200,
                    R"({"total_count":1,"limit":200,"offset":0,"jobs":[{"id":"job-1"}]})");
    service_.Answer("GET", "/v2/jobs/job-1/logs", 200, "PLAY [all] ***\nok: [web-1]", "text/plain");
    service_.Answer("DELETE", "/v2/jobs/job-1", 204, "");
  }

  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& r : service_.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  support::json::Value Body() const {
    auto requests = service_.requests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.empty()) return {};
    return support::json::Parse(requests.back().body).value_or(support::json::Value());
  }

  std::string Help(const std::string& sub) const { return run_.Run({"job", "help", sub}).out; }

  RecordingServer service_;
  VantrelRunner run_;
  TempDir files_;
};

void Expect(const testing_support::ProcessResult& r, const std::string& out,
            const std::string& err, int code, const std::string& what) {
  EXPECT_EQ(r.out, out) << what;
  EXPECT_EQ(r.err, err) << what;
  EXPECT_EQ(r.exit_code, code) << what;
}

TEST_F(JobTest, TheGroupAndItsUsageLines) {
  Expect(run_.Run({"j"}),
         std::string(kUsage) +
             "NAME:\n   doduzivevo vantrel job - Create and manage Vantrel jobs. Job let you "
             "manage all the jobs like creating/deleting/updating/retrieving.\n\n"
             "USAGE:\n   doduzivevo vantrel job command [arguments...] [options...]\n\n"
             "COMMANDS:\n"
             "   run      Run a job in Korvo Cloud Vantrel to work with your Vantrel entities like "
             "workspaces/actions.\n"
             "   get      Get information about a job.\n"
             "   list     List all existing jobs corresponding to a vantrel entity like "
             "workspace/action in this account.\n"
             "   delete   Delete a job from the Korvo Cloud Vantrel service.\n"
             "   update   Relaunch an existing job.\n"
             "   logs     Get job logs.\n"
             "   help     \n   \n",
         "", 0, "group");
  EXPECT_EQ(Help("logs"),
            "NAME:\n   logs - Get job logs.\n\n"
            "USAGE:\n   kc  vantrel job logs --id JOB_ID [--log-prefix] [--log-header] [--no-prompt]\n\n"
            "OPTIONS:\n"
            "   --id value, -i value  ID of the job that you want to update/relaunch.\n"
            "   --log-prefix, --lp    Adds prefix of command executed in job logs\n"
            "   --log-header, --lh    Used to convert command headers in job logs in Vantrel format\n"
            "   --no-prompt           Set this flag to stop interactive CLI session i.e. prompting "
            "user for input a field value on terminal\n\n");
}

TEST_F(JobTest, MissingValuesFailUnderNoPromptOrAnEmptyAnswer) {
  const std::string run_missing =
      "FAILED\nMissing required fields(command-object, command-object-id, command-name) or pass "
      "complete payload in a file.\n\n";
  struct Case {
    std::vector<std::string> args;
    std::string input, questions, err;
  } cases[] = {
      // The command object takes its default, then the id is missing.
      {{"run", "--no-prompt"}, "", "", run_missing},
      {{"run"}, "\n\n", "Enter command-object> \nEnter command-object-id> \n", run_missing},
      {{"list", "--no-prompt"}, "", "", "FAILED\nMissing required field 'resource-type' and 'resource-id' to get all jobs\n\n"},
      {{"get", "--no-prompt"}, "", "", "FAILED\nMissing required field 'id' to get the job\n\n"},
      {{"delete", "--no-prompt"}, "", "", "FAILED\nMissing required field 'id' to delete the job\n\n"},
      {{"update", "--no-prompt"}, "", "", "FAILED\nMissing required field 'id' to update/relaunch the job\n\n"},
      {{"logs"}, "\n", "Enter id> \n", "FAILED\nMissing required field 'id' to get the job logs\n\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "job");
    Expect(run_.Run(args, c.input), c.questions + kUsage + Help(c.args[0]), c.err, 1, c.args[0]);
  }
  Expect(run_.Run({"job", "run", "-c", "action"}, "act-1\n"),
         "Enter command-object-id> act-1\nEnter command-name> \n", "Could not read from input: EOF\n",
         1, "end of input");
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(JobTest, RunTakesTheDefaultObjectOptionsAndVariables) {
  const std::string env = files_.Write("env.json", R"([{"name":"f","value":"g"}])");
  auto r = run_.Run({"job", "run", "--co", "-v", "--co", "--check x", "--pn", "site.yml", "--in",
                     "a=1", "-e", "bad", "-E", env},
                    "\nact-1\nansible_playbook_run\n");
  Expect(r,
         "Enter command-object> \nEnter command-object-id> act-1\n"
         "Enter command-name> ansible_playbook_run\n"
         "The given --inputs option bad is not correctly specified. Must be a variable name and "
         "value separated by an equals sign, like --inputs key=value.\n" +
             std::string(kJobTable),
         "", 0, "run");
  EXPECT_EQ(Targets(), std::vector<std::string>{"POST /v2/jobs"});
  auto body = Body();
  EXPECT_EQ(body["command_object"], "action");
  EXPECT_EQ(body["command_object_id"], "act-1");
  EXPECT_EQ(body["command_name"], "ansible_playbook_run");
  EXPECT_EQ(body["command_options"].dump(), R"(["-v","--check x"])");
  EXPECT_EQ(body["command_parameter"], "site.yml");
  EXPECT_EQ(body["inputs"].dump(), R"([{"name":"a","value":"1","metadata":{}}])");
  EXPECT_EQ(body["settings"].dump(), R"([{"name":"f","value":"g","metadata":{}}])");
  EXPECT_EQ(service_.requests()[0].Header("refresh_token"), "refresh-1");

  // A payload file is the whole job: nothing is asked, no other flag is read.
  service_.ClearRequests();
  const std::string payload = files_.Write("job.json", R"({"command_object_id":"act-2"})");
  r = run_.Run({"job", "run", "-f", payload, "-n", "ignored", "--json"});
  EXPECT_EQ(r.out.rfind("{\n  \"command_object\": \"action\",\n", 0), 0u) << r.out;
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Body()["command_object_id"], "act-2");
  EXPECT_FALSE(Body().contains("command_object"));
  EXPECT_FALSE(Body().contains("command_name"));
}

TEST_F(JobTest, ListSendsTheResourceAndOnePage) {
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::vector<std::string> targets;
  } cases[] = {
      {{"--no-prompt", "--id", "act-1"}, "", {"GET /v2/jobs?action_id=act-1&limit=200&resource=action"}},
      {{"--id", "act-1"}, "\n", {"GET /v2/jobs?action_id=act-1&limit=200&resource=action"}},
      {{"--rt", "action", "-i", "a b", "-l", "5", "-m", "-1", "-A", "-p", "ids"}, "",
       {"GET /v2/jobs?action_id=a+b&limit=5&list=all&offset=0&profile=ids&resource=action"}},
      {{"--no-prompt", "-i", "act-1", "-m", "3"}, "", {"GET /v2/jobs?action_id=act-1&limit=200&offset=3&resource=action"}},
      {{"--no-prompt", "-i", "act-1", "-l", "0"}, "", {}},
      {{"--no-prompt", "-i", "act-1", "-l", "201"}, "", {}},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    std::vector<std::string> args{"job", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto r = run_.Run(args, c.input);
    EXPECT_EQ(r.exit_code, 0) << testing::PrintToString(c.flags) << r.err;
    EXPECT_EQ(Targets(), c.targets) << testing::PrintToString(c.flags);
  }
  EXPECT_EQ(run_.Run({"job", "list", "--no-prompt", "-i", "a", "-l", "201"}).out, kUsage + Help("list"));
  EXPECT_EQ(run_.Run({"job", "list", "--no-prompt", "-i", "a", "-l", "0", "-j"}).out,
            "{\n  \"limit\": 0,\n  \"offset\": 0\n}\n");
  EXPECT_EQ(run_.Run({"job", "list", "--no-prompt", "-i", "a", "-p", "ids"}).out,
            "ID   \njob-1   \n   \nOK\n");
}

TEST_F(JobTest, LogsAreWrittenRawThenOk) {
  Expect(run_.Run({"job", "logs", "--id", "job-1"}), "PLAY [all] ***\nok: [web-1]\nOK\n", "", 0, "logs");
  run_.Run({"job", "logs", "--id", "job-1", "--lp", "--lh"});
  run_.Run({"job", "logs", "--id", "job-1", "--log-prefix=false"});
  EXPECT_EQ(Targets(), (std::vector<std::string>{
                           "GET /v2/jobs/job-1/logs?log_cmd=false&log_prefix=false",
                           "GET /v2/jobs/job-1/logs",
                           "GET /v2/jobs/job-1/logs?log_cmd=false",
                       }));
  // A log text that reads like a format is still written as it is.
  service_.Answer("GET", "/v2/jobs/job-2/logs", 200, "100% done %s", "text/plain");
  Expect(run_.Run({"job", "logs", "-i", "job-2"}), "100% done %s\nOK\n", "", 0, "percent");
  service_.Answer("GET", "/v2/jobs/job-3/logs", 200, "", "text/plain");
  Expect(run_.Run({"job", "logs", "-i", "job-3"}), "\nOK\n", "", 0, "empty");
}

TEST_F(JobTest, GetUpdateAndDelete) {
  service_.Answer("GET", "/v2/jobs/job-1", 200, kJob);
  Expect(run_.Run({"job", "get", "-i", "job-1", "-p", "detailed"}), kJobTable, "", 0, "detailed");
  run_.Run({"job", "get", "-i", "job-1", "-p", "summary"});
  Expect(run_.Run({"job", "update"}, "job-1\n"), std::string("Enter id> job-1\n") + kJobTable, "", 0,
         "update");
  Expect(run_.Run({"job", "delete", "-i", "job-1", "-f"}),
         "Successfully deleted the job.\nOK\n", "", 0, "delete");
  auto requests = service_.requests();
  EXPECT_EQ(Targets(), (std::vector<std::string>{"GET /v2/jobs/job-1?profile=detailed",
                                                  "GET /v2/jobs/job-1", "PUT /v2/jobs/job-1",
                                                  "DELETE /v2/jobs/job-1"}));
  EXPECT_EQ(requests[2].body, "");
  EXPECT_EQ(requests[2].Header("refresh_token"), "refresh-1");

  service_.Answer("PUT", "/v2/jobs/job-9", 500, "boom", "text/plain");
  Expect(run_.Run({"job", "update", "-i", "job-9"}), "",
         "FAILED\nCould not update/relaunch the job. Please verify that your request is correct. "
         "If the problem persists, contact Korvo Cloud support.\n\n"
         "Status Code: \t500\nMessage: \tboom\n\n",
         1, "failure");
}

}  // namespace

/*
 * Drives the job command family through a table of cases, each giving arguments, typed input, the
 * HTTP exchanges the fake service expects and answers, and the expected standard output, error
 * text and exit code. One FamilyRunner builds the tree from VantrelJobCommands, writes the fixture
 * files and checks every case in order, so all cases share its files. Expected outputs that embed
 * a subcommand's help take that help from the runner itself, so they change together with the
 * commands' own text.
 */
#include "commands/job_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/family_test_support.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::JsonMembers;
using family_test::kUsage;
using ::testing::StartsWith;

// The job record the fake service returns for run, get and update; it carries four fields, so Name
// and Resource Group in the tables below print blank.
const char kJob[] = R"({"id":"job-1","command_object":"action","command_object_id":"act-1",)"
                    R"("command_name":"ansible_playbook_run"})";
// A job record printed as a table: one padded label and value row per field, blank framing rows,
// then OK. Fields that kJob lacks, such as Name, still get a row, with an empty value.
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
// The group help, printed when no subcommand is given and also when arguments fail to parse before
// any subcommand runs, as with an offset past 64 bits.
const char kGroupHelp[] =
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
    "   help     \n   \n";
// Compared whole, so any change to the logs flags, their aliases or their wording must be mirrored
// here.
const char kLogsHelp[] =
    "NAME:\n   logs - Get job logs.\n\n"
    "USAGE:\n   kc  vantrel job logs --id JOB_ID [--log-prefix] [--log-header] [--no-prompt]\n\n"
    "OPTIONS:\n"
    "   --id value, -i value  ID of the job that you want to update/relaunch.\n"
    "   --log-prefix, --lp    Adds prefix of command executed in job logs\n"
    "   --log-header, --lh    Used to convert command headers in job logs in Vantrel format\n"
    "   --no-prompt           Set this flag to stop interactive CLI session i.e. prompting "
    "user for input a field value on terminal\n\n";

// Printed by run when any of its three required fields is still empty after prompting, or at once
// under --no-prompt.
const char kRunMissing[] =
    "FAILED\nMissing required fields(command-object, command-object-id, command-name) or pass "
    "complete payload in a file.\n\n";

// The refresh token of the runner's client travels with every job that runs.
const std::map<std::string, std::vector<std::string>> kRefresh = {
    {"refresh_token", {"test-refresh"}}};

// Every behaviour is one row of the table below, checked by the loop at its end.
TEST(JobCommandsTest, Cases) {
  // The runner takes the family's factory and builds the command tree from it.
  FamilyRunner runner{VantrelJobCommands};
  // Runs `job help <sub>` on the same runner, so expected outputs that contain a subcommand's help
  // come from the real help text and not from a copy.
  const auto help = [&runner](const char* sub) { return runner.Run({"job", "help", sub}).out; };
  // The usage preamble that precedes each help page the runner prints.
  const std::string usage = kUsage;
  // A settings file of one pair; the run case passes it with -E and expects it in the body as
  // settings, with an empty metadata object added to the pair.
  const std::string env = runner.File("env.json", R"([{"name":"f","value":"g"}])");
  // A payload holding only command_object_id; the file case expects exactly that one member in the
  // body and checks that command_object and command_name are absent, even though -n is given.
  const std::string payload = runner.File("job.json", R"({"command_object_id":"act-2"})");
  // The expected list request for a query string, answered with one job whose only field is its
  // id; the expected query strings list their parameters in alphabetical order.
  const auto list = [](const std::string& query) {
    return Exchange{"GET", "/v2/jobs?" + query, 200,
                    R"({"total_count":1,"limit":200,"offset":0,"jobs":[{"id":"job-1"}]})", ""};
  };
  // A log request answered as text/plain, so the body is taken as raw text and never parsed as
  // JSON.
  const auto logs = [](const std::string& target, std::string text) {
    return Exchange{"GET", target, 200, std::move(text), "", "text/plain"};
  };
  // The query when only an id is given: the resource type defaults to action and the limit to 200,
  // and no offset parameter is sent. With "-m 3" the same query gains offset=3, and with "-m -1"
  // it is sent as offset=0.
  const std::string default_list = "action_id=act-1&limit=200&resource=action";
  // The list table: a header row over the columns, then one row for job-1 where every column but
  // ID is empty, then OK.
  const std::string listed =
      "ID      Name   Description   Command Object   Command Object ID   Command Name   Location   "
      "\n"
      "job-1                                                                               \n      "
      "  \nOK\n";

  // Positional rows give name, arguments, typed input, exchanges, standard output, then optionally
  // error text and exit code; designated rows name only what they check. In the run case the first
  // empty answer takes the default object action, the two --co values become command_options in
  // order, "a=1" becomes one input, and "-e bad" has no equals sign, so it only prints a warning
  // and is left out of the body. A limit of 0 prints "No action found." without a request; 201
  // prints the list help.
  const FamilyCase cases[] = {
      {"the group", {"j"}, "", {}, usage + kGroupHelp},
      {"the logs help", {"job", "help", "logs"}, "", {}, kLogsHelp},

      // Missing values under --no-prompt or an empty answer: the help, FAILED, exit code 1.
      // The command object takes its default, then the id is missing.
      {"run under no-prompt",
       {"job", "run", "--no-prompt"},
       "",
       {},
       usage + help("run"),
       kRunMissing,
       1},
      {"run answered empty",
       {"job", "run"},
       "\n\n",
       {},
       "Enter command-object> \nEnter command-object-id> \n" + usage + help("run"),
       kRunMissing,
       1},
      {"list under no-prompt",
       {"job", "list", "--no-prompt"},
       "",
       {},
       usage + help("list"),
       "FAILED\nMissing required field 'resource-type' and 'resource-id' to get all jobs\n\n",
       1},
      {"get under no-prompt",
       {"job", "get", "--no-prompt"},
       "",
       {},
       usage + help("get"),
       "FAILED\nMissing required field 'id' to get the job\n\n",
       1},
      {"delete under no-prompt",
       {"job", "delete", "--no-prompt"},
       "",
       {},
       usage + help("delete"),
       "FAILED\nMissing required field 'id' to delete the job\n\n",
       1},
      {"update under no-prompt",
       {"job", "update", "--no-prompt"},
       "",
       {},
       usage + help("update"),
       "FAILED\nMissing required field 'id' to update/relaunch the job\n\n",
       1},
      {"logs answered empty",
       {"job", "logs"},
       "\n",
       {},
       "Enter id> \n" + usage + help("logs"),
       "FAILED\nMissing required field 'id' to get the job logs\n\n",
       1},
      {"run at the end of the input",
       {"job", "run", "-c", "action"},
       "act-1\n",
       {},
       "Enter command-object-id> act-1\nEnter command-name> \n",
       "Could not read from input: EOF\n",
       1},

      // Run: the default object, the options, the variables and the refresh token.
      {"run",
       {"job", "run", "--co", "-v", "--co", "--check x", "--pn", "site.yml", "--in", "a=1", "-e",
        "bad", "-E", env},
       "\nact-1\nansible_playbook_run\n",
       {{.method = "POST",
         .target = "/v2/jobs",
         .status = 201,
         .reply = kJob,
         .body = JsonMembers({{"command_object", R"("action")"},
                              {"command_object_id", R"("act-1")"},
                              {"command_name", R"("ansible_playbook_run")"},
                              {"command_options", R"(["-v","--check x"])"},
                              {"command_parameter", R"("site.yml")"},
                              {"inputs", R"([{"name":"a","value":"1","metadata":{}}])"},
                              {"settings", R"([{"name":"f","value":"g","metadata":{}}])"}}),
         .headers = kRefresh}},
       "Enter command-object> \nEnter command-object-id> act-1\n"
       "Enter command-name> ansible_playbook_run\n"
       "The given --inputs option bad is not correctly specified. Must be a variable name and "
       "value separated by an equals sign, like --inputs key=value.\n" +
           std::string(kJobTable)},
      // A payload file is the whole job: nothing is asked, no other flag is read.
      {"run from a file",
       {"job", "run", "-f", payload, "-n", "ignored", "--json"},
       "",
       {{"POST", "/v2/jobs", 201, kJob,
         JsonMembers({{"command_object_id", R"("act-2")"}}, {"command_object", "command_name"})}},
       StartsWith("{\n  \"command_object\": \"action\",\n")},

      // List: the resource and one page.
      {"list under no-prompt with an id",
       {"job", "list", "--no-prompt", "--id", "act-1"},
       "",
       {list(default_list)},
       listed},
      // A page of no records where its count says there are some is no "none found".
      {.name = "list of an empty page before its count",
       .args = {"job", "list", "--id", "act-1", "--no-prompt", "-m", "2"},
       .requests = {{"GET", "/v2/jobs?action_id=act-1&limit=200&offset=2&resource=action", 200,
                     R"({"total_count":3,"limit":200,"offset":2,"jobs":[]})"}},
       .err = "FAILED\nCould not get the list of jobs. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\nThe service "
              "answered an empty page at the offset 2 before its count of 3.\n",
       .exit_code = 1},
      {"list answered",
       {"job", "list", "--id", "act-1"},
       "\n",
       {list(default_list)},
       "Enter resource-type> \n" + listed},
      {"list with every flag",
       {"job", "list", "--rt", "action", "-i", "a b", "-l", "5", "-m", "-1", "-A", "-p", "ids"},
       "",
       {list("action_id=a+b&limit=5&list=all&offset=0&profile=ids&resource=action")},
       "ID   \njob-1   \n   \nOK\n"},
      {"list from an offset",
       {"job", "list", "--no-prompt", "-i", "act-1", "-m", "3"},
       "",
       {list("action_id=act-1&limit=200&offset=3&resource=action")},
       listed},
      {"list of none",
       {"job", "list", "--no-prompt", "-i", "act-1", "-l", "0"},
       "",
       {},
       "No action found.\n\nOK\n"},
      {"list of none as JSON",
       {"job", "list", "--no-prompt", "-i", "a", "-l", "0", "-j"},
       "",
       {},
       "{\n  \"limit\": 0,\n  \"offset\": 0\n}\n"},
      {"list above the largest limit",
       {"job", "list", "--no-prompt", "-i", "a", "-l", "201"},
       "",
       {},
       usage + help("list")},
      {"list of ids",
       {"job", "list", "--no-prompt", "-i", "a", "-p", "ids"},
       "",
       {list("action_id=a&limit=200&profile=ids&resource=action")},
       "ID   \njob-1   \n   \nOK\n"},
      // Offsets go out as typed, to the largest 64-bit integer; beyond it nothing is sent.
      {"list beyond 32 bits",
       {"job", "list", "--no-prompt", "-i", "act-1", "-l", "5", "-m", "3000000000"},
       "",
       {list("action_id=act-1&limit=5&offset=3000000000&resource=action")},
       listed},
      {"list from the largest offset",
       {"job", "list", "--no-prompt", "-i", "act-1", "-m", "9223372036854775807"},
       "",
       {list("action_id=act-1&limit=200&offset=9223372036854775807&resource=action")},
       listed},
      {"list from an offset past 64 bits",
       {"job", "list", "--no-prompt", "-i", "act-1", "-m", "9223372036854775808"},
       "",
       {},
       usage + kGroupHelp},

      // Logs: written raw, then OK.
      {"logs",
       {"job", "logs", "--id", "job-1"},
       "",
       {logs("/v2/jobs/job-1/logs?log_cmd=false&log_prefix=false", "PLAY [all] ***\nok: [web-1]")},
       "PLAY [all] ***\nok: [web-1]\nOK\n"},
      {"logs with prefix and header",
       {"job", "logs", "--id", "job-1", "--lp", "--lh"},
       "",
       {logs("/v2/jobs/job-1/logs", "x")},
       "x\nOK\n"},
      {"logs without prefix",
       {"job", "logs", "--id", "job-1", "--log-prefix=false"},
       "",
       {logs("/v2/jobs/job-1/logs?log_cmd=false", "x")},
       "x\nOK\n"},
      // A log text that reads like a format is still written as it is.
      {"logs like a format",
       {"job", "logs", "-i", "job-2"},
       "",
       {logs("/v2/jobs/job-2/logs?log_cmd=false&log_prefix=false", "100% done %s")},
       "100% done %s\nOK\n"},
      {"empty logs",
       {"job", "logs", "-i", "job-3"},
       "",
       {logs("/v2/jobs/job-3/logs?log_cmd=false&log_prefix=false", "")},
       "\nOK\n"},

      // Get, relaunch and delete.
      {"get detailed",
       {"job", "get", "-i", "job-1", "-p", "detailed"},
       "",
       {{"GET", "/v2/jobs/job-1?profile=detailed", 200, kJob, ""}},
       kJobTable},
      {"get another profile",
       {"job", "get", "-i", "job-1", "-p", "summary"},
       "",
       {{"GET", "/v2/jobs/job-1", 200, kJob, ""}},
       "                       \nID                  job-1   \nName                   "
       "\nDescription            \n"
       "Command Object      action   \nCommand Object ID   act-1   \nCommand Name        "
       "ansible_playbook_run   \n"
       "Location               \n                       \nOK\n"},
      {"update asks for the id",
       {"job", "update"},
       "job-1\n",
       {{.method = "PUT",
         .target = "/v2/jobs/job-1",
         .reply = kJob,
         .body = "",
         .headers = kRefresh}},
       std::string("Enter id> job-1\n") + kJobTable},
      {"delete",
       {"job", "delete", "-i", "job-1", "-f"},
       "",
       {{"DELETE", "/v2/jobs/job-1", 204, ""}},
       "Successfully deleted the job.\nOK\n"},
      // An empty id is given, and refused: a delete of the collection is never sent.
      {"delete of an empty id",
       {"job", "delete", "-i", "", "-f"},
       "",
       {},
       "",
       "FAILED\nCould not delete the job. Please verify that your request is correct. If the "
       "problem persists, contact Cloud support.\n\npath parameter 'job_id' is empty\n",
       1},
      {"a failing update",
       {"job", "update", "-i", "job-9"},
       "",
       {{"PUT", "/v2/jobs/job-9", 500, "boom", ::testing::_, "text/plain"}},
       "",
       "FAILED\nCould not update/relaunch the job. Please verify that your request is correct. "
       "If the problem persists, contact Korvo Cloud support.\n\nStatus Code: \t500\nMessage: "
       "\tboom\n\n",
       1},
  };
  // Check runs each row on the shared runner and compares output, error, exit code and the
  // exchanges it expects.
  for (const FamilyCase& c : cases) runner.Check(c);
}

}  // namespace
}  // namespace commands

// The action commands against a recording service: questions for missing values on piped
// input, --no-prompt, payload files, key=value inputs, the GitHub token header, one-page
// lists, the delete confirmation and the upload; the hidden token on a console.
#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "support/json.h"
#include "test/harness/console.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ConsoleAnswer;
using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;
using testing_support::TempDir;
using testing_support::VantrelRunner;

const char kUsage[] = "Incorrect usage. Check the command syntax and retry your request.\n";

const char kCreateHelp[] =
    "NAME:\n"
    "   create - Create an action in Korvo Cloud Vantrel to work with your Ansible configuration "
    "in source control.\n"
    "\n"
    "USAGE:\n"
    "   kc  vantrel action create --name ACTION_NAME [--description DESCRIPTION] --location "
    "GEOGRAPHY --resource-group RESOURCE_GROUP [--template GIT_TEMPLATE_REPO] [--playbook-name "
    "PLAYBOOK_NAME] [--credential CREDENTIAL_FILE] [--bastion BASTION_HOST_IP_ADDRESS] "
    "[--inventory INVENTORY_ID] [--input INPUT_VARIABLES_LIST] [--input-file "
    "INPUT_VARIABLES_FILE_PATH] [--env ENV_VARIABLES_LIST] [--env-file ENV_VARIABLES_FILE_PATH] "
    "[--github-token GITHUB_ACCESS_TOKEN] [--output OUTPUT] [--file FILE_NAME] [--json] "
    "[--no-prompt]\n"
    "\n"
    "OPTIONS:\n"
    "   --file value, -f value             Path to the JSON file containing the definition of the "
    "new action.\n"
    "   --name value, -n value             Name of the action which should be unique\n"
    "   --description value, -d value      Short description of the action.\n"
    "   --location value, -l value         Geographic locations supported by Korvo Cloud Vantrel "
    "service like us-south/us-east/eu-de/eu-gb.\n"
    "   --resource-group value, -r value   Resource-group name for the Action.\n"
    "   --template value, --tr value       URL to the GIT Repo that can be used to clone the "
    "template.\n"
    "   --playbook-name value, --pn value  Name of the playbook.\n"
    "   --credential value, -C value       Provide path of file that contains credential to access "
    "the target host\n"
    "   --bastion value, -b value          Resource selection query string.\n"
    "   --inventory value, -y value        Inventory ID to get target host details\n"
    "   --input value, --in value          Input variables for the Action. This flag can be set "
    "multiple times. Must be of format --inputs foo=bar.\n"
    "   --input-file value, --if value     Input variables for the Action. Provide json file path "
    "that contains input variables.\n"
    "   --env value, -e value              Environment variables for the Action. This flag can be "
    "set multiple times. Must be of format --env-variables foo=bar\n"
    "   --env-file value, -E value         Environment variables for the Action. Provide json file "
    "path that contains input variables.\n"
    "   --github-token value, -g value     Github token value to access private Git repository.\n"
    "   --output value, -o value           Specify output format, only 'JSON' is supported\n"
    "   --json, -j                         [Deprecated] Prints the output as JSON. Use --output "
    "JSON instead\n"
    "   --no-prompt                        Set this flag to stop interactive CLI session i.e. "
    "prompting user for input a field value on terminal\n"
    "\n";

const char kAction[] =
    R"({"id":"act-1","name":"web","resource_group":"Default","location":"us-south"})";
const char kActionTable[] =
    "                    \n"
    "ID               act-1   \n"
    "Name             web   \n"
    "Description         \n"
    "Resource Group   Default   \n"
    "User State          \n"
    "                    \n"
    "OK\n";

class ActionTest : public ::testing::Test {
 protected:
  ActionTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
    service_.Answer("POST", "/v2/actions", 201, kAction);
    service_.Answer("PATCH", "/v2/actions/act-1", 200, kAction);
    service_.Answer("DELETE", "/v2/actions/act-1", 204, "");
  }

  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& r : service_.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  // The body of the only request, parsed.
  support::json::Value Body() const {
    auto requests = service_.requests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.empty()) return {};
    return support::json::Parse(requests.back().body).value_or(support::json::Value());
  }

  std::string Help(const std::string& sub) const { return run_.Run({"action", "help", sub}).out; }

  RecordingServer service_;
  VantrelRunner run_;
  TempDir files_;
};

// Checks the three streams; what was sent is checked by the caller.
void Expect(const testing_support::ProcessResult& r, const std::string& out,
            const std::string& err, int code, const std::string& what) {
  EXPECT_EQ(r.out, out) << what;
  EXPECT_EQ(r.err, err) << what;
  EXPECT_EQ(r.exit_code, code) << what;
}

TEST_F(ActionTest, MissingValuesFailUnderNoPromptOrAnEmptyAnswer) {
  const std::string create_missing =
      "FAILED\nMissing required fields(name, resource-group, location) or pass complete payload "
      "in file.\n\n";
  ASSERT_EQ(Help("create"), kCreateHelp);
  struct Case {
    std::vector<std::string> args;
    std::string input, questions, err;
  } cases[] = {
      {{"create", "--no-prompt"}, "", "", create_missing},
      {{"ac", "create", "--no-prompt", "-n", "web", "-r", "Default"}, "", "", create_missing},
      // Answers already given are dropped when a later one is empty.
      {{"create"}, "web\nDefault\n\n", "Enter name> web\nEnter resource-group> Default\nEnter location> \n", create_missing},
      {{"create", "-r", "Default"}, "  \n", "Enter name> \n", create_missing},
      {{"get", "--no-prompt"}, "", "", "FAILED\nrequired_flags_for_get_action_not_passed\n\n"},
      {{"delete", "--no-prompt", "-f"}, "", "", "FAILED\nMissing required field 'id' to delete the action\n\n"},
      {{"update", "--no-prompt", "--file", "payload.json"}, "", "", "FAILED\nMissing required field 'id' to update the action\n\n"},
      {{"upload", "--no-prompt", "--id", "act-1"}, "", "", "FAILED\nMissing required field 'id' or 'file' to upload tar to the action\n\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (args[0] != "ac") args.insert(args.begin(), "action");
    const std::string sub = args[1];
    Expect(run_.Run(args, c.input), c.questions + kUsage + Help(sub), c.err, 1, args[1] + " " + c.input);
  }
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(ActionTest, EndOfInputIsAReadErrorWithoutFailed) {
  Expect(run_.Run({"action", "create", "-n", "web"}, "Default\n"),
         "Enter resource-group> Default\nEnter location> \n", "Could not read from input: EOF\n", 1,
         "create");
  Expect(run_.Run({"action", "get"}), "Enter id> \n", "Could not read from input: EOF\n", 1, "get");
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(ActionTest, CreateAsksInOrderAndSendsTheAnswers) {
  auto r = run_.Run({"action", "create", "--input", "a=b=c", "--input", "d=", "--input", "e",
                     "--env", "k=v", "-b", "10.0.0.1", "-y", "inv-1", "-d", "desc"},
                    "web\nDefault\nus-south\nhttps://git.example/x\ntok-1\nsite.yml\n");
  Expect(r,
         "Enter name> web\nEnter resource-group> Default\nEnter location> us-south\n"
         "Enter template> https://git.example/x\nEnter github-token> \n"
         "Enter playbook-name> site.yml\n"
         "The given --inputs option e is not correctly specified. Must be a variable name and "
         "value separated by an equals sign, like --inputs key=value.\n" +
             std::string(kActionTable),
         "", 0, "create");
  EXPECT_EQ(Targets(), std::vector<std::string>{"POST /v2/actions"});
  const auto body = Body();
  EXPECT_EQ(body["name"], "web");
  EXPECT_EQ(body["resource_group"], "Default");
  EXPECT_EQ(body["location"], "us-south");
  EXPECT_EQ(body["description"], "desc");
  EXPECT_EQ(body["source"]["git"].dump(), R"({"git_repo_url":"https://git.example/x"})");
  EXPECT_EQ(body["command_parameter"], "site.yml");
  EXPECT_EQ(body["bastion"].dump(), R"({"name":"bastionhost","host":"10.0.0.1"})");
  EXPECT_EQ(body["inventory"], "inv-1");
  EXPECT_EQ(body["inputs"].dump(),
            R"([{"name":"a","value":"b=c","metadata":{}},{"name":"d","metadata":{}}])");
  EXPECT_EQ(body["settings"].dump(), R"([{"name":"k","value":"v","metadata":{}}])");
  EXPECT_FALSE(body.contains("credentials"));
  EXPECT_EQ(service_.requests()[0].Header("X-Github-Token"), "tok-1");
}

TEST_F(ActionTest, CreateWithFlagsAsksOnlyTheOptionalValuesAndNoneUnderNoPrompt) {
  const std::string cred = files_.Write("cred", "-----KEY-----\nline\n");
  const std::string inputs = files_.Write("inputs.json", R"([{"name":"f","value":"g"}])");
  auto r = run_.Run({"action", "create", "-n", "web", "-r", "Default", "-l", "us-south", "-C", cred,
                     "--input", "e", "--input-file", inputs},
                    "\n\n\n");
  EXPECT_EQ(r.out.rfind("Enter template> \nEnter github-token> \nEnter playbook-name> \n", 0), 0u) << r.out;
  EXPECT_EQ(r.exit_code, 0);
  auto body = Body();
  EXPECT_FALSE(body.contains("command_parameter"));
  EXPECT_EQ(body["source"].dump(), R"({"source_type":"","git":{}})");
  EXPECT_EQ(body["credentials"].dump(),
            R"([{"name":"myCred","value":"-----KEY-----\nline\n","metadata":{"secure":true}}])");
  EXPECT_EQ(body["inputs"].dump(), R"([{"name":"f","value":"g","metadata":{}}])");
  EXPECT_EQ(service_.requests()[0].HeaderValues("X-Github-Token"), std::vector<std::string>{""});

  service_.ClearRequests();
  r = run_.Run({"action", "create", "-n", "web", "-r", "Default", "-l", "us-south", "--no-prompt",
                "-g", "tok-2", "--tr", "https://git.example/y", "-o", "json"});
  EXPECT_EQ(r.out.rfind("{\n  \"name\": \"web\",\n", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("OK"), std::string::npos);
  EXPECT_EQ(Body()["source"]["git"]["git_repo_url"], "https://git.example/y");
  EXPECT_EQ(service_.requests()[0].Header("X-Github-Token"), "tok-2");
}

TEST_F(ActionTest, APayloadFileIsTheWholeRecordAndSendsNoToken) {
  const std::string payload = files_.Write("payload.json", R"({"name":"from-file","location":"eu-de"})");
  auto r = run_.Run({"action", "create", "--file", payload, "-n", "ignored", "-g", "tok-1"});
  Expect(r, kActionTable, "", 0, "create --file");
  auto body = Body();
  EXPECT_EQ(body["name"], "from-file");
  EXPECT_EQ(body["location"], "eu-de");
  EXPECT_EQ(service_.requests()[0].HeaderValues("X-Github-Token"), std::vector<std::string>{""});

  // Update takes the id first, then the file alone, with the token flag.
  service_.ClearRequests();
  r = run_.Run({"action", "update", "--file", payload, "-n", "ignored", "-g", "tok-3"}, "act-1\n");
  Expect(r, std::string("Enter id> act-1\n") + kActionTable, "", 0, "update --file");
  EXPECT_EQ(Targets(), std::vector<std::string>{"PATCH /v2/actions/act-1"});
  EXPECT_EQ(Body()["name"], "from-file");
  EXPECT_EQ(service_.requests()[0].Header("X-Github-Token"), "tok-3");

  // Files that do not read: nothing is sent.
  service_.ClearRequests();
  r = run_.Run({"action", "create", "--file", files_.path() + "/none.json"});
  EXPECT_EQ(r.err, "FAILED\nCould not read the file\n\nno such file or directory: " +
                       files_.path() + "/none.json\n");
  EXPECT_EQ(r.exit_code, 1);
  r = run_.Run({"action", "update", "--id", "act-1", "-C", files_.path() + "/none"});
  EXPECT_EQ(r.err.rfind("FAILED\nCould not read the file\n\n", 0), 0u) << r.err;
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(ActionTest, UpdateSendsOnlyTheGivenFields) {
  auto r = run_.Run({"action", "update", "--id", "act-1", "-b", "10.0.0.2", "-y", "inv-2", "-e", "k=v"});
  Expect(r, kActionTable, "", 0, "update");
  auto body = Body();
  EXPECT_EQ(body["bastion"].dump(), R"({"name":"bastionhost","host":"10.0.0.2"})");
  EXPECT_EQ(body["inventory"], "inv-2");
  EXPECT_EQ(body["settings"].dump(), R"([{"name":"k","value":"v","metadata":{}}])");
  for (const char* key : {"name", "location", "resource_group", "inputs", "command_parameter"})
    EXPECT_FALSE(body.contains(key)) << key;
}

TEST_F(ActionTest, AHeaderBreakInTheTokenSendsNothing) {
  auto r = run_.Run({"action", "create", "--no-prompt", "-n", "web", "-r", "rg", "-l", "us-south",
                     "-g", "tok\r\nX-Evil: 1"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("FAILED\nCould not create the action. Please verify that your request is "
                        "correct. If the problem persists, contact Korvo Cloud support.\n\n",
                        0),
            0u)
      << r.err;
  EXPECT_EQ(r.err.find("tok"), std::string::npos) << r.err;
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(ActionTest, GetChoosesTheProfileExactly) {
  service_.On("GET", "/v2/actions/act-1", [](const RecordedRequest& r) {
    Reply reply;
    reply.body = r.raw_query == "profile=detailed" ? kAction : R"({"id":"act-1","name":"lite"})";
    return reply;
  });
  auto r = run_.Run({"action", "get", "--id", "act-1", "--profile", "detailed"});
  Expect(r, kActionTable, "", 0, "detailed");
  r = run_.Run({"action", "get", "--profile", "Detailed", "--json"}, "act-1\n");
  EXPECT_EQ(r.out.rfind("Enter id> act-1\n{\n  \"name\": \"lite\",\n  \"id\": \"act-1\",\n", 0), 0u) << r.out;
  EXPECT_EQ(r.exit_code, 0);
  // An id is one escaped path segment.
  run_.Run({"action", "get", "--id", "a/b?c"});
  EXPECT_EQ(Targets(), (std::vector<std::string>{"GET /v2/actions/act-1?profile=detailed",
                                                  "GET /v2/actions/act-1",
                                                  "GET /v2/actions/a%2Fb%3Fc"}));
}

TEST_F(ActionTest, ListAsksForOnePage) {
  service_.Answer("GET", "/v2/actions", 200,
                  R"({"total_count":1,"limit":200,"offset":0,"actions":[{"id":"act-1","name":"web"}]})");
  struct Case {
    std::vector<std::string> flags;
    std::vector<std::string> targets;
  } cases[] = {
      {{}, {"GET /v2/actions?limit=200"}},
      {{"-l", "5", "-m", "-3"}, {"GET /v2/actions?limit=5&offset=0"}},
      {{"-m", "7", "-p", "ids"}, {"GET /v2/actions?limit=200&offset=7&profile=ids"}},
      {{"-p", "IDS"}, {"GET /v2/actions?limit=200"}},
      {{"-l", "0"}, {}},
      {{"-l", "201"}, {}},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    std::vector<std::string> args{"action", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto r = run_.Run(args);
    EXPECT_EQ(r.exit_code, 0) << testing::PrintToString(c.flags);
    EXPECT_EQ(Targets(), c.targets) << testing::PrintToString(c.flags);
  }
  auto r = run_.Run({"action", "list", "-l", "201"});
  EXPECT_EQ(r.out, kUsage + Help("list"));
  r = run_.Run({"action", "list", "-l", "0", "--json"});
  EXPECT_EQ(r.out, "{\n  \"limit\": 0,\n  \"offset\": 0\n}\n");
  r = run_.Run({"action", "list", "-p", "ids"});
  EXPECT_EQ(r.out, "ID   \nact-1   \n   \nOK\n");
}

TEST_F(ActionTest, DeleteAsksForTheIdThenConfirms) {
  Expect(run_.Run({"action", "delete"}, "act-1\nn\n"),
         "Enter id> act-1\nDo you really want to delete the action act-1? [y/N]> n\nABORT\n", "", 0,
         "no");
  EXPECT_TRUE(service_.requests().empty());
  Expect(run_.Run({"action", "delete", "--id", "act-1"}, "y\n"),
         "Do you really want to delete the action act-1? [y/N]> y\n"
         "Successfully deleted the action.\nOK\n",
         "", 0, "yes");
  run_.Run({"action", "delete", "--id", "act-1", "-f"});
  EXPECT_EQ(Targets(), (std::vector<std::string>{"DELETE /v2/actions/act-1", "DELETE /v2/actions/act-1"}));
}

TEST_F(ActionTest, UploadPrintsItsTableOrJsonByOutputOnly) {
  service_.Answer("PUT", "/v2/actions/act-1/template_repo_upload", 200,
                  R"({"id":"act-1","file_value":"t.tar","has_received_file":true})");
  const std::string tar = files_.Write("t.tar", "tar-bytes");
  const std::string table =
      "                       \n"
      "ID                  act-1   \n"
      "File Value          t.tar   \n"
      "Has Received File   true   \n"
      "                       \n"
      "OK\n";
  Expect(run_.Run({"action", "upload"}, "act-1\n" + tar + "\n"),
         "Enter id> act-1\nEnter file> " + tar + "\n" + table, "", 0, "asked");
  Expect(run_.Run({"action", "upload", "--id", "act-1", "-f", tar, "-o", "table"}),
         "Could not read the response. Please verify that your requested format is correct. If the "
         "problem persists, contact Korvo Cloud support\n" + table,
         "", 0, "-o table");
  auto r = run_.Run({"action", "upload", "--id", "act-1", "-f", tar, "-o", "json"});
  EXPECT_EQ(r.out, "{\n  \"file_value\": \"t.tar\",\n  \"has_received_file\": true,\n  \"id\": \"act-1\"\n}\n");
  ASSERT_EQ(service_.requests().size(), 3u);
  ASSERT_EQ(service_.requests()[0].parts.size(), 1u);
  EXPECT_EQ(service_.requests()[0].parts[0].content, "tar-bytes");
}

TEST_F(ActionTest, ServiceFailureIsReportedWithExitCodeOne) {
  service_.Answer("GET", "/v2/actions/act-9", 404, R"({"error":"no such action"})");
  Expect(run_.Run({"action", "get", "-i", "act-9"}), "",
         "FAILED\nCould not get the action information. Please verify that your request is "
         "correct. If the problem persists, contact Korvo Cloud support.\n\n"
         "error:\tno such action\n\n",
         1, "get");
}

// On a console the token is read without echo: neither the output nor the console shows it.
TEST_F(ActionTest, TheGitHubTokenIsHiddenOnAConsole) {
  std::vector<std::string> argv{VANTREL_BINARY, "action", "create", "-n", "web", "-r", "Default",
                                "-l", "us-south"};
  auto r = testing_support::RunOnConsole(
      argv, run_.env(),
      {ConsoleAnswer{"Enter template> ", "https://git.example/x\n"},
       ConsoleAnswer{"Enter github-token> ", "s3cret-token\n", true},
       ConsoleAnswer{"Enter playbook-name> ", "site.yml\n"}});
  EXPECT_EQ(r.answered, 3u);
  EXPECT_EQ(r.out, std::string("Enter template> Enter github-token> \nEnter playbook-name> ") +
                       kActionTable);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.echoed.find("https://git.example/x"), std::string::npos) << r.echoed;
  EXPECT_EQ(r.echoed.find("s3cret"), std::string::npos) << r.echoed;
  EXPECT_TRUE(r.echo_restored);
  ASSERT_EQ(service_.requests().size(), 1u);
  EXPECT_EQ(service_.requests()[0].Header("X-Github-Token"), "s3cret-token");
  EXPECT_EQ(Body()["command_parameter"], "site.yml");
}

}  // namespace

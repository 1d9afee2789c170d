/*
 * Checks the `action` family from end to end through FamilyRunner. Each FamilyCase gives the
 * arguments, the text typed on standard input, the HTTP exchanges the fake service expects with
 * their replies, and the expected standard output, error output and exit code. runner.Check runs
 * one case and returns the requests it received, and the final loop inspects the tar upload ones
 * further. Files made by runner.File live in runner.dir(), and their paths are passed as flag
 * values. Lambdas build the create, patch, get and list exchanges, while delete and upload use
 * fixed ones.
 */
#include "commands/action_commands.h"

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
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The full text of `action help create`. The usage has {plugin} filled in as vantrel, and the
// OPTIONS lines follow the flag order of the create row. Usage failures of create expect kUsage
// followed by this text on standard output.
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

// One reply shared by create, patch and get; its fields fill kActionTable.
const char kAction[] =
    R"({"id":"act-1","name":"web","resource_group":"Default","location":"us-south"})";
// The detailed table for kAction. Fields missing from the reply, such as Description and User
// State, print as empty rows, there is no Location row, and OK ends the output.
const char kActionTable[] =
    "                    \n"
    "ID               act-1   \n"
    "Name             web   \n"
    "Description         \n"
    "Resource Group   Default   \n"
    "User State          \n"
    "                    \n"
    "OK\n";

using Headers = std::map<std::string, std::vector<std::string>>;

// All cases run one after another on one runner, so files made before the list stay available to
// every case.
TEST(ActionCommandsTest, Cases) {
  // The runner receives the family's builder function and calls it to get the command tree it
  // runs.
  FamilyRunner runner{VantrelActionCommands};
  // help(sub) captures the standard output of `action help sub`, which is used to build the
  // expected output of usage failures for the other subcommands.
  const auto help = [&runner](const char* sub) { return runner.Run({"action", "help", sub}).out; };
  // On a usage failure this text comes before the subcommand's help.
  const std::string usage = kUsage;
  // A flag that does not parse: the group's help, nothing sent.
  const std::string group = runner.Run({"action"}).out;
  // The same error follows every missing required value of create. In the alias case, the name and
  // resource group are given but the location is not, and under --no-prompt that alone fails.
  const std::string create_missing =
      "FAILED\nMissing required fields(name, resource-group, location) or pass complete payload "
      "in file.\n\n";
  // The credential's line breaks must reach the body byte for byte, escaped in the JSON string as
  // the value of the secure myCred variable.
  const std::string cred = runner.File("cred", "-----KEY-----\nline\n");
  // Input values split at the first equals sign: a=b=c sends name a with value b=c, d= sends name
  // d with no value member, and e is dropped with a warning. With this file and --input e, only
  // f=g is sent.
  const std::string inputs = runner.File("inputs.json", R"([{"name":"f","value":"g"}])");
  // The payload holds only a name and a location, so the create and patch bodies built from it
  // contain just those members, whatever -n says.
  const std::string payload =
      runner.File("payload.json", R"({"name":"from-file","location":"eu-de"})");
  // These bytes are what the final loop expects as the single form part of each upload request.
  const std::string tar = runner.File("t.tar", "tar-bytes");
  // Create answers 201 with kAction. The body matcher lists members that must be present with
  // their JSON values and, optionally, members that must be absent; headers lists the expected
  // header values, such as an empty X-Github-Token when the token answer is empty.
  const auto create = [](family_test::TextMatcher body, Headers headers) {
    return Exchange{.method = "POST",
                    .target = "/v2/actions",
                    .status = 201,
                    .reply = kAction,
                    .body = std::move(body),
                    .headers = std::move(headers)};
  };
  // Patch targets the id act-1 and leaves the status to the Exchange default; its reply is also
  // kAction.
  const auto patch = [](family_test::TextMatcher body, Headers headers) {
    return Exchange{.method = "PATCH",
                    .target = "/v2/actions/act-1",
                    .reply = kAction,
                    .body = std::move(body),
                    .headers = std::move(headers)};
  };
  // The reply defaults to kAction, and an explicit one tests other printing, such as the lite
  // action printed as JSON. The target shows how the id is escaped: a/b?c goes out as a%2Fb%3Fc.
  const auto get = [](const std::string& target, std::string reply = kAction) {
    return Exchange{"GET", target, 200, std::move(reply), ""};
  };
  // Delete is answered 204 with no body; only the confirmed and forced cases expect it.
  const Exchange remove = {"DELETE", "/v2/actions/act-1", 204, ""};
  const std::string list_reply =
      R"({"total_count":1,"limit":200,"offset":0,"actions":[{"id":"act-1","name":"web"}]})";
  // The query spells out the expected parameters. No flags send limit=200, and -m -3 with -l 5
  // sends offset=0. A limit of 201 sends nothing and prints the usage, and 9223372036854775808
  // does not parse as an offset, so only the group help is printed.
  const auto list = [&list_reply](const std::string& query) {
    return Exchange{"GET", "/v2/actions?" + query, 200, list_reply, ""};
  };
  // The reply's id, file_value and has_received_file fill upload_table, with the boolean printed
  // as true.
  const Exchange upload = {"PUT", "/v2/actions/act-1/template_repo_upload", 200,
                           R"({"id":"act-1","file_value":"t.tar","has_received_file":true})"};
  // Rows follow the order ID, File Value, Has Received File.
  const std::string upload_table =
      "                       \n"
      "ID                  act-1   \n"
      "File Value          t.tar   \n"
      "Has Received File   true   \n"
      "                       \n"
      "OK\n";
  // Numbers no 64-bit integer or double holds are shown as the service wrote them.
  const Exchange big_list = {
      "GET", "/v2/actions?limit=200", 200,
      R"({"total_count":1,"limit":200,"offset":0,"actions":[{"id":"act-9",)"
      R"("sys_lock":{"n":123456789012345678901234567890,"e":[-9223372036854775809,)"
      R"(18446744073709551617,1e400]}}]})",
      ""};
  // The reply printed as indented JSON. The members of sys_lock come out sorted, e before n, while
  // the top-level members keep the order total_count, limit, offset, actions. Every oversized
  // number keeps its digits as the service wrote them.
  const std::string big_list_json =
      "{\n  \"total_count\": 1,\n  \"limit\": 200,\n  \"offset\": 0,\n  \"actions\": [\n    {\n"
      "      \"id\": \"act-9\",\n      \"sys_lock\": {\n        \"e\": [\n"
      "          -9223372036854775809,\n          18446744073709551617,\n          1e400\n        "
      "],\n"
      "        \"n\": 123456789012345678901234567890\n      }\n    }\n  ]\n}\n";
  // The list table's header row, then the single row for web with its id act-1 and empty cells for
  // the missing fields.
  const std::string listed =
      "Name   ID      Description   Location   Resource Group   \nweb    act-1                     "
      "          \n       \nOK\n";
  // With --output table, upload prints this warning and then falls back to its table; the "upload
  // as JSON" case shows that json prints JSON.
  const std::string format_warning =
      "Could not read the response. Please verify that your requested format is correct. If the "
      "problem persists, contact Korvo Cloud support\n";

  // Positional entries give the name, arguments, typed input, expected exchanges, standard output,
  // error output and exit code, and trailing ones may be left out. Some outputs are matchers, such
  // as StartsWith, instead of whole texts. The header-break case expects no request and an error
  // that never shows the token.
  const FamilyCase cases[] = {
      {"the create help", {"action", "help", "create"}, "", {}, kCreateHelp},

      // Missing values under --no-prompt or an empty answer: the help, FAILED, exit code 1.
      {"create under no-prompt",
       {"action", "create", "--no-prompt"},
       "",
       {},
       usage + kCreateHelp,
       create_missing,
       1},
      {"create by its alias",
       {"ac", "create", "--no-prompt", "-n", "web", "-r", "Default"},
       "",
       {},
       usage + kCreateHelp,
       create_missing,
       1},
      // Answers already given are dropped when a later one is empty.
      {"create answered empty",
       {"action", "create"},
       "web\nDefault\n\n",
       {},
       "Enter name> web\nEnter resource-group> Default\nEnter location> \n" + usage + kCreateHelp,
       create_missing,
       1},
      {"create answered blank",
       {"action", "create", "-r", "Default"},
       "  \n",
       {},
       "Enter name> \n" + usage + kCreateHelp,
       create_missing,
       1},
      {"get under no-prompt",
       {"action", "get", "--no-prompt"},
       "",
       {},
       usage + help("get"),
       "FAILED\nrequired_flags_for_get_action_not_passed\n\n",
       1},
      {"delete under no-prompt",
       {"action", "delete", "--no-prompt", "-f"},
       "",
       {},
       usage + help("delete"),
       "FAILED\nMissing required field 'id' to delete the action\n\n",
       1},
      {"update under no-prompt",
       {"action", "update", "--no-prompt", "--file", "payload.json"},
       "",
       {},
       usage + help("update"),
       "FAILED\nMissing required field 'id' to update the action\n\n",
       1},
      {"upload under no-prompt",
       {"action", "upload", "--no-prompt", "--id", "act-1"},
       "",
       {},
       usage + help("upload"),
       "FAILED\nMissing required field 'id' or 'file' to upload tar to the action\n\n",
       1},
      // The end of the input is a read error without FAILED.
      {"create at the end of the input",
       {"action", "create", "-n", "web"},
       "Default\n",
       {},
       "Enter resource-group> Default\nEnter location> \n",
       "Could not read from input: EOF\n",
       1},
      {"get at the end of the input",
       {"action", "get"},
       "",
       {},
       "Enter id> \n",
       "Could not read from input: EOF\n",
       1},

      // Create asks in order and sends the answers; the token question's answer is a header.
      {"create asks",
       {"action", "create", "--input", "a=b=c", "--input", "d=", "--input", "e", "--env", "k=v",
        "-b", "10.0.0.1", "-y", "inv-1", "-d", "desc"},
       "web\nDefault\nus-south\nhttps://git.example/x\ntok-1\nsite.yml\n",
       {create(JsonMembers(
                   {{"name", R"("web")"},
                    {"resource_group", R"("Default")"},
                    {"location", R"("us-south")"},
                    {"description", R"("desc")"},
                    {"command_parameter", R"("site.yml")"},
                    {"bastion", R"({"name":"bastionhost","host":"10.0.0.1"})"},
                    {"inventory", R"("inv-1")"},
                    {"inputs",
                     R"([{"name":"a","value":"b=c","metadata":{}},{"name":"d","metadata":{}}])"},
                    {"settings", R"([{"name":"k","value":"v","metadata":{}}])"}},
                   {"credentials"}),
               {{"X-Github-Token", {"tok-1"}}})},
       "Enter name> web\nEnter resource-group> Default\nEnter location> us-south\n"
       "Enter template> https://git.example/x\nEnter github-token> \n"
       "Enter playbook-name> site.yml\n"
       "The given --inputs option e is not correctly specified. Must be a variable name and "
       "value separated by an equals sign, like --inputs key=value.\n" +
           std::string(kActionTable)},
      // With the required flags only the optional values are asked; empty answers send an
      // empty token header.
      {"create with flags asks the optional values",
       {"action", "create", "-n", "web", "-r", "Default", "-l", "us-south", "-C", cred, "--input",
        "e", "--input-file", inputs},
       "\n\n\n",
       {create(
           JsonMembers(
               {{"source", R"({"source_type":"","git":{}})"},
                {"credentials",
                 R"([{"name":"myCred","value":"-----KEY-----\nline\n","metadata":{"secure":true}}])"},
                {"inputs", R"([{"name":"f","value":"g","metadata":{}}])"}},
               {"command_parameter"}),
           {{"X-Github-Token", {""}}})},
       StartsWith("Enter template> \nEnter github-token> \nEnter playbook-name> \n")},
      {"create under no-prompt asks nothing",
       {"action", "create", "-n", "web", "-r", "Default", "-l", "us-south", "--no-prompt", "-g",
        "tok-2", "--tr", "https://git.example/y", "-o", "json"},
       "",
       {create(
           JsonMembers({{"source",
                         R"({"source_type":"","git":{"git_repo_url":"https://git.example/y"}})"}}),
           {{"X-Github-Token", {"tok-2"}}})},
       AllOf(StartsWith("{\n  \"name\": \"web\",\n"), Not(HasSubstr("OK")))},
      // A payload file is the whole record and sends no token; update takes the id first, then
      // the file alone, with the token flag.
      {"create from a file",
       {"action", "create", "--file", payload, "-n", "ignored", "-g", "tok-1"},
       "",
       {create(JsonMembers({{"name", R"("from-file")"}, {"location", R"("eu-de")"}}),
               {{"X-Github-Token", {""}}})},
       kActionTable},
      {"update from a file",
       {"action", "update", "--file", payload, "-n", "ignored", "-g", "tok-3"},
       "act-1\n",
       {patch(JsonMembers({{"name", R"("from-file")"}}), {{"X-Github-Token", {"tok-3"}}})},
       std::string("Enter id> act-1\n") + kActionTable},
      // Files that do not read: nothing is sent.
      {"create from a missing file",
       {"action", "create", "--file", runner.dir() + "/none.json"},
       "",
       {},
       "",
       "FAILED\nCould not read the file\n\nno such file or directory: " + runner.dir() +
           "/none.json\n",
       1},
      {"update with a missing credential",
       {"action", "update", "--id", "act-1", "-C", runner.dir() + "/none"},
       "",
       {},
       "",
       StartsWith("FAILED\nCould not read the file\n\n"),
       1},
      // Update sends only the given fields.
      {"update",
       {"action", "update", "--id", "act-1", "-b", "10.0.0.2", "-y", "inv-2", "-e", "k=v"},
       "",
       {patch(JsonMembers({{"bastion", R"({"name":"bastionhost","host":"10.0.0.2"})"},
                           {"inventory", R"("inv-2")"},
                           {"settings", R"([{"name":"k","value":"v","metadata":{}}])"}},
                          {"name", "location", "resource_group", "inputs", "command_parameter"}),
              {})},
       kActionTable},
      // A header break in the token: nothing is sent, and the token is not shown.
      {"a header break in the token",
       {"action", "create", "--no-prompt", "-n", "web", "-r", "rg", "-l", "us-south", "-g",
        "tok\r\nX-Evil: 1"},
       "",
       {},
       "",
       AllOf(StartsWith("FAILED\nCould not create the action. Please verify that your request is "
                        "correct. If the "
                        "problem persists, contact Korvo Cloud support.\n\n"),
             Not(HasSubstr("tok"))),
       1},

      // Get chooses the profile exactly; an id is one escaped path segment.
      {"get detailed",
       {"action", "get", "--id", "act-1", "--profile", "detailed"},
       "",
       {get("/v2/actions/act-1?profile=detailed")},
       kActionTable},
      {"get another profile",
       {"action", "get", "--profile", "Detailed", "--json"},
       "act-1\n",
       {get("/v2/actions/act-1", R"({"id":"act-1","name":"lite"})")},
       StartsWith("Enter id> act-1\n{\n  \"name\": \"lite\",\n  \"id\": \"act-1\",\n")},
      {"get escapes the id",
       {"action", "get", "--id", "a/b?c"},
       "",
       {get("/v2/actions/a%2Fb%3Fc")},
       "                    \nID               act-1   \nName             web   \nDescription      "
       "   \n"
       "Location         us-south   \nResource Group   Default   \n                    \nOK\n"},

      // List asks for one page.
      {"list", {"action", "list"}, "", {list("limit=200")}, listed},
      {"list with a limit and a negative offset",
       {"action", "list", "-l", "5", "-m", "-3"},
       "",
       {list("limit=5&offset=0")},
       listed},
      {"list of ids from an offset",
       {"action", "list", "-m", "7", "-p", "ids"},
       "",
       {list("limit=200&offset=7&profile=ids")},
       "ID   \nact-1   \n   \nOK\n"},
      {"list with another profile",
       {"action", "list", "-p", "IDS"},
       "",
       {list("limit=200")},
       listed},
      {"list of none", {"action", "list", "-l", "0"}, "", {}, "No action found.\n\nOK\n"},
      // A page of no records where its count says there are some is no "none found", in either
      // format; a page past its count is.
      {.name = "list of an empty page before its count",
       .args = {"action", "list", "-l", "3", "--json"},
       .requests = {{"GET", "/v2/actions?limit=3&offset=0", 200,
                     R"({"total_count":5,"limit":3,"offset":0,"actions":[]})"}},
       .err = "FAILED\nCould not get the list of actions. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\nThe service "
              "answered an empty page at the offset 0 before its count of 5.\n",
       .exit_code = 1},
      {"list of an empty page past its count",
       {"action", "list", "-l", "3", "-m", "5"},
       "",
       {{"GET", "/v2/actions?limit=3&offset=5", 200,
         R"({"total_count":5,"limit":3,"offset":5,"actions":[]})"}},
       "No action found.\n\nOK\n"},
      {"list of numbers past 64 bits as JSON",
       {"action", "list", "--output", "json"},
       "",
       {big_list},
       big_list_json},
      {"list of none as JSON",
       {"action", "list", "-l", "0", "--json"},
       "",
       {},
       "{\n  \"limit\": 0,\n  \"offset\": 0\n}\n"},
      {"list above the largest limit",
       {"action", "list", "-l", "201"},
       "",
       {},
       usage + help("list")},
      {"list of ids",
       {"action", "list", "-p", "ids"},
       "",
       {list("limit=200&profile=ids")},
       "ID   \nact-1   \n   \nOK\n"},
      // Offsets go out as typed, to the largest 64-bit integer; beyond it nothing is sent.
      {"list beyond 32 bits",
       {"action", "list", "--limit", "5", "--offset", "3000000000"},
       "",
       {list("limit=5&offset=3000000000")},
       listed},
      {"list from the largest offset",
       {"action", "list", "-m", "9223372036854775807"},
       "",
       {list("limit=200&offset=9223372036854775807")},
       listed},
      {"list from an offset past 64 bits",
       {"action", "list", "-m", "9223372036854775808"},
       "",
       {},
       group},

      // Delete asks for the id, then confirms.
      {"delete answered no",
       {"action", "delete"},
       "act-1\nn\n",
       {},
       "Enter id> act-1\nDo you really want to delete the action act-1? [y/N]> n\nABORT\n"},
      {"delete confirmed",
       {"action", "delete", "--id", "act-1"},
       "y\n",
       {remove},
       "Do you really want to delete the action act-1? [y/N]> y\nSuccessfully deleted the "
       "action.\nOK\n"},
      {"delete forced",
       {"action", "delete", "--id", "act-1", "-f"},
       "",
       {remove},
       "Successfully deleted the action.\nOK\n"},

      // Upload prints its table, or JSON by --output only.
      {"upload asks",
       {"action", "upload"},
       "act-1\n" + tar + "\n",
       {upload},
       "Enter id> act-1\nEnter file> " + tar + "\n" + upload_table},
      {"upload as a table",
       {"action", "upload", "--id", "act-1", "-f", tar, "-o", "table"},
       "",
       {upload},
       format_warning + upload_table},
      {"upload as JSON",
       {"action", "upload", "--id", "act-1", "-f", tar, "-o", "json"},
       "",
       {upload},
       "{\n  \"file_value\": \"t.tar\",\n  \"has_received_file\": true,\n  \"id\": \"act-1\"\n}\n"},

      // A service failure is reported with exit code 1.
      {"a failing get",
       {"action", "get", "-i", "act-9"},
       "",
       {{"GET", "/v2/actions/act-9", 404, R"({"error":"no such action"})", ""}},
       "",
       "FAILED\nCould not get the action information. Please verify that your request is "
       "correct. If the problem persists, contact Korvo Cloud support.\n\n"
       "error:\tno such action\n\n",
       1},
  };
  // Check runs the case, compares its outputs and exit code, and returns the requests the fake
  // service received.
  for (const FamilyCase& c : cases) {
    auto o = runner.Check(c);
    // An upload is one form part holding the file's bytes.
    for (const auto& r : o.requests) {
      // Only upload requests carry form parts to check; every other request is skipped.
      if (!r.path.ends_with("/template_repo_upload")) continue;
      // ASSERT_EQ returns from the whole test, so a wrong part count stops the loop before
      // parts[0] is read and before the remaining cases run.
      ASSERT_EQ(r.parts.size(), 1u) << c.name;
      // The part holds the raw bytes of the file made by runner.File.
      EXPECT_EQ(r.parts[0].content, "tar-bytes") << c.name;
    }
  }
}

}  // namespace
}  // namespace commands

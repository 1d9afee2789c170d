/*
 * Tests for the workspace command family. Each test drives the family through a FamilyRunner,
 * giving it the arguments, the text on standard input and a script of HTTP exchanges, then checks
 * standard output, standard error, the exit code and the requests sent. Page, ListTarget and
 * WholeListing build the service's paged answers, the request targets, and the output a whole
 * listing should print; WholeListing gets that output by calling the same printers the command
 * uses. The tests that call ColorsOn(true) set it back to false right after their run, because the
 * colour setting outlives the run and would change the output expected by later runs.
 */
#include "commands/workspace_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "commands/family_test_support.h"
#include "support/fmt.h"
#include "support/json.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"

namespace commands {
namespace {

using family_test::ColorsOn;
using family_test::Exchange;
using family_test::Failing;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::kBoom;
using family_test::kUsage;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A minimal workspace record. The tests find rows by its id "ws-i" and its name "name-i"; for
// example, Workspace(7) gives {"id":"ws-7","name":"name-7"}.
std::string Workspace(int64_t i) {
  return support::Sprintf(R"({"id":"ws-%d","name":"name-%d"})", i, i);
}

// One page of an account of n workspaces, answered as the service does (offsets up to the
// largest 64-bit integer).
std::string Page(int64_t n, int64_t limit, int64_t offset) {
  // The records are joined with commas; the first one gets no comma in front.
  std::string items;
  // A negative offset stands for a request that sent no offset, so the records start at 0. The
  // answer's "offset" member still carries the value passed, -1 included.
  const int64_t from = std::max<int64_t>(offset, 0);
  // `from < n` is tested first, so `n - from` is never negative and stays small even when n is
  // INT64_MAX. For example, n=450, limit=200, offset=400 gives the 50 records ws-400 to ws-449,
  // and any offset at or past n gives an empty array.
  for (int64_t k = 0; from < n && k < std::min(n - from, limit); ++k)
    items += (items.empty() ? "" : ",") + Workspace(from + k);
  // "limit" is the page cap passed in, not what the command asked for. This lets a test play a
  // service whose pages hold fewer or more records than requested.
  return support::Sprintf(R"({"offset":%d,"limit":%d,"count":%d,"workspaces":[%s]})", offset, limit,
                          n, items);
}

// What `workspace list` prints of a whole listing: every workspace of all_page (one page that
// holds them all), under the offset, limit and count of the last page answered, its count made
// count when one is given; as a table (with its "OK") and as JSON.
struct ListingOutputs {
  // The expected standard output of the table form and of the JSON form.
  std::string table, json;
};
// last_page supplies the offset, limit and count printed in the JSON form; all_page supplies every
// record. count replaces the last page's count when the listing is expected to raise it to where
// the records end.
ListingOutputs WholeListing(const std::string& all_page, const std::string& last_page,
                            std::optional<int64_t> count = std::nullopt) {
  // EXPECT_FALSE holds because Decode returns an error value that is empty on success; a malformed
  // fixture fails the test here.
  vantrel::WorkspaceResponseList all, last;
  EXPECT_FALSE(support::json::Decode(all_page, all));
  EXPECT_FALSE(support::json::Decode(last_page, last));
  // The JSON form prints the last answer's header over the records of all pages, so the records
  // are moved onto the last page's header.
  last.Resources = all.Resources;
  if (count) last.Count.value = *count;
  // unused collects standard error, which neither expectation looks at.
  hostkit::terminal::BufferWriter table_out, json_out, unused;
  utils::PrintWorkspaceListTable(all, *hostkit::terminal::NewUI(-1, table_out, unused));
  EXPECT_FALSE(utils::PrintPrettyJSON(last, *hostkit::terminal::NewUI(-1, json_out, unused)));
  // The command prints "OK" after a table but not after JSON, so only the table expectation gets
  // it.
  return {table_out.str() + "OK\n", json_out.str()};
}

// The request path the client is expected to send. A negative offset adds no offset parameter and
// an empty region adds no region; for example, ListTarget(200, 400) is
// "/v1/workspaces?limit=200&offset=400". The region is appended as given, so a test that needs it
// escaped writes the target out in full.
std::string ListTarget(int64_t limit, int64_t offset = -1, const std::string& region = "") {
  std::string t = "/v1/workspaces?limit=" + std::to_string(limit);
  if (offset >= 0) t += "&offset=" + std::to_string(offset);
  if (!region.empty()) t += "&region=" + region;
  return t;
}

// Ends with a blank line, so the service's error text can follow it directly, as in the empty-page
// cases.
const char kListFailed[] =
    "FAILED\nCould not get the list of workspaces. Please verify that your request is correct. "
    "If the problem persists, contact Korvo Cloud support.\n\n";

// Ends without a separator: the text appended after it, such as kNoRecord or kBoom, brings its
// own.
const char kGetFailed[] =
    "FAILED\nCould not get the workspace information. Please verify that your request is "
    "correct. If the problem persists, contact Korvo Cloud support.";

const char kUploadFailed[] =
    "FAILED\nCould not upload the tar file to the workspace. Please verify that your request is "
    "correct. If the problem persists, contact Korvo Cloud support.";
// The error appended when the answer decodes to null instead of a record.
const char kNoRecord[] = "\n\nThe service's answer holds no record.\n";

// gtest builds a new fixture for each test, so every test gets a runner of its own, with its own
// file directory.
class WorkspaceCommandsTest : public ::testing::Test {
 protected:
  // The runner builds the family from the WorkspaceCommands factory. runner.File writes a file
  // into runner.dir() and returns its path for use in the arguments.
  FamilyRunner runner{WorkspaceCommands};
};

// What a run shows for its arguments and the service's answers, one row per behaviour.
TEST_F(WorkspaceCommandsTest, Cases) {
  // A payload file with a single field; the update case checks that this field reaches the request
  // body.
  const std::string update_payload = runner.File("update.json", R"({"name": "renamed"})");
  const std::string tar = runner.File("t.tar", "tar bytes");
  // The opening of the group's help. A bare group word, its alias, an unparsable flag and an
  // unknown subcommand all print this text.
  const std::string group_help =
      std::string(kUsage) +
      "NAME:\n   doduzivevo vantrel workspace - Create and manage workspaces.";
  // Matches the help of one subcommand, which is printed when a required flag is missing or a
  // value breaks the command's rules.
  const auto help_of = [](const char* start) { return StartsWith(std::string(kUsage) + start); };
  // The prompt is written without a newline, so the echo of the typed answer follows it on the
  // same line.
  const std::string question = "Do you really want to delete the workspace w1? [y/N]> ";
  const std::string deleted = "Successfully deleted the workspace.\nOK\n";
  // The one DELETE request a confirmed delete sends, answered 204 with an empty body.
  const Exchange remove = {"DELETE", "/v1/workspaces/w1", 204, ""};
  // Ten million digits, made by repeating a ten-digit block a million times; reserve allocates the
  // space once so the string is not reallocated as it grows.
  std::string digits;
  digits.reserve(10'000'000);
  while (digits.size() < 10'000'000) digits += "1234567890";
  // Puts the digit string in the count so that decoding fails. The expected error quotes only the
  // first 40 digits and gives the full length.
  const std::string huge_count =
      R"({"offset":0,"limit":200,"count":)" + digits + R"(,"workspaces":[]})";

  // Cases without field names give the fields in the order name, args, input, requests, out, err,
  // exit_code. A case with no requests expects nothing to be sent.
  const FamilyCase cases[] = {
      // Missing required flags: the command's help, nothing sent, exit code 0.
      {.name = "new without file",
       .args = {"workspace", "new"},
       .out = help_of("NAME:\n   new - Create an workspace")},
      {.name = "update without file",
       .args = {"workspace", "update", "--id", "w"},
       .out = help_of("NAME:\n   update - Update the details")},
      {.name = "update without id",
       .args = {"workspace", "update", "--file", "f"},
       .out = help_of("NAME:\n   update - Update the details")},
      {.name = "get without id",
       .args = {"workspace", "get"},
       .out = help_of("NAME:\n   get - Get information about an workspace.")},
      {.name = "action without id",
       .args = {"workspace", "action", "--act-id", "a"},
       .out = help_of("NAME:\n   action - List all or a particular action")},
      {.name = "delete without id",
       .args = {"workspace", "delete", "--force"},
       .out = help_of("NAME:\n   delete - Delete a workspace")},
      {.name = "upload without template",
       .args = {"workspace", "upload", "--id", "w", "--file", "f"},
       .out = help_of("NAME:\n   upload - Upload a tar file")},
      {.name = "list above the largest limit",
       .args = {"workspace", "list", "--limit", "201"},
       .out = help_of("NAME:\n   list - List all existing workspaces")},

      // The group itself, a flag that does not parse and an unknown word: the group's help.
      {.name = "group", .args = {"workspace"}, .out = StartsWith(group_help)},
      {.name = "group by its alias", .args = {"ws"}, .out = StartsWith(group_help)},
      {.name = "bad flag",
       .args = {"workspace", "get", "--bogus"},
       .out = AllOf(StartsWith(group_help), Not(HasSubstr("bogus")), HasSubstr("\n   upload "),
                    HasSubstr("\n   import "))},
      {.name = "unknown word",
       .args = {"workspace", "nosuch"},
       .out = AllOf(StartsWith(group_help), HasSubstr("\n   new "), HasSubstr("\n   commands "))},
      {.name = "state group",
       .args = {"workspace", "state"},
       .out = help_of("NAME:\n   doduzivevo vantrel workspace state - Advanced state management")},

      // Service failures: the report, then the client's error text.
      {.name = "get fails",
       .args = {"workspace", "get", "--id", "w"},
       .requests = {Failing("GET", "/v1/workspaces/w")},
       .err = std::string(kGetFailed) + kBoom,
       .exit_code = 1},
      {.name = "actions fail",
       .args = {"workspace", "action", "--id", "w"},
       .requests = {Failing("GET", "/v1/workspaces/w/actions")},
       .err = std::string(kGetFailed) + kBoom,
       .exit_code = 1},
      {.name = "action fails",
       .args = {"workspace", "action", "--id", "w", "--act-id", "a"},
       .requests = {Failing("GET", "/v1/workspaces/w/actions/a")},
       .err = std::string(kGetFailed) + kBoom,
       .exit_code = 1},
      // An answer of null, also behind a byte order mark, holds no record: a failure, in
      // either format, and nothing shown as the record.
      {.name = "upload answered null",
       .args = {"workspace", "upload", "--file", tar, "--id", "w", "--template", "t"},
       .requests = {{"PUT", "/v1/workspaces/w/template_data/t/template_repo_upload", 200, "null"}},
       .err = std::string(kUploadFailed) + kNoRecord,
       .exit_code = 1},
      {.name = "upload as JSON answered null behind a byte order mark",
       .args = {"workspace", "upload", "--file", tar, "--id", "w", "--template", "t", "--json"},
       .requests = {{"PUT", "/v1/workspaces/w/template_data/t/template_repo_upload", 200,
                     "\xEF\xBB\xBF null\n"}},
       .err = std::string(kUploadFailed) + kNoRecord,
       .exit_code = 1},
      {.name = "get as JSON answered null behind a byte order mark",
       .args = {"workspace", "get", "--id", "w", "--json"},
       .requests = {{"GET", "/v1/workspaces/w", 200, "\xEF\xBB\xBFnull"}},
       .err = std::string(kGetFailed) + kNoRecord,
       .exit_code = 1},

      // The flags reach the service: the id is one escaped path segment, never an empty one.
      {.name = "get as json",
       .args = {"workspace", "get", "--id", "a/b", "--json=false"},
       .requests = {{"GET", "/v1/workspaces/a%2Fb", 200, Workspace(7)}},
       .out = StartsWith("{\n  \"id\": \"ws-7\",\n")},
      {.name = "update",
       .args = {"workspace", "update", "--id", "w", "--file", update_payload, "-g", "tok"},
       .requests = {{"PUT", "/v1/workspaces/w", 200, Workspace(1),
                     HasSubstr("\"name\":\"renamed\"")}},
       .out = ::testing::EndsWith("OK\n")},
      {.name = "update with an empty id",
       .args = {"workspace", "update", "--id", "", "--file", update_payload, "-g", "tok"},
       .err = "FAILED\nCould not update the workspace. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\n"
              "path parameter 'workspace_id' is empty\n",
       .exit_code = 1},
      {.name = "action with an empty id",
       .args = {"workspace", "action", "--id", "w", "--act-id", ""},
       .err = std::string(kGetFailed) + "\n\npath parameter 'action_id' is empty\n",
       .exit_code = 1},
      {.name = "actions of an empty id",
       .args = {"workspace", "action", "--id", ""},
       .err = std::string(kGetFailed) + "\n\npath parameter 'workspace_id' is empty\n",
       .exit_code = 1},
      {.name = "upload",
       .args = {"workspace", "upload", "--file", tar, "--id", "w", "--template", "t"},
       .requests = {{"PUT", "/v1/workspaces/w/template_data/t/template_repo_upload", 200,
                     R"({"id":"t1","file_name":"file.tar","has_received_file":true})"}},
       .out = ::testing::EndsWith("OK\n")},

      // A later page that fails: nothing collected is printed.
      {.name = "list fails on the second page",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                    Failing("GET", ListTarget(200, 200))},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support." +
              std::string(kBoom),
       .exit_code = 1},
      {.name = "json list fails on the third page",
       .args = {"workspace", "list", "--json"},
       .requests = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                    {"GET", ListTarget(200, 200), 200, Page(450, 200, 200)},
                    Failing("GET", ListTarget(200, 400))},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support." +
              std::string(kBoom),
       .exit_code = 1},

      // Pages larger than asked for: the listing is refused at the first, nothing printed.
      {.name = "list answered with pages larger than asked",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200, Page(5000, 1000, -1)}},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\n"
              "The service answered 1000 records when asked for 200.\n",
       .exit_code = 1},
      {.name = "json list answered with a second page larger than asked",
       .args = {"workspace", "list", "--json"},
       .requests = {{"GET", ListTarget(200), 200, Page(5000, 200, -1)},
                    {"GET", ListTarget(200, 200), 200, Page(5000, 201, 200)}},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\n"
              "The service answered 201 records when asked for 200.\n",
       .exit_code = 1},
      // A page of no records before its count fails, as one page or as the first of every page,
      // and a page that leaves its offset out is not taken for the offset 0.
      {.name = "one page of no records before its count",
       .args = {"workspace", "list", "--limit", "10"},
       .requests = {{"GET", ListTarget(10), 200,
                     R"({"offset":0,"limit":10,"count":50,"workspaces":[]})"}},
       .err = kListFailed + std::string("The service answered an empty page at the offset 0 "
                                        "before its count of 50.\n"),
       .exit_code = 1},
      {.name = "one page of no records before its count, as json",
       .args = {"workspace", "list", "--limit", "10", "--offset", "20", "--json"},
       .requests = {{"GET", ListTarget(10, 20), 200,
                     R"({"offset":20,"limit":10,"count":50,"workspaces":[]})"}},
       .err = kListFailed + std::string("The service answered an empty page at the offset 20 "
                                        "before its count of 50.\n"),
       .exit_code = 1},
      {.name = "every page, the first of no records before its count",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200,
                     R"({"offset":0,"limit":10,"count":50,"workspaces":[]})"}},
       .err = kListFailed + std::string("The service answered an empty page at the offset 0 "
                                        "before its count of 50.\n"),
       .exit_code = 1},
      {.name = "every page, the second without an offset",
       .args = {"workspace", "list", "--json"},
       .requests = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                    {"GET", ListTarget(200, 200), 200,
                     R"({"limit":200,"count":450,"workspaces":[{"id":"ws-200"}]})"}},
       .err = kListFailed + std::string("The service answered no offset when asked for the "
                                        "offset 200.\n"),
       .exit_code = 1},
      {.name = "every page, the second with a null offset",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                    {"GET", ListTarget(200, 200), 200,
                     R"({"offset":null,"limit":200,"count":450,"workspaces":[{"id":"ws-200"}]})"}},
       .err = kListFailed + std::string("The service answered no offset when asked for the "
                                        "offset 200.\n"),
       .exit_code = 1},
      // A count of ten million digits: the error names its head and how long it is.
      {.name = "list answered with a count of ten million digits",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200, huge_count}},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\n"
              "json: cannot unmarshal number 1234567890123456789012345678901234567890... "
              "(10000000 digits) into field WorkspaceResponseList.count of type int64\n",
       .exit_code = 1},

      // Delete asks unless forced; the answer decides.
      {"delete yes",
       {"workspace", "delete", "--id", "w1"},
       "y\n",
       {remove},
       question + "y\n" + deleted},
      {"delete YES",
       {"workspace", "delete", "--id", "w1"},
       "YES\n",
       {remove},
       question + "YES\n" + deleted},
      {"delete default no",
       {"workspace", "delete", "--id", "w1"},
       "\n",
       {},
       question + "\nABORT\n"},
      {"delete no", {"workspace", "delete", "--id", "w1"}, "no\n", {}, question + "no\nABORT\n"},
      {"delete asks again",
       {"workspace", "delete", "--id", "w1"},
       "maybe\ny\n",
       {remove},
       question + "maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question + "y\n" + deleted},
      {"delete forced", {"workspace", "delete", "--id", "w1", "--force"}, "", {remove}, deleted},
      {"delete force false",
       {"workspace", "delete", "--id", "w1", "-f=false"},
       "n\n",
       {},
       question + "n\nABORT\n"},
      // The end of the input: the read error alone, exit code 1; piped input echoes the answer.
      {"delete without input",
       {"workspace", "delete", "--id", "w1"},
       "",
       {},
       question + "\n",
       AllOf(StartsWith("Could not read from input: "), Not(HasSubstr("FAILED"))),
       1},
      // Not the collection.
      {.name = "delete of an empty id",
       .args = {"workspace", "delete", "--id", "", "--force"},
       .err = "FAILED\nCould not delete the workspace. Please verify that your request is correct. "
              "If the problem persists, contact Cloud support.\n\n"
              "path parameter 'workspace_id' is empty\n",
       .exit_code = 1},
      {.name = "delete fails",
       .args = {"workspace", "delete", "--id", "w1", "--force"},
       .requests = {Failing("DELETE", "/v1/workspaces/w1")},
       .err = "FAILED\nCould not delete the workspace. Please verify that your request is correct. "
              "If the problem persists, contact Cloud support." +
              std::string(kBoom),
       .exit_code = 1},
  };
  // Each case runs on its own, and a failure message carries the name of the case that failed.
  for (const FamilyCase& c : cases) runner.Check(c);
}

// The Terraform command batches: each sends one batch of one command, its parameters joined
// as the service expects, and prints the activity.
TEST_F(WorkspaceCommandsTest, TerraformBatches) {
  // The expected body of a one-command batch: "<command> operation" as operation_name,
  // command_params only when params is non-empty, and command_name equal to command. For example,
  // batch("state list", "") holds just the command and its name.
  const auto batch = [](const std::string& command, const std::string& params) {
    std::string one = R"({"command":")" + command + "\"";
    if (!params.empty()) one += R"(,"command_params":")" + params + "\"";
    one += R"(,"command_name":")" + command + "\"}";
    return R"({"operation_name":")" + command + R"( operation","commands":[)" + one + "]}";
  };
  // Every batch is a PUT to ws-1's commands endpoint, answered 202 with an activity id, and its
  // body must equal the one given.
  const auto put = [](std::string body) {
    return Exchange{"PUT", "/v1/workspaces/ws-1/commands", 202, R"({"activityid":"act-1"})",
                    std::move(body)};
  };
  // What the command prints once the service accepts a batch: the activity id in a small table,
  // then "OK".
  const std::string submitted =
      "Job request submitted and here is the activity ID. Please check activity logs\n"
      "                 \nActivity ID   act-1   \n                 \nOK\n";
  // Matches the help of the named subcommand, printed when one of its values is empty or blank.
  const auto help_of = [](const char* name) {
    return StartsWith(std::string(kUsage) + "NAME:\n   " + name + " - ");
  };
  // A batch of two commands read from a file. The case below expects exactly this text as the
  // request body.
  const std::string file_batch = R"({"operation_name":"two","commands":[{"command":"state list"},)"
                                 R"({"command":"output","command_params":"-json"}]})";
  const std::string batch_file = runner.File("batch.json", file_batch);

  // Taken together, the expected bodies show the command trimming the id and the address,
  // splitting the options on whitespace and joining them with commas before the address ("-x  -y"
  // and "a.b" give "-x,-y,a.b"). Blank options leave an empty first item (",a.b"). Empty options,
  // a blank address or a missing resource id print help and send nothing.
  const FamilyCase cases[] = {
      {"taint",
       {"ws", "taint", "--id", " ws-1 ", "--address", "a.b", "--options", "-x  -y"},
       "",
       {put(batch("taint", "-x,-y,a.b"))},
       submitted},
      {"taint with blank options",
       {"ws", "taint", "-i", "ws-1", "--adr", " a.b ", "-o", "  "},
       "",
       {put(batch("taint", ",a.b"))},
       submitted},
      {"taint with empty options",
       {"ws", "taint", "--id", "ws-1", "--address", "a", "--options", ""},
       "",
       {},
       help_of("taint")},
      {"taint with a blank address",
       {"ws", "taint", "--id", "ws-1", "--address", "  "},
       "",
       {},
       help_of("taint")},
      {"untaint",
       {"ws", "untaint", "--id", "ws-1", "--address", "a"},
       "",
       {put(batch("untaint", "a"))},
       submitted},
      {"state show",
       {"ws", "state", "show", "--id", "ws-1", "--address", "a"},
       "",
       {put(batch("state show", "a"))},
       submitted},
      {"state rm",
       {"ws", "state", "rm", "--id", "ws-1", "--address", "a", "--options", "-dry-run"},
       "",
       {put(batch("state rm", "-dry-run,a"))},
       submitted},
      {"state mv keeps the source's blanks",
       {"ws", "state", "mv", "--id", "ws-1", "--source", " src", "--destination", "dst "},
       "",
       {put(batch("state mv", " src,dst"))},
       submitted},
      {"state list without flags",
       {"ws", "state", "list", "--id", "ws-1"},
       "",
       {put(batch("state list", ""))},
       submitted},
      {"state list with options",
       {"ws", "state", "list", "--id", "ws-1", "--options", "-a -b"},
       "",
       {put(batch("state list", "-a,-b"))},
       submitted},
      {"output with a name",
       {"ws", "output", "--id", "ws-1", "--name", "ip"},
       "",
       {put(batch("output", "ip"))},
       submitted},
      {"import",
       {"ws", "import", "--id", "ws-1", "--address", "a", "--resourceID", "r-1"},
       "",
       {put(batch("import", "a,r-1"))},
       submitted},
      {"import without a resource id",
       {"ws", "import", "--id", "ws-1", "--address", "a"},
       "",
       {},
       help_of("import")},
      {"commands sends the file's batch",
       {"ws", "commands", "--id", "ws-1", "--file", batch_file},
       "",
       {put(file_batch)},
       submitted},
      {"commands with a missing file",
       {"ws", "commands", "--id", "ws-1", "--file", runner.dir() + "/no"},
       "",
       {},
       "",
       "FAILED\nCould not read the file\n\nno such file or directory: " + runner.dir() + "/no\n",
       1},
      {"an id is one path segment",
       {"ws", "untaint", "--id", "bad", "--address", "a"},
       "",
       {{"PUT", "/v1/workspaces/bad/commands", 500, "boom", batch("untaint", "a"), "text/plain"}},
       "",
       "FAILED\nFailed executing the action.\n\nStatus Code: \t500\nMessage: \tboom\n\n",
       1},
  };
  // The last case answers 500 with a text body, so the output shows the service's status and
  // message.
  for (const FamilyCase& c : cases) runner.Check(c);
}

// What a run prints of the service's answers: the table in order or JSON, listings as tables,
// a region sent escaped, a creation as JSON and an upload's file byte for byte.
TEST_F(WorkspaceCommandsTest, OutputOfTheAnswers) {
  // One workspace with one template and one template variable, so the table has a section of
  // template variables after the workspace's own rows.
  const std::string workspace = R"({"id":"ws-1","name":"web","description":"d","status":"ACTIVE",)"
                                R"("template_data":[{"id":"tpl-1","type":"terraform_v0.12",)"
                                R"("variablestore":[{"name":"region","value":"us-south"}]}]})";
  // An empty string as the expected request body: a GET carries none.
  const Exchange get = {"GET", "/v1/workspaces/ws-1", 200, workspace, ""};
  // The workspace's own rows, then the heading of its template's variables, then the variables.
  const auto table_in_order = ::testing::Truly([](const std::string& out) {
    // The heading of the template's variables must follow the workspace id and come before the
    // variable's value, and the output must end with "OK".
    const size_t heading = out.find("Template Variables for: tpl-1\n");
    return heading != std::string::npos && out.find("ws-1") < heading &&
           heading < out.find("us-south") && out.ends_with("OK\n");
  });
  // JSON output keeps the members in the answer's order (id, then name), indented by two spaces,
  // and has no "OK".
  const auto json_of_ws1 =
      AllOf(StartsWith("{\n  \"id\": \"ws-1\",\n  \"name\": \"web\",\n"), Not(HasSubstr("OK")));
  // A table of every workspace of the account, without a listing line.
  const auto listed = [](int n) {
    // Checks the first and last rows. A listing of every page prints no "Listing" line, because a
    // whole listing has no next offset to name.
    return AllOf(HasSubstr("ws-0 "), HasSubstr(support::Sprintf("ws-%d ", n - 1)),
                 Not(HasSubstr("Listing")), ::testing::EndsWith("OK\n"));
  };
  // The hint after one page of ten out of fifty: records 1 to 10, then the offset where they end.
  const std::string next = "Listing [1-10] of [50] (to view next: --offset=10)\n";
  // Every type in this payload passes the type check, so the create request is sent.
  const std::string payload = runner.File(
      "ws.json",
      R"({"name":"web","type":["terraform_v0.12"],"template_data":[{"type":"terraform_v0.12"}]})");
  const std::string state = runner.File("s.tfstate", "{\"version\":4}");
  // The tar content includes a NUL byte, so it is built with an explicit length of 9; the
  // form-part check below compares every byte.
  const std::string tar = runner.File("main.tar", std::string("tar\0bytes", 9));

  // The 400-record listing also fetches the empty page at 400 after two full pages; the 450-record
  // listing ends at its short third page.
  const FamilyCase cases[] = {
      {"get as a table", {"ws", "get", "--id", "ws-1"}, "", {get}, table_in_order},
      {"get as JSON", {"ws", "get", "--id", "ws-1", "--json=false"}, "", {get}, json_of_ws1},
      {"get as JSON by -j", {"ws", "get", "--id", "ws-1", "-j"}, "", {get}, json_of_ws1},
      {"get escapes the id",
       {"ws", "get", "--id", "a/b?c"},
       "",
       {{"GET", "/v1/workspaces/a%2Fb%3Fc", 200, workspace, ""}},
       table_in_order},
      {"list of 450 as a table",
       {"ws", "list"},
       "",
       {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
        {"GET", ListTarget(200, 200), 200, Page(450, 200, 200)},
        {"GET", ListTarget(200, 400), 200, Page(450, 200, 400)}},
       listed(450)},
      {"list of 400 as a table",
       {"ws", "list"},
       "",
       {{"GET", ListTarget(200), 200, Page(400, 200, -1)},
        {"GET", ListTarget(200, 200), 200, Page(400, 200, 200)},
        {"GET", ListTarget(200, 400), 200, Page(400, 200, 400)}},
       listed(400)},
      {"list in a region with a blank",
       {"ws", "list", "--limit", "10", "--json", "--region", "eu de"},
       "",
       {{"GET", "/v1/workspaces?limit=10&region=eu+de", 200, Page(50, 10, -1)}},
       ::testing::Truly([next](const std::string& out) {
         // The JSON output is followed by the hint line. The hint is cut off and what remains must
         // parse as JSON with the ten records of the page.
         if (!out.ends_with(next)) return false;
         auto json = support::json::Parse(out.substr(0, out.size() - next.size()));
         return json && (*json)["workspaces"].size() == 10u;
       })},
      {"new as JSON",
       {"ws", "new", "--file", payload, "--state", state, "-g", "gh-1", "-o", "json"},
       "",
       {{.method = "POST",
         .target = "/v1/workspaces",
         .status = 201,
         .reply = workspace,
         .body = HasSubstr(R"("init_state_file":"{\"version\":4}")"),
         .headers = {{"X-Github-Token", {"gh-1"}}}}},
       StartsWith("{\n  \"id\": \"ws-1\"")},
      {"upload as JSON",
       {"ws", "upload", "--id", "ws-1", "--template", "tpl-1", "--file", tar, "--json"},
       "",
       {{"PUT", "/v1/workspaces/ws-1/template_data/tpl-1/template_repo_upload", 200,
         R"({"id":"tpl-1","file_value":"main.tar","has_received_file":true})"}},
       "{\n  \"id\": \"tpl-1\",\n  \"file_value\": \"main.tar\",\n  \"has_received_file\": "
       "true\n}\n"},
  };
  // Check returns what the run produced, including each request the service received, so upload
  // requests can be checked after the output has matched.
  for (const FamilyCase& c : cases) {
    auto o = runner.Check(c);
    // An upload is one form part named "file", the file's name and its bytes as they are.
    for (const auto& r : o.requests) {
      // Only upload requests carry form parts, so every other request is skipped.
      if (!r.path.ends_with("/template_repo_upload")) continue;
      // ASSERT stops this loop on a wrong part count, so parts[0] below is never read from an
      // empty list.
      ASSERT_EQ(r.parts.size(), 1u) << c.name;
      EXPECT_EQ(r.parts[0].name, "file");
      EXPECT_EQ(r.parts[0].filename, "main.tar");
      EXPECT_EQ(r.parts[0].content, std::string("tar\0bytes", 9));
    }
  }
}

TEST_F(WorkspaceCommandsTest, CreateReadsStateBeforeDecodingAndSetsTheFirstTemplate) {
  // Two templates, each with a state of its own. --state replaces only the first one, so the
  // second keeps "keep".
  const std::string two_templates =
      runner.File("two.json", R"({"name": "n", "type": ["terraform_v0.12"],
      "template_data": [{"type": "terraform_v0.13.1", "init_state_file": "old"},
                        {"type": "terraform_v0.12", "init_state_file": "keep"}]})");
  const std::string state = runner.File("state.tfstate", "{\"version\": 4}");
  // Reads the init_state_file of each of the first two templates, giving "" where it is absent.
  const auto first_two_state_files = [](const support::json::Value& body) {
    const auto& t = body["template_data"];
    return std::vector<std::string>{t[0].value("init_state_file", ""),
                                    t[1].value("init_state_file", "")};
  };

  // Run returns the exit code and the requests received, to be checked one by one, without
  // matching the output.
  auto o = runner.Run({"workspace", "new", "--file", two_templates, "--state", state, "-g", "tok"},
                      "", {{"POST", "/v1/workspaces", 201, Workspace(1)}});
  EXPECT_FALSE(o.exit_code);
  ASSERT_EQ(o.requests.size(), 1u);
  // -g is sent as the X-Github-Token header.
  EXPECT_EQ(o.requests[0].Header("X-Github-Token"), "tok");
  auto body = support::json::Parse(o.requests[0].body);
  ASSERT_TRUE(body);
  EXPECT_EQ(first_two_state_files(*body), (std::vector<std::string>{"{\"version\": 4}", "keep"}));

  // Without --state the payload's own state is not sent.
  o = runner.Run({"workspace", "new", "--file", two_templates}, "",
                 {{"POST", "/v1/workspaces", 201, Workspace(1)}});
  ASSERT_EQ(o.requests.size(), 1u);
  // Without -g the header is empty.
  EXPECT_EQ(o.requests[0].Header("X-Github-Token"), "");
  body = support::json::Parse(o.requests[0].body);
  ASSERT_TRUE(body);
  // Without --state, the payload's "old" is not sent either: Create always assigns its state
  // string to the first template, and that string is empty when the flag is unset.
  EXPECT_EQ(first_two_state_files(*body)[0], "");

  // An empty template list has no first template: sent as it is.
  o = runner.Run({"workspace", "new", "--file",
                  runner.File("empty.json", R"({"template_data": []})"), "--state", state},
                 "", {{"POST", "/v1/workspaces", 201, Workspace(1)}});
  ASSERT_EQ(o.requests.size(), 1u);
  body = support::json::Parse(o.requests[0].body);
  ASSERT_TRUE(body);
  // An empty template list is sent as an empty array; no template is added to carry the state.
  EXPECT_TRUE((*body)["template_data"].is_array() && (*body)["template_data"].empty())
      << o.requests[0].body;

  // The state file is read first: its failure wins over a payload that is not JSON.
  runner.Check({.name = "state read first",
                .args = {"workspace", "new", "--file", runner.File("bad.json", "not json"),
                         "--state", runner.dir() + "/missing"},
                .err = "FAILED\nCould not read the file\n\nno such file or directory: " +
                       runner.dir() + "/missing\n",
                .exit_code = 1});
}

// One invalid type at the top level and one inside a template. Both are refused with exit code 1,
// and neither sends a request.
TEST_F(WorkspaceCommandsTest, CreateRefusesAnInvalidTypeWithExitCodeOne) {
  const char* payloads[] = {
      R"({"type": ["terraform_v0.14"]})",
      R"({"type": ["terraform_v0.12"], "template_data": [{"type": "terraform_v0.14"}]})"};
  for (const char* payload : payloads) {
    runner.Check(
        {.name = payload,
         .args = {"workspace", "new", "--file", runner.File("p.json", payload)},
         .err = "FAILED\nInvalid payload type mentioned. Valid types are 'terraform_v0.11.*', "
                "'terraform_v0.12.*', 'terraform_v0.13.*'.\n\n",
         .exit_code = 1});
  }
}

// Every page of a listing, as JSON: the pages end with a short page or an empty one, with nothing
// printed between the pages and no hint at the end.
TEST_F(WorkspaceCommandsTest, ListPagesUntilEmptyOrCount) {
  // accounts is how many records the service holds, args are the flags added after `workspace list
  // --json`, and pages are the exchanges expected in order.
  struct Case {
    int accounts;
    std::vector<std::string> args;
    std::vector<Exchange> pages;
  } cases[] = {
      {450,
       {},
       {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
        {"GET", ListTarget(200, 200), 200, Page(450, 200, 200)},
        {"GET", ListTarget(200, 400), 200, Page(450, 200, 400)}}},
      {400,
       {},
       {{"GET", ListTarget(200), 200, Page(400, 200, -1)},
        {"GET", ListTarget(200, 200), 200, Page(400, 200, 200)},
        {"GET", ListTarget(200, 400), 200, Page(400, 200, 400)}}},
      {450,
       {"--offset", "5", "-r", "eu"},
       {{"GET", ListTarget(200, 5, "eu"), 200, Page(450, 200, 5)},
        {"GET", ListTarget(200, 205, "eu"), 200, Page(450, 200, 205)},
        {"GET", ListTarget(200, 405, "eu"), 200, Page(450, 200, 405)}}},
      {0, {}, {{"GET", ListTarget(200), 200, Page(0, 200, -1)}}},
  };
  for (const Case& c : cases) {
    auto args = c.args;
    // The command words and --json go in front of each case's own flags.
    args.insert(args.begin(), {"workspace", "list", "--json"});
    auto r = runner.Run(args, "", c.pages);
    EXPECT_FALSE(r.exit_code);
    EXPECT_EQ(r.out.find("Listing"), std::string::npos) << c.accounts;
    auto json = support::json::Parse(r.out);
    ASSERT_TRUE(json) << r.out.substr(0, 200);
    const auto& workspaces = (*json)["workspaces"];
    // The case with flags starts at offset 5, so it expects 5 fewer records; for example, 450 - 5
    // = 445, the last of them being ws-449.
    const size_t expected = c.accounts - (c.args.empty() ? 0 : 5);
    if (expected == 0) {
      // An account with no records prints "workspaces" as null, not as an empty array.
      EXPECT_TRUE(workspaces.is_null());
    } else {
      ASSERT_EQ(workspaces.size(), expected);
      EXPECT_EQ(workspaces.back()["id"], support::Sprintf("ws-%d", c.accounts - 1));
    }
  }
}

// A service whose count grows while the listing runs is followed to the count of its last page:
// the listing prints what a listing of that count from the start prints, as a table and as JSON.
TEST_F(WorkspaceCommandsTest, ListFollowsAGrowingCountToItsEnd) {
  // first_count is the count on the first page, count is the count on every later page, and cap is
  // the most records a page holds.
  const struct {
    int64_t first_count, count, cap;  // the first page's count, every later page's
  } cases[] = {{1000, 1150, 100}, {1000, 5000, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(support::Sprintf("%d to %d, %d a page", c.first_count, c.count, c.cap));
    std::vector<Exchange> pages = {{"GET", ListTarget(200), 200, Page(c.first_count, c.cap, -1)}};
    // For {1000, 1150, 100}: pages at 100 to 1100 carry the count 1150, and the page at 1100 holds
    // 50 records, which reaches the count. For {1000, 5000, 200}: pages at 200 to 4800, where the
    // last page is full.
    int64_t at = c.cap;
    for (; at < c.count; at += c.cap)
      pages.push_back({"GET", ListTarget(200, at), 200, Page(c.count, c.cap, at)});
    // A full page that ends at the count is followed by the empty one after it.
    if (c.cap == 200) pages.push_back({"GET", ListTarget(200, at), 200, Page(c.count, c.cap, at)});

    // The expected output is that of one listing of all c.count records, under the header of the
    // last page answered.
    const ListingOutputs want = WholeListing(Page(c.count, c.count, -1), pages.back().reply);
    runner.Check(
        {.name = "table", .args = {"workspace", "list"}, .requests = pages, .out = want.table});
    runner.Check({.name = "json",
                  .args = {"workspace", "list", "--json"},
                  .requests = pages,
                  .out = want.json});
  }
}

// A service that pages honestly but whose count is stale, cached or left out: the listing goes on
// past the count until the pages end (an empty page), and prints every record once, as a table
// and as JSON, whose count is where the records end when the last answer's count is below it.
TEST_F(WorkspaceCommandsTest, ListGoesOnPastACountItsPagesContradict) {
  // The count member of a page of an account of `records` at `asked`: "" leaves it out.
  using Count = std::function<std::string(int64_t asked)>;
  // A Count that gives the same member at every offset.
  const auto stale = [](const char* member) { return Count([member](int64_t) { return member; }); };
  // records is how many the service really holds, cap is its page size, count gives the count
  // member of each page, and json_count is the count expected in the printed JSON.
  const struct {
    const char* name;
    int64_t records, cap;
    Count count;
    int64_t json_count;
  } cases[] = {
      {"a count of 450 on every page", 1000, 200, stale(R"("count":450)"), 1000},
      {"a count of 450, 100 a page", 1000, 100, stale(R"("count":450)"), 1000},
      {"a count of 999", 5000, 200, stale(R"("count":999)"), 5000},
      {"a count of 150", 1000, 200, stale(R"("count":150)"), 1000},
      {"no count", 1000, 200, stale(""), 1000},
      {"a null count", 1000, 200, stale(R"("count":null)"), 1000},
      {"a count of 1,000 that falls to 300", 1000, 200,
       [](int64_t asked) { return asked < 400 ? R"("count":1000)" : R"("count":300)"; }, 1000},
      {"a count of 150 on the first page only", 1000, 200,
       [](int64_t asked) { return asked == 0 ? R"("count":150)" : R"("count":1000)"; }, 1000},
      // A count that shrank because records went: the pages end where it says.
      {"a count of 1,000 that falls to 800 at an empty page", 800, 200,
       [](int64_t asked) { return asked < 800 ? R"("count":1000)" : R"("count":800)"; }, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each page at the offset asked, up to the empty one after the last record.
    std::vector<Exchange> pages;
    // Pages at 0, cap, 2·cap and so on, up to and including the first offset at or past records,
    // which is empty. For example, 1000 records with a cap of 200 give six pages, the one at 1000
    // being empty.
    for (int64_t at = 0;; at += c.cap) {
      std::string reply = Page(c.records, c.cap, at);
      const std::string honest = support::Sprintf(R"("count":%d)", c.records);
      const std::string count = c.count(at);
      // Replaces the true count with the case's count member. When that member is "", the comma
      // after the count goes too, so the JSON stays valid.
      reply.replace(reply.find(honest), honest.size() + (count.empty() ? 1 : 0), count);
      // The first request sends no offset, since the command sends none by default, but its answer
      // still says offset 0.
      pages.push_back({"GET", ListTarget(200, at == 0 ? -1 : at), 200, reply});
      if (at >= c.records) break;
    }
    const ListingOutputs want =
        WholeListing(Page(c.records, c.records, -1), pages.back().reply, c.json_count);
    runner.Check(
        {.name = "table", .args = {"workspace", "list"}, .requests = pages, .out = want.table});
    runner.Check(
        {.name = "json",
         .args = {"workspace", "list", "--json"},
         .requests = pages,
         .out = AllOf(StartsWith(support::Sprintf(
                          "{\n  \"offset\": %d,\n  \"limit\": %d,\n  \"count\": %d,\n",
                          static_cast<int64_t>(pages.size() - 1) * c.cap, c.cap, c.json_count)),
                      ::testing::Eq(want.json))});
  }
}

// A service whose pages hold fewer records than asked for (a lower page cap) is asked for each
// next page where the last one ended: every workspace is listed once, in order, as a table and
// as JSON.
TEST_F(WorkspaceCommandsTest, ListGoesOnWhereAShorterPageEnded) {
  // offset -1 means the command is run without --offset.
  struct Case {
    int accounts;
    int cap;  // records a page holds at most
    int64_t offset;
  } cases[] = {{450, 100, -1}, {450, 199, -1}, {450, 100, 5}, {400, 100, -1}, {400, 199, 5}};
  for (const Case& c : cases) {
    for (bool json : {false, true}) {
      SCOPED_TRACE(support::Sprintf("%d accounts, %d a page, offset %d, json %t", c.accounts, c.cap,
                                    c.offset, json));
      std::vector<Exchange> pages;
      // Each next page is asked for where the last one ended, max(at, 0) + cap, and the loop stops
      // after the page that reaches the count; there is no empty page after it. For example, 450
      // accounts with a cap of 100 give pages at none, 100, 200, 300 and 400.
      for (int64_t at = c.offset;; at = std::max<int64_t>(at, 0) + c.cap) {
        pages.push_back({"GET", ListTarget(200, at), 200, Page(c.accounts, c.cap, at)});
        if (std::max<int64_t>(at, 0) + c.cap >= c.accounts) break;
      }
      std::vector<std::string> args = {"workspace", "list"};
      if (c.offset >= 0) args.insert(args.end(), {"--offset", std::to_string(c.offset)});
      if (json) args.push_back("--json");
      auto r = runner.Run(args, "", pages);
      EXPECT_FALSE(r.exit_code) << r.err;
      EXPECT_EQ(r.err, "");
      std::vector<std::string> listed;
      if (json) {
        auto parsed = support::json::Parse(r.out);
        ASSERT_TRUE(parsed) << r.out.substr(0, 200);
        for (const auto& w : (*parsed)["workspaces"]) listed.push_back(w["id"].get<std::string>());
      } else {
        // Collects each "ws-…" id up to the space after it, then steps 3 characters past the match
        // so the same id is not found again.
        for (size_t at = r.out.find("ws-"); at != std::string::npos; at = r.out.find("ws-", at))
          listed.push_back(r.out.substr(at, r.out.find(' ', at) - at)), at += 3;
      }
      std::vector<std::string> expected;
      // Every id once and in order, from the offset given (or 0) to the last record.
      for (int i = std::max<int>(c.offset, 0); i < c.accounts; ++i)
        expected.push_back("ws-" + std::to_string(i));
      EXPECT_EQ(listed, expected);
    }
  }
}

// One page shows the range of the records it printed and the offset where they end, so that the
// next offset it names skips none and repeats none: a page of fewer records than the limit, of
// more, or of none.
TEST_F(WorkspaceCommandsTest, ListWithALimitShowsWhereItsPrintedRecordsEnd) {
  // limit and offset are the flags (offset -1 means it is not sent), reply is the service's page,
  // and next is the hint line expected after "OK", or "" for none.
  const struct {
    int64_t limit, offset;
    std::string reply;
    std::string next;
  } cases[] = {
      {150, -1, Page(5000, 100, -1), "Listing [1-100] of [5000] (to view next: --offset=100)\n"},
      {150, 100, Page(5000, 100, 100),
       "Listing [101-200] of [5000] (to view next: --offset=200)\n"},
      {150, 4950, Page(5000, 100, 4950), ""},
      {10, -1, Page(50, 15, -1), "Listing [1-15] of [50] (to view next: --offset=15)\n"},
      {10, 20, Page(50, 15, 20), "Listing [21-35] of [50] (to view next: --offset=35)\n"},
      {10, 40, Page(55, 15, 40), ""},
      {10, 50, R"({"offset":50,"limit":10,"count":50,"workspaces":[]})", ""},
      // The records of the offset 0, answered for the offset 50.
      {10, 50, Page(100, 10, 0), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(support::Sprintf("limit %d, offset %d", c.limit, c.offset));
    std::vector<std::string> args = {"workspace", "list", "--limit", std::to_string(c.limit)};
    if (c.offset >= 0) args.insert(args.end(), {"--offset", std::to_string(c.offset)});
    auto r = runner.Run(args, "", {{"GET", ListTarget(c.limit, c.offset), 200, c.reply}});
    EXPECT_FALSE(r.exit_code) << r.err;
    EXPECT_THAT(r.out, ::testing::EndsWith("OK\n" + c.next));
  }
}

// Pages that come back at a later offset are refused as the one right after it is: a service
// that answers two pages by turns would otherwise list them until its count.
TEST_F(WorkspaceCommandsTest, ListRefusesAPageThatCameBeforeAtAnyOffset) {
  // The third page claims the offset 400 but holds the records of offset 0: the text from the
  // first '[' of that page is its array and closing brace. The listing is refused instead of going
  // on through pages it has already seen.
  runner.Check(
      {.name = "two pages by turns",
       .args = {"workspace", "list"},
       .requests = {{"GET", ListTarget(200), 200, Page(2200, 200, -1)},
                    {"GET", ListTarget(200, 200), 200, Page(2200, 200, 200)},
                    {"GET", ListTarget(200, 400), 200,
                     R"({"offset":400,"limit":200,"count":2200,"workspaces":)" +
                         Page(2200, 200, 0).substr(Page(2200, 200, 0).find('['))}},
       .err = "FAILED\nCould not get the list of workspaces. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support.\n\n"
              "The service answered the same page again at the offset 400.\n",
       .exit_code = 1});
}

TEST_F(WorkspaceCommandsTest, ListWithALimitFetchesOnePageAndShowsWhereToGoNext) {
  const std::string next = "Listing [1-10] of [50] (to view next: --offset=10)\n";
  const Exchange first_ten = {"GET", ListTarget(10), 200, Page(50, 10, -1)};

  auto r = runner.Run({"workspace", "list", "--limit", "10"}, "", {first_ten});
  // 3 is the length of "OK\n", so this compares the tail made of "OK" and the hint.
  EXPECT_EQ(r.out.substr(r.out.size() - 3 - next.size()), "OK\n" + next);
  EXPECT_NE(r.out.find("ws-9"), std::string::npos);
  // Only ws-0 to ws-9 are printed: ws-10 is absent.
  EXPECT_EQ(r.out.find("ws-10"), std::string::npos);

  r = runner.Run({"workspace", "list", "--limit", "10", "--json"}, "", {first_ten});
  const size_t at = r.out.size() - next.size();
  EXPECT_EQ(r.out.substr(at), next);
  auto json = support::json::Parse(r.out.substr(0, at));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["workspaces"].size(), 10u);

  r = runner.Run({"workspace", "list", "--limit", "10", "--offset", "40"}, "",
                 {{"GET", ListTarget(10, 40), 200, Page(50, 10, 40)}});
  // The page at offset 40 ends at 50, which is the count, so there is no hint.
  EXPECT_EQ(r.out.find("Listing"), std::string::npos);
  // 200 is accepted as a limit, while 201 prints the help, as the Cases test shows.
  EXPECT_FALSE(runner
                   .Run({"workspace", "list", "--limit", "200"}, "",
                        {{"GET", ListTarget(200), 200, Page(50, 200, -1)}})
                   .exit_code);

  // Colour is turned on for this one run and off again before the check, so later runs print plain
  // text.
  ColorsOn(true);
  r = runner.Run({"workspace", "list", "-l", "10"}, "", {first_ten});
  ColorsOn(false);
  // With colour on, the hint is wrapped in escape sequences. The tail is next.size() + 8
  // characters: 4 for the opening sequence, the hint without its newline, 4 for the closing one,
  // and the newline.
  EXPECT_EQ(r.out.substr(r.out.size() - next.size() - 8),
            "\x1b[1m" + next.substr(0, next.size() - 1) + "\x1b[0m\n");
}

// Offsets go out as typed, up to the largest 64-bit integer, and nothing computed from them
// overflows: a range past 64 bits is not shown, and paging that would step past the largest
// offset ends there with what it listed.
TEST_F(WorkspaceCommandsTest, ListSendsOffsetsAsTypedAndNeverOverflows) {
  // The largest 64-bit integer, the largest offset that can be typed.
  constexpr int64_t kMax = INT64_MAX;  // 9223372036854775807
  const std::string group_help =
      std::string(kUsage) +
      "NAME:\n   doduzivevo vantrel workspace - Create and manage workspaces.";
  // The rows from name-from to name-(from+n-1) are printed, the one after them is not, there is no
  // "Listing" line, and the output ends with "OK".
  const auto rows = [](int64_t from, int64_t n) {
    return ::testing::Truly([from, n](const std::string& out) {
      const std::string first = support::Sprintf("\nname-%d ", from),
                        last = support::Sprintf("\nname-%d ", from + n - 1);
      const std::string beyond = support::Sprintf("\nname-%d ", from + n);
      return out.find(first) != std::string::npos && out.find(last) != std::string::npos &&
             out.find(beyond) == std::string::npos && out.find("Listing") == std::string::npos &&
             out.ends_with("OK\n");
    });
  };
  // -l and -m are the short flags for the limit and the offset. For the page just below the
  // largest offset: offset kMax-10 with 5 records ends at kMax-5, and the range is shown from
  // offset+1, which is 9223372036854775798. A page ending exactly at kMax reaches the count, so no
  // hint is shown.
  const FamilyCase cases[] = {
      {"a page beyond 32 bits",
       {"ws", "list", "--limit", "5", "--offset", "3000000000"},
       "",
       {{"GET", ListTarget(5, 3000000000), 200, Page(3000000010, 5, 3000000000)}},
       AllOf(HasSubstr(" ws-3000000004 "), Not(HasSubstr("ws-3000000005")),
             ::testing::EndsWith("OK\nListing [3000000001-3000000005] of [3000000010] (to view "
                                 "next: --offset=3000000005)\n"))},
      {"a page just below the largest offset",
       {"ws", "list", "-l", "5", "-m", "9223372036854775797"},
       "",
       {{"GET", ListTarget(5, kMax - 10), 200, Page(kMax, 5, kMax - 10)}},
       ::testing::EndsWith(
           "OK\nListing [9223372036854775798-9223372036854775802] of [9223372036854775807] "
           "(to view next: --offset=9223372036854775802)\n")},
      {"a page ending at the largest offset",
       {"ws", "list", "-l", "7", "-m", "9223372036854775800"},
       "",
       {{"GET", ListTarget(7, kMax - 7), 200, Page(kMax, 7, kMax - 7)}},
       rows(kMax - 7, 7)},
      {"a page at the largest offset",
       {"ws", "list", "-l", "200", "-m", "9223372036854775807"},
       "",
       {{"GET", ListTarget(200, kMax), 200, Page(kMax, 200, kMax)}},
       ::testing::EndsWith("OK\n")},
      {"every page from the largest offset",
       {"ws", "list", "-m", "9223372036854775807"},
       "",
       {{"GET", ListTarget(200, kMax), 200, Page(kMax, 200, kMax)}},
       ::testing::EndsWith("OK\n")},
      // The second page would end past the largest offset and the third cannot be asked for.
      {"every page up to the largest offset",
       {"ws", "list", "-m", "9223372036854775600"},
       "",
       {{"GET", ListTarget(200, kMax - 207), 200, Page(kMax, 200, kMax - 207)},
        {"GET", ListTarget(200, kMax - 7), 200, Page(kMax, 200, kMax - 7)}},
       rows(kMax - 207, 207)},
      {"a count at the largest integer",
       {"ws", "list"},
       "",
       {{"GET", ListTarget(200), 200, Page(kMax, 200, -1)},
        {"GET", ListTarget(200, 200), 200, Page(400, 200, 200)},
        {"GET", ListTarget(200, 400), 200, Page(400, 200, 400)}},
       rows(0, 400)},
      // What no 64-bit integer holds is refused before anything is sent; the limit's rules stay.
      {"an offset past 64 bits",
       {"ws", "list", "--offset", "9223372036854775808"},
       "",
       {},
       StartsWith(group_help)},
      {"a negative offset past 64 bits",
       {"ws", "list", "-m", "-9223372036854775809"},
       "",
       {},
       StartsWith(group_help)},
      {"a limit beyond 32 bits",
       {"ws", "list", "--limit", "3000000000"},
       "",
       {},
       StartsWith(std::string(kUsage) + "NAME:\n   list - List all existing workspaces")},
      {"a limit past 64 bits",
       {"ws", "list", "--limit", "9223372036854775808"},
       "",
       {},
       StartsWith(group_help)},
  };
  // The cases with values that do not fit in 64 bits send nothing. A limit that parses but is over
  // the page size gets the list's own help, not the group's.
  for (const FamilyCase& c : cases) runner.Check(c);
}

// The expected output is the table of all 450 records printed at once. The paged output must equal
// it byte for byte, column widths included, though the rows were added over three pages.
TEST_F(WorkspaceCommandsTest, PagedTableIsTheTableOfEveryRecordAtOnce) {
  // The rows are added a page at a time; what is printed is the one table of all of them,
  // widths measured over every page, after an unknown format's warning.
  vantrel::WorkspaceResponseList all;
  ASSERT_FALSE(support::json::Decode(Page(450, 450, -1), all));
  hostkit::terminal::BufferWriter table_out, table_err;
  auto table_ui = hostkit::terminal::NewUI(-1, table_out, table_err);
  utils::PrintWorkspaceListTable(all, *table_ui);
  const std::vector<Exchange> pages = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                                       {"GET", ListTarget(200, 200), 200, Page(450, 200, 200)},
                                       {"GET", ListTarget(200, 400), 200, Page(450, 200, 400)}};
  runner.Check({.name = "table",
                .args = {"workspace", "list"},
                .requests = pages,
                .out = table_out.str() + "OK\n"});
  // An unknown --output value prints a warning on standard output before the table, and the
  // listing goes on as a table.
  runner.Check({.name = "unknown format",
                .args = {"workspace", "list", "--output", "yaml"},
                .requests = pages,
                .out = "Could not read the response. Please verify that your requested format is "
                       "correct. If the "
                       "problem persists, contact Korvo Cloud support\n" +
                       table_out.str() + "OK\n"});
}

// The expected output is the last page's header, at offset 400, holding all 450 records, printed
// as one record would be.
TEST_F(WorkspaceCommandsTest, PagedJsonIsTheRecordOfEveryRecordAtOnce) {
  // The records are encoded a page at a time; what is printed is the text of the last answer
  // (its offset, limit and count) holding every record, as one record would print.
  vantrel::WorkspaceResponseList last;
  ASSERT_FALSE(support::json::Decode(Page(450, 200, 400), last));
  vantrel::WorkspaceResponseList all;
  ASSERT_FALSE(support::json::Decode(Page(450, 450, -1), all));
  last.Resources = all.Resources;
  hostkit::terminal::BufferWriter json_out, json_err;
  auto json_ui = hostkit::terminal::NewUI(-1, json_out, json_err);
  ASSERT_FALSE(utils::PrintPrettyJSON(last, *json_ui));
  const std::vector<Exchange> pages = {{"GET", ListTarget(200), 200, Page(450, 200, -1)},
                                       {"GET", ListTarget(200, 200), 200, Page(450, 200, 200)},
                                       {"GET", ListTarget(200, 400), 200, Page(450, 200, 400)}};
  runner.Check({.name = "json",
                .args = {"workspace", "list", "--json"},
                .requests = pages,
                .out = json_out.str()});
  // --output json gives the same JSON even when --json is false.
  runner.Check({.name = "output json",
                .args = {"workspace", "list", "--output", "json", "--json=false"},
                .requests = pages,
                .out = json_out.str()});
}

// A limit of 0 sends no request: the command prints an empty list, as a table or as JSON, and no
// hint.
TEST_F(WorkspaceCommandsTest, ListWithLimitZeroSendsNothing) {
  hostkit::terminal::BufferWriter table_out, table_err;
  auto table_ui = hostkit::terminal::NewUI(-1, table_out, table_err);
  utils::PrintWorkspaceListTable(vantrel::WorkspaceResponseList{}, *table_ui);

  runner.Check({.name = "table",
                .args = {"workspace", "list", "--limit", "0"},
                .out = table_out.str() + "OK\n"});
  // The offset 3 does not appear in the output: the empty result printed carries zeros and null
  // records.
  runner.Check(
      {.name = "json",
       .args = {"workspace", "list", "--limit", "0", "--offset", "3", "-j"},
       .out =
           "{\n  \"offset\": 0,\n  \"limit\": 0,\n  \"count\": 0,\n  \"workspaces\": null\n}\n"});
}

// With colour on, the id in the prompt, the success line and "OK" each come wrapped in the escape
// sequences checked below.
TEST_F(WorkspaceCommandsTest, DeleteInColour) {
  ColorsOn(true);
  auto r = runner.Run({"workspace", "delete", "--id", "w1"}, "y\n",
                      {{"DELETE", "/v1/workspaces/w1", 204, ""}});
  ColorsOn(false);
  // rfind(..., 0) == 0 tests that the output starts with the prompt.
  EXPECT_EQ(r.out.rfind("Do you really want to delete the workspace \x1b[36;1mw1\x1b[0m? [y/N]", 0),
            0u)
      << r.out;
  EXPECT_NE(
      r.out.find("\x1b[36;1mSuccessfully deleted the workspace.\x1b[0m\n\x1b[32;1mOK\x1b[0m\n"),
      std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace commands

/*
 * Runs the resource-query family through the family runner, with query and payload files written
 * to the runner's directory. Each run's stdout, stderr and exit code, and the requests it sends,
 * are compared with the expected ones. One table covers create, update, get, list, delete, run and
 * the bare group. A second test swaps in a bracketing translation to show which error text is
 * translated and which stays fixed. Named constants hold the texts and bodies that several rows
 * share.
 */
#include "commands/resource_query_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/family_test_support.h"
#include "i18n/i18n.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::Failing;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::kBoom;
using family_test::kUsage;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The record that every create, update and get exchange answers with. It has no creator, so the
// Created By row stays blank.
const char kRecord[] = R"({"type":"vsi","name":"vsis","id":"rq-1"})";
// The detail table printed for kRecord, with rows padded by the table writer, followed by OK.
const char kRecordTable[] =
    "                \n"
    "ID           rq-1   \n"
    "Name         vsis   \n"
    "Type         vsi   \n"
    "Created By      \n"
    "Created At   Mon Jan 1 00:00:00   \n"
    "OK\n";
// The queries of the query file as the service is sent them.
const char kQueries[] =
    R"([{"query_type":"vsi","query_condition":[{"name":"tag","value":"web"}],"query_select":["ip"]}])";
// kQueries above is what q.json sends, and the file's empty description is not among it.
// kOtherQueries is the list held by the nq.json payload, as sent.
const char kOtherQueries[] = R"([{"query_type":"workspaces"}])";
// The report for an empty or null query list: the translated text, a blank line, then the fixed
// error.
const char kNoQuery[] =
    "FAILED\nCould not find any query from the file path specified. Check that the file path you "
    "entered is complete and contain some query correctly in JSON\n\n"
    "No query found. Add valid file containing atleast one query condition\n";
// The start of a decode failure, here for an object where a list is expected. The decoder's own
// message follows it.
const char kJsonFailed[] =
    "FAILED\nCould not read the JSON. Check that the information you entered is complete and "
    "formatted correctly in JSON\n\n";

// Each test gets a fresh runner built on the resource-query family.
class ResourceQueryCommandsTest : public ::testing::Test {
 protected:
  FamilyRunner runner{VantrelResourceQueryCommands};
};

// What a run shows for its arguments, its input and the service's answers, one row per behaviour.
TEST_F(ResourceQueryCommandsTest, Cases) {
  // The returned path is passed as a flag or typed at a prompt.
  const std::string queries = runner.File(
      "q.json",
      R"([{"query_type": "vsi", "query_condition": [{"name": "tag", "value": "web", "description": ""}], "query_select": ["ip"]}])");
  // An empty list, which decodes and is then refused.
  const std::string empty = runner.File("empty.json", "[]");
  // null, refused like the empty list.
  const std::string null = runner.File("null.json", "null");
  // An object where a list belongs, which fails to decode.
  const std::string object = runner.File("object.json", R"({"query_type": "vsi"})");
  // Never written, so reading it fails. "create from a file" passes it as --query-file to show
  // that flag is not read.
  const std::string missing = runner.dir() + "/missing.json";
  // A complete create payload with a name and a type but no queries.
  const std::string payload = runner.File("rq.json", R"({"name": "from-file", "type": "vsi"})");
  // Holds a single key, so decoding it over the answers changes only the type.
  const std::string type_only = runner.File("type.json", R"({"type": "vsi"})");
  // Holds both name and queries, so both prompted answers are replaced.
  const std::string name_and_queries =
      runner.File("nq.json", R"({"name": "m", "queries": [{"query_type": "workspaces"}]})");
  // Matches a usage error followed by the help of the named command.
  const auto help_of = [](const char* start) {
    return StartsWith(std::string(kUsage) + "NAME:\n   " + start);
  };
  // A create request carrying body, answered with kRecord.
  const auto post = [](std::string body) {
    return Exchange{"POST", "/v2/resources_query", 201, kRecord, body};
  };
  // The update request for rq-1, also answered with kRecord.
  const auto put = [](std::string body) {
    return Exchange{"PUT", "/v2/resources_query/rq-1", 200, kRecord, body};
  };
  // Completes a body after its name or type with the queries of q.json, so name vsis gives
  // {"name":"vsis","queries":[...]}.
  const std::string with_queries = std::string(R"(,"queries":)") + kQueries + "}";
  // The delete question filled with rq-1, followed by the prompt's answer hint.
  const std::string question = "Do you really want to delete the resource query rq-1? [y/N]> ";
  // Answered with 204 and an empty body.
  const Exchange remove = {"DELETE", "/v2/resources_query/rq-1", 204, ""};
  const char* const deleted = "Successfully deleted the resource query\nOK\n";
  // A run answer with one query whose output is a single ip value, printed as nested tables or as
  // indented JSON.
  const char kRun[] =
      R"({"response":[{"query_type":"vsi","query_select":["ip"],"query_output":[{"name":"ip","value":"10.0.0.21"}]}]})";

  // Each row gives the arguments, the typed input, the expected requests, stdout, stderr and the
  // exit code. A prompted answer is echoed after its prompt, as in "Enter name> vsis". Get escapes
  // the id in its path, so "a b/c" becomes a%20b%2Fc. List sends limit 200 by default. A limit of
  // 201, or an offset past the largest 64-bit integer, prints help without a request. An empty
  // page below total_count is an error, not "none found". Delete without --force asks first, and
  // an empty answer aborts.
  const FamilyCase cases[] = {
      // Create: a payload file is the whole definition, nothing asked and no other flag read.
      {.name = "create from a file",
       .args = {"resource-query", "create", "--file", payload, "--name", "n", "--query-file",
                missing},
       .requests = {post(R"({"type":"vsi","name":"from-file"})")},
       .out = kRecordTable},
      {.name = "create asks name then query file",
       .args = {"rq", "create", "--type", "vsi"},
       .input = "vsis\n" + queries + "\n",
       .requests = {post(R"({"type":"vsi","name":"vsis")" + with_queries)},
       .out = "Enter name> vsis\nEnter query-file> " + queries + "\n" + kRecordTable},
      {.name = "create from flags",
       .args = {"rq", "create", "-n", "vsis", "-q", queries, "--type", "", "--no-prompt"},
       .requests = {post(R"({"name":"vsis")" + with_queries)},
       .out = kRecordTable},
      {.name = "create without a query file",
       .args = {"resource-query", "create", "--no-prompt", "--name", "vsis"},
       .out = help_of("create - Create a Resource Query"),
       .err = "FAILED\nMissing required field(name) or pass complete payload in file\n\n",
       .exit_code = 1},
      // The query file: a list of at least one query.
      {.name = "an empty query list",
       .args = {"rq", "create", "-n", "vsis", "-q", empty},
       .err = kNoQuery,
       .exit_code = 1},
      {.name = "a null query list",
       .args = {"rq", "create", "-n", "vsis"},
       .input = null + "\n",
       .out = "Enter query-file> " + null + "\n",
       .err = kNoQuery,
       .exit_code = 1},
      {.name = "an object for a list",
       .args = {"rq", "create", "-n", "vsis", "-q", object},
       .err = StartsWith(kJsonFailed),
       .exit_code = 1},
      {.name = "a missing query file",
       .args = {"rq", "create", "-n", "vsis", "-q", missing},
       .err = StartsWith("FAILED\nCould not read the file\n\n"),
       .exit_code = 1},
      {.name = "create fails",
       .args = {"rq", "create", "-n", "vsis", "-q", queries},
       .requests = {Failing("POST", "/v2/resources_query")},
       .err = "FAILED\nCould not create the resource query. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Update: id, name and query file first, even with a payload file, which is decoded over
      // the answers: only the keys it holds change.
      {.name = "update from a file with one key",
       .args = {"rq", "update", "--id", "rq-1", "--file", type_only},
       .input = "vsis\n" + queries + "\n",
       .requests = {put(R"({"type":"vsi","name":"vsis")" + with_queries)},
       .out = "Enter name> vsis\nEnter query-file> " + queries + "\n" + kRecordTable},
      {.name = "update from a file that names both",
       .args = {"rq", "update", "--id", "rq-1", "--file", name_and_queries},
       .input = "vsis\n" + queries + "\n",
       .requests = {put(R"({"name":"m","queries":)" + std::string(kOtherQueries) + "}")},
       .out = HasSubstr(kRecordTable)},
      // With a payload file the name and query file flags are not read.
      {.name = "update from a file with flags",
       .args = {"rq", "update", "-i", "rq-1", "-f", type_only, "-n", "x", "-q", missing, "-t",
                "other"},
       .requests = {put(R"({"type":"vsi"})")},
       .out = kRecordTable},
      {.name = "update without prompts",
       .args = {"rq", "update", "--id", "rq-1", "--file", type_only, "--no-prompt"},
       .out = help_of("update - Update a Resource Query"),
       .err = "FAILED\nMissing required field 'id' to update the resource query\n\n",
       .exit_code = 1},
      {.name = "update from flags",
       .args = {"rq", "update", "-i", "rq-1", "-n", "vsis", "-t", "vsi", "-q", queries},
       .requests = {put(R"({"type":"vsi","name":"vsis")" + with_queries)},
       .out = kRecordTable},
      {.name = "update with an empty query list",
       .args = {"rq", "update", "-i", "rq-1", "-n", "vsis", "-q", empty},
       .err = kNoQuery,
       .exit_code = 1},
      {.name = "update with a payload that does not decode",
       .args = {"rq", "update", "-i", "rq-1", "-n", "vsis", "-q", queries, "-f", missing},
       .err = StartsWith("FAILED\nCould not read the file\n\n"),
       .exit_code = 1},
      {.name = "update fails",
       .args = {"rq", "update", "-i", "rq-1", "-n", "vsis", "-q", queries},
       .requests = {Failing("PUT", "/v2/resources_query/rq-1")},
       .err = "FAILED\nCould not update the resource query. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Get, list and delete as for inventories.
      {.name = "get detailed",
       .args = {"rq", "get", "--id", "rq-1", "-p", "detailed"},
       .requests = {{"GET", "/v2/resources_query/rq-1?profile=detailed", 200, kRecord}},
       .out = kRecordTable},
      {.name = "get escapes the id",
       .args = {"rq", "get", "--id", "a b/c", "-p", "ids"},
       .requests = {{"GET", "/v2/resources_query/a%20b%2Fc", 200, kRecord}},
       .out = kRecordTable},
      {.name = "get without an id",
       .args = {"rq", "get", "--no-prompt"},
       .out = help_of("get - Get information about a resource query"),
       .err = "FAILED\nMissing required field 'id' to get the resource query\n\n",
       .exit_code = 1},
      {.name = "get fails",
       .args = {"rq", "get", "--id", "rq-1"},
       .requests = {Failing("GET", "/v2/resources_query/rq-1")},
       .err = "FAILED\nCould not get the resource query information. Please verify that your "
              "request is correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},
      {.name = "list",
       .args = {"rq", "list", "--limit", "3"},
       .requests =
           {{"GET", "/v2/resources_query?limit=3&offset=0", 200,
             R"({"total_count":1,"limit":3,"offset":0,"ResourceQueries":[{"name":"vsis","id":"rq-1","type":"vsi"}]})"}},
       .out = AllOf(StartsWith("Name   ID     Type   Created By   Creation Time"),
                    HasSubstr("\nvsis   rq-1   vsi "), EndsWith("OK\n"))},
      // A page of no records where its count says there are some is no "none found".
      {.name = "list an empty page before its count",
       .args = {"rq", "list", "--limit", "3"},
       .requests = {{"GET", "/v2/resources_query?limit=3&offset=0", 200,
                     R"({"total_count":4,"limit":3,"offset":0,"ResourceQueries":[]})"}},
       .err = "FAILED\nCould not get the list of resource query. Please verify that your request "
              "is correct. If the problem persists, contact Korvo Cloud support\n\nThe service "
              "answered an empty page at the offset 0 before its count of 4.\n",
       .exit_code = 1},
      {.name = "list nothing",
       .args = {"rq", "list", "--limit", "0"},
       .out = "No Resource Query found\n\nOK\n"},
      // Offsets go out as typed, to the largest 64-bit integer; beyond it nothing is sent.
      {.name = "list beyond 32 bits",
       .args = {"rq", "list", "--limit", "5", "--offset", "3000000000"},
       .requests = {{"GET", "/v2/resources_query?limit=5&offset=3000000000", 200, "{}"}},
       .out = "No Resource Query found\n\nOK\n"},
      {.name = "list from the largest offset",
       .args = {"rq", "list", "-m", "9223372036854775807"},
       .requests = {{"GET", "/v2/resources_query?limit=200&offset=9223372036854775807", 200, "{}"}},
       .out = "No Resource Query found\n\nOK\n"},
      {.name = "list from an offset past 64 bits",
       .args = {"rq", "list", "-m", "9223372036854775808"},
       .out = StartsWith(std::string(kUsage) + "NAME:\n   doduzivevo vantrel resource-query - "
                                               "Create and manage Vantrel Resource Query.")},
      {.name = "list above the largest limit",
       .args = {"rq", "list", "--limit", "201"},
       .out = help_of("list - List all existing resource queries")},
      {.name = "list fails",
       .args = {"rq", "list", "--offset", "7"},
       .requests = {Failing("GET", "/v2/resources_query?limit=200&offset=7")},
       .err = "FAILED\nCould not get the list of resource query. Please verify that your request "
              "is correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},
      {.name = "delete asks",
       .args = {"rq", "delete"},
       .input = "rq-1\nyes\n",
       .requests = {remove},
       .out = "Enter id> rq-1\n" + question + "yes\n" + deleted},
      {.name = "delete no",
       .args = {"rq", "delete", "--id", "rq-1"},
       .input = "\n",
       .out = question + "\nABORT\n"},
      {.name = "delete fails",
       .args = {"rq", "delete", "--id", "rq-1", "--force"},
       .requests = {Failing("DELETE", "/v2/resources_query/rq-1")},
       .err = "FAILED\nCould not delete the resource query. Please verify that your request is "
              "correct. If the problem persists, contact Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Run: a POST without a body; JSON only for exactly "json".
      {.name = "run",
       .args = {"rq", "run", "--id", "rq-1"},
       .requests = {{"POST", "/v2/resources_query/rq-1", 200, kRun, ""}},
       .out = "                      \n"
              "Query index        0   \n"
              "Query Type         vsi   \n"
              "Query Conditions      \n"
              "                   \n"
              "Name   Value   \n"
              "ip     10.0.0.21   \n"
              "       \n"
              "OK\n"},
      {.name = "run as json",
       .args = {"rq", "run", "--id", "rq-1", "-o", "json"},
       .requests = {{"POST", "/v2/resources_query/rq-1", 200, kRun, ""}},
       .out = "{\n  \"response\": [\n    {\n      \"query_type\": \"vsi\",\n      "
              "\"query_select\": [\n        \"ip\"\n      ],\n"
              "      \"query_output\": [\n        {\n          \"name\": \"ip\",\n          "
              "\"value\": \"10.0.0.21\"\n        }\n      ]\n    }\n  ]\n}\n"},
      {.name = "run without an id",
       .args = {"rq", "run", "--no-prompt"},
       .out = help_of("run - Run a resource query"),
       .err = "FAILED\nMissing required field 'id' to run the resource query\n\n",
       .exit_code = 1},
      {.name = "run fails",
       .args = {"rq", "run", "--id", "rq-1"},
       .requests = {Failing("POST", "/v2/resources_query/rq-1")},
       .err = "FAILED\nCould not get the resource query information. Please verify that your "
              "request is correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      {.name = "group",
       .args = {"resource-query"},
       .out = AllOf(StartsWith(std::string(kUsage) + "NAME:\n   doduzivevo vantrel resource-query "
                                                     "- Create and manage Vantrel Resource Query."),
                    HasSubstr("\n   run "))},
  };
  // Every row is checked in order, and all rows share the files written above.
  for (const FamilyCase& c : cases) runner.Check(c);
}

// The error of an empty query list is a fixed text: it follows the translated report unchanged.
TEST_F(ResourceQueryCommandsTest, TheFixedErrorTextIsNotTranslated) {
  // This test has its own runner and directory, so it writes its own empty list.
  const std::string empty = runner.File("empty.json", "[]");
  // Replaces translation with a function that wraps each id in angle brackets, which makes every
  // translated text visible in the output.
  i18n::SetT(
      [](std::string_view id, const support::json::Value&) { return "<" + std::string(id) + ">"; });
  // Create with an empty query file must fail after printing the report.
  auto o = runner.Run({"rq", "create", "-n", "vsis", "-q", empty});
  // Restores the en_US translations so that later tests see the normal texts.
  i18n::SetT(*i18n::InitWithLocale("en_US"));
  // Only the report is wrapped. The fixed error after the blank line comes through unchanged.
  EXPECT_EQ(o.err,
            "FAILED\n<Could not find any query from the file path specified. Check that the file "
            "path you entered is complete and contain some query correctly in JSON>\n\nNo query "
            "found. Add valid file containing atleast one query condition\n");
  EXPECT_EQ(o.exit_code, 1);
}

}  // namespace
}  // namespace commands

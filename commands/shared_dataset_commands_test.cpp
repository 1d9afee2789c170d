/*
 * Checks the shareddataset family end to end through FamilyRunner. Each FamilyCase gives the
 * arguments, optional terminal input, the exchanges the fake service expects with their replies,
 * and what the output, the error text and the exit code must show. Payload files are written into
 * the runner's directory before the cases run. The cases cover group and missing-flag help,
 * payload file errors, each operation's request and output, the output format choice, service
 * failures and the delete prompt.
 */
#include "commands/shared_dataset_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/family_test_support.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::Failing;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::kBoom;
using family_test::kUsage;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The service record used as the reply for new, update and get. Its fields become the rows of
// kDatasetTable.
const char kDataset[] = R"({"shared_dataset_id":"sd-1","shared_dataset_name":"network-settings",)"
                        R"("description":"Addresses","created_at":"2023-11-20T16:00:00Z"})";
// The table printed for kDataset, followed by OK. Labels and values are padded into columns, with
// blank rows above and below.
const char kDatasetTable[] =
    "                   \n"
    "Creation Time   Mon Nov 20 16:00:00   \n"
    "Description     Addresses   \n"
    "ID              sd-1   \n"
    "Name            network-settings   \n"
    "Description     Addresses   \n"
    "                   \n"
    "OK\n";
// Only the start of the JSON output is matched, so what follows the id is not pinned.
const char kDatasetJson[] = "{\n  \"shared_dataset_id\": \"sd-1\",";

// What a run shows for its arguments and the service's answers, one row per behaviour.
TEST(SharedDataSetCommandsTest, Cases) {
  FamilyRunner runner{SharedDataSetCommands};
  const std::string payload =
      runner.File("sd.json", R"({"shared_dataset_name": "network-settings"})");
  const std::string not_json = runner.File("bad.json", "{not json");
  // This path is never created, so reading it fails.
  const std::string missing = runner.dir() + "/missing.json";
  // Help output begins with kUsage and is followed by the command's own NAME and USAGE text. Only
  // that prefix is matched.
  const auto help_of = [](const std::string& rest) {
    return StartsWith(std::string(kUsage) + rest);
  };
  const std::string group_help =
      std::string(kUsage) +
      "NAME:\n   doduzivevo vantrel shareddataset - Create and manage shared datas.";
  // The delete prompt for id d1. The expected output also shows the typed answer echoed after it.
  const std::string question = "Do you really want to delete the shared data d1? [y/N]> ";
  const std::string deleted = "Successfully deleted the shared data.\nOK\n";
  // The only exchange a confirmed or forced delete sends. A 204 with an empty body counts as
  // success.
  const Exchange remove = {"DELETE", "/v2/shared_datasets/d1", 204, ""};
  // Matched against the request body, to show that the payload file's content is what gets sent.
  const auto body_has_name = HasSubstr(R"("shared_dataset_name":"network-settings")");

  // Cases with no requests listed expect no call to the service. The delete cases in the
  // positional form give the name, arguments, typed input, exchanges and expected output, in that
  // order.
  const FamilyCase cases[] = {
      // The group and its alias without a subcommand: the group's help.
      {.name = "group", .args = {"shareddataset"}, .out = StartsWith(group_help)},
      {.name = "alias", .args = {"pre"}, .out = StartsWith(group_help)},

      // Missing required flags: the command's help with its usage line, nothing sent.
      {.name = "new without file",
       .args = {"shareddataset", "new"},
       .out =
           help_of("NAME:\n   new - Create a shared data in Korvo Cloud Vantrel to work with your "
                   "Terraform configuration.\n\nUSAGE:\n   kc vantrel shareddataset new --file "
                   "FILE_NAME [--output OUTPUT][--json]\n")},
      {.name = "update without id",
       .args = {"shareddataset", "update", "--file", payload},
       .out =
           help_of("NAME:\n   update - Update the details of an existing shared data.\n\nUSAGE:\n"
                   "   kc vantrel shareddataset update --id SHAREDDATASET_ID --file FILE_NAME "
                   "[--output OUTPUT][--json]\n")},
      {.name = "update without file",
       .args = {"shareddataset", "update", "--id", "d1"},
       .out = help_of("NAME:\n   update - ")},
      {.name = "get without id",
       .args = {"shareddataset", "get", "--json"},
       .out = help_of("NAME:\n   get - Get information about a shared data.\n\nUSAGE:\n"
                      "   kc vantrel shareddataset get [output]--id SHAREDDATASET_ID "
                      "[--output OUTPUT][--json]\n")},
      {.name = "delete without id",
       .args = {"shareddataset", "delete", "--force"},
       .out =
           help_of("NAME:\n   delete - Delete shared data from the Korvo Cloud Vantrel service.\n\n"
                   "USAGE:\n   kc vantrel shareddataset delete --id SHAREDDATASET_ID [--force]\n")},

      // Payload files: unreadable, not JSON.
      {.name = "new with a missing file",
       .args = {"shareddataset", "new", "--file", missing},
       .err = StartsWith("FAILED\nCould not read the file\n\n"),
       .exit_code = 1},
      {.name = "new with a file that is not JSON",
       .args = {"shareddataset", "new", "-f", not_json},
       .err =
           StartsWith("FAILED\nCould not read the JSON. Check that the information you entered is "
                      "complete and formatted correctly in JSON\n\n"),
       .exit_code = 1},

      // Each operation's request and its success output.
      {.name = "new",
       .args = {"shareddataset", "new", "--file", payload},
       .requests = {{"POST", "/v2/shared_datasets", 201, kDataset, body_has_name}},
       .out = kDatasetTable},
      {.name = "update as json",
       .args = {"shareddataset", "update", "--id", "a/b", "--file", payload, "-j"},
       .requests = {{"PUT", "/v2/shared_datasets/a%2Fb", 200, kDataset, body_has_name}},
       .out = StartsWith(kDatasetJson)},
      {.name = "list without region",
       .args = {"shareddataset", "list"},
       .requests =
           {{"GET", "/v2/shared_datasets", 200,
             R"({"count":1,"shared_datasets":[{"shared_dataset_id":"sd-1","shared_dataset_name":"n"}]})"}},
       .out = "ID     Name   Description   \nsd-1   n      \n       \nOK\n"},
      {.name = "list in a region",
       .args = {"shareddataset", "list", "--region", "eu"},
       .requests = {{"GET", "/v2/shared_datasets?region=eu", 200,
                     R"({"count":0,"shared_datasets":[]})"}},
       .out = "No shared datas found.\n\nOK\n"},
      {.name = "get",
       .args = {"shareddataset", "get", "--id", "sd-1"},
       .requests = {{"GET", "/v2/shared_datasets/sd-1", 200, kDataset}},
       .out = kDatasetTable},

      // Output choice: JSON in capitals warns and prints the table; json wins over output.
      {.name = "get with output JSON",
       .args = {"shareddataset", "get", "--id", "sd-1", "-o", "JSON"},
       .requests = {{"GET", "/v2/shared_datasets/sd-1", 200, kDataset}},
       .out =
           std::string("Could not read the response. Please verify that your requested format is "
                       "correct. If the problem persists, contact Korvo Cloud support\n") +
           kDatasetTable},
      {.name = "get with json and output text",
       .args = {"shareddataset", "get", "--id", "sd-1", "--json", "-o", "text"},
       .requests = {{"GET", "/v2/shared_datasets/sd-1", 200, kDataset}},
       .out = StartsWith(kDatasetJson)},
      {.name = "list with output json",
       .args = {"shareddataset", "list", "--output", "json"},
       .requests = {{"GET", "/v2/shared_datasets", 200, R"({"count":0,"shared_datasets":[]})"}},
       .out = "{\n  \"count\": 0,\n  \"shared_datasets\": []\n}\n"},

      // Service failures: the report, then the client's error text.
      {.name = "new fails",
       .args = {"shareddataset", "new", "--file", payload},
       .requests = {Failing("POST", "/v2/shared_datasets")},
       .err = std::string("FAILED\nfailed_creating_shared_dataset") + kBoom,
       .exit_code = 1},
      {.name = "update fails",
       .args = {"shareddataset", "update", "--id", "d1", "--file", payload},
       .requests = {Failing("PUT", "/v2/shared_datasets/d1")},
       .err = std::string("FAILED\nfailed_updating_shared_dataset") + kBoom,
       .exit_code = 1},
      {.name = "list fails",
       .args = {"shareddataset", "list"},
       .requests = {Failing("GET", "/v2/shared_datasets")},
       .err =
           std::string(
               "FAILED\nCould not get the list of shared dataset. Please verify that your request "
               "is correct. If the problem persists, contact Korvo Cloud support.") +
           kBoom,
       .exit_code = 1},
      {.name = "get fails",
       .args = {"shareddataset", "get", "--id", "d1"},
       .requests = {Failing("GET", "/v2/shared_datasets/d1")},
       .err = std::string(
                  "FAILED\nCould not get the shared dataset information. Please verify that your "
                  "request is correct. If the problem persists, contact Korvo Cloud support") +
              kBoom,
       .exit_code = 1},

      // Delete asks unless forced; "no" sends nothing.
      {"delete yes",
       {"shareddataset", "delete", "--id", "d1"},
       "y\n",
       {remove},
       question + "y\n" + deleted},
      {"delete no",
       {"shareddataset", "delete", "--id", "d1"},
       "no\n",
       {},
       question + "no\nABORT\n"},
      {"delete default no", {"pre", "delete", "--id", "d1"}, "\n", {}, question + "\nABORT\n"},
      {"delete forced", {"shareddataset", "delete", "-i", "d1", "-f"}, "", {remove}, deleted},
      {.name = "delete fails",
       .args = {"shareddataset", "delete", "--id", "d1", "--force"},
       .requests = {Failing("DELETE", "/v2/shared_datasets/d1")},
       .err = std::string("FAILED\nfailed_deleting_shared_dataset") + kBoom,
       .exit_code = 1},
  };
  // Every case runs against the same runner, so they all share the payload files written above.
  for (const FamilyCase& c : cases) runner.Check(c);
}

}  // namespace
}  // namespace commands

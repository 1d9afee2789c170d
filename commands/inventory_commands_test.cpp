/*
 * Runs the inventory command family end to end through FamilyRunner. Each case supplies arguments,
 * terminal input and the service exchanges it expects, then checks standard output, standard error
 * and the exit code. Cases holds one table of such rows checked in a loop. A second test swaps the
 * translation function to show which part of an error is translated. The constants at the top are
 * the record the fake service answers and the exact table text that record prints as.
 */
#include "commands/inventory_commands.h"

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
using ::testing::Not;
using ::testing::StartsWith;

// The service's answer in every record case. It fills kRecordTable, and in "get as json" it comes
// back with zero timestamps added.
const char kRecord[] = R"({"name":"web","id":"inv-1","resource_group":"Default"})";
// The record's table, as every record command prints it before "OK".
const char kRecordTable[] =
    "                     \n"
    "ID                inv-1   \n"
    "Name              web   \n"
    "Description          \n"
    "Resource Group    Default   \n"
    "Inventories INI      \n"
    "Resource Query       \n"
    "                     \n"
    "OK\n";
// The translated report, a blank line, then the fixed error text. Both the create and the update
// two-source cases expect exactly this, with exit code 1.
const char kBothSources[] =
    "FAILED\nPassing inventories-ini and resource-query together cause failure. Please pass any "
    "one of these options\n\nCannot set inventories-ini and resource-query flags together\n";
// Printed before the table whenever --output is not exactly "json"; for example "JSON" gets this
// warning and the table.
const char kFormatWarning[] =
    "Could not read the response. Please verify that your requested format is correct. If the "
    "problem persists, contact Korvo Cloud support\n";

// Each test gets a new runner built around the inventory command builder.
class InventoryCommandsTest : public ::testing::Test {
 protected:
  FamilyRunner runner{VantrelInventoryCommands};
};

// What a run shows for its arguments, its input and the service's answers, one row per behaviour.
TEST_F(InventoryCommandsTest, Cases) {
  // A name and one query id. Create and update send this content, not the source flags given
  // alongside it.
  const std::string payload =
      runner.File("inv.json", R"({"name": "from-file", "resource_queries": ["q"]})");
  // The mixed line ends check that the INI text is sent byte for byte. The same file also serves
  // as a payload that fails to decode as JSON.
  const std::string ini = runner.File("hosts.ini", "[web]\r\nhost1\nhost2\n");
  // A path inside the runner's directory that no case creates, used to make the INI read fail.
  const std::string missing = runner.dir() + "/missing.ini";
  // Matches the help that a subcommand prints after a missing required value, beginning at its
  // NAME section.
  const auto help_of = [](const char* start) {
    return StartsWith(std::string(kUsage) + "NAME:\n   " + start);
  };
  // The start of the create help, shared by the two cases that fail for want of a name.
  const std::string create_help = "create - Create an Inventory in Korvo Cloud Vantrel";
  // The delete text with %s filled by "inv-1", followed by the yes/no prompt; only "y" goes on to
  // the request.
  const std::string question = "Do you really want to delete the inventory inv-1? [y/N]> ";
  // A create exchange that does not constrain the body; create_with below also checks the exact
  // JSON sent.
  const Exchange create = {"POST", "/v2/inventories", 201, kRecord};
  const auto create_with = [](std::string body) {
    return Exchange{"POST", "/v2/inventories", 201, kRecord, body};
  };
  // A successful delete answers 204 with no body.
  const Exchange remove = {"DELETE", "/v2/inventories/inv-1", 204, ""};
  // What a delete prints once the service accepts it, whether confirmed or forced.
  const char* const deleted = "Successfully deleted the inventory\nOK\n";
  // The group's help, printed for the bare group name and for arguments that do not parse.
  const std::string group_help =
      std::string(kUsage) +
      "NAME:\n   doduzivevo vantrel inventory - Create and manage Vantrel Inventories.";

  // One row per behaviour. Requests lists the exchanges expected; out and err are exact text or a
  // matcher. For list, the limit defaults to 200 and above 200 prints the subcommand help. A
  // negative offset is sent as 0, and offsets are sent as typed up to 9223372036854775807; one
  // more prints the group help with no request. A limit of 0 sends nothing and prints only limit
  // and offset as JSON. An empty page where total_count says 7 records exist is a failure, not "No
  // Inventory found". At the end of input the read error is printed without FAILED.
  const FamilyCase cases[] = {
      // A payload file is the whole definition: no check of the two sources, nothing asked.
      {.name = "create from a file",
       .args = {"inventory", "create", "--file", payload, "--inventories-ini", ini,
                "--resource-query", "a"},
       .requests = {create_with(R"({"name":"from-file","resource_queries":["q"]})")},
       .out = kRecordTable},
      // Both sources: refused before anything is asked, the fixed error after the report.
      {.name = "create with both sources",
       .args = {"inventory", "create", "--inventories-ini", ini, "--resource-query", "a"},
       .err = kBothSources,
       .exit_code = 1},
      {.name = "update with both sources",
       .args = {"iv", "update", "--id", "inv-1", "-y", ini, "--resource-query", "a"},
       .err = kBothSources,
       .exit_code = 1},

      // Asked in order: the name (required), then location and resource group (may stay empty).
      {.name = "create asks",
       .args = {"inventory", "create"},
       .input = "web\n\nDefault\n",
       .requests = {create_with(R"({"name":"web","resource_group":"Default"})")},
       .out = "Enter name> web\nEnter location> \nEnter resource-group> Default\n" +
              std::string(kRecordTable)},
      {.name = "create without a name",
       .args = {"inventory", "create", "--no-prompt", "--location", "eu-de"},
       .out = help_of(create_help.c_str()),
       .err = "FAILED\nMissing required field(name) or pass complete payload in file\n\n",
       .exit_code = 1},
      {.name = "create with an empty answer",
       .args = {"inventory", "create"},
       .input = "\n",
       .out = AllOf(StartsWith("Enter name> \n" + std::string(kUsage)), HasSubstr(create_help)),
       .err = "FAILED\nMissing required field(name) or pass complete payload in file\n\n",
       .exit_code = 1},
      {.name = "create from flags only",
       .args = {"inventory", "create", "-n", "web", "--no-prompt", "-l", "eu-de", "-r", "Default",
                "-d", "hosts"},
       .requests = {create_with(
           R"({"name":"web","description":"hosts","location":"eu-de","resource_group":"Default"})")},
       .out = kRecordTable},
      // An empty name is a given one: nothing asked, and the key left out.
      {.name = "create with an empty name",
       .args = {"inventory", "create", "--name", "", "--no-prompt"},
       .requests = {create_with("{}")},
       .out = kRecordTable},
      // The INI text whole, line ends included; the ids one per flag, in order.
      {.name = "create with an INI file",
       .args = {"inventory", "create", "--name", "web", "--no-prompt", "--inventories-ini", ini},
       .requests = {create_with(R"({"name":"web","inventories_ini":"[web]\r\nhost1\nhost2\n"})")},
       .out = kRecordTable},
      {.name = "create with resource queries",
       .args = {"inventory", "create", "--name", "web", "--no-prompt", "--resource-query", "a b",
                "--resource-query", "c"},
       .requests = {create_with(R"({"name":"web","resource_queries":["a b","c"]})")},
       .out = kRecordTable},
      {.name = "create with a missing INI file",
       .args = {"inventory", "create", "--name", "web", "--no-prompt", "--inventories-ini",
                missing},
       .err = StartsWith("FAILED\nCould not read the file\n\n"),
       .exit_code = 1},
      {.name = "create with a payload that does not decode",
       .args = {"inventory", "create", "--file", ini},
       .err = StartsWith("FAILED\nCould not read the JSON. Check that the information you entered "
                         "is complete and formatted correctly in JSON\n\n"),
       .exit_code = 1},
      {.name = "create fails",
       .args = {"inventory", "create", "--name", "web", "--no-prompt"},
       .requests = {Failing("POST", "/v2/inventories")},
       .err = "FAILED\nCould not create the inventory. Please verify that your request is correct. "
              "If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Update: the id first, also with a payload file; an empty id is a given one, which the
      // client refuses.
      {.name = "update from a file asks for the id",
       .args = {"inventory", "update", "--file", payload},
       .input = "inv-1\n",
       .requests = {{"PUT", "/v2/inventories/inv-1", 200, kRecord,
                     R"({"name":"from-file","resource_queries":["q"]})"}},
       .out = "Enter id> inv-1\n" + std::string(kRecordTable)},
      {.name = "update without an id",
       .args = {"inventory", "update", "--file", payload, "--no-prompt"},
       .out = help_of("update - Update an Inventory"),
       .err = "FAILED\nMissing required field 'id' to update the inventory\n\n",
       .exit_code = 1},
      {.name = "update asks for the rest",
       .args = {"inventory", "update", "--id", "a/b"},
       .input = "\neu-de\n\n",
       .requests = {{"PUT", "/v2/inventories/a%2Fb", 200, kRecord, R"({"location":"eu-de"})"}},
       .out = "Enter name> \nEnter location> eu-de\nEnter resource-group> \n" +
              std::string(kRecordTable)},
      {.name = "update with an empty id",
       .args = {"inventory", "update", "--id", "", "--no-prompt", "-n", "x"},
       .err = "FAILED\nCould not update the inventory. Please verify that your request is correct. "
              "If the problem persists, contact Korvo Cloud support\n\n"
              "path parameter 'inventory_id' is empty\n",
       .exit_code = 1},
      {.name = "update fails",
       .args = {"inventory", "update", "--id", "inv-1", "--no-prompt"},
       .requests = {Failing("PUT", "/v2/inventories/inv-1")},
       .err = "FAILED\nCould not update the inventory. Please verify that your request is correct. "
              "If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Get: the profile counts only as exactly "detailed"; JSON only for exactly "json".
      {.name = "get detailed",
       .args = {"inventory", "get", "--id", "inv-1", "--profile", "detailed"},
       .requests = {{"GET", "/v2/inventories/inv-1?profile=detailed", 200, kRecord}},
       .out = kRecordTable},
      {.name = "get Detailed",
       .args = {"inventory", "get", "--id", "inv-1", "--profile", "Detailed"},
       .requests = {{"GET", "/v2/inventories/inv-1", 200, kRecord}},
       .out = kRecordTable},
      {.name = "get as json",
       .args = {"inventory", "get", "--id", "inv-1", "--output", "json"},
       .requests = {{"GET", "/v2/inventories/inv-1", 200, kRecord}},
       .out = "{\n  \"name\": \"web\",\n  \"id\": \"inv-1\",\n  \"resource_group\": \"Default\",\n"
              "  \"created_at\": \"0001-01-01T00:00:00Z\",\n  \"updated_at\": "
              "\"0001-01-01T00:00:00Z\"\n}\n"},
      {.name = "get as JSON",
       .args = {"inventory", "get", "--id", "inv-1", "--output", "JSON"},
       .requests = {{"GET", "/v2/inventories/inv-1", 200, kRecord}},
       .out = kFormatWarning + std::string(kRecordTable)},
      {.name = "get asks",
       .args = {"inventory", "get"},
       .input = "inv-1\n",
       .requests = {{"GET", "/v2/inventories/inv-1", 200, kRecord}},
       .out = "Enter id> inv-1\n" + std::string(kRecordTable)},
      {.name = "get without an id",
       .args = {"inventory", "get", "--no-prompt"},
       .out = help_of("get - Get information about an inventory"),
       .err = "FAILED\nMissing required field 'id' to get the inventory\n\n",
       .exit_code = 1},
      {.name = "get fails",
       .args = {"inventory", "get", "--id", "inv-1"},
       .requests = {Failing("GET", "/v2/inventories/inv-1")},
       .err = "FAILED\nCould not get the inventory information. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},
      // The end of the input: the read error alone.
      {.name = "get without input",
       .args = {"inventory", "get"},
       .out = "Enter id> \n",
       .err = AllOf(StartsWith("Could not read from input: "), Not(HasSubstr("FAILED"))),
       .exit_code = 1},

      // List: one page, no profile.
      {.name = "list",
       .args = {"inventory", "list"},
       .requests =
           {{"GET", "/v2/inventories?limit=200", 200,
             R"({"total_count":1,"limit":200,"offset":0,"inventories":[{"name":"web","id":"inv-1"}]})"}},
       .out = AllOf(StartsWith("Name   ID      Description"), HasSubstr("\nweb    inv-1   "),
                    EndsWith("OK\n"))},
      {.name = "list from an offset",
       .args = {"inventory", "list", "--offset", "0"},
       .requests = {{"GET", "/v2/inventories?limit=200&offset=0", 200, "{}"}},
       .out = "No Inventory found\n\nOK\n"},
      {.name = "list a page",
       .args = {"inventory", "list", "--limit", "5", "--offset", "-3"},
       .requests = {{"GET", "/v2/inventories?limit=5&offset=0", 200, "{}"}},
       .out = "No Inventory found\n\nOK\n"},
      // A page of no records where its count says there are some is no "none found".
      {.name = "list an empty page before its count",
       .args = {"inventory", "list", "--limit", "5"},
       .requests = {{"GET", "/v2/inventories?limit=5&offset=0", 200,
                     R"({"total_count":7,"limit":5,"offset":0,"inventories":[]})"}},
       .err = "FAILED\nCould not get the list of inventories. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support\n\nThe service "
              "answered an empty page at the offset 0 before its count of 7.\n",
       .exit_code = 1},
      {.name = "list nothing",
       .args = {"inventory", "list", "--limit", "0", "-o", "json"},
       .out = "{\n  \"limit\": 0,\n  \"offset\": 0\n}\n"},
      // Offsets go out as typed, to the largest 64-bit integer; beyond it nothing is sent.
      {.name = "list beyond 32 bits",
       .args = {"inventory", "list", "--limit", "5", "--offset", "3000000000"},
       .requests = {{"GET", "/v2/inventories?limit=5&offset=3000000000", 200, "{}"}},
       .out = "No Inventory found\n\nOK\n"},
      {.name = "list from the largest offset",
       .args = {"inventory", "list", "-m", "9223372036854775807"},
       .requests = {{"GET", "/v2/inventories?limit=200&offset=9223372036854775807", 200, "{}"}},
       .out = "No Inventory found\n\nOK\n"},
      {.name = "list from an offset past 64 bits",
       .args = {"inventory", "list", "-m", "9223372036854775808"},
       .out = StartsWith(group_help)},
      {.name = "list above the largest limit",
       .args = {"inventory", "list", "--limit", "201"},
       .out = help_of("list - List all existing inventories")},
      {.name = "list fails",
       .args = {"inventory", "list"},
       .requests = {Failing("GET", "/v2/inventories?limit=200")},
       .err = "FAILED\nCould not get the list of inventories. Please verify that your request is "
              "correct. If the problem persists, contact Korvo Cloud support" +
              std::string(kBoom),
       .exit_code = 1},

      // Delete asks unless forced.
      {.name = "delete yes",
       .args = {"inventory", "delete", "--id", "inv-1"},
       .input = "y\n",
       .requests = {remove},
       .out = question + "y\n" + deleted},
      {.name = "delete no",
       .args = {"inventory", "delete", "--id", "inv-1"},
       .input = "n\n",
       .out = question + "n\nABORT\n"},
      {.name = "delete forced",
       .args = {"inventory", "delete", "--id", "inv-1", "--force"},
       .requests = {remove},
       .out = deleted},
      {.name = "delete fails",
       .args = {"inventory", "delete", "--id", "inv-1", "-f"},
       .requests = {Failing("DELETE", "/v2/inventories/inv-1")},
       .err = "FAILED\nCould not delete the inventory. Please verify that your request is correct. "
              "If the problem persists, contact Cloud support." +
              std::string(kBoom),
       .exit_code = 1},

      // The group alone, and no json flag in this family (a flag that does not parse: the group's
      // help).
      {.name = "group",
       .args = {"iv"},
       .out = AllOf(StartsWith(group_help), HasSubstr("\n   delete "))},
      {.name = "no json flag",
       .args = {"inventory", "get", "--id", "inv-1", "--json"},
       .out = StartsWith(group_help)},
  };
  // Each case is checked in turn against the same runner.
  for (const FamilyCase& c : cases) runner.Check(c);
}

// The error of the two sources is a fixed text: it follows the translated report unchanged.
TEST_F(InventoryCommandsTest, TheFixedErrorTextIsNotTranslated) {
  // The stub wraps every text id in angle brackets, so any translated text shows up wrapped in the
  // output. The report comes back wrapped; the returned error does not.
  i18n::SetT(
      [](std::string_view id, const support::json::Value&) { return "<" + std::string(id) + ">"; });
  // The INI path "x" is never read, because the two-source check comes before any file access.
  auto o = runner.Run({"inventory", "create", "--inventories-ini", "x", "--resource-query", "a"});
  // The en_US catalogue is restored before the expectations run, so the stub does not outlive this
  // test whatever the checks find.
  i18n::SetT(*i18n::InitWithLocale("en_US"));
  EXPECT_EQ(o.err,
            "FAILED\n<Passing inventories-ini and resource-query together cause failure. Please "
            "pass any one of these options>\n\nCannot set inventories-ini and resource-query flags "
            "together\n");
  // The refusal still ends the run with exit code 1 under a different translation.
  EXPECT_EQ(o.exit_code, 1);
}

}  // namespace
}  // namespace commands

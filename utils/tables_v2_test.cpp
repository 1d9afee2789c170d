/*
 * Checks the exact text of the table printers against what the OutputTest fixture captures. List
 * tables pad every column except the last to its widest cell, end each cell with three spaces, and
 * close with one empty row. Detail tables open and close with a blank row and print a padded label
 * column beside each value. Each test builds records by hand, prints one or more tables and
 * compares out(), clearing out_ before the next printer so that outputs don't run together.
 */
#include "utils/tables_v2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "utils/output_test_support.h"

namespace utils {
namespace {

using TablesV2Test = OutputTest;
using support::json::Value;

// Pads text with spaces up to width, as the printers pad a column. width must be at least
// text.size(), because the unsigned subtraction would otherwise wrap and ask for an enormous
// string.
std::string Pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST_F(TablesV2Test, ActionListCutsDescriptionsAndJobListDoesNot) {
  // Forty characters is the longest description the action list prints whole. The 41-character one
  // becomes the first forty plus "...", which makes that column 43 wide.
  const std::string forty(40, 'a');
  vantrel::ActionList actions;
  // The unknown member is ignored. The first row lacks a resource group and the second a location,
  // and missing members print as empty cells.
  actions.Actions = {
      Value{{"name", "one"},
            {"id", "a-1"},
            {"description", forty},
            {"location", "us-south"},
            {"unknown", 1}},
      Value{
          {"name", "two"}, {"id", "a-2"}, {"description", forty + "b"}, {"resource_group", "rg"}}};
  PrintActionListTable(actions, ui());
  // In the first row the empty last cell is not padded, so us-south is followed by its own three
  // separator spaces and the empty cell's three. In the second row the empty Location cell is
  // padded to 8, giving 3 + 8 + 3 = 14 spaces before rg. The final seven spaces are the closing
  // empty row: the Name column width of 4 plus 3.
  EXPECT_EQ(out(), "Name   ID    " + Pad("Description", 43) + "   Location   Resource Group   \n" +
                       "one    a-1   " + Pad(forty, 43) + "   us-south      \n" + "two    a-2   " +
                       forty + "..." + std::string(14, ' ') + "rg   \n" + "       \n");
  // out_ keeps everything printed so far; clearing it lets the next comparison see only the job
  // list.
  out_.clear();

  vantrel::JobList jobs;
  jobs.Jobs = std::vector<Value>{Value{{"id", "j-1"},
                                       {"name", "n"},
                                       {"description", forty + "b"},
                                       {"command_object", "action"},
                                       {"command_object_id", "a-1"},
                                       {"command_name", "ansible_playbook_run"},
                                       {"location", "eu-de"}}};
  // The job list does not cut descriptions, so the 41-character one prints whole and sets that
  // column to 41.
  PrintJobListTable(jobs, ui());
  EXPECT_EQ(out(),
            "ID    Name   " + Pad("Description", 41) +
                "   Command Object   Command Object ID   Command Name           Location   \n" +
                "j-1   n      " + forty +
                "b   action           a-1                 "
                "ansible_playbook_run   eu-de   \n" +
                "      \n");
}

TEST_F(TablesV2Test, AnElementThatDoesNotFitPrintsOnlyTheMessage) {
  vantrel::ActionList actions;
  // The second element has a number where a string is expected. The whole table is replaced by the
  // conversion message, and the valid first element is not printed either.
  actions.Actions = {Value{{"name", "fine"}, {"id", "a-1"}}, Value{{"name", 42}}};
  PrintActionListTable(actions, ui());
  EXPECT_EQ(out(), "Error while converting json string to struct.\n\n");
  out_.clear();

  vantrel::JobList jobs;
  // A NaN version in one element makes the identifier list print only its own message, with none
  // of the rows.
  jobs.Jobs = {Value{{"id", "j-1"}}, Value{{"id", "j-2"}, {"version", std::nan("")}}};
  PrintJobIDListTable(jobs, ui());
  EXPECT_EQ(out(), "Error while converting interface to string.\n\n");
  out_.clear();

  // Each empty list prints one line followed by a blank line. The job list and the action
  // identifier list print the same message.
  PrintJobListTable({}, ui());
  PrintActionIDListTable({}, ui());
  PrintResourceQueryListTable({}, ui());
  PrintInventoryListTable({}, ui());
  EXPECT_EQ(
      out(),
      "No action found.\n\nNo action found.\n\nNo Resource Query found\n\nNo Inventory found\n\n");
}

TEST_F(TablesV2Test, IdentifierLists) {
  vantrel::ActionList actions;
  actions.Actions = {Value{{"id", "a-1"}}, Value{{"id", "a-22"}}};
  PrintActionIDListTable(actions, ui());
  vantrel::JobList jobs;
  jobs.Jobs = std::vector<Value>{Value{{"id", "j-1"}, {"version", "2"}}};
  PrintJobIDListTable(jobs, ui());
  // A single-column table has no padding. Each ID is followed by three spaces, and the closing
  // empty row is just those three. The job's version member does not appear.
  EXPECT_EQ(out(), "ID   \na-1   \na-22   \n   \nID   \nj-1   \n   \n");
}

TEST_F(TablesV2Test, TagsRowOnTheRecordsButNotTheJobSummary) {
  vantrel::Job job;
  job.Id = "j-1";
  job.CommandObject = "action";
  job.CommandName = "run";
  job.Tags = {"t"};
  // The label column is 20 wide, from "Command Object ID" (17) plus 3, so the blank rows are 20
  // spaces plus the empty value's 3. Tags print a [TAGS] marker, then one "- tag" line per tag
  // under the value column.
  PrintVantrelJobTable(job, ui());
  vantrel::JobLite lite;
  lite.Id = "j-1";
  lite.Tags = {"t"};
  // The summary prints no Tags row, even though lite.Tags is set.
  PrintVantrelJobSummaryTable(lite, ui());
  EXPECT_EQ(out(),
            "                       \n"
            "ID                  j-1   \n"
            "Command Object      action   \n"
            "Command Object ID      \n"
            "Command Name        run   \n"
            "Name                   \n"
            "Resource Group         \n"
            "Tags                [TAGS]   \n"
            "                    - t   \n"
            "                       \n"
            "                       \n"
            "ID                  j-1   \n"
            "Name                   \n"
            "Description            \n"
            "Command Object         \n"
            "Command Object ID      \n"
            "Command Name           \n"
            "Location               \n"
            "                       \n");
  out_.clear();

  vantrel::Action action;
  action.Id = "a-1";
  action.UserState.State = "live";
  // User State is read from the nested UserState.State. Here the label column is 17 wide, from
  // "Resource Group" plus 3.
  PrintVantrelActionTable(action, ui());
  EXPECT_EQ(out(),
            "                    \n"
            "ID               a-1   \n"
            "Name                \n"
            "Description         \n"
            "Resource Group      \n"
            "User State       live   \n"
            "                    \n");
}

TEST_F(TablesV2Test, ResourceQueryWithTwoQueries) {
  vantrel::ResourceQueryRecord rq;
  rq.Id = "rq-1";
  rq.Name = "vsis";
  rq.Type = "vsi";
  rq.CreatedBy = "me";
  // Each ResourceQuery is built from a type, its parameters as name, value and description, and an
  // empty last member.
  vantrel::ResourceQuery q0{
      "workspaces", std::vector<vantrel::ResourceQueryParam>{{"tag", "web", "by tag"}}, {}};
  vantrel::ResourceQuery q1{
      "vsi", std::vector<vantrel::ResourceQueryParam>{{"region", "eu", ""}}, {}};
  rq.Queries = {q0, q1};
  // After the record rows comes one blank row for the whole query section. Each query then prints
  // its index, its type and a Query Conditions row, followed by a nested Name/Value/Description
  // table with its own closing empty row. The empty description of region leaves "eu" padded to
  // the Value width of 5, plus two separators of 3: nine spaces in all.
  PrintResourceQueryTable(rq, ui());
  EXPECT_EQ(out(),
            "                \n"
            "ID           rq-1   \n"
            "Name         vsis   \n"
            "Type         vsi   \n"
            "Created By   me   \n"
            "Created At   Mon Jan 1 00:00:00   \n"
            // The query table: one blank header line for all queries.
            "                      \n"
            "Query index        0   \n"
            "Query Type         workspaces   \n"
            "Query Conditions      \n"
            "Name   Value   Description   \n"
            "tag    web     by tag   \n"
            "       \n"
            "Query index        1   \n"
            "Query Type         vsi   \n"
            "Query Conditions      \n"
            "Name     Value   Description   \n"
            "region   eu         \n"
            "         \n");
}

TEST_F(TablesV2Test, ResourceQueryRunResult) {
  vantrel::ResourceQueryResponseRecord result;
  vantrel::ResourceQueryResponseRecordResponse r;
  r.QueryType = "vsi";
  r.QueryOutput =
      std::vector<vantrel::ResourceQueryResponseRecordQueryOutput>{{"host-1", "10.0.0.1"}};
  result.Response = std::vector<vantrel::ResourceQueryResponseRecordResponse>{r};
  // A run result prints the conditions row, then a blank row and a two-column Name/Value table of
  // the query's output pairs.
  PrintRunResourceQueryTable(result, ui());
  EXPECT_EQ(out(),
            "                      \n"
            "Query index        0   \n"
            "Query Type         vsi   \n"
            "Query Conditions      \n"
            "                   \n"
            "Name     Value   \n"
            "host-1   10.0.0.1   \n"
            "         \n");
  out_.clear();
  // An engaged but empty Response prints nothing, not even the blank header row.
  result.Response.emplace();
  PrintRunResourceQueryTable(result, ui());
  EXPECT_EQ(out(), "");
}

TEST_F(TablesV2Test, InventoryRecordAndList) {
  vantrel::InventoryResourceRecord inv;
  inv.Id = "inv-1";
  inv.Name = "hosts";
  // The INI text is split at newlines, with each further line printed under the value column.
  // Resource query names are joined with ", ".
  inv.InventoriesIni = "[web]\nhost1\nhost2";
  inv.ResourceQueries = {"a", "b"};
  inv.CreatedAt = support::ParseRFC3339("2024-05-06T07:08:09Z").value();
  PrintInventoryTable(inv, ui());
  EXPECT_EQ(out(),
            "                     \n"
            "ID                inv-1   \n"
            "Name              hosts   \n"
            "Description          \n"
            "Resource Group       \n"
            "Inventories INI   [web]   \n"
            "                  host1   \n"
            "                  host2   \n"
            "Resource Query    a, b   \n"
            "                     \n");
  out_.clear();
  inv.Description = std::string(41, 'd');
  vantrel::InventoryResourceRecordList list;
  list.Inventories = std::vector<vantrel::InventoryResourceRecord>{inv};
  // In the list, the 41-character description is cut to 40 characters plus "...". After the
  // creation time come 3 separator spaces, the empty Location padded to 8, another 3, and the
  // unpadded empty last cell's 3: 17 spaces.
  PrintInventoryListTable(list, ui());
  EXPECT_EQ(out(), "Name    ID      " + Pad("Description", 43) +
                       "   Creation Time        Location   Resource Group   \n" +
                       "hosts   inv-1   " + std::string(40, 'd') + "...   Mon May 6 07:08:09" +
                       std::string(17, ' ') + "\n" + "        \n");
}

TEST_F(TablesV2Test, ActionUploadAndSummary) {
  // The braced initializer fills the file value, the received flag and the id, in that order. The
  // table prints the id first and the flag as true.
  PrintVantrelActionTarUploadTable({"t.tar", true, "a-1"}, ui());
  vantrel::ActionLite lite;
  lite.Id = "a-1";
  lite.Location = "us-south";
  lite.Tags = {"x"};
  PrintVantrelActionSummaryTable(lite, ui());
  EXPECT_EQ(out(),
            "                       \n"
            "ID                  a-1   \n"
            "File Value          t.tar   \n"
            "Has Received File   true   \n"
            "                       \n"
            "                    \n"
            "ID               a-1   \n"
            "Name                \n"
            "Description         \n"
            "Location         us-south   \n"
            "Resource Group      \n"
            "Tags             [TAGS]   \n"
            "                 - x   \n"
            "                    \n");
}

}  // namespace
}  // namespace utils

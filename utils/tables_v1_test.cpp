/*
 * Tests the first-version tables by printing into OutputTest's captured streams and comparing the
 * exact text, including padding. Cell widths in the expectations come from the widest cell of each
 * column plus three blanks of separation. Each record table opens and closes with a blank line of
 * its full width. Helpers build workspaces and parse times so each test sets only the fields it
 * checks. Tests that print twice clear out_ in between so that each expectation covers one call.
 */
#include "utils/tables_v1.h"

#include <gtest/gtest.h>

#include "utils/output_test_support.h"

namespace utils {
namespace {

using TablesV1Test = OutputTest;

// The text padded with blanks to the width (for the wide columns of the expectations).
std::string Pad(const std::string& text, size_t width) {
  // Expects width to be at least text.size(); the subtraction is unsigned, so a longer text would
  // not give a short pad.
  return text + std::string(width - text.size(), ' ');
}

// Takes an RFC 3339 text and unwraps the parsed time; the tests only pass texts that parse.
support::Time At(const char* rfc3339) { return support::ParseRFC3339(rfc3339).value(); }

vantrel::WorkspaceResponse Workspace(std::string name, std::string id, std::string description,
                                     std::string status, bool frozen) {
  // Only the fields the list row shows are set; the times and other status fields keep their
  // defaults.
  vantrel::WorkspaceResponse w;
  w.Name = std::move(name);
  w.ID = std::move(id);
  w.Description = std::move(description);
  w.Status = std::move(status);
  w.WorkspaceStatus.Frozen = frozen;
  return w;
}

TEST_F(TablesV1Test, WorkspaceListCutsTitleCasesAndCloses) {
  // The description is 39 'd' plus the two bytes of "é", 41 bytes in all. It is cut to its first
  // 40 bytes plus "...", which splits the é. The 40-byte 'x' description stays whole and is padded
  // to the 43-byte column.
  const std::string cut = std::string(39, 'd') + "\xc3...";  // 41 bytes cut inside "é"
  vantrel::WorkspaceResponseList list;
  list.Resources = {
      Workspace("web", "ws-1", std::string(39, 'd') + "\xc3\xa9", "in-progress", false),
      Workspace("db-long", "ws-2", std::string(40, 'x'), "active", true)};
  PrintWorkspaceListTable(list, ui());
  EXPECT_EQ(out(), "Name      ID     " + Pad("Description", 43) + "   Status        Frozen   \n" +
                       "web       ws-1   " + cut + "   In-Progress   False   \n" +
                       "db-long   ws-2   " + Pad(std::string(40, 'x'), 43) +
                       "   Active        True   \n" + "          \n");
  EXPECT_EQ(err(), "");
}

TEST_F(TablesV1Test, ANameOfManyLineFeedsPrintsALineForEachInTheListAndTheRecord) {
  // The name stands in the list's first column, padded on every line, and in the record's last.
  constexpr size_t kLineFeeds = 2000;
  const std::string name = "web" + std::string(kLineFeeds, '\n');
  std::string blank_lines;
  // Each line feed in the name starts a new output line of empty cells. In the list these add up
  // to 43 blanks: 10 + 7 + 14 + 9 for the filled columns, plus 3 for the empty last cell.
  for (size_t i = 0; i < kLineFeeds; ++i) blank_lines += std::string(43, ' ') + "\n";
  vantrel::WorkspaceResponseList list;
  list.Resources = {Workspace(name, "ws-1", "d", "active", false),
                    Workspace("db-long", "ws-2", "d", "active", true)};
  PrintWorkspaceListTable(list, ui());
  EXPECT_EQ(out(),
            "Name      ID     Description   Status   Frozen   \n"
            "web       ws-1   d             Active   False   \n" +
                blank_lines +
                "db-long   ws-2   d             Active   True   \n"
                "          \n");

  out_.clear();
  blank_lines.clear();
  // In the record the same line feeds give lines of 19 blanks, the 16-wide label column plus 3 for
  // the empty value cell. They appear after the name row, because Name comes late in the record.
  for (size_t i = 0; i < kLineFeeds; ++i) blank_lines += std::string(19, ' ') + "\n";
  PrintWorkspaceTable(list.Resources->front(), ui());
  // The record shows status and frozen as given ("active", "false"), without the list's
  // title-casing.
  EXPECT_EQ(out(),
            "                   \n"
            "Creation Time   Mon Jan 1 00:00:00   \n"
            "Description     d   \n"
            "Frozen          false   \n"
            "ID              ws-1   \n"
            "Name            web   \n" +
                blank_lines +
                "Status          active   \n"
                "                   \n");
}

TEST_F(TablesV1Test, EmptyListsPrintTheirMessageOnly) {
  PrintWorkspaceListTable({}, ui());
  vantrel::SharedDataSetResponseList datasets;
  // An emplaced but empty resource list counts as empty just like a missing one. PrintAllActions
  // prints nothing, so only two messages appear.
  datasets.Resources.emplace();
  PrintSharedDataListTable(datasets, ui());
  PrintAllActions({}, ui());
  EXPECT_EQ(out(), "No workspaces found.\n\nNo shared datas found.\n\n");
}

TEST_F(TablesV1Test, WorkspaceRecordThenTemplateVariablesInOrder) {
  vantrel::WorkspaceResponse w = Workspace("web", "ws-1", "my workspace", "active", false);
  w.WorkspaceStatus.FrozenBy = "someone";  // shown only with a frozen time
  w.WorkspaceStatus.LockedBy = "me";
  // The time keeps the clock of its +01:00 offset, 13:04:05, and is shown in the short form.
  w.WorkspaceStatus.LockedTime = At("2024-02-29T13:04:05+01:00");
  w.Tags = {"a", "b"};
  vantrel::TemplateSourceDataResponse bare, with_variables;
  bare.ID = "t-1";
  // An emplaced but empty variable store: the template t-1 gets no heading in the expectation.
  bare.VariableStore.emplace();
  with_variables.ID = "t-2";
  with_variables.VariableStore = {{"region", false, "eu-de", "string", ""},
                                  {"count", false, "3", "number", ""}};
  w.TemplateData = {bare, with_variables};
  PrintWorkspaceTable(w, ui());
  // A zero creation time shows as Monday, January 1.
  EXPECT_EQ(out(),
            "                   \n"
            "Creation Time   Mon Jan 1 00:00:00   \n"
            "Description     my workspace   \n"
            "Frozen          false   \n"
            "ID              ws-1   \n"
            "Locked by       me   \n"
            "Locked Time     Thu Feb 29 13:04:05   \n"
            "Name            web   \n"
            "Status          active   \n"
            "Tags            [TAGS]   \n"
            "                - a   \n"
            "                - b   \n"
            "                   \n"
            "Template Variables for: t-2\n"
            "Name     Value   \n"
            "region   eu-de   \n"
            "count    3   \n"
            "         \n");
}

TEST_F(TablesV1Test, ActivityAndItsTemplates) {
  vantrel::WorkspaceAction a;
  a.ActionID = "act-1";
  a.Name = "APPLY";
  a.Status = "COMPLETED";
  a.StatusMessages = {"all", "done"};
  a.PerformedBy = "me";
  // The 0.25 s fraction survives in the full time form as ".25".
  a.PerformedAt = At("2024-01-02T03:04:05.25Z");
  vantrel::WorkspaceActionTemplate t;
  t.TemplateID = "t-1";
  t.TemplateType = "terraform_v0.12";
  t.StartTime = At("2024-01-02T03:04:05Z");
  t.Status = "COMPLETED";
  t.Message = "ok";
  a.Templates = {t};
  PrintAction(a, ui());
  EXPECT_EQ(out(),
            "                    \n"
            "Action ID        act-1   \n"
            "Name             APPLY   \n"
            "Status           COMPLETED   \n"
            "Status Message   all done   \n"
            "Performed By     me   \n"
            "Performed At     2024-01-02 03:04:05.25 +0000 UTC   \n"
            "                 \n"
            "Templates:\n"
            "Template ID   Template Type     Start Time                      "
            "End Time                        Status      Message   \n"
            "t-1           terraform_v0.12   2024-01-02 03:04:05 +0000 UTC   "
            "0001-01-01 00:00:00 +0000 UTC   COMPLETED   ok   \n"
            "              \n");
}

TEST_F(TablesV1Test, SharedDatasetsShowTheDescriptionTwiceAndListNone) {
  vantrel::SharedDataSetResponse d;
  d.SharedDataID = "sd-1";
  d.SharedDataName = "net";
  d.Description = "shared";
  d.CreationAt = At("2024-01-02T03:04:05Z");
  PrintSharedDataTable(d, ui());
  vantrel::SharedDataSetResponseList list;
  list.Resources = {d};
  PrintSharedDataListTable(list, ui());
  EXPECT_EQ(out(),
            "                   \n"
            "Creation Time   Tue Jan 2 03:04:05   \n"
            "Description     shared   \n"
            "ID              sd-1   \n"
            "Name            net   \n"
            "Description     shared   \n"
            "                   \n"
            "ID     Name   Description   \n"
            "sd-1   net    \n"
            "       \n");
}

TEST_F(TablesV1Test, KMSSettingsRows) {
  vantrelserviceapiv1::KMSSettings s;
  s.EncryptionScheme = "byok";
  s.PrimaryCrk = vantrelserviceapiv1::KMSSettingsPrimaryCrk{"kp", "https://p", "crn:p"};
  PrintKMSettingsTable(s, ui());
  const std::string header =
      "Type      Encryption Scheme   KMS Name   KMS Private Endpoint   Key CRN   \n";
  EXPECT_EQ(out(), header +
                       "primary   byok                kp         https://p              crn:p   \n"
                       "          \n");
  out_.clear();
  s.SecondaryCrk = vantrelserviceapiv1::KMSSettingsSecondaryCrk{"ks", "https://s", "crn:s"};
  PrintKMSettingsTable(s, ui());
  EXPECT_EQ(out(),
            "Type        Encryption Scheme   KMS Name   KMS Private Endpoint   Key CRN   \n"
            "primary     byok                kp         https://p              crn:p   \n"
            "secondary   byok                ks         https://s              crn:s   \n"
            "            \n");
  out_.clear();
  // An answer without the members it should have still prints.
  PrintKMSettingsTable(vantrelserviceapiv1::KMSSettings{}, ui());
  // All cells of the default settings are empty. "primary" is followed by 60 blanks: 3 to finish
  // its 10-wide column, then 20, 11 and 23 for the next three columns and 3 for the empty last
  // one.
  EXPECT_EQ(out(),
            "Type      Encryption Scheme   KMS Name   KMS Private Endpoint   Key CRN   \n"
            "primary" +
                std::string(60, ' ') +
                "\n"
                "          \n");
}

TEST_F(TablesV1Test, VersionTablesPerTemplateType) {
  vantrel::VersionResponse v;
  v.SupportedTemplateTypes = support::json::Value::parse(
      R"([{"template_name":"terraform_v1.5","ansible":"2.9","unknown":"x","helm_provider":7},
          "not an object",
          {"template_name":"terraform_v1.4"}])");
  PrintVersionTable(v, ui());
  EXPECT_EQ(out(),
            "Template Type   Version   \n"
            "Terraform       terraform_v1.5   \n"
            "Additional terraform Providers   Version   \n"
            "Ansible                          2.9   \n"
            "Helm Provider                    7   \n"
            "                                    \n"
            "Template Type   Version   \n"
            "Terraform       terraform_v1.4   \n"
            "Additional terraform Providers   Version   \n"
            "                                    \n");
  out_.clear();
  // A string in place of the array prints nothing.
  v.SupportedTemplateTypes = "none";
  PrintVersionTable(v, ui());
  EXPECT_EQ(out(), "");
}

TEST_F(TablesV1Test, SmallRecordTables) {
  PrintTerraformCommandResultTable({"act-9"}, ui());
  PrintUploadTarWorkspaceTable({"ws-1", "t.tar", true}, ui());
  // "table_col_filevalue" reads "File Name" and "table_col_has_received_file" reads "Upload
  // Status"; the flag shows as lowercase "true".
  EXPECT_EQ(out(),
            "Job request submitted and here is the activity ID. Please check activity logs\n"
            "                 \n"
            "Activity ID   act-9   \n"
            "                 \n"
            "                   \n"
            "ID              ws-1   \n"
            "File Name       t.tar   \n"
            "Upload Status   true   \n"
            "                   \n");
}

}  // namespace
}  // namespace utils

/*
 * Formats the first API version's records as terminal tables and prints them through the UI. Lists
 * share one pattern: a missing or empty collection prints a translated empty-list message, and
 * otherwise a header table gets one row per element and is closed with CloseAndPrint. Single
 * records are two-column RecordTable tables closed with CloseAndPrint(…, 2). Optional parts such
 * as template variables, template runs and tags only appear when present. The version output is
 * driven by kVersionLabels, which sorts each template type's JSON members into a main table and an
 * additional-providers table.
 */
#include "utils/tables_v1.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostkit/terminal/visible_text.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "support/json.h"
#include "support/strings.h"
#include "utils/table_cells.h"

namespace utils {
namespace {

using i18n::T;
using Table = hostkit::terminal::Table;

// A member of a supported template type: a text as it is, anything else as its JSON text.
std::string MemberText(const support::json::Value& value) {
  if (value.is_string()) return value.get<std::string>();
  support::json::WriteOptions options;
  // With HTML escaping off, the member's JSON encoding is shown as the encoder produces it
  // otherwise; a number member such as 7 becomes the text "7".
  options.escape_html = false;
  return support::json::Encode(value, options);
}

// Maps a JSON member name (key) to the translation id of its row label; main selects the
// template-type table over the additional-providers table.
struct VersionLabel {
  std::string_view key;
  std::string_view label_id;
  bool main;
};
// Only "template_name" goes to the main table. Members whose names are absent here are dropped,
// and this array's order does not order the rows.
constexpr VersionLabel kVersionLabels[] = {
    {"template_name", "terraform", true},
    {"ansible", "ansible", false},
    {"oc_client", "oc_client", false},
    {"helm_provider", "helm_provider", false},
    {"provider_restapi", "provider_restapi", false},
    {"korvo_cloud_provider", "korvo_cloud_provider", false},
    {"ansible_provisioner", "ansible_provisioner", false},
    {"kubernetes_provider", "kubernetes_provider", false},
};

}  // namespace

std::unique_ptr<Table> NewWorkspaceListTable(UI& ui) {
  // The header order must match the cell order built in AddWorkspaceListRow.
  return ui.Table({T("table_col_name"), T("table_col_id"), T("table_col_description"),
                   T("table_col_status"), T("table_col_frozen")});
}

void AddWorkspaceListRow(Table& table, const vantrel::WorkspaceResponse& w) {
  // Descriptions go through CutDescription, and status and frozen are title-cased, so
  // "in-progress" shows as "In-Progress" and false as "False".
  table.Add({w.Name, w.ID, CutDescription(w.Description), TitleCase(w.Status),
             TitleCase(FlagWord(w.WorkspaceStatus.Frozen))});
}

void PrintWorkspaceListRows(Table* table, UI& ui) {
  // A null table stands for a listing that got no rows; PrintWorkspaceListTable passes null for a
  // missing or empty resource list.
  if (table == nullptr) {
    SayEmptyList(ui, T("no_workspaces_found"));
    return;
  }
  CloseAndPrint(*table, 1);
}

void PrintWorkspaceListTable(const vantrel::WorkspaceResponseList& obj, UI& ui) {
  std::unique_ptr<Table> table;
  // The table is only created when there is at least one workspace, so the empty case reaches
  // PrintWorkspaceListRows as null and prints the message instead.
  if (obj.Resources && !obj.Resources->empty()) {
    table = NewWorkspaceListTable(ui);
    for (const auto& w : *obj.Resources) AddWorkspaceListRow(*table, w);
  }
  PrintWorkspaceListRows(table.get(), ui);
}

void PrintWorkspaceTable(const vantrel::WorkspaceResponse& obj, UI& ui) {
  const vantrel::WorkspaceStatusResponse& status = obj.WorkspaceStatus;
  auto table = RecordTable(ui);
  table->Add({T("table_col_creation_time"), ShortTime(obj.CreationTime)});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("table_col_frozen"), FlagWord(status.Frozen)});
  // The frozen-by row depends on the frozen time, so a FrozenBy without FrozenAt shows nothing. A
  // missing FrozenBy shows an empty cell.
  if (status.FrozenAt) {
    table->Add({T("table_col_frozen_by"), status.FrozenBy.value_or("")});
    table->Add({T("table_col_frozen_at"), ShortTime(*status.FrozenAt)});
  }
  table->Add({T("table_col_id"), obj.ID});
  // Locking works the same way: LockedTime decides whether both locked rows appear.
  if (status.LockedTime) {
    table->Add({T("table_col_locked_by"), status.LockedBy.value_or("")});
    table->Add({T("table_col_locked_time"), ShortTime(*status.LockedTime)});
  }
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_status"), obj.Status});
  if (obj.Tags && !obj.Tags->empty()) table->Add({T("table_col_tags"), tagsRow(*obj.Tags)});
  CloseAndPrint(*table, 2);

  // The record table is already printed before this, so templates always follow it.
  if (!obj.TemplateData) return;
  for (const auto& data : *obj.TemplateData) {
    // A template whose variable store is missing or empty gets neither a heading nor a table.
    if (!data.VariableStore || data.VariableStore->empty()) continue;
    // Not translated; written on the UI's stream so that it keeps its place among the tables.
    // The id is the service's, shown as the heading's one line.
    ui.Writer().Write(
        support::Sprintf("Template Variables for: %v\n", hostkit::terminal::VisibleLine(data.ID)));
    auto variables = ui.Table({T("table_col_name"), T("Value")});
    for (const auto& v : *data.VariableStore) variables->Add({v.Name, v.Value});
    // Each template's variables form a separate table, closed before the next heading is written.
    CloseAndPrint(*variables, 1);
  }
}

void PrintUploadTarWorkspaceTable(const vantrel::v1::TemplateRepoTarUploadResponse& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.ID});
  table->Add({T("table_col_filevalue"), obj.FileValue});
  table->Add({T("table_col_has_received_file"), FlagWord(obj.HasReceivedFile)});
  CloseAndPrint(*table, 2);
}

void PrintActionResultTable(const vantrel::ActionResult& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_activity_id"), obj.ActivityID});
  CloseAndPrint(*table, 2);
}

void PrintTerraformCommandResultTable(const vantrel::TerraformCommandsResponse& obj, UI& ui) {
  ui.Say(T("Job request submitted and here is the activity ID. Please check activity logs"));
  // The command's activity id is wrapped in an ActionResult so the same one-row record table is
  // printed after the message.
  PrintActionResultTable(vantrel::ActionResult{obj.ActivityID}, ui);
}

void PrintAllActions(const vantrel::WorkspaceActions& obj, UI& ui) {
  // Unlike the other lists, an empty activity list prints no message at all.
  if (!obj.Actions || obj.Actions->empty()) return;
  auto table = ui.Table({T("Action ID"), T("table_col_name"), T("table_col_status"),
                         T("Performed By"), T("Performed At")});
  for (const auto& a : *obj.Actions)
    table->Add({a.ActionID, a.Name, a.Status, a.PerformedBy, FullTime(a.PerformedAt)});
  CloseAndPrint(*table, 1);
}

void PrintAction(const vantrel::WorkspaceAction& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("Action ID"), obj.ActionID});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_status"), obj.Status});
  table->Add({T("Status Message"),
              obj.StatusMessages ? support::Join(*obj.StatusMessages, " ") : std::string()});
  table->Add({T("Performed By"), obj.PerformedBy});
  table->Add({T("Performed At"), FullTime(obj.PerformedAt)});
  CloseAndPrint(*table, 1);

  // The "Templates:" heading is written only when a templates table follows.
  if (!obj.Templates || obj.Templates->empty()) return;
  ui.Writer().Write("Templates:\n");
  auto templates = ui.Table({T("Template ID"), T("Template Type"), T("table_col_start_time"),
                             T("table_col_end_time"), T("table_col_status"), T("Message")});
  for (const auto& t : *obj.Templates)
    templates->Add({t.TemplateID, t.TemplateType, FullTime(t.StartTime), FullTime(t.EndTime),
                    t.Status, t.Message});
  CloseAndPrint(*templates, 1);
}

void PrintSharedDataListTable(const vantrel::SharedDataSetResponseList& obj, UI& ui) {
  if (!obj.Resources || obj.Resources->empty()) {
    SayEmptyList(ui, T("no_shared_dataset_found"));
    return;
  }
  auto table = ui.Table({T("table_col_id"), T("table_col_name"), T("table_col_description")});
  // Each row carries two cells, the id and the name.
  for (const auto& d : *obj.Resources) table->Add({d.SharedDataID, d.SharedDataName});
  CloseAndPrint(*table, 1);
}

void PrintSharedDataTable(const vantrel::SharedDataSetResponse& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_creation_time"), ShortTime(obj.CreationAt)});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("table_col_id"), obj.SharedDataID});
  table->Add({T("table_col_name"), obj.SharedDataName});
  table->Add({T("table_col_description"), obj.Description});
  CloseAndPrint(*table, 2);
}

void PrintKMSettingsTable(const vantrelserviceapiv1::KMSSettings& obj, UI& ui) {
  // The encryption scheme is read once and repeated on every row.
  const std::string scheme = obj.EncryptionScheme.value_or("");
  auto table = ui.Table(
      {T("Type"), T("Encryption Scheme"), T("KMS Name"), T("KMS Private Endpoint"), T("Key CRN")});
  // Generic so that it takes both the primary and the secondary key types, which are different
  // types with the same three optional members.
  auto row = [&](std::string_view type, const auto& crk) {
    table->Add({std::string(type), scheme, crk.KmsName.value_or(""),
                crk.KmsPrivateEndpoint.value_or(""), crk.KeyCrn.value_or("")});
  };
  // A missing primary key is replaced by a default-constructed one, so the "primary" row is always
  // printed, with empty cells.
  row("primary", obj.PrimaryCrk.value_or(vantrelserviceapiv1::KMSSettingsPrimaryCrk{}));
  if (obj.SecondaryCrk) row("secondary", *obj.SecondaryCrk);
  CloseAndPrint(*table, 1);
}

void PrintVersionTable(const vantrel::VersionResponse& obj, UI& ui) {
  const support::json::Value& types = obj.SupportedTemplateTypes;
  // A value that is not an array prints nothing, not even headers.
  if (!types.is_array()) return;
  for (const support::json::Value& type : types) {
    // Elements that are not objects are skipped and produce no tables.
    if (!type.is_object()) continue;
    auto main = ui.Table({T("Template Type"), T("Version")});
    auto providers = ui.Table({T("Additional terraform Providers"), T("Version")});
    // Rows follow the member order the JSON object yields. Each member is compared with every
    // label, and a member matching none is dropped.
    for (auto it = type.begin(); it != type.end(); ++it) {
      for (const VersionLabel& label : kVersionLabels) {
        if (it.key() != label.key) continue;
        (label.main ? main : providers)->Add({T(label.label_id), MemberText(it.value())});
      }
    }
    // The blank row closes the providers table. The main table is printed without a closing line.
    providers->Add({"", ""});
    main->Print();
    providers->Print();
  }
}

}  // namespace utils

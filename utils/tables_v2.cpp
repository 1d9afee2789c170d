/*
 * Formats the second API version's records as terminal tables through the UI. Single records are
 * two-column RecordTable tables with optional tag rows. The action, job and inventory lists go
 * through PrintPassedList, which re-encodes each element to JSON and decodes it into the type the
 * row is built from. The same list can therefore be shown as full rows or as ids only. Resource
 * queries print per query an index, a type and its conditions table, and for a run also a
 * name/value output table.
 */
#include "utils/tables_v2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "support/json.h"
#include "support/strings.h"
#include "utils/table_cells.h"

namespace utils {
namespace {

using i18n::T;
using Table = hostkit::terminal::Table;
using Row = std::vector<std::string>;

// True only for a present, non-empty tag list; an emptied list gets no tags row.
bool HasTags(const std::optional<std::vector<std::string>>& tags) { return tags && !tags->empty(); }

// A list table of elements passed through JSON into R. The rows are built before anything is
// printed, so a failed element leaves only its message on the screen.
template <class R, class E>
void PrintPassedList(const std::optional<std::vector<E>>& elements, std::string_view empty_id,
                     Row headers, const std::function<Row(const R&)>& row, UI& ui) {
  if (!elements || elements->empty()) {
    SayEmptyList(ui, T(empty_id));
    return;
  }
  auto table = ui.Table(std::move(headers));
  for (const E& element : *elements) {
    support::Error err;
    // Encoded with default options; an encoding failure is reported through err rather than the
    // return value.
    const std::string text = support::json::Encode(element, {}, &err);
    // The first element that fails ends the call. The table with the rows added so far is dropped
    // without printing, and later elements are not tried.
    if (err) {
      SayEmptyList(ui, T("marshal_error"));
      return;
    }
    R record;
    // A truthy result from Decode is taken as failure. R may hold fewer members than E, so an
    // ActionList element decodes into either ActionLite or ActionIdsResponse depending on the
    // caller.
    if (support::json::Decode(text, record)) {
      SayEmptyList(ui, T("unmarshal_error"));
      return;
    }
    table->Add(row(record));
  }
  CloseAndPrint(*table, 1);
}

void PrintConditions(const std::optional<std::vector<vantrel::ResourceQueryParam>>& conditions,
                     UI& ui) {
  // Missing or empty conditions print nothing, not even a header.
  if (!conditions || conditions->empty()) return;
  auto table = ui.Table({T("table_col_name"), T("Value"), T("table_col_description")});
  for (const auto& c : *conditions) table->Add({c.Name, c.Value, c.Description});
  CloseAndPrint(*table, 1);
}

void AddQueryRows(Table& table, size_t index, const std::string& type) {
  // The index is zero-based, so the first query shows "0". The empty "Query Conditions" cell heads
  // the conditions table printed right after.
  table.Add({T("Query index"), std::to_string(index)});
  table.Add({T("Query Type"), type});
  table.Add({T("Query Conditions"), ""});
}

}  // namespace

void PrintVantrelActionTable(const vantrel::Action& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("Resource Group"), obj.ResourceGroup});
  table->Add({T("User State"), obj.UserState.State});
  // Tags appear as the last row only when HasTags holds.
  if (HasTags(obj.Tags)) table->Add({T("table_col_tags"), tagsRow(*obj.Tags)});
  CloseAndPrint(*table, 2);
}

void PrintVantrelActionTarUploadTable(const vantrel::v2::TemplateRepoTarUploadResponse& obj,
                                      UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("File Value"), obj.FileValue});
  table->Add({T("Has Received File"), FlagWord(obj.HasReceivedFile)});
  CloseAndPrint(*table, 2);
}

void PrintVantrelActionSummaryTable(const vantrel::ActionLite& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("table_col_location"), obj.Location});
  table->Add({T("Resource Group"), obj.ResourceGroup});
  if (HasTags(obj.Tags)) table->Add({T("table_col_tags"), tagsRow(*obj.Tags)});
  CloseAndPrint(*table, 2);
}

void PrintActionListTable(const vantrel::ActionList& obj, UI& ui) {
  PrintPassedList<vantrel::ActionLite>(
      obj.Actions, "no_action_found",
      {T("table_col_name"), T("table_col_id"), T("table_col_description"), T("table_col_location"),
       T("Resource Group")},
      [](const vantrel::ActionLite& a) -> Row {
        // The description is cut here, as in the first version's workspace list.
        return {a.Name, a.Id, CutDescription(a.Description), a.Location, a.ResourceGroup};
      },
      ui);
}

void PrintActionIDListTable(const vantrel::ActionList& obj, UI& ui) {
  PrintPassedList<vantrel::ActionIdsResponse>(
      obj.Actions, "no_action_found", {T("table_col_id")},
      [](const vantrel::ActionIdsResponse& a) -> Row { return {a.ID}; }, ui);
}

void PrintVantrelJobTable(const vantrel::Job& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("Command Object"), obj.CommandObject});
  table->Add({T("Command Object ID"), obj.CommandObjectId});
  table->Add({T("Command Name"), obj.CommandName});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("Resource Group"), obj.ResourceGroup});
  if (HasTags(obj.Tags)) table->Add({T("table_col_tags"), tagsRow(*obj.Tags)});
  CloseAndPrint(*table, 2);
}

void PrintVantrelJobSummaryTable(const vantrel::JobLite& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("Command Object"), obj.CommandObject});
  table->Add({T("Command Object ID"), obj.CommandObjectId});
  table->Add({T("Command Name"), obj.CommandName});
  table->Add({T("table_col_location"), obj.Location});
  CloseAndPrint(*table, 2);
}

void PrintJobListTable(const vantrel::JobList& obj, UI& ui) {
  PrintPassedList<vantrel::JobLite>(
      obj.Jobs, "no_action_found",
      {T("table_col_id"), T("table_col_name"), T("table_col_description"), T("Command Object"),
       T("Command Object ID"), T("Command Name"), T("table_col_location")},
      [](const vantrel::JobLite& j) -> Row {
        return {j.Id,          j.Name,    j.Description, j.CommandObject, j.CommandObjectId,
                j.CommandName, j.Location};
      },
      ui);
}

void PrintJobIDListTable(const vantrel::JobList& obj, UI& ui) {
  PrintPassedList<vantrel::JobID>(
      obj.Jobs, "no_action_found", {T("table_col_id")},
      [](const vantrel::JobID& j) -> Row { return {j.Id}; }, ui);
}

void PrintResourceQueryTable(const vantrel::ResourceQueryRecord& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("Type"), obj.Type});
  table->Add({T("Created By"), obj.CreatedBy});
  table->Add({T("Created At"), ShortTime(obj.CreatedAt)});
  // Printed without a closing line, so the query rows follow the record directly.
  table->Print();

  if (!obj.Queries || obj.Queries->empty()) return;
  // One table for all queries: its blank header line comes only before the first.
  auto queries = RecordTable(ui);
  // Each query adds its three rows to the shared table and prints it. Its conditions table follows
  // before the next query's rows.
  for (size_t i = 0; i < obj.Queries->size(); ++i) {
    const vantrel::ResourceQuery& query = (*obj.Queries)[i];
    AddQueryRows(*queries, i, query.QueryType);
    queries->Print();
    PrintConditions(query.QueryCondition, ui);
  }
}

void PrintRunResourceQueryTable(const vantrel::ResourceQueryResponseRecord& obj, UI& ui) {
  // A missing response list prints nothing; an empty one prints nothing as well, since the loop
  // runs zero times.
  if (!obj.Response) return;
  for (size_t i = 0; i < obj.Response->size(); ++i) {
    const vantrel::ResourceQueryResponseRecordResponse& response = (*obj.Response)[i];
    auto table = RecordTable(ui);
    AddQueryRows(*table, i, response.QueryType);
    // Unlike the stored query, each response gets its own table, closed before its conditions.
    CloseAndPrint(*table, 1);
    PrintConditions(response.QueryCondition, ui);
    // The output table appears only when the query found at least one name/value pair.
    if (response.QueryOutput && !response.QueryOutput->empty()) {
      auto output = ui.Table({T("table_col_name"), T("Value")});
      for (const auto& o : *response.QueryOutput) output->Add({o.Name, o.Value});
      CloseAndPrint(*output, 1);
    }
  }
}

void PrintResourceQueryListTable(const vantrel::ResourceQueryRecordList& obj, UI& ui) {
  if (!obj.ResourceQueries || obj.ResourceQueries->empty()) {
    SayEmptyList(ui, T("No Resource Query found"));
    return;
  }
  auto table = ui.Table({T("table_col_name"), T("table_col_id"), T("Type"), T("Created By"),
                         T("table_col_creation_time")});
  for (const auto& q : *obj.ResourceQueries)
    table->Add({q.Name, q.Id, q.Type, q.CreatedBy, ShortTime(q.CreatedAt)});
  CloseAndPrint(*table, 1);
}

void PrintInventoryTable(const vantrel::InventoryResourceRecord& obj, UI& ui) {
  auto table = RecordTable(ui);
  table->Add({T("table_col_id"), obj.Id});
  table->Add({T("table_col_name"), obj.Name});
  table->Add({T("table_col_description"), obj.Description});
  table->Add({T("Resource Group"), obj.ResourceGroup});
  table->Add({T("Inventories INI"), obj.InventoriesIni});
  table->Add({T("Resource Query"),
              obj.ResourceQueries ? support::Join(*obj.ResourceQueries, ", ") : std::string()});
  CloseAndPrint(*table, 2);
}

void PrintInventoryListTable(const vantrel::InventoryResourceRecordList& obj, UI& ui) {
  PrintPassedList<vantrel::InventoryResourceRecord>(
      obj.Inventories, "No Inventory found",
      {T("table_col_name"), T("table_col_id"), T("table_col_description"),
       T("table_col_creation_time"), T("table_col_location"), T("Resource Group")},
      [](const vantrel::InventoryResourceRecord& r) -> Row {
        // The creation time is shown in the short form, and the description is cut like the action
        // list's.
        return {r.Name,     r.Id,           CutDescription(r.Description), ShortTime(r.CreatedAt),
                r.Location, r.ResourceGroup};
      },
      ui);
}

}  // namespace utils

// Output tables of the second API version's records: actions, jobs, inventories, resource
// queries and resource-query results. Each prints through the UI; none prints "OK".
// The action, job and inventory lists pass each element through JSON into the record they
// show; when one element does not fit, only a conversion message is printed.
#pragma once

#include "hostkit/terminal/ui.h"
#include "vantrel/models_v2.h"

namespace utils {

using hostkit::terminal::UI;

void PrintVantrelActionTable(const vantrel::Action& obj, UI& ui);
void PrintVantrelActionTarUploadTable(const vantrel::v2::TemplateRepoTarUploadResponse& obj,
                                      UI& ui);
void PrintVantrelActionSummaryTable(const vantrel::ActionLite& obj, UI& ui);
void PrintActionListTable(const vantrel::ActionList& obj, UI& ui);
void PrintActionIDListTable(const vantrel::ActionList& obj, UI& ui);
void PrintVantrelJobTable(const vantrel::Job& obj, UI& ui);
void PrintVantrelJobSummaryTable(const vantrel::JobLite& obj, UI& ui);
void PrintJobListTable(const vantrel::JobList& obj, UI& ui);
void PrintJobIDListTable(const vantrel::JobList& obj, UI& ui);
// The record, then each query's rows and its conditions.
void PrintResourceQueryTable(const vantrel::ResourceQueryRecord& obj, UI& ui);
// Per query: its rows, its conditions and what it found.
void PrintRunResourceQueryTable(const vantrel::ResourceQueryResponseRecord& obj, UI& ui);
void PrintResourceQueryListTable(const vantrel::ResourceQueryRecordList& obj, UI& ui);
void PrintInventoryTable(const vantrel::InventoryResourceRecord& obj, UI& ui);
void PrintInventoryListTable(const vantrel::InventoryResourceRecordList& obj, UI& ui);

}  // namespace utils

// Output tables of the first API version's records (workspaces, uploads, activities,
// Terraform results, shared datasets, the service version) and of the KMS settings.
// Each prints through the UI; none prints "OK", which the calling command does.
#pragma once

#include <memory>

#include "hostkit/terminal/ui.h"
#include "vantrel/models_v1.h"
#include "vantrelserviceapiv1/kms_models.h"

namespace utils {

using hostkit::terminal::UI;

void PrintWorkspaceListTable(const vantrel::WorkspaceResponseList& obj, UI& ui);
// The same table filled a page at a time, so that a long listing keeps only its rows: a new
// table, a workspace's row, and the printing (the empty-list message when table is null).
std::unique_ptr<hostkit::terminal::Table> NewWorkspaceListTable(UI& ui);
void AddWorkspaceListRow(hostkit::terminal::Table& table, const vantrel::WorkspaceResponse& w);
void PrintWorkspaceListRows(hostkit::terminal::Table* table, UI& ui);
// The record, then a "Template Variables for: <id>" heading and a table for each template
// that has variables.
void PrintWorkspaceTable(const vantrel::WorkspaceResponse& obj, UI& ui);
void PrintUploadTarWorkspaceTable(const vantrel::v1::TemplateRepoTarUploadResponse& obj, UI& ui);
void PrintActionResultTable(const vantrel::ActionResult& obj, UI& ui);
void PrintTerraformCommandResultTable(const vantrel::TerraformCommandsResponse& obj, UI& ui);
// Nothing at all when there is no activity.
void PrintAllActions(const vantrel::WorkspaceActions& obj, UI& ui);
// The activity, then "Templates:" and their table when it has templates.
void PrintAction(const vantrel::WorkspaceAction& obj, UI& ui);
void PrintSharedDataListTable(const vantrel::SharedDataSetResponseList& obj, UI& ui);
void PrintSharedDataTable(const vantrel::SharedDataSetResponse& obj, UI& ui);
// A "primary" row, and a "secondary" row when the settings have a secondary key.
void PrintKMSettingsTable(const vantrelserviceapiv1::KMSSettings& obj, UI& ui);
// Two tables (template type, additional providers) per supported template type.
void PrintVersionTable(const vantrel::VersionResponse& obj, UI& ui);

}  // namespace utils

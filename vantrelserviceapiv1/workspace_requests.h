// Records that the workspace operations send in their bodies and that no answer carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "support/json.h"
#include "vantrelserviceapiv1/record.h"

namespace vantrelserviceapiv1 {

// The template repository of a new workspace.
#define VANTREL_TEMPLATE_REPO_REQUEST(F)                        \
  F(std::optional<std::string>, Branch, "branch")               \
  F(std::optional<std::string>, Release, "release")             \
  F(std::optional<std::string>, RepoShaValue, "repo_sha_value") \
  F(std::optional<std::string>, RepoURL, "repo_url")            \
  F(std::optional<std::string>, URL, "url")
// Model records take three-part entries (type, member and name string) with no placement flag,
// since they are carried inside option body fields. All five fields are optional strings, and
// CreateWorkspaceOptions uses this type for template_repo.
struct TemplateRepoRequest {
  VANTREL_MODEL_RECORD(TemplateRepoRequest, VANTREL_TEMPLATE_REPO_REQUEST)
};

// The template repository of a workspace being replaced or updated.
#define VANTREL_TEMPLATE_REPO_UPDATE_REQUEST(F)                 \
  F(std::optional<std::string>, Branch, "branch")               \
  F(std::optional<std::string>, Release, "release")             \
  F(std::optional<std::string>, RepoShaValue, "repo_sha_value") \
  F(std::optional<std::string>, RepoURL, "repo_url")            \
  F(std::optional<std::string>, URL, "url")
// This has the same five fields as TemplateRepoRequest under a separate type. It is used by the
// template_repo field of ReplaceWorkspaceOptions and UpdateWorkspaceOptions.
struct TemplateRepoUpdateRequest {
  VANTREL_MODEL_RECORD(TemplateRepoUpdateRequest, VANTREL_TEMPLATE_REPO_UPDATE_REQUEST)
};

// One variable of a template's variable store, as sent.
#define VANTREL_WORKSPACE_VARIABLE_REQUEST(F)               \
  F(std::optional<std::string>, Description, "description") \
  F(std::optional<std::string>, Name, "name")               \
  F(std::optional<bool>, Secure, "secure")                  \
  F(std::optional<std::string>, Type, "type")               \
  F(std::optional<bool>, UseDefault, "use_default")         \
  F(std::optional<std::string>, Value, "value")
// Secure and UseDefault are optional bools, so each can be true, false or absent. Value is held as
// a string whatever Type names.
struct WorkspaceVariableRequest {
  VANTREL_MODEL_RECORD(WorkspaceVariableRequest, VANTREL_WORKSPACE_VARIABLE_REQUEST)
};

// Source data of one template, as sent.
#define VANTREL_TEMPLATE_SOURCE_DATA_REQUEST(F)                                          \
  F(std::optional<std::vector<support::json::Value>>, EnvValues, "env_values")           \
  F(std::optional<std::string>, Folder, "folder")                                        \
  F(std::optional<std::string>, InitStateFile, "init_state_file")                        \
  F(std::optional<std::string>, TemplateType, "template_type")                           \
  F(std::optional<std::string>, UninstallScriptName, "uninstall_script_name")            \
  F(std::optional<std::string>, Values, "values")                                        \
  F(std::optional<std::vector<support::json::Value>>, ValuesMetadata, "values_metadata") \
  F(std::optional<std::vector<WorkspaceVariableRequest>>, Variablestore, "variablestore")
// EnvValues and ValuesMetadata hold untyped JSON values, while Values is a single string and
// Variablestore is a list of WorkspaceVariableRequest records. The create, replace and update
// options all send a list of these as template_data.
struct TemplateSourceDataRequest {
  VANTREL_MODEL_RECORD(TemplateSourceDataRequest, VANTREL_TEMPLATE_SOURCE_DATA_REQUEST)
};

// The frozen and locked state of a new workspace.
#define VANTREL_WORKSPACE_STATUS_REQUEST(F)               \
  F(std::optional<bool>, Frozen, "frozen")                \
  F(std::optional<core::DateTime>, FrozenAt, "frozen_at") \
  F(std::optional<std::string>, FrozenBy, "frozen_by")    \
  F(std::optional<bool>, Locked, "locked")                \
  F(std::optional<std::string>, LockedBy, "locked_by")    \
  F(std::optional<core::DateTime>, LockedTime, "locked_time")
// FrozenAt and LockedTime are core::DateTime values; the other four fields are flags and strings.
// CreateWorkspaceOptions sends this record as workspace_status.
struct WorkspaceStatusRequest {
  VANTREL_MODEL_RECORD(WorkspaceStatusRequest, VANTREL_WORKSPACE_STATUS_REQUEST)
};

// The frozen and locked state of a workspace being replaced or updated.
#define VANTREL_WORKSPACE_STATUS_UPDATE_REQUEST(F)        \
  F(std::optional<bool>, Frozen, "frozen")                \
  F(std::optional<core::DateTime>, FrozenAt, "frozen_at") \
  F(std::optional<std::string>, FrozenBy, "frozen_by")    \
  F(std::optional<bool>, Locked, "locked")                \
  F(std::optional<std::string>, LockedBy, "locked_by")    \
  F(std::optional<core::DateTime>, LockedTime, "locked_time")
// This has the same six fields as WorkspaceStatusRequest under a separate type.
// ReplaceWorkspaceOptions and UpdateWorkspaceOptions send this one instead.
struct WorkspaceStatusUpdateRequest {
  VANTREL_MODEL_RECORD(WorkspaceStatusUpdateRequest, VANTREL_WORKSPACE_STATUS_UPDATE_REQUEST)
};

// What a Terraform command runs on: resource targets and variable files.
#define VANTREL_WORKSPACE_ACTIVITY_OPTIONS_TEMPLATE(F)         \
  F(std::optional<std::vector<std::string>>, Target, "target") \
  F(std::optional<std::vector<std::string>>, TfVars, "tf_vars")
// Both lists are optional, so an empty record is allowed. ApplyWorkspaceCommandOptions and
// DestroyWorkspaceCommandOptions carry this as action_options; the Plan and Refresh options do
// not.
struct WorkspaceActivityOptionsTemplate {
  VANTREL_MODEL_RECORD(WorkspaceActivityOptionsTemplate,
                       VANTREL_WORKSPACE_ACTIVITY_OPTIONS_TEMPLATE)
};

}  // namespace vantrelserviceapiv1

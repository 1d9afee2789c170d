// Option records of the workspace input, output, state, log and deletion-job operations.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/json.h"
#include "vantrelserviceapiv1/record.h"
#include "vantrelserviceapiv1/workspace_requests.h"

namespace vantrelserviceapiv1 {

// The options of GetWorkspaceInputs.
#define VANTREL_GET_WORKSPACE_INPUTS_OPTIONS(F)                 \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)
// Each F row gives member type, member name, wire name and location flags. Every member is a
// std::optional, so an unset value is distinct from an empty string.
struct GetWorkspaceInputsOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceInputsOptions, VANTREL_GET_WORKSPACE_INPUTS_OPTIONS)
};

// The options of ReplaceWorkspaceInputs.
#define VANTREL_REPLACE_WORKSPACE_INPUTS_OPTIONS(F)                                   \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                       \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)                       \
  F(std::optional<std::vector<support::json::Value>>, EnvValues, "env_values", kBody) \
  F(std::optional<std::string>, Values, "values", kBody)                              \
  F(std::optional<std::vector<WorkspaceVariableRequest>>, Variablestore, "variablestore", kBody)
// The two kPath identifiers pick the template; the three kBody members carry the new inputs.
// EnvValues stays raw JSON, and Variablestore uses the request form from workspace_requests.h.
struct ReplaceWorkspaceInputsOptions {
  VANTREL_OPTION_RECORD(ReplaceWorkspaceInputsOptions, VANTREL_REPLACE_WORKSPACE_INPUTS_OPTIONS)
};

// The options of GetAllWorkspaceInputs.
#define VANTREL_GET_ALL_WORKSPACE_INPUTS_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// Only w_id is needed, because the call covers every template of the workspace.
struct GetAllWorkspaceInputsOptions {
  VANTREL_OPTION_RECORD(GetAllWorkspaceInputsOptions, VANTREL_GET_ALL_WORKSPACE_INPUTS_OPTIONS)
};

// The options of GetWorkspaceInputMetadata.
#define VANTREL_GET_WORKSPACE_INPUT_METADATA_OPTIONS(F)         \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)
// Same two required path identifiers as GetWorkspaceInputsOptions, but a distinct type, so the
// records cannot be swapped between the two calls.
struct GetWorkspaceInputMetadataOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceInputMetadataOptions,
                        VANTREL_GET_WORKSPACE_INPUT_METADATA_OPTIONS)
};

// The options of GetWorkspaceOutputs.
#define VANTREL_GET_WORKSPACE_OUTPUTS_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// A single required path identifier; nothing else can be sent.
struct GetWorkspaceOutputsOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceOutputsOptions, VANTREL_GET_WORKSPACE_OUTPUTS_OPTIONS)
};

// The options of GetWorkspaceResources.
#define VANTREL_GET_WORKSPACE_RESOURCES_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// A single required path identifier; the call has no query or body options.
struct GetWorkspaceResourcesOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceResourcesOptions, VANTREL_GET_WORKSPACE_RESOURCES_OPTIONS)
};

// The options of GetWorkspaceState.
#define VANTREL_GET_WORKSPACE_STATE_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// Only w_id; the per-template state comes through GetWorkspaceTemplateStateOptions, which adds
// t_id.
struct GetWorkspaceStateOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceStateOptions, VANTREL_GET_WORKSPACE_STATE_OPTIONS)
};

// The options of GetWorkspaceTemplateState.
#define VANTREL_GET_WORKSPACE_TEMPLATE_STATE_OPTIONS(F)         \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)
// Both w_id and t_id are required path values for the template's state text.
struct GetWorkspaceTemplateStateOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceTemplateStateOptions,
                        VANTREL_GET_WORKSPACE_TEMPLATE_STATE_OPTIONS)
};

// The options of GetWorkspaceActivityLogs.
#define VANTREL_GET_WORKSPACE_ACTIVITY_LOGS_OPTIONS(F)          \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, ActivityID, "activity_id", kPath | kRequired)
// Pairs w_id with activity_id and has no t_id, since the answer spans all templates of that
// activity.
struct GetWorkspaceActivityLogsOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceActivityLogsOptions,
                        VANTREL_GET_WORKSPACE_ACTIVITY_LOGS_OPTIONS)
};

// The options of GetWorkspaceLogUrls.
#define VANTREL_GET_WORKSPACE_LOG_URLS_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// A single required path identifier.
struct GetWorkspaceLogUrlsOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceLogUrlsOptions, VANTREL_GET_WORKSPACE_LOG_URLS_OPTIONS)
};

// The options of GetTemplateLogs.
#define VANTREL_GET_TEMPLATE_LOGS_OPTIONS(F)                                \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)             \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)             \
  F(std::optional<bool>, LogTfCmd, "log_tf_cmd", kQuery)                    \
  F(std::optional<bool>, LogTfPrefix, "log_tf_prefix", kQuery)              \
  F(std::optional<bool>, LogTfNullResource, "log_tf_null_resource", kQuery) \
  F(std::optional<bool>, LogTfAnsible, "log_tf_ansible", kQuery)
// Besides the two path identifiers, four optional bool flags go in the query. Each is sent only if
// the caller sets it, and an unset flag differs from false.
struct GetTemplateLogsOptions {
  VANTREL_OPTION_RECORD(GetTemplateLogsOptions, VANTREL_GET_TEMPLATE_LOGS_OPTIONS)
};

// The options of GetTemplateActivityLog.
#define VANTREL_GET_TEMPLATE_ACTIVITY_LOG_OPTIONS(F)                          \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)               \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)               \
  F(std::optional<std::string>, ActivityID, "activity_id", kPath | kRequired) \
  F(std::optional<bool>, LogTfCmd, "log_tf_cmd", kQuery)                      \
  F(std::optional<bool>, LogTfPrefix, "log_tf_prefix", kQuery)                \
  F(std::optional<bool>, LogTfNullResource, "log_tf_null_resource", kQuery)   \
  F(std::optional<bool>, LogTfAnsible, "log_tf_ansible", kQuery)
// Adds a required activity_id path value to the fields of GetTemplateLogsOptions, with the same
// four optional query flags.
struct GetTemplateActivityLogOptions {
  VANTREL_OPTION_RECORD(GetTemplateActivityLogOptions, VANTREL_GET_TEMPLATE_ACTIVITY_LOG_OPTIONS)
};

// The options of CreateWorkspaceDeletionJob.
#define VANTREL_CREATE_WORKSPACE_DELETION_JOB_OPTIONS(F)                            \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired) \
  F(std::optional<bool>, NewDeleteWorkspaces, "delete_workspaces", kBody)           \
  F(std::optional<bool>, NewDestroyResources, "destroy_resources", kBody)           \
  F(std::optional<std::string>, NewJob, "job", kBody)                               \
  F(std::optional<std::string>, NewVersion, "version", kBody)                       \
  F(std::optional<std::vector<std::string>>, NewWorkspaces, "workspaces", kBody)    \
  F(std::optional<std::string>, DestroyResources, "destroy_resources", kQuery)
// The only record here whose required field is a header, not a path value. destroy_resources
// appears twice: a bool NewDestroyResources in the body and a string DestroyResources in the
// query. They are separate members, so setting one leaves the other unset.
struct CreateWorkspaceDeletionJobOptions {
  VANTREL_OPTION_RECORD(CreateWorkspaceDeletionJobOptions,
                        VANTREL_CREATE_WORKSPACE_DELETION_JOB_OPTIONS)
};

// The options of GetWorkspaceDeletionJobStatus.
#define VANTREL_GET_WORKSPACE_DELETION_JOB_STATUS_OPTIONS(F) \
  F(std::optional<std::string>, WjID, "wj_id", kPath | kRequired)
// wj_id is the deletion job's path identifier and the record's only field.
struct GetWorkspaceDeletionJobStatusOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceDeletionJobStatusOptions,
                        VANTREL_GET_WORKSPACE_DELETION_JOB_STATUS_OPTIONS)
};

}  // namespace vantrelserviceapiv1

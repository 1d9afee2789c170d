// Option records of the workspace input, output, state, log and deletion-job operations.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "support/json.h"
#include "vantrelserviceapiv1/workspace_requests.h"

namespace vantrelserviceapiv1 {

// The options of GetWorkspaceInputs.
struct GetWorkspaceInputsOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceInputsOptions, WID)
  VANTREL_SETTER(GetWorkspaceInputsOptions, TID)
  VANTREL_SETTER(GetWorkspaceInputsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceInputsOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceInputsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired));
  }
};

// The options of ReplaceWorkspaceInputs.
struct ReplaceWorkspaceInputsOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::optional<std::vector<support::json::Value>> EnvValues;
  std::optional<std::string> Values;
  std::optional<std::vector<WorkspaceVariableRequest>> Variablestore;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, WID)
  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, TID)
  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, EnvValues)
  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, Values)
  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, Variablestore)
  VANTREL_SETTER(ReplaceWorkspaceInputsOptions, Headers)
  static constexpr auto Fields() {
    using T = ReplaceWorkspaceInputsOptions;
    return core::Table("vantrelserviceapiv1.ReplaceWorkspaceInputsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, EnvValues, "env_values", core::kBody),
                       VANTREL_FIELD(T, Values, "values", core::kBody),
                       VANTREL_FIELD(T, Variablestore, "variablestore", core::kBody));
  }
};

// The options of GetAllWorkspaceInputs.
struct GetAllWorkspaceInputsOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetAllWorkspaceInputsOptions, WID)
  VANTREL_SETTER(GetAllWorkspaceInputsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetAllWorkspaceInputsOptions;
    return core::Table("vantrelserviceapiv1.GetAllWorkspaceInputsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceInputMetadata.
struct GetWorkspaceInputMetadataOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceInputMetadataOptions, WID)
  VANTREL_SETTER(GetWorkspaceInputMetadataOptions, TID)
  VANTREL_SETTER(GetWorkspaceInputMetadataOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceInputMetadataOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceInputMetadataOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceOutputs.
struct GetWorkspaceOutputsOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceOutputsOptions, WID)
  VANTREL_SETTER(GetWorkspaceOutputsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceOutputsOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceOutputsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceResources.
struct GetWorkspaceResourcesOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceResourcesOptions, WID)
  VANTREL_SETTER(GetWorkspaceResourcesOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceResourcesOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceResourcesOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceState.
struct GetWorkspaceStateOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceStateOptions, WID)
  VANTREL_SETTER(GetWorkspaceStateOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceStateOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceStateOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceTemplateState.
struct GetWorkspaceTemplateStateOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceTemplateStateOptions, WID)
  VANTREL_SETTER(GetWorkspaceTemplateStateOptions, TID)
  VANTREL_SETTER(GetWorkspaceTemplateStateOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceTemplateStateOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceTemplateStateOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceActivityLogs.
struct GetWorkspaceActivityLogsOptions {
  std::optional<std::string> WID;
  std::optional<std::string> ActivityID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceActivityLogsOptions, WID)
  VANTREL_SETTER(GetWorkspaceActivityLogsOptions, ActivityID)
  VANTREL_SETTER(GetWorkspaceActivityLogsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceActivityLogsOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceActivityLogsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, ActivityID, "activity_id", core::kPath | core::kRequired));
  }
};

// The options of GetWorkspaceLogUrls.
struct GetWorkspaceLogUrlsOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceLogUrlsOptions, WID)
  VANTREL_SETTER(GetWorkspaceLogUrlsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceLogUrlsOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceLogUrlsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of GetTemplateLogs.
struct GetTemplateLogsOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::optional<bool> LogTfCmd;
  std::optional<bool> LogTfPrefix;
  std::optional<bool> LogTfNullResource;
  std::optional<bool> LogTfAnsible;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetTemplateLogsOptions, WID)
  VANTREL_SETTER(GetTemplateLogsOptions, TID)
  VANTREL_SETTER(GetTemplateLogsOptions, LogTfCmd)
  VANTREL_SETTER(GetTemplateLogsOptions, LogTfPrefix)
  VANTREL_SETTER(GetTemplateLogsOptions, LogTfNullResource)
  VANTREL_SETTER(GetTemplateLogsOptions, LogTfAnsible)
  VANTREL_SETTER(GetTemplateLogsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetTemplateLogsOptions;
    return core::Table("vantrelserviceapiv1.GetTemplateLogsOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, LogTfCmd, "log_tf_cmd", core::kQuery),
                       VANTREL_FIELD(T, LogTfPrefix, "log_tf_prefix", core::kQuery),
                       VANTREL_FIELD(T, LogTfNullResource, "log_tf_null_resource", core::kQuery),
                       VANTREL_FIELD(T, LogTfAnsible, "log_tf_ansible", core::kQuery));
  }
};

// The options of GetTemplateActivityLog.
struct GetTemplateActivityLogOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::optional<std::string> ActivityID;
  std::optional<bool> LogTfCmd;
  std::optional<bool> LogTfPrefix;
  std::optional<bool> LogTfNullResource;
  std::optional<bool> LogTfAnsible;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetTemplateActivityLogOptions, WID)
  VANTREL_SETTER(GetTemplateActivityLogOptions, TID)
  VANTREL_SETTER(GetTemplateActivityLogOptions, ActivityID)
  VANTREL_SETTER(GetTemplateActivityLogOptions, LogTfCmd)
  VANTREL_SETTER(GetTemplateActivityLogOptions, LogTfPrefix)
  VANTREL_SETTER(GetTemplateActivityLogOptions, LogTfNullResource)
  VANTREL_SETTER(GetTemplateActivityLogOptions, LogTfAnsible)
  VANTREL_SETTER(GetTemplateActivityLogOptions, Headers)
  static constexpr auto Fields() {
    using T = GetTemplateActivityLogOptions;
    return core::Table("vantrelserviceapiv1.GetTemplateActivityLogOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, ActivityID, "activity_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, LogTfCmd, "log_tf_cmd", core::kQuery),
                       VANTREL_FIELD(T, LogTfPrefix, "log_tf_prefix", core::kQuery),
                       VANTREL_FIELD(T, LogTfNullResource, "log_tf_null_resource", core::kQuery),
                       VANTREL_FIELD(T, LogTfAnsible, "log_tf_ansible", core::kQuery));
  }
};

// The options of CreateWorkspaceDeletionJob.
struct CreateWorkspaceDeletionJobOptions {
  std::optional<std::string> RefreshToken;
  std::optional<bool> NewDeleteWorkspaces;
  std::optional<bool> NewDestroyResources;
  std::optional<std::string> NewJob;
  std::optional<std::string> NewVersion;
  std::optional<std::vector<std::string>> NewWorkspaces;
  std::optional<std::string> DestroyResources;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, RefreshToken)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, NewDeleteWorkspaces)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, NewDestroyResources)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, NewJob)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, NewVersion)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, NewWorkspaces)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, DestroyResources)
  VANTREL_SETTER(CreateWorkspaceDeletionJobOptions, Headers)
  static constexpr auto Fields() {
    using T = CreateWorkspaceDeletionJobOptions;
    return core::Table("vantrelserviceapiv1.CreateWorkspaceDeletionJobOptions",
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, NewDeleteWorkspaces, "delete_workspaces", core::kBody),
                       VANTREL_FIELD(T, NewDestroyResources, "destroy_resources", core::kBody),
                       VANTREL_FIELD(T, NewJob, "job", core::kBody),
                       VANTREL_FIELD(T, NewVersion, "version", core::kBody),
                       VANTREL_FIELD(T, NewWorkspaces, "workspaces", core::kBody),
                       VANTREL_FIELD(T, DestroyResources, "destroy_resources", core::kQuery));
  }
};

// The options of GetWorkspaceDeletionJobStatus.
struct GetWorkspaceDeletionJobStatusOptions {
  std::optional<std::string> WjID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceDeletionJobStatusOptions, WjID)
  VANTREL_SETTER(GetWorkspaceDeletionJobStatusOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceDeletionJobStatusOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceDeletionJobStatusOptions",
                       VANTREL_FIELD(T, WjID, "wj_id", core::kPath | core::kRequired));
  }
};

}  // namespace vantrelserviceapiv1

// Option records of the action, job and shared-dataset operations.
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
#include "vantrelserviceapiv1/action_models.h"
#include "vantrelserviceapiv1/shared_dataset_models.h"

namespace vantrelserviceapiv1 {

// The options of CreateAction.
struct CreateActionOptions {
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<std::string>> Tags;
  std::optional<::vantrelserviceapiv1::UserState> UserState;
  std::optional<std::string> SourceReadmeURL;
  std::optional<ExternalSource> Source;
  std::optional<std::string> SourceType;
  std::optional<std::string> CommandParameter;
  std::optional<TargetResourceset> Bastion;
  std::optional<std::vector<TargetResourceset>> Targets;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::string> TriggerRecordID;
  std::optional<ActionState> State;
  std::optional<SystemLock> SysLock;
  std::optional<std::string> XGithubToken;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(CreateActionOptions, Name)
  VANTREL_SETTER(CreateActionOptions, Description)
  VANTREL_SETTER(CreateActionOptions, Location)
  VANTREL_SETTER(CreateActionOptions, ResourceGroup)
  VANTREL_SETTER(CreateActionOptions, Tags)
  VANTREL_SETTER(CreateActionOptions, UserState)
  VANTREL_SETTER(CreateActionOptions, SourceReadmeURL)
  VANTREL_SETTER(CreateActionOptions, Source)
  VANTREL_SETTER(CreateActionOptions, SourceType)
  VANTREL_SETTER(CreateActionOptions, CommandParameter)
  VANTREL_SETTER(CreateActionOptions, Bastion)
  VANTREL_SETTER(CreateActionOptions, Targets)
  VANTREL_SETTER(CreateActionOptions, Inputs)
  VANTREL_SETTER(CreateActionOptions, Outputs)
  VANTREL_SETTER(CreateActionOptions, Settings)
  VANTREL_SETTER(CreateActionOptions, TriggerRecordID)
  VANTREL_SETTER(CreateActionOptions, State)
  VANTREL_SETTER(CreateActionOptions, SysLock)
  VANTREL_SETTER(CreateActionOptions, XGithubToken)
  VANTREL_SETTER(CreateActionOptions, Headers)
  static constexpr auto Fields() {
    using T = CreateActionOptions;
    return core::Table("vantrelserviceapiv1.CreateActionOptions",
                       VANTREL_FIELD(T, Name, "name", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, UserState, "user_state", core::kBody),
                       VANTREL_FIELD(T, SourceReadmeURL, "source_readme_url", core::kBody),
                       VANTREL_FIELD(T, Source, "source", core::kBody),
                       VANTREL_FIELD(T, SourceType, "source_type", core::kBody),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter", core::kBody),
                       VANTREL_FIELD(T, Bastion, "bastion", core::kBody),
                       VANTREL_FIELD(T, Targets, "targets", core::kBody),
                       VANTREL_FIELD(T, Inputs, "inputs", core::kBody),
                       VANTREL_FIELD(T, Outputs, "outputs", core::kBody),
                       VANTREL_FIELD(T, Settings, "settings", core::kBody),
                       VANTREL_FIELD(T, TriggerRecordID, "trigger_record_id", core::kBody),
                       VANTREL_FIELD(T, State, "state", core::kBody),
                       VANTREL_FIELD(T, SysLock, "sys_lock", core::kBody),
                       VANTREL_FIELD(T, XGithubToken, "X-Github-token", core::kHeader));
  }
};

// The options of ListActions.
struct ListActionsOptions {
  std::optional<int64_t> Offset;
  std::optional<int64_t> Limit;
  std::optional<std::string> Sort;
  std::optional<std::string> Profile;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListActionsOptions, Offset)
  VANTREL_SETTER(ListActionsOptions, Limit)
  VANTREL_SETTER(ListActionsOptions, Sort)
  VANTREL_SETTER(ListActionsOptions, Profile)
  VANTREL_SETTER(ListActionsOptions, Headers)
  static constexpr auto Fields() {
    using T = ListActionsOptions;
    return core::Table("vantrelserviceapiv1.ListActionsOptions",
                       VANTREL_FIELD(T, Offset, "offset", core::kQuery),
                       VANTREL_FIELD(T, Limit, "limit", core::kQuery),
                       VANTREL_FIELD(T, Sort, "sort", core::kQuery),
                       VANTREL_FIELD(T, Profile, "profile", core::kQuery));
  }
};

// The options of GetAction.
struct GetActionOptions {
  std::optional<std::string> ActionID;
  std::optional<std::string> Profile;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetActionOptions, ActionID)
  VANTREL_SETTER(GetActionOptions, Profile)
  VANTREL_SETTER(GetActionOptions, Headers)
  static constexpr auto Fields() {
    using T = GetActionOptions;
    return core::Table("vantrelserviceapiv1.GetActionOptions",
                       VANTREL_FIELD(T, ActionID, "action_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Profile, "profile", core::kQuery));
  }
};

// The options of DeleteAction.
struct DeleteActionOptions {
  std::optional<std::string> ActionID;
  std::optional<bool> Force;
  std::optional<bool> Propagate;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DeleteActionOptions, ActionID)
  VANTREL_SETTER(DeleteActionOptions, Force)
  VANTREL_SETTER(DeleteActionOptions, Propagate)
  VANTREL_SETTER(DeleteActionOptions, Headers)
  static constexpr auto Fields() {
    using T = DeleteActionOptions;
    return core::Table("vantrelserviceapiv1.DeleteActionOptions",
                       VANTREL_FIELD(T, ActionID, "action_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Force, "force", core::kHeader),
                       VANTREL_FIELD(T, Propagate, "propagate", core::kHeader));
  }
};

// The options of UpdateAction.
struct UpdateActionOptions {
  std::optional<std::string> ActionID;
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<std::string>> Tags;
  std::optional<::vantrelserviceapiv1::UserState> UserState;
  std::optional<std::string> SourceReadmeURL;
  std::optional<ExternalSource> Source;
  std::optional<std::string> SourceType;
  std::optional<std::string> CommandParameter;
  std::optional<TargetResourceset> Bastion;
  std::optional<std::vector<TargetResourceset>> Targets;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::string> TriggerRecordID;
  std::optional<ActionState> State;
  std::optional<SystemLock> SysLock;
  std::optional<std::string> XGithubToken;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(UpdateActionOptions, ActionID)
  VANTREL_SETTER(UpdateActionOptions, Name)
  VANTREL_SETTER(UpdateActionOptions, Description)
  VANTREL_SETTER(UpdateActionOptions, Location)
  VANTREL_SETTER(UpdateActionOptions, ResourceGroup)
  VANTREL_SETTER(UpdateActionOptions, Tags)
  VANTREL_SETTER(UpdateActionOptions, UserState)
  VANTREL_SETTER(UpdateActionOptions, SourceReadmeURL)
  VANTREL_SETTER(UpdateActionOptions, Source)
  VANTREL_SETTER(UpdateActionOptions, SourceType)
  VANTREL_SETTER(UpdateActionOptions, CommandParameter)
  VANTREL_SETTER(UpdateActionOptions, Bastion)
  VANTREL_SETTER(UpdateActionOptions, Targets)
  VANTREL_SETTER(UpdateActionOptions, Inputs)
  VANTREL_SETTER(UpdateActionOptions, Outputs)
  VANTREL_SETTER(UpdateActionOptions, Settings)
  VANTREL_SETTER(UpdateActionOptions, TriggerRecordID)
  VANTREL_SETTER(UpdateActionOptions, State)
  VANTREL_SETTER(UpdateActionOptions, SysLock)
  VANTREL_SETTER(UpdateActionOptions, XGithubToken)
  VANTREL_SETTER(UpdateActionOptions, Headers)
  static constexpr auto Fields() {
    using T = UpdateActionOptions;
    return core::Table("vantrelserviceapiv1.UpdateActionOptions",
                       VANTREL_FIELD(T, ActionID, "action_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Name, "name", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, UserState, "user_state", core::kBody),
                       VANTREL_FIELD(T, SourceReadmeURL, "source_readme_url", core::kBody),
                       VANTREL_FIELD(T, Source, "source", core::kBody),
                       VANTREL_FIELD(T, SourceType, "source_type", core::kBody),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter", core::kBody),
                       VANTREL_FIELD(T, Bastion, "bastion", core::kBody),
                       VANTREL_FIELD(T, Targets, "targets", core::kBody),
                       VANTREL_FIELD(T, Inputs, "inputs", core::kBody),
                       VANTREL_FIELD(T, Outputs, "outputs", core::kBody),
                       VANTREL_FIELD(T, Settings, "settings", core::kBody),
                       VANTREL_FIELD(T, TriggerRecordID, "trigger_record_id", core::kBody),
                       VANTREL_FIELD(T, State, "state", core::kBody),
                       VANTREL_FIELD(T, SysLock, "sys_lock", core::kBody),
                       VANTREL_FIELD(T, XGithubToken, "X-Github-token", core::kHeader));
  }
};

// The options of CreateJob.
struct CreateJobOptions {
  std::optional<std::string> RefreshToken;
  std::optional<std::string> CommandObject;
  std::optional<std::string> CommandObjectID;
  std::optional<std::string> CommandName;
  std::optional<std::string> CommandParameter;
  std::optional<std::vector<std::string>> CommandOptions;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> Location;
  std::optional<JobStatus> Status;
  std::optional<JobData> Data;
  std::optional<TargetResourceset> Bastion;
  std::optional<JobLogSummary> LogSummary;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(CreateJobOptions, RefreshToken)
  VANTREL_SETTER(CreateJobOptions, CommandObject)
  VANTREL_SETTER(CreateJobOptions, CommandObjectID)
  VANTREL_SETTER(CreateJobOptions, CommandName)
  VANTREL_SETTER(CreateJobOptions, CommandParameter)
  VANTREL_SETTER(CreateJobOptions, CommandOptions)
  VANTREL_SETTER(CreateJobOptions, Inputs)
  VANTREL_SETTER(CreateJobOptions, Settings)
  VANTREL_SETTER(CreateJobOptions, Tags)
  VANTREL_SETTER(CreateJobOptions, Location)
  VANTREL_SETTER(CreateJobOptions, Status)
  VANTREL_SETTER(CreateJobOptions, Data)
  VANTREL_SETTER(CreateJobOptions, Bastion)
  VANTREL_SETTER(CreateJobOptions, LogSummary)
  VANTREL_SETTER(CreateJobOptions, Headers)
  static constexpr auto Fields() {
    using T = CreateJobOptions;
    return core::Table("vantrelserviceapiv1.CreateJobOptions",
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, CommandObject, "command_object", core::kBody),
                       VANTREL_FIELD(T, CommandObjectID, "command_object_id", core::kBody),
                       VANTREL_FIELD(T, CommandName, "command_name", core::kBody),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter", core::kBody),
                       VANTREL_FIELD(T, CommandOptions, "command_options", core::kBody),
                       VANTREL_FIELD(T, Inputs, "inputs", core::kBody),
                       VANTREL_FIELD(T, Settings, "settings", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, Status, "status", core::kBody),
                       VANTREL_FIELD(T, Data, "data", core::kBody),
                       VANTREL_FIELD(T, Bastion, "bastion", core::kBody),
                       VANTREL_FIELD(T, LogSummary, "log_summary", core::kBody));
  }
};

// The options of ListJobs.
struct ListJobsOptions {
  std::optional<int64_t> Offset;
  std::optional<int64_t> Limit;
  std::optional<std::string> Sort;
  std::optional<std::string> Profile;
  std::optional<std::string> Resource;
  std::optional<std::string> ActionID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListJobsOptions, Offset)
  VANTREL_SETTER(ListJobsOptions, Limit)
  VANTREL_SETTER(ListJobsOptions, Sort)
  VANTREL_SETTER(ListJobsOptions, Profile)
  VANTREL_SETTER(ListJobsOptions, Resource)
  VANTREL_SETTER(ListJobsOptions, ActionID)
  VANTREL_SETTER(ListJobsOptions, Headers)
  static constexpr auto Fields() {
    using T = ListJobsOptions;
    return core::Table("vantrelserviceapiv1.ListJobsOptions",
                       VANTREL_FIELD(T, Offset, "offset", core::kQuery),
                       VANTREL_FIELD(T, Limit, "limit", core::kQuery),
                       VANTREL_FIELD(T, Sort, "sort", core::kQuery),
                       VANTREL_FIELD(T, Profile, "profile", core::kQuery),
                       VANTREL_FIELD(T, Resource, "resource", core::kQuery),
                       VANTREL_FIELD(T, ActionID, "action_id", core::kQuery));
  }
};

// The options of ReplaceJob.
struct ReplaceJobOptions {
  std::optional<std::string> JobID;
  std::optional<std::string> RefreshToken;
  std::optional<std::string> CommandObject;
  std::optional<std::string> CommandObjectID;
  std::optional<std::string> CommandName;
  std::optional<std::string> CommandParameter;
  std::optional<std::vector<std::string>> CommandOptions;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> Location;
  std::optional<JobStatus> Status;
  std::optional<JobData> Data;
  std::optional<TargetResourceset> Bastion;
  std::optional<JobLogSummary> LogSummary;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ReplaceJobOptions, JobID)
  VANTREL_SETTER(ReplaceJobOptions, RefreshToken)
  VANTREL_SETTER(ReplaceJobOptions, CommandObject)
  VANTREL_SETTER(ReplaceJobOptions, CommandObjectID)
  VANTREL_SETTER(ReplaceJobOptions, CommandName)
  VANTREL_SETTER(ReplaceJobOptions, CommandParameter)
  VANTREL_SETTER(ReplaceJobOptions, CommandOptions)
  VANTREL_SETTER(ReplaceJobOptions, Inputs)
  VANTREL_SETTER(ReplaceJobOptions, Settings)
  VANTREL_SETTER(ReplaceJobOptions, Tags)
  VANTREL_SETTER(ReplaceJobOptions, Location)
  VANTREL_SETTER(ReplaceJobOptions, Status)
  VANTREL_SETTER(ReplaceJobOptions, Data)
  VANTREL_SETTER(ReplaceJobOptions, Bastion)
  VANTREL_SETTER(ReplaceJobOptions, LogSummary)
  VANTREL_SETTER(ReplaceJobOptions, Headers)
  static constexpr auto Fields() {
    using T = ReplaceJobOptions;
    return core::Table("vantrelserviceapiv1.ReplaceJobOptions",
                       VANTREL_FIELD(T, JobID, "job_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, CommandObject, "command_object", core::kBody),
                       VANTREL_FIELD(T, CommandObjectID, "command_object_id", core::kBody),
                       VANTREL_FIELD(T, CommandName, "command_name", core::kBody),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter", core::kBody),
                       VANTREL_FIELD(T, CommandOptions, "command_options", core::kBody),
                       VANTREL_FIELD(T, Inputs, "inputs", core::kBody),
                       VANTREL_FIELD(T, Settings, "settings", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, Status, "status", core::kBody),
                       VANTREL_FIELD(T, Data, "data", core::kBody),
                       VANTREL_FIELD(T, Bastion, "bastion", core::kBody),
                       VANTREL_FIELD(T, LogSummary, "log_summary", core::kBody));
  }
};

// The options of DeleteJob.
struct DeleteJobOptions {
  std::optional<std::string> JobID;
  std::optional<std::string> RefreshToken;
  std::optional<bool> Force;
  std::optional<bool> Propagate;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DeleteJobOptions, JobID)
  VANTREL_SETTER(DeleteJobOptions, RefreshToken)
  VANTREL_SETTER(DeleteJobOptions, Force)
  VANTREL_SETTER(DeleteJobOptions, Propagate)
  VANTREL_SETTER(DeleteJobOptions, Headers)
  static constexpr auto Fields() {
    using T = DeleteJobOptions;
    return core::Table("vantrelserviceapiv1.DeleteJobOptions",
                       VANTREL_FIELD(T, JobID, "job_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, Force, "force", core::kHeader),
                       VANTREL_FIELD(T, Propagate, "propagate", core::kHeader));
  }
};

// The options of GetJob.
struct GetJobOptions {
  std::optional<std::string> JobID;
  std::optional<std::string> Profile;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetJobOptions, JobID)
  VANTREL_SETTER(GetJobOptions, Profile)
  VANTREL_SETTER(GetJobOptions, Headers)
  static constexpr auto Fields() {
    using T = GetJobOptions;
    return core::Table("vantrelserviceapiv1.GetJobOptions",
                       VANTREL_FIELD(T, JobID, "job_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Profile, "profile", core::kQuery));
  }
};

// The options of ListJobLogs.
struct ListJobLogsOptions {
  std::optional<std::string> JobID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListJobLogsOptions, JobID)
  VANTREL_SETTER(ListJobLogsOptions, Headers)
  static constexpr auto Fields() {
    using T = ListJobLogsOptions;
    return core::Table("vantrelserviceapiv1.ListJobLogsOptions",
                       VANTREL_FIELD(T, JobID, "job_id", core::kPath | core::kRequired));
  }
};

// The options of ListJobStates.
struct ListJobStatesOptions {
  std::optional<std::string> JobID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListJobStatesOptions, JobID)
  VANTREL_SETTER(ListJobStatesOptions, Headers)
  static constexpr auto Fields() {
    using T = ListJobStatesOptions;
    return core::Table("vantrelserviceapiv1.ListJobStatesOptions",
                       VANTREL_FIELD(T, JobID, "job_id", core::kPath | core::kRequired));
  }
};

// The options of ListSharedDatasets.
struct ListSharedDatasetsOptions {
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListSharedDatasetsOptions, Headers)
  static constexpr auto Fields() {
    return core::Table("vantrelserviceapiv1.ListSharedDatasetsOptions");
  }
};

// The options of CreateSharedDataset.
struct CreateSharedDatasetOptions {
  std::optional<bool> AutoPropagateChange;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> EffectedWorkspaceIds;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>> SharedDatasetData;
  std::optional<std::string> SharedDatasetName;
  std::optional<std::string> SharedDatasetSourceName;
  std::optional<std::vector<std::string>> SharedDatasetType;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> Version;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(CreateSharedDatasetOptions, AutoPropagateChange)
  VANTREL_SETTER(CreateSharedDatasetOptions, Description)
  VANTREL_SETTER(CreateSharedDatasetOptions, EffectedWorkspaceIds)
  VANTREL_SETTER(CreateSharedDatasetOptions, ResourceGroup)
  VANTREL_SETTER(CreateSharedDatasetOptions, SharedDatasetData)
  VANTREL_SETTER(CreateSharedDatasetOptions, SharedDatasetName)
  VANTREL_SETTER(CreateSharedDatasetOptions, SharedDatasetSourceName)
  VANTREL_SETTER(CreateSharedDatasetOptions, SharedDatasetType)
  VANTREL_SETTER(CreateSharedDatasetOptions, Tags)
  VANTREL_SETTER(CreateSharedDatasetOptions, Version)
  VANTREL_SETTER(CreateSharedDatasetOptions, Headers)
  static constexpr auto Fields() {
    using T = CreateSharedDatasetOptions;
    return core::Table("vantrelserviceapiv1.CreateSharedDatasetOptions",
                       VANTREL_FIELD(T, AutoPropagateChange, "auto_propagate_change", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, EffectedWorkspaceIds, "effected_workspace_ids", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetData, "shared_dataset_data", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetName, "shared_dataset_name", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetSourceName, "shared_dataset_source_name", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetType, "shared_dataset_type", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, Version, "version", core::kBody));
  }
};

// The options of GetSharedDataset.
struct GetSharedDatasetOptions {
  std::optional<std::string> SdID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetSharedDatasetOptions, SdID)
  VANTREL_SETTER(GetSharedDatasetOptions, Headers)
  static constexpr auto Fields() {
    using T = GetSharedDatasetOptions;
    return core::Table("vantrelserviceapiv1.GetSharedDatasetOptions",
                       VANTREL_FIELD(T, SdID, "sd_id", core::kPath | core::kRequired));
  }
};

// The options of ReplaceSharedDataset.
struct ReplaceSharedDatasetOptions {
  std::optional<std::string> SdID;
  std::optional<bool> AutoPropagateChange;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> EffectedWorkspaceIds;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>> SharedDatasetData;
  std::optional<std::string> SharedDatasetName;
  std::optional<std::string> SharedDatasetSourceName;
  std::optional<std::vector<std::string>> SharedDatasetType;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> Version;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ReplaceSharedDatasetOptions, SdID)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, AutoPropagateChange)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, Description)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, EffectedWorkspaceIds)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, ResourceGroup)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, SharedDatasetData)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, SharedDatasetName)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, SharedDatasetSourceName)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, SharedDatasetType)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, Tags)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, Version)
  VANTREL_SETTER(ReplaceSharedDatasetOptions, Headers)
  static constexpr auto Fields() {
    using T = ReplaceSharedDatasetOptions;
    return core::Table("vantrelserviceapiv1.ReplaceSharedDatasetOptions",
                       VANTREL_FIELD(T, SdID, "sd_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, AutoPropagateChange, "auto_propagate_change", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, EffectedWorkspaceIds, "effected_workspace_ids", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetData, "shared_dataset_data", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetName, "shared_dataset_name", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetSourceName, "shared_dataset_source_name", core::kBody),
                       VANTREL_FIELD(T, SharedDatasetType, "shared_dataset_type", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, Version, "version", core::kBody));
  }
};

// The options of DeleteSharedDataset.
struct DeleteSharedDatasetOptions {
  std::optional<std::string> SdID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DeleteSharedDatasetOptions, SdID)
  VANTREL_SETTER(DeleteSharedDatasetOptions, Headers)
  static constexpr auto Fields() {
    using T = DeleteSharedDatasetOptions;
    return core::Table("vantrelserviceapiv1.DeleteSharedDatasetOptions",
                       VANTREL_FIELD(T, SdID, "sd_id", core::kPath | core::kRequired));
  }
};

}  // namespace vantrelserviceapiv1

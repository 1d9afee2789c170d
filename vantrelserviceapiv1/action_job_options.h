// Option records of the action, job and shared-dataset operations.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/json.h"
#include "vantrelserviceapiv1/action_models.h"
#include "vantrelserviceapiv1/record.h"
#include "vantrelserviceapiv1/shared_dataset_models.h"

namespace vantrelserviceapiv1 {

// The options of CreateAction.
#define VANTREL_CREATE_ACTION_OPTIONS(F)                                             \
  F(std::optional<std::string>, Name, "name", kBody)                                 \
  F(std::optional<std::string>, Description, "description", kBody)                   \
  F(std::optional<std::string>, Location, "location", kBody)                         \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)              \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                    \
  F(std::optional<::vantrelserviceapiv1::UserState>, UserState, "user_state", kBody) \
  F(std::optional<std::string>, SourceReadmeURL, "source_readme_url", kBody)         \
  F(std::optional<ExternalSource>, Source, "source", kBody)                          \
  F(std::optional<std::string>, SourceType, "source_type", kBody)                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter", kBody)        \
  F(std::optional<TargetResourceset>, Bastion, "bastion", kBody)                     \
  F(std::optional<std::vector<TargetResourceset>>, Targets, "targets", kBody)        \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs", kBody)               \
  F(std::optional<std::vector<VariableData>>, Outputs, "outputs", kBody)             \
  F(std::optional<std::vector<VariableData>>, Settings, "settings", kBody)           \
  F(std::optional<std::string>, TriggerRecordID, "trigger_record_id", kBody)         \
  F(std::optional<ActionState>, State, "state", kBody)                               \
  F(std::optional<SystemLock>, SysLock, "sys_lock", kBody)                           \
  F(std::optional<std::string>, XGithubToken, "X-Github-token", kHeader)
// Each F entry in the list above gives four arguments: the field's C++ type, a name, a wire key
// and one or more tags combined with |. Here eighteen entries are kBody and XGithubToken alone is
// kHeader. Every type is a std::optional, so each field can be left unset. UserState is spelled
// ::vantrelserviceapiv1::UserState because the entry's name repeats the type's name, and a plain
// UserState inside the struct could resolve to whatever the record macro declares under that name.
struct CreateActionOptions {
  // VANTREL_OPTION_RECORD receives the struct's own name and the list macro itself rather than its
  // expansion, so it can apply the list with whatever F it needs. Because the list is a #define
  // that is never undefined, it also stays visible to every file that includes this header.
  VANTREL_OPTION_RECORD(CreateActionOptions, VANTREL_CREATE_ACTION_OPTIONS)
};

// The options of ListActions.
#define VANTREL_LIST_ACTIONS_OPTIONS(F)               \
  F(std::optional<int64_t>, Offset, "offset", kQuery) \
  F(std::optional<int64_t>, Limit, "limit", kQuery)   \
  F(std::optional<std::string>, Sort, "sort", kQuery) \
  F(std::optional<std::string>, Profile, "profile", kQuery)
// Offset and Limit are int64_t entries tagged kQuery, the same pair that ListJobsOptions carries.
// None of the four entries is kRequired.
struct ListActionsOptions {
  VANTREL_OPTION_RECORD(ListActionsOptions, VANTREL_LIST_ACTIONS_OPTIONS)
};

// The options of GetAction.
#define VANTREL_GET_ACTION_OPTIONS(F)                                     \
  F(std::optional<std::string>, ActionID, "action_id", kPath | kRequired) \
  F(std::optional<std::string>, Profile, "profile", kQuery)
// ActionID combines kPath with kRequired, yet its type is still std::optional. Being required is
// carried by the tag and not by the type, so leaving it unset is not caught at compile time.
struct GetActionOptions {
  VANTREL_OPTION_RECORD(GetActionOptions, VANTREL_GET_ACTION_OPTIONS)
};

// The options of DeleteAction.
#define VANTREL_DELETE_ACTION_OPTIONS(F)                                  \
  F(std::optional<std::string>, ActionID, "action_id", kPath | kRequired) \
  F(std::optional<bool>, Force, "force", kHeader)                         \
  F(std::optional<bool>, Propagate, "propagate", kHeader)
// Force and Propagate are std::optional<bool> entries tagged kHeader rather than kQuery.
// DeleteJobOptions carries the same two entries with the same tags, so any change to one pair
// likely needs the same change in the other.
struct DeleteActionOptions {
  VANTREL_OPTION_RECORD(DeleteActionOptions, VANTREL_DELETE_ACTION_OPTIONS)
};

// The options of UpdateAction.
#define VANTREL_UPDATE_ACTION_OPTIONS(F)                                             \
  F(std::optional<std::string>, ActionID, "action_id", kPath | kRequired)            \
  F(std::optional<std::string>, Name, "name", kBody)                                 \
  F(std::optional<std::string>, Description, "description", kBody)                   \
  F(std::optional<std::string>, Location, "location", kBody)                         \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)              \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                    \
  F(std::optional<::vantrelserviceapiv1::UserState>, UserState, "user_state", kBody) \
  F(std::optional<std::string>, SourceReadmeURL, "source_readme_url", kBody)         \
  F(std::optional<ExternalSource>, Source, "source", kBody)                          \
  F(std::optional<std::string>, SourceType, "source_type", kBody)                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter", kBody)        \
  F(std::optional<TargetResourceset>, Bastion, "bastion", kBody)                     \
  F(std::optional<std::vector<TargetResourceset>>, Targets, "targets", kBody)        \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs", kBody)               \
  F(std::optional<std::vector<VariableData>>, Outputs, "outputs", kBody)             \
  F(std::optional<std::vector<VariableData>>, Settings, "settings", kBody)           \
  F(std::optional<std::string>, TriggerRecordID, "trigger_record_id", kBody)         \
  F(std::optional<ActionState>, State, "state", kBody)                               \
  F(std::optional<SystemLock>, SysLock, "sys_lock", kBody)                           \
  F(std::optional<std::string>, XGithubToken, "X-Github-token", kHeader)
// Apart from the leading ActionID entry, tagged kPath | kRequired, this list matches
// VANTREL_CREATE_ACTION_OPTIONS entry for entry and in the same order. A body field added to one
// list is not picked up by the other unless it is added there too.
struct UpdateActionOptions {
  VANTREL_OPTION_RECORD(UpdateActionOptions, VANTREL_UPDATE_ACTION_OPTIONS)
};

// The options of CreateJob.
#define VANTREL_CREATE_JOB_OPTIONS(F)                                                  \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired)    \
  F(std::optional<std::string>, CommandObject, "command_object", kBody)                \
  F(std::optional<std::string>, CommandObjectID, "command_object_id", kBody)           \
  F(std::optional<std::string>, CommandName, "command_name", kBody)                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter", kBody)          \
  F(std::optional<std::vector<std::string>>, CommandOptions, "command_options", kBody) \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs", kBody)                 \
  F(std::optional<std::vector<VariableData>>, Settings, "settings", kBody)             \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                      \
  F(std::optional<std::string>, Location, "location", kBody)                           \
  F(std::optional<JobStatus>, Status, "status", kBody)                                 \
  F(std::optional<JobData>, Data, "data", kBody)                                       \
  F(std::optional<TargetResourceset>, Bastion, "bastion", kBody)                       \
  F(std::optional<JobLogSummary>, LogSummary, "log_summary", kBody)
// RefreshToken is the only kRequired entry here and is tagged kHeader; the other thirteen entries
// are kBody. Its body types JobStatus, JobData, TargetResourceset and JobLogSummary come from
// action_models.h, which is why that header is included.
struct CreateJobOptions {
  VANTREL_OPTION_RECORD(CreateJobOptions, VANTREL_CREATE_JOB_OPTIONS)
};

// The options of ListJobs.
#define VANTREL_LIST_JOBS_OPTIONS(F)                          \
  F(std::optional<int64_t>, Offset, "offset", kQuery)         \
  F(std::optional<int64_t>, Limit, "limit", kQuery)           \
  F(std::optional<std::string>, Sort, "sort", kQuery)         \
  F(std::optional<std::string>, Profile, "profile", kQuery)   \
  F(std::optional<std::string>, Resource, "resource", kQuery) \
  F(std::optional<std::string>, ActionID, "action_id", kQuery)
// Compared with ListActionsOptions, this list adds Resource and ActionID as kQuery strings.
// ActionID here is tagged kQuery alone, not kPath | kRequired as in GetActionOptions, so it is one
// more optional field.
struct ListJobsOptions {
  VANTREL_OPTION_RECORD(ListJobsOptions, VANTREL_LIST_JOBS_OPTIONS)
};

// The options of ReplaceJob.
#define VANTREL_REPLACE_JOB_OPTIONS(F)                                                 \
  F(std::optional<std::string>, JobID, "job_id", kPath | kRequired)                    \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired)    \
  F(std::optional<std::string>, CommandObject, "command_object", kBody)                \
  F(std::optional<std::string>, CommandObjectID, "command_object_id", kBody)           \
  F(std::optional<std::string>, CommandName, "command_name", kBody)                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter", kBody)          \
  F(std::optional<std::vector<std::string>>, CommandOptions, "command_options", kBody) \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs", kBody)                 \
  F(std::optional<std::vector<VariableData>>, Settings, "settings", kBody)             \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                      \
  F(std::optional<std::string>, Location, "location", kBody)                           \
  F(std::optional<JobStatus>, Status, "status", kBody)                                 \
  F(std::optional<JobData>, Data, "data", kBody)                                       \
  F(std::optional<TargetResourceset>, Bastion, "bastion", kBody)                       \
  F(std::optional<JobLogSummary>, LogSummary, "log_summary", kBody)
// This list is VANTREL_CREATE_JOB_OPTIONS with JobID placed first as kPath | kRequired. The record
// therefore holds two required entries, one kPath and one kHeader, and its body entries must be
// kept in step with the create list by hand.
struct ReplaceJobOptions {
  VANTREL_OPTION_RECORD(ReplaceJobOptions, VANTREL_REPLACE_JOB_OPTIONS)
};

// The options of DeleteJob.
#define VANTREL_DELETE_JOB_OPTIONS(F)                                               \
  F(std::optional<std::string>, JobID, "job_id", kPath | kRequired)                 \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired) \
  F(std::optional<bool>, Force, "force", kHeader)                                   \
  F(std::optional<bool>, Propagate, "propagate", kHeader)
// CreateJobOptions, ReplaceJobOptions and this record each require RefreshToken as a kHeader
// entry. GetJobOptions, ListJobsOptions, ListJobLogsOptions and ListJobStatesOptions carry no
// RefreshToken entry at all.
struct DeleteJobOptions {
  VANTREL_OPTION_RECORD(DeleteJobOptions, VANTREL_DELETE_JOB_OPTIONS)
};

// The options of GetJob.
#define VANTREL_GET_JOB_OPTIONS(F)                                  \
  F(std::optional<std::string>, JobID, "job_id", kPath | kRequired) \
  F(std::optional<std::string>, Profile, "profile", kQuery)
struct GetJobOptions {
  VANTREL_OPTION_RECORD(GetJobOptions, VANTREL_GET_JOB_OPTIONS)
};

// The options of ListJobLogs.
#define VANTREL_LIST_JOB_LOGS_OPTIONS(F) \
  F(std::optional<std::string>, JobID, "job_id", kPath | kRequired)
// ListJobLogsOptions and ListJobStatesOptions have identical one-entry lists: JobID, tagged kPath
// | kRequired.
struct ListJobLogsOptions {
  VANTREL_OPTION_RECORD(ListJobLogsOptions, VANTREL_LIST_JOB_LOGS_OPTIONS)
};

// The options of ListJobStates.
#define VANTREL_LIST_JOB_STATES_OPTIONS(F) \
  F(std::optional<std::string>, JobID, "job_id", kPath | kRequired)
struct ListJobStatesOptions {
  VANTREL_OPTION_RECORD(ListJobStatesOptions, VANTREL_LIST_JOB_STATES_OPTIONS)
};

// The options of ListSharedDatasets.
struct ListSharedDatasetsOptions {
  // No field list is defined for this operation, so VANTREL_NO_FIELDS is passed in the list
  // position. The record macro still gets the same two-argument shape as every other record in
  // this header.
  VANTREL_OPTION_RECORD(ListSharedDatasetsOptions, VANTREL_NO_FIELDS)
};

// The options of CreateSharedDataset.
#define VANTREL_CREATE_SHARED_DATASET_OPTIONS(F)                                              \
  F(std::optional<bool>, AutoPropagateChange, "auto_propagate_change", kBody)                 \
  F(std::optional<std::string>, Description, "description", kBody)                            \
  F(std::optional<std::vector<std::string>>, EffectedWorkspaceIds, "effected_workspace_ids",  \
    kBody)                                                                                    \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)                       \
  F(std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>>, SharedDatasetData,  \
    "shared_dataset_data", kBody)                                                             \
  F(std::optional<std::string>, SharedDatasetName, "shared_dataset_name", kBody)              \
  F(std::optional<std::string>, SharedDatasetSourceName, "shared_dataset_source_name", kBody) \
  F(std::optional<std::vector<std::string>>, SharedDatasetType, "shared_dataset_type", kBody) \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                             \
  F(std::optional<std::string>, Version, "version", kBody)
// SharedDatasetData is fully qualified for the same reason as UserState: the entry's name repeats
// its type's name. That type comes from shared_dataset_models.h. EffectedWorkspaceIds,
// SharedDatasetType and Tags are string lists, and no entry is kRequired.
struct CreateSharedDatasetOptions {
  VANTREL_OPTION_RECORD(CreateSharedDatasetOptions, VANTREL_CREATE_SHARED_DATASET_OPTIONS)
};

// The options of GetSharedDataset.
#define VANTREL_GET_SHARED_DATASET_OPTIONS(F) \
  F(std::optional<std::string>, SdID, "sd_id", kPath | kRequired)
struct GetSharedDatasetOptions {
  VANTREL_OPTION_RECORD(GetSharedDatasetOptions, VANTREL_GET_SHARED_DATASET_OPTIONS)
};

// The options of ReplaceSharedDataset.
#define VANTREL_REPLACE_SHARED_DATASET_OPTIONS(F)                                             \
  F(std::optional<std::string>, SdID, "sd_id", kPath | kRequired)                             \
  F(std::optional<bool>, AutoPropagateChange, "auto_propagate_change", kBody)                 \
  F(std::optional<std::string>, Description, "description", kBody)                            \
  F(std::optional<std::vector<std::string>>, EffectedWorkspaceIds, "effected_workspace_ids",  \
    kBody)                                                                                    \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)                       \
  F(std::optional<std::vector<::vantrelserviceapiv1::SharedDatasetData>>, SharedDatasetData,  \
    "shared_dataset_data", kBody)                                                             \
  F(std::optional<std::string>, SharedDatasetName, "shared_dataset_name", kBody)              \
  F(std::optional<std::string>, SharedDatasetSourceName, "shared_dataset_source_name", kBody) \
  F(std::optional<std::vector<std::string>>, SharedDatasetType, "shared_dataset_type", kBody) \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                             \
  F(std::optional<std::string>, Version, "version", kBody)
// This list matches VANTREL_CREATE_SHARED_DATASET_OPTIONS entry for entry, with SdID added first
// as kPath | kRequired, including the qualified SharedDatasetData type.
struct ReplaceSharedDatasetOptions {
  VANTREL_OPTION_RECORD(ReplaceSharedDatasetOptions, VANTREL_REPLACE_SHARED_DATASET_OPTIONS)
};

// The options of DeleteSharedDataset.
#define VANTREL_DELETE_SHARED_DATASET_OPTIONS(F) \
  F(std::optional<std::string>, SdID, "sd_id", kPath | kRequired)
// This record and GetSharedDatasetOptions have the same single required SdID path entry. Unlike
// DeleteActionOptions and DeleteJobOptions, it has no Force or Propagate entries.
struct DeleteSharedDatasetOptions {
  VANTREL_OPTION_RECORD(DeleteSharedDatasetOptions, VANTREL_DELETE_SHARED_DATASET_OPTIONS)
};

}  // namespace vantrelserviceapiv1

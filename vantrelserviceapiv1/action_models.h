// The action and job models of the Vantrel service API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/fields.h"
#include "support/json.h"
#include "vantrelserviceapiv1/model_decoder.h"

namespace vantrelserviceapiv1 {

// A state that a user set on a record.
struct UserState {
  std::optional<std::string> State;
  std::optional<std::string> SetBy;
  std::optional<core::DateTime> SetAt;
  static constexpr auto Fields() {
    using T = UserState;
    return core::Table("vantrelserviceapiv1.UserState",
                       VANTREL_FIELD(T, State, "state"),
                       VANTREL_FIELD(T, SetBy, "set_by"),
                       VANTREL_FIELD(T, SetAt, "set_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(UserState)

// Status of an action in short form.
struct ActionLiteState {
  std::optional<std::string> StatusCode;
  std::optional<std::string> StatusMessage;
  static constexpr auto Fields() {
    using T = ActionLiteState;
    return core::Table("vantrelserviceapiv1.ActionLiteState",
                       VANTREL_FIELD(T, StatusCode, "status_code"),
                       VANTREL_FIELD(T, StatusMessage, "status_message"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ActionLiteState)

// The lock that the system holds on a record.
struct SystemLock {
  std::optional<bool> SysLocked;
  std::optional<std::string> SysLockedBy;
  std::optional<core::DateTime> SysLockedAt;
  static constexpr auto Fields() {
    using T = SystemLock;
    return core::Table("vantrelserviceapiv1.SystemLock",
                       VANTREL_FIELD(T, SysLocked, "sys_locked"),
                       VANTREL_FIELD(T, SysLockedBy, "sys_locked_by"),
                       VANTREL_FIELD(T, SysLockedAt, "sys_locked_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SystemLock)

// An action in short form.
struct ActionLite {
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> ID;
  std::optional<std::string> Crn;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> PlaybookName;
  std::optional<::vantrelserviceapiv1::UserState> UserState;
  std::optional<ActionLiteState> State;
  std::optional<SystemLock> SysLock;
  std::optional<core::DateTime> CreatedAt;
  std::optional<std::string> CreatedBy;
  std::optional<core::DateTime> UpdatedAt;
  std::optional<std::string> UpdatedBy;
  static constexpr auto Fields() {
    using T = ActionLite;
    return core::Table("vantrelserviceapiv1.ActionLite",
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, Crn, "crn"),
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, PlaybookName, "playbook_name"),
                       VANTREL_FIELD(T, UserState, "user_state"),
                       VANTREL_FIELD(T, State, "state"),
                       VANTREL_FIELD(T, SysLock, "sys_lock"),
                       VANTREL_FIELD(T, CreatedAt, "created_at"),
                       VANTREL_FIELD(T, CreatedBy, "created_by"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"),
                       VANTREL_FIELD(T, UpdatedBy, "updated_by"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ActionLite)

// One page of actions.
struct ActionList {
  std::optional<int64_t> TotalCount;
  std::optional<int64_t> Limit;
  std::optional<int64_t> Offset;
  std::optional<std::vector<ActionLite>> Actions;
  static constexpr auto Fields() {
    using T = ActionList;
    return core::Table("vantrelserviceapiv1.ActionList",
                       VANTREL_FIELD(T, TotalCount, "total_count"),
                       VANTREL_FIELD(T, Limit, "limit", core::kRequired),
                       VANTREL_FIELD(T, Offset, "offset", core::kRequired),
                       VANTREL_FIELD(T, Actions, "actions"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ActionList)

// A Git source.
struct ExternalSourceGit {
  std::optional<std::string> GitRepoURL;
  std::optional<std::string> GitToken;
  std::optional<std::string> GitRepoFolder;
  std::optional<std::string> GitRelease;
  std::optional<std::string> GitBranch;
  static constexpr auto Fields() {
    using T = ExternalSourceGit;
    return core::Table("vantrelserviceapiv1.ExternalSourceGit",
                       VANTREL_FIELD(T, GitRepoURL, "git_repo_url"),
                       VANTREL_FIELD(T, GitToken, "git_token"),
                       VANTREL_FIELD(T, GitRepoFolder, "git_repo_folder"),
                       VANTREL_FIELD(T, GitRelease, "git_release"),
                       VANTREL_FIELD(T, GitBranch, "git_branch"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ExternalSourceGit)

// Where an action's content comes from.
struct ExternalSource {
  std::optional<std::string> SourceType;
  std::optional<ExternalSourceGit> Git;
  static constexpr auto Fields() {
    using T = ExternalSource;
    return core::Table("vantrelserviceapiv1.ExternalSource",
                       VANTREL_FIELD(T, SourceType, "source_type", core::kRequired),
                       VANTREL_FIELD(T, Git, "git"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ExternalSource)

// A set of target resources, or a bastion host.
struct TargetResourceset {
  std::optional<std::string> Name;
  std::optional<std::string> Type;
  std::optional<std::string> Description;
  std::optional<std::string> ResourceQuery;
  std::optional<std::string> Credential;
  std::optional<std::string> ID;
  std::optional<core::DateTime> CreatedAt;
  std::optional<std::string> CreatedBy;
  std::optional<core::DateTime> UpdatedAt;
  std::optional<std::string> UpdatedBy;
  std::optional<SystemLock> SysLock;
  std::optional<std::vector<std::string>> ResourceIds;
  static constexpr auto Fields() {
    using T = TargetResourceset;
    return core::Table("vantrelserviceapiv1.TargetResourceset",
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, ResourceQuery, "resource_query"),
                       VANTREL_FIELD(T, Credential, "credential"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, CreatedAt, "created_at"),
                       VANTREL_FIELD(T, CreatedBy, "created_by"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"),
                       VANTREL_FIELD(T, UpdatedBy, "updated_by"),
                       VANTREL_FIELD(T, SysLock, "sys_lock"),
                       VANTREL_FIELD(T, ResourceIds, "resource_ids"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TargetResourceset)

// The description of a variable.
struct VariableMetadata {
  std::optional<std::string> Type;
  std::optional<std::vector<std::string>> Aliases;
  std::optional<std::string> Description;
  std::optional<std::string> DefaultValue;
  std::optional<bool> Secure;
  std::optional<bool> Immutable;
  std::optional<bool> Hidden;
  std::optional<std::vector<std::string>> Options;
  std::optional<int64_t> MinValue;
  std::optional<int64_t> MaxValue;
  std::optional<int64_t> MinLength;
  std::optional<int64_t> MaxLength;
  std::optional<std::string> Matches;
  std::optional<int64_t> Position;
  std::optional<std::string> GroupBy;
  std::optional<std::string> Source;
  static constexpr auto Fields() {
    using T = VariableMetadata;
    return core::Table("vantrelserviceapiv1.VariableMetadata",
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, Aliases, "aliases"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, DefaultValue, "default_value"),
                       VANTREL_FIELD(T, Secure, "secure"),
                       VANTREL_FIELD(T, Immutable, "immutable"),
                       VANTREL_FIELD(T, Hidden, "hidden"),
                       VANTREL_FIELD(T, Options, "options"),
                       VANTREL_FIELD(T, MinValue, "min_value"),
                       VANTREL_FIELD(T, MaxValue, "max_value"),
                       VANTREL_FIELD(T, MinLength, "min_length"),
                       VANTREL_FIELD(T, MaxLength, "max_length"),
                       VANTREL_FIELD(T, Matches, "matches"),
                       VANTREL_FIELD(T, Position, "position"),
                       VANTREL_FIELD(T, GroupBy, "group_by"),
                       VANTREL_FIELD(T, Source, "source"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(VariableMetadata)

// One variable.
struct VariableData {
  std::optional<std::string> Name;
  std::optional<std::string> Value;
  std::optional<VariableMetadata> Metadata;
  std::optional<std::string> Link;
  static constexpr auto Fields() {
    using T = VariableData;
    return core::Table("vantrelserviceapiv1.VariableData",
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Value, "value"),
                       VANTREL_FIELD(T, Metadata, "metadata"),
                       VANTREL_FIELD(T, Link, "link"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(VariableData)

// Status of an action.
struct ActionState {
  std::optional<std::string> StatusCode;
  std::optional<std::string> StatusMessage;
  static constexpr auto Fields() {
    using T = ActionState;
    return core::Table("vantrelserviceapiv1.ActionState",
                       VANTREL_FIELD(T, StatusCode, "status_code"),
                       VANTREL_FIELD(T, StatusMessage, "status_message"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(ActionState)

// One action.
struct Action {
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
  std::optional<std::string> ID;
  std::optional<std::string> Crn;
  std::optional<std::string> Account;
  std::optional<core::DateTime> SourceCreatedAt;
  std::optional<std::string> SourceCreatedBy;
  std::optional<core::DateTime> SourceUpdatedAt;
  std::optional<std::string> SourceUpdatedBy;
  std::optional<core::DateTime> CreatedAt;
  std::optional<std::string> CreatedBy;
  std::optional<core::DateTime> UpdatedAt;
  std::optional<std::string> UpdatedBy;
  std::optional<ActionState> State;
  std::optional<std::vector<std::string>> PlaybookNames;
  std::optional<SystemLock> SysLock;
  static constexpr auto Fields() {
    using T = Action;
    return core::Table("vantrelserviceapiv1.Action",
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, UserState, "user_state"),
                       VANTREL_FIELD(T, SourceReadmeURL, "source_readme_url"),
                       VANTREL_FIELD(T, Source, "source"),
                       VANTREL_FIELD(T, SourceType, "source_type"),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter"),
                       VANTREL_FIELD(T, Bastion, "bastion"),
                       VANTREL_FIELD(T, Targets, "targets"),
                       VANTREL_FIELD(T, Inputs, "inputs"),
                       VANTREL_FIELD(T, Outputs, "outputs"),
                       VANTREL_FIELD(T, Settings, "settings"),
                       VANTREL_FIELD(T, TriggerRecordID, "trigger_record_id"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, Crn, "crn"),
                       VANTREL_FIELD(T, Account, "account"),
                       VANTREL_FIELD(T, SourceCreatedAt, "source_created_at"),
                       VANTREL_FIELD(T, SourceCreatedBy, "source_created_by"),
                       VANTREL_FIELD(T, SourceUpdatedAt, "source_updated_at"),
                       VANTREL_FIELD(T, SourceUpdatedBy, "source_updated_by"),
                       VANTREL_FIELD(T, CreatedAt, "created_at"),
                       VANTREL_FIELD(T, CreatedBy, "created_by"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"),
                       VANTREL_FIELD(T, UpdatedBy, "updated_by"),
                       VANTREL_FIELD(T, State, "state"),
                       VANTREL_FIELD(T, PlaybookNames, "playbook_names"),
                       VANTREL_FIELD(T, SysLock, "sys_lock"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(Action)

// Status of a job that runs an action.
struct JobStatusAction {
  std::optional<std::string> ActionName;
  std::optional<std::string> StatusCode;
  std::optional<std::string> StatusMessage;
  std::optional<std::string> BastionStatusCode;
  std::optional<std::string> BastionStatusMessage;
  std::optional<std::string> TargetsStatusCode;
  std::optional<std::string> TargetsStatusMessage;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = JobStatusAction;
    return core::Table("vantrelserviceapiv1.JobStatusAction",
                       VANTREL_FIELD(T, ActionName, "action_name"),
                       VANTREL_FIELD(T, StatusCode, "status_code"),
                       VANTREL_FIELD(T, StatusMessage, "status_message"),
                       VANTREL_FIELD(T, BastionStatusCode, "bastion_status_code"),
                       VANTREL_FIELD(T, BastionStatusMessage, "bastion_status_message"),
                       VANTREL_FIELD(T, TargetsStatusCode, "targets_status_code"),
                       VANTREL_FIELD(T, TargetsStatusMessage, "targets_status_message"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobStatusAction)

// Status of a job.
struct JobStatus {
  std::optional<JobStatusAction> ActionJobStatus;
  static constexpr auto Fields() {
    using T = JobStatus;
    return core::Table("vantrelserviceapiv1.JobStatus",
                       VANTREL_FIELD(T, ActionJobStatus, "action_job_status"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobStatus)

// One kind of error found in a job's log.
struct JobLogSummaryLogErrorsItem {
  std::optional<std::string> ErrorCode;
  std::optional<std::string> ErrorMsg;
  std::optional<double> ErrorCount;
  static constexpr auto Fields() {
    using T = JobLogSummaryLogErrorsItem;
    return core::Table("vantrelserviceapiv1.JobLogSummaryLogErrorsItem",
                       VANTREL_FIELD(T, ErrorCode, "error_code"),
                       VANTREL_FIELD(T, ErrorMsg, "error_msg"),
                       VANTREL_FIELD(T, ErrorCount, "error_count"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLogSummaryLogErrorsItem)

// Log summary of a repository download.
struct JobLogSummaryRepoDownloadJob {
  std::optional<double> ScannedFileCount;
  std::optional<double> QuarantinedFileCount;
  std::optional<std::string> DetectedFiletype;
  std::optional<std::string> InputsCount;
  std::optional<std::string> OutputsCount;
  static constexpr auto Fields() {
    using T = JobLogSummaryRepoDownloadJob;
    return core::Table("vantrelserviceapiv1.JobLogSummaryRepoDownloadJob",
                       VANTREL_FIELD(T, ScannedFileCount, "scanned_file_count"),
                       VANTREL_FIELD(T, QuarantinedFileCount, "quarantined_file_count"),
                       VANTREL_FIELD(T, DetectedFiletype, "detected_filetype"),
                       VANTREL_FIELD(T, InputsCount, "inputs_count"),
                       VANTREL_FIELD(T, OutputsCount, "outputs_count"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLogSummaryRepoDownloadJob)

// Recap of an action run.
struct JobLogSummaryActionJobRecap {
  std::optional<std::vector<std::string>> Target;
  std::optional<double> Ok;
  std::optional<double> Changed;
  std::optional<double> Failed;
  std::optional<double> Skipped;
  std::optional<double> Unreachable;
  static constexpr auto Fields() {
    using T = JobLogSummaryActionJobRecap;
    return core::Table("vantrelserviceapiv1.JobLogSummaryActionJobRecap",
                       VANTREL_FIELD(T, Target, "target"),
                       VANTREL_FIELD(T, Ok, "ok"),
                       VANTREL_FIELD(T, Changed, "changed"),
                       VANTREL_FIELD(T, Failed, "failed"),
                       VANTREL_FIELD(T, Skipped, "skipped"),
                       VANTREL_FIELD(T, Unreachable, "unreachable"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLogSummaryActionJobRecap)

// Log summary of an action run.
struct JobLogSummaryActionJob {
  std::optional<double> TargetCount;
  std::optional<double> TaskCount;
  std::optional<double> PlayCount;
  std::optional<JobLogSummaryActionJobRecap> Recap;
  static constexpr auto Fields() {
    using T = JobLogSummaryActionJob;
    return core::Table("vantrelserviceapiv1.JobLogSummaryActionJob",
                       VANTREL_FIELD(T, TargetCount, "target_count"),
                       VANTREL_FIELD(T, TaskCount, "task_count"),
                       VANTREL_FIELD(T, PlayCount, "play_count"),
                       VANTREL_FIELD(T, Recap, "recap"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLogSummaryActionJob)

// Summary of a job's log.
struct JobLogSummary {
  std::optional<std::string> JobID;
  std::optional<std::string> JobType;
  std::optional<core::DateTime> LogStartAt;
  std::optional<core::DateTime> LogAnalyzedTill;
  std::optional<double> ElapsedTime;
  std::optional<std::vector<JobLogSummaryLogErrorsItem>> LogErrors;
  std::optional<JobLogSummaryRepoDownloadJob> RepoDownloadJob;
  std::optional<JobLogSummaryActionJob> ActionJob;
  static constexpr auto Fields() {
    using T = JobLogSummary;
    return core::Table("vantrelserviceapiv1.JobLogSummary",
                       VANTREL_FIELD(T, JobID, "job_id"),
                       VANTREL_FIELD(T, JobType, "job_type"),
                       VANTREL_FIELD(T, LogStartAt, "log_start_at"),
                       VANTREL_FIELD(T, LogAnalyzedTill, "log_analyzed_till"),
                       VANTREL_FIELD(T, ElapsedTime, "elapsed_time"),
                       VANTREL_FIELD(T, LogErrors, "log_errors"),
                       VANTREL_FIELD(T, RepoDownloadJob, "repo_download_job"),
                       VANTREL_FIELD(T, ActionJob, "action_job"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLogSummary)

// A job in short form.
struct JobLite {
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> CommandObject;
  std::optional<std::string> CommandObjectID;
  std::optional<std::string> CommandName;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<TargetResourceset>> Targets;
  std::optional<core::DateTime> SubmittedAt;
  std::optional<std::string> SubmittedBy;
  std::optional<std::string> Duration;
  std::optional<core::DateTime> StartAt;
  std::optional<core::DateTime> EndAt;
  std::optional<JobStatus> Status;
  std::optional<JobLogSummary> LogSummary;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = JobLite;
    return core::Table("vantrelserviceapiv1.JobLite",
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, CommandObject, "command_object"),
                       VANTREL_FIELD(T, CommandObjectID, "command_object_id"),
                       VANTREL_FIELD(T, CommandName, "command_name"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, Targets, "targets"),
                       VANTREL_FIELD(T, SubmittedAt, "submitted_at"),
                       VANTREL_FIELD(T, SubmittedBy, "submitted_by"),
                       VANTREL_FIELD(T, Duration, "duration"),
                       VANTREL_FIELD(T, StartAt, "start_at"),
                       VANTREL_FIELD(T, EndAt, "end_at"),
                       VANTREL_FIELD(T, Status, "status"),
                       VANTREL_FIELD(T, LogSummary, "log_summary"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLite)

// One page of jobs.
struct JobList {
  std::optional<int64_t> TotalCount;
  std::optional<int64_t> Limit;
  std::optional<int64_t> Offset;
  std::optional<std::vector<JobLite>> Jobs;
  static constexpr auto Fields() {
    using T = JobList;
    return core::Table("vantrelserviceapiv1.JobList",
                       VANTREL_FIELD(T, TotalCount, "total_count"),
                       VANTREL_FIELD(T, Limit, "limit", core::kRequired),
                       VANTREL_FIELD(T, Offset, "offset", core::kRequired),
                       VANTREL_FIELD(T, Jobs, "jobs"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobList)

// Data of a job that runs an action.
struct JobDataAction {
  std::optional<std::string> ActionName;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = JobDataAction;
    return core::Table("vantrelserviceapiv1.JobDataAction",
                       VANTREL_FIELD(T, ActionName, "action_name"),
                       VANTREL_FIELD(T, Inputs, "inputs"),
                       VANTREL_FIELD(T, Outputs, "outputs"),
                       VANTREL_FIELD(T, Settings, "settings"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobDataAction)

// Data of a job.
struct JobData {
  std::optional<std::string> JobType;
  std::optional<JobDataAction> ActionJobData;
  static constexpr auto Fields() {
    using T = JobData;
    return core::Table("vantrelserviceapiv1.JobData",
                       VANTREL_FIELD(T, JobType, "job_type", core::kRequired),
                       VANTREL_FIELD(T, ActionJobData, "action_job_data"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobData)

// One job.
struct Job {
  std::optional<std::string> CommandObject;
  std::optional<std::string> CommandObjectID;
  std::optional<std::string> CommandName;
  std::optional<std::string> CommandParameter;
  std::optional<std::vector<std::string>> CommandOptions;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<core::DateTime> SubmittedAt;
  std::optional<std::string> SubmittedBy;
  std::optional<core::DateTime> StartAt;
  std::optional<core::DateTime> EndAt;
  std::optional<std::string> Duration;
  std::optional<JobStatus> Status;
  std::optional<JobData> Data;
  std::optional<std::vector<TargetResourceset>> Targets;
  std::optional<TargetResourceset> Bastion;
  std::optional<JobLogSummary> LogSummary;
  std::optional<std::string> LogStoreURL;
  std::optional<std::string> StateStoreURL;
  std::optional<std::string> ResultsURL;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = Job;
    return core::Table("vantrelserviceapiv1.Job",
                       VANTREL_FIELD(T, CommandObject, "command_object"),
                       VANTREL_FIELD(T, CommandObjectID, "command_object_id"),
                       VANTREL_FIELD(T, CommandName, "command_name"),
                       VANTREL_FIELD(T, CommandParameter, "command_parameter"),
                       VANTREL_FIELD(T, CommandOptions, "command_options"),
                       VANTREL_FIELD(T, Inputs, "inputs"),
                       VANTREL_FIELD(T, Settings, "settings"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, SubmittedAt, "submitted_at"),
                       VANTREL_FIELD(T, SubmittedBy, "submitted_by"),
                       VANTREL_FIELD(T, StartAt, "start_at"),
                       VANTREL_FIELD(T, EndAt, "end_at"),
                       VANTREL_FIELD(T, Duration, "duration"),
                       VANTREL_FIELD(T, Status, "status"),
                       VANTREL_FIELD(T, Data, "data"),
                       VANTREL_FIELD(T, Targets, "targets"),
                       VANTREL_FIELD(T, Bastion, "bastion"),
                       VANTREL_FIELD(T, LogSummary, "log_summary"),
                       VANTREL_FIELD(T, LogStoreURL, "log_store_url"),
                       VANTREL_FIELD(T, StateStoreURL, "state_store_url"),
                       VANTREL_FIELD(T, ResultsURL, "results_url"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(Job)

// The log of a job.
struct JobLog {
  std::optional<std::string> JobID;
  std::optional<std::string> JobName;
  std::optional<JobLogSummary> LogSummary;
  std::optional<std::string> Format;
  std::optional<core::Bytes> Details;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = JobLog;
    return core::Table("vantrelserviceapiv1.JobLog",
                       VANTREL_FIELD(T, JobID, "job_id"),
                       VANTREL_FIELD(T, JobName, "job_name"),
                       VANTREL_FIELD(T, LogSummary, "log_summary"),
                       VANTREL_FIELD(T, Format, "format"),
                       VANTREL_FIELD(T, Details, "details"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobLog)

// One item of a job's state summary.
struct JobStateDataSummaryItem {
  std::optional<std::string> Name;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static constexpr auto Fields() {
    using T = JobStateDataSummaryItem;
    return core::Table("vantrelserviceapiv1.JobStateDataSummaryItem",
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, Value, "value"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobStateDataSummaryItem)

// The state data of a job.
struct JobStateData {
  std::optional<std::string> JobID;
  std::optional<std::string> JobName;
  std::optional<std::vector<JobStateDataSummaryItem>> Summary;
  std::optional<std::string> Format;
  std::optional<core::Bytes> Details;
  std::optional<core::DateTime> UpdatedAt;
  static constexpr auto Fields() {
    using T = JobStateData;
    return core::Table("vantrelserviceapiv1.JobStateData",
                       VANTREL_FIELD(T, JobID, "job_id"),
                       VANTREL_FIELD(T, JobName, "job_name"),
                       VANTREL_FIELD(T, Summary, "summary"),
                       VANTREL_FIELD(T, Format, "format"),
                       VANTREL_FIELD(T, Details, "details"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobStateData)

}  // namespace vantrelserviceapiv1

// The action and job models of the Vantrel service API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "support/json.h"
#include "vantrelserviceapiv1/model_decoder.h"
#include "vantrelserviceapiv1/record.h"

namespace vantrelserviceapiv1 {

// A state that a user set on a record.
#define VANTREL_USER_STATE(F)                    \
  F(std::optional<std::string>, State, "state")  \
  F(std::optional<std::string>, SetBy, "set_by") \
  F(std::optional<core::DateTime>, SetAt, "set_at")
// Model entries give three arguments: a C++ type, a name and a wire key. A few also add kRequired
// as a fourth, so any F applied to these lists must accept both three and four arguments.
// UserState comes first because later models hold it in std::optional, which needs a complete type
// where the member is declared; reordering the structs in this file can break the build.
struct UserState {
  // VANTREL_MODEL_RECORD gets the struct name and the list macro, the same shape as the option
  // records. Its entries carry no location tags, only the optional kRequired.
  VANTREL_MODEL_RECORD(UserState, VANTREL_USER_STATE)
};

// Status of an action in short form.
#define VANTREL_ACTION_LITE_STATE(F)                       \
  F(std::optional<std::string>, StatusCode, "status_code") \
  F(std::optional<std::string>, StatusMessage, "status_message")
// This has the same two string entries as ActionState below but is a distinct type. ActionLite's
// State holds this one, while Action and the action option records hold ActionState, so the two
// types cannot be swapped.
struct ActionLiteState {
  VANTREL_MODEL_RECORD(ActionLiteState, VANTREL_ACTION_LITE_STATE)
};

// The lock that the system holds on a record.
#define VANTREL_SYSTEM_LOCK(F)                                \
  F(std::optional<bool>, SysLocked, "sys_locked")             \
  F(std::optional<std::string>, SysLockedBy, "sys_locked_by") \
  F(std::optional<core::DateTime>, SysLockedAt, "sys_locked_at")
// SysLocked is a bool, while SysLockedBy and SysLockedAt are a string and a core::DateTime.
// ActionLite, TargetResourceset, Action and the action option records all hold this type, so it
// must stay above every one of them.
struct SystemLock {
  VANTREL_MODEL_RECORD(SystemLock, VANTREL_SYSTEM_LOCK)
};

// An action in short form.
#define VANTREL_ACTION_LITE(F)                                                \
  F(std::optional<std::string>, Name, "name")                                 \
  F(std::optional<std::string>, Description, "description")                   \
  F(std::optional<std::string>, ID, "id")                                     \
  F(std::optional<std::string>, Crn, "crn")                                   \
  F(std::optional<std::string>, Location, "location")                         \
  F(std::optional<std::string>, ResourceGroup, "resource_group")              \
  F(std::optional<std::vector<std::string>>, Tags, "tags")                    \
  F(std::optional<std::string>, PlaybookName, "playbook_name")                \
  F(std::optional<::vantrelserviceapiv1::UserState>, UserState, "user_state") \
  F(std::optional<ActionLiteState>, State, "state")                           \
  F(std::optional<SystemLock>, SysLock, "sys_lock")                           \
  F(std::optional<core::DateTime>, CreatedAt, "created_at")                   \
  F(std::optional<std::string>, CreatedBy, "created_by")                      \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")                   \
  F(std::optional<std::string>, UpdatedBy, "updated_by")
// The UserState entry spells out ::vantrelserviceapiv1::UserState so that, inside this struct, the
// type name cannot be confused with the entry of the same name. This short form holds PlaybookName
// as one string, where Action holds PlaybookNames as a list.
struct ActionLite {
  VANTREL_MODEL_RECORD(ActionLite, VANTREL_ACTION_LITE)
};

// One page of actions.
#define VANTREL_ACTION_LIST(F)                           \
  F(std::optional<int64_t>, TotalCount, "total_count")   \
  F(std::optional<int64_t>, Limit, "limit", kRequired)   \
  F(std::optional<int64_t>, Offset, "offset", kRequired) \
  F(std::optional<std::vector<ActionLite>>, Actions, "actions")
// Limit and Offset are the only kRequired entries; TotalCount is not. Actions holds ActionLite
// values, not full Action records.
struct ActionList {
  VANTREL_MODEL_RECORD(ActionList, VANTREL_ACTION_LIST)
};

// A Git source.
#define VANTREL_EXTERNAL_SOURCE_GIT(F)                            \
  F(std::optional<std::string>, GitRepoURL, "git_repo_url")       \
  F(std::optional<std::string>, GitToken, "git_token")            \
  F(std::optional<std::string>, GitRepoFolder, "git_repo_folder") \
  F(std::optional<std::string>, GitRelease, "git_release")        \
  F(std::optional<std::string>, GitBranch, "git_branch")
// Every entry is an optional string and none is required. This struct must come before
// ExternalSource, which holds it in a std::optional.
struct ExternalSourceGit {
  VANTREL_MODEL_RECORD(ExternalSourceGit, VANTREL_EXTERNAL_SOURCE_GIT)
};

// Where an action's content comes from.
#define VANTREL_EXTERNAL_SOURCE(F)                                    \
  F(std::optional<std::string>, SourceType, "source_type", kRequired) \
  F(std::optional<ExternalSourceGit>, Git, "git")
// SourceType carries kRequired while Git does not. Action and the action option records hold a
// separate top-level SourceType entry next to Source, so the two values are stored apart.
struct ExternalSource {
  VANTREL_MODEL_RECORD(ExternalSource, VANTREL_EXTERNAL_SOURCE)
};

// A set of target resources, or a bastion host.
#define VANTREL_TARGET_RESOURCESET(F)                            \
  F(std::optional<std::string>, Name, "name")                    \
  F(std::optional<std::string>, Type, "type")                    \
  F(std::optional<std::string>, Description, "description")      \
  F(std::optional<std::string>, ResourceQuery, "resource_query") \
  F(std::optional<std::string>, Credential, "credential")        \
  F(std::optional<std::string>, ID, "id")                        \
  F(std::optional<core::DateTime>, CreatedAt, "created_at")      \
  F(std::optional<std::string>, CreatedBy, "created_by")         \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")      \
  F(std::optional<std::string>, UpdatedBy, "updated_by")         \
  F(std::optional<SystemLock>, SysLock, "sys_lock")              \
  F(std::optional<std::vector<std::string>>, ResourceIds, "resource_ids")
// One type serves both the Targets lists and the single Bastion entries of actions, jobs and their
// option records. ResourceQuery is one string, while ResourceIds is a list of strings.
struct TargetResourceset {
  VANTREL_MODEL_RECORD(TargetResourceset, VANTREL_TARGET_RESOURCESET)
};

// The description of a variable.
#define VANTREL_VARIABLE_METADATA(F)                             \
  F(std::optional<std::string>, Type, "type")                    \
  F(std::optional<std::vector<std::string>>, Aliases, "aliases") \
  F(std::optional<std::string>, Description, "description")      \
  F(std::optional<std::string>, DefaultValue, "default_value")   \
  F(std::optional<bool>, Secure, "secure")                       \
  F(std::optional<bool>, Immutable, "immutable")                 \
  F(std::optional<bool>, Hidden, "hidden")                       \
  F(std::optional<std::vector<std::string>>, Options, "options") \
  F(std::optional<int64_t>, MinValue, "min_value")               \
  F(std::optional<int64_t>, MaxValue, "max_value")               \
  F(std::optional<int64_t>, MinLength, "min_length")             \
  F(std::optional<int64_t>, MaxLength, "max_length")             \
  F(std::optional<std::string>, Matches, "matches")              \
  F(std::optional<int64_t>, Position, "position")                \
  F(std::optional<std::string>, GroupBy, "group_by")             \
  F(std::optional<std::string>, Source, "source")
// MinValue, MaxValue, MinLength, MaxLength and Position are int64_t. DefaultValue and Matches are
// strings whatever Type names, and Aliases and Options are string lists.
struct VariableMetadata {
  VANTREL_MODEL_RECORD(VariableMetadata, VANTREL_VARIABLE_METADATA)
};

// One variable.
#define VANTREL_VARIABLE_DATA(F)                           \
  F(std::optional<std::string>, Name, "name")              \
  F(std::optional<std::string>, Value, "value")            \
  F(std::optional<VariableMetadata>, Metadata, "metadata") \
  F(std::optional<std::string>, Link, "link")
// Value is a std::string whatever the metadata's Type names. Lists of this type make up the
// Inputs, Outputs and Settings of actions, jobs and JobDataAction.
struct VariableData {
  VANTREL_MODEL_RECORD(VariableData, VANTREL_VARIABLE_DATA)
};

// Status of an action.
#define VANTREL_ACTION_STATE(F)                            \
  F(std::optional<std::string>, StatusCode, "status_code") \
  F(std::optional<std::string>, StatusMessage, "status_message")
// Action's State entry and the State entries of CreateActionOptions and UpdateActionOptions use
// this type, not ActionLiteState.
struct ActionState {
  VANTREL_MODEL_RECORD(ActionState, VANTREL_ACTION_STATE)
};

// One action.
#define VANTREL_ACTION(F)                                                     \
  F(std::optional<std::string>, Name, "name")                                 \
  F(std::optional<std::string>, Description, "description")                   \
  F(std::optional<std::string>, Location, "location")                         \
  F(std::optional<std::string>, ResourceGroup, "resource_group")              \
  F(std::optional<std::vector<std::string>>, Tags, "tags")                    \
  F(std::optional<::vantrelserviceapiv1::UserState>, UserState, "user_state") \
  F(std::optional<std::string>, SourceReadmeURL, "source_readme_url")         \
  F(std::optional<ExternalSource>, Source, "source")                          \
  F(std::optional<std::string>, SourceType, "source_type")                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter")        \
  F(std::optional<TargetResourceset>, Bastion, "bastion")                     \
  F(std::optional<std::vector<TargetResourceset>>, Targets, "targets")        \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs")               \
  F(std::optional<std::vector<VariableData>>, Outputs, "outputs")             \
  F(std::optional<std::vector<VariableData>>, Settings, "settings")           \
  F(std::optional<std::string>, TriggerRecordID, "trigger_record_id")         \
  F(std::optional<std::string>, ID, "id")                                     \
  F(std::optional<std::string>, Crn, "crn")                                   \
  F(std::optional<std::string>, Account, "account")                           \
  F(std::optional<core::DateTime>, SourceCreatedAt, "source_created_at")      \
  F(std::optional<std::string>, SourceCreatedBy, "source_created_by")         \
  F(std::optional<core::DateTime>, SourceUpdatedAt, "source_updated_at")      \
  F(std::optional<std::string>, SourceUpdatedBy, "source_updated_by")         \
  F(std::optional<core::DateTime>, CreatedAt, "created_at")                   \
  F(std::optional<std::string>, CreatedBy, "created_by")                      \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")                   \
  F(std::optional<std::string>, UpdatedBy, "updated_by")                      \
  F(std::optional<ActionState>, State, "state")                               \
  F(std::optional<std::vector<std::string>>, PlaybookNames, "playbook_names") \
  F(std::optional<SystemLock>, SysLock, "sys_lock")
// The first sixteen entries follow the body entries of VANTREL_CREATE_ACTION_OPTIONS in order,
// from Name to TriggerRecordID. State and SysLock appear further down, and the option records have
// no counterpart for XGithubToken here. No entry is kRequired.
struct Action {
  VANTREL_MODEL_RECORD(Action, VANTREL_ACTION)
};

// Status of a job that runs an action.
#define VANTREL_JOB_STATUS_ACTION(F)                                            \
  F(std::optional<std::string>, ActionName, "action_name")                      \
  F(std::optional<std::string>, StatusCode, "status_code")                      \
  F(std::optional<std::string>, StatusMessage, "status_message")                \
  F(std::optional<std::string>, BastionStatusCode, "bastion_status_code")       \
  F(std::optional<std::string>, BastionStatusMessage, "bastion_status_message") \
  F(std::optional<std::string>, TargetsStatusCode, "targets_status_code")       \
  F(std::optional<std::string>, TargetsStatusMessage, "targets_status_message") \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// Status codes and messages come in three string pairs: the overall status, the bastion status and
// the targets status. UpdatedAt is a core::DateTime.
struct JobStatusAction {
  VANTREL_MODEL_RECORD(JobStatusAction, VANTREL_JOB_STATUS_ACTION)
};

// Status of a job.
#define VANTREL_JOB_STATUS(F) \
  F(std::optional<JobStatusAction>, ActionJobStatus, "action_job_status")
// The only entry is ActionJobStatus, held in a std::optional, so JobStatusAction must be declared
// before this struct.
struct JobStatus {
  VANTREL_MODEL_RECORD(JobStatus, VANTREL_JOB_STATUS)
};

// One kind of error found in a job's log.
#define VANTREL_JOB_LOG_SUMMARY_LOG_ERRORS_ITEM(F)       \
  F(std::optional<std::string>, ErrorCode, "error_code") \
  F(std::optional<std::string>, ErrorMsg, "error_msg")   \
  F(std::optional<double>, ErrorCount, "error_count")
// ErrorCount is a double, like the other counts in the log summary parts below.
struct JobLogSummaryLogErrorsItem {
  VANTREL_MODEL_RECORD(JobLogSummaryLogErrorsItem, VANTREL_JOB_LOG_SUMMARY_LOG_ERRORS_ITEM)
};

// Log summary of a repository download.
#define VANTREL_JOB_LOG_SUMMARY_REPO_DOWNLOAD_JOB(F)                       \
  F(std::optional<double>, ScannedFileCount, "scanned_file_count")         \
  F(std::optional<double>, QuarantinedFileCount, "quarantined_file_count") \
  F(std::optional<std::string>, DetectedFiletype, "detected_filetype")     \
  F(std::optional<std::string>, InputsCount, "inputs_count")               \
  F(std::optional<std::string>, OutputsCount, "outputs_count")
// ScannedFileCount and QuarantinedFileCount are doubles, while InputsCount and OutputsCount are
// std::string, so the four counts cannot be read the same way.
struct JobLogSummaryRepoDownloadJob {
  VANTREL_MODEL_RECORD(JobLogSummaryRepoDownloadJob, VANTREL_JOB_LOG_SUMMARY_REPO_DOWNLOAD_JOB)
};

// Recap of an action run.
#define VANTREL_JOB_LOG_SUMMARY_ACTION_JOB_RECAP(F)            \
  F(std::optional<std::vector<std::string>>, Target, "target") \
  F(std::optional<double>, Ok, "ok")                           \
  F(std::optional<double>, Changed, "changed")                 \
  F(std::optional<double>, Failed, "failed")                   \
  F(std::optional<double>, Skipped, "skipped")                 \
  F(std::optional<double>, Unreachable, "unreachable")
// Target is a list of strings. Ok, Changed, Failed, Skipped and Unreachable are each one double
// for the whole recap, not one per target.
struct JobLogSummaryActionJobRecap {
  VANTREL_MODEL_RECORD(JobLogSummaryActionJobRecap, VANTREL_JOB_LOG_SUMMARY_ACTION_JOB_RECAP)
};

// Log summary of an action run.
#define VANTREL_JOB_LOG_SUMMARY_ACTION_JOB(F)           \
  F(std::optional<double>, TargetCount, "target_count") \
  F(std::optional<double>, TaskCount, "task_count")     \
  F(std::optional<double>, PlayCount, "play_count")     \
  F(std::optional<JobLogSummaryActionJobRecap>, Recap, "recap")
// The three counts are doubles. Recap is held in a std::optional, so JobLogSummaryActionJobRecap
// must be complete above this struct.
struct JobLogSummaryActionJob {
  VANTREL_MODEL_RECORD(JobLogSummaryActionJob, VANTREL_JOB_LOG_SUMMARY_ACTION_JOB)
};

// Summary of a job's log.
#define VANTREL_JOB_LOG_SUMMARY(F)                                                     \
  F(std::optional<std::string>, JobID, "job_id")                                       \
  F(std::optional<std::string>, JobType, "job_type")                                   \
  F(std::optional<core::DateTime>, LogStartAt, "log_start_at")                         \
  F(std::optional<core::DateTime>, LogAnalyzedTill, "log_analyzed_till")               \
  F(std::optional<double>, ElapsedTime, "elapsed_time")                                \
  F(std::optional<std::vector<JobLogSummaryLogErrorsItem>>, LogErrors, "log_errors")   \
  F(std::optional<JobLogSummaryRepoDownloadJob>, RepoDownloadJob, "repo_download_job") \
  F(std::optional<JobLogSummaryActionJob>, ActionJob, "action_job")
// This struct nests the three structs above it. LogStartAt and LogAnalyzedTill are core::DateTime,
// and ElapsedTime is a double. CreateJobOptions, ReplaceJobOptions, JobLite, Job and JobLog all
// hold this type.
struct JobLogSummary {
  VANTREL_MODEL_RECORD(JobLogSummary, VANTREL_JOB_LOG_SUMMARY)
};

// A job in short form.
#define VANTREL_JOB_LITE(F)                                            \
  F(std::optional<std::string>, ID, "id")                              \
  F(std::optional<std::string>, Name, "name")                          \
  F(std::optional<std::string>, Description, "description")            \
  F(std::optional<std::string>, CommandObject, "command_object")       \
  F(std::optional<std::string>, CommandObjectID, "command_object_id")  \
  F(std::optional<std::string>, CommandName, "command_name")           \
  F(std::optional<std::vector<std::string>>, Tags, "tags")             \
  F(std::optional<std::string>, Location, "location")                  \
  F(std::optional<std::string>, ResourceGroup, "resource_group")       \
  F(std::optional<std::vector<TargetResourceset>>, Targets, "targets") \
  F(std::optional<core::DateTime>, SubmittedAt, "submitted_at")        \
  F(std::optional<std::string>, SubmittedBy, "submitted_by")           \
  F(std::optional<std::string>, Duration, "duration")                  \
  F(std::optional<core::DateTime>, StartAt, "start_at")                \
  F(std::optional<core::DateTime>, EndAt, "end_at")                    \
  F(std::optional<JobStatus>, Status, "status")                        \
  F(std::optional<JobLogSummary>, LogSummary, "log_summary")           \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// JobList holds this form. Compared with Job, it drops CommandParameter, CommandOptions, Inputs,
// Settings, Data, Bastion and the three URL entries but keeps Status and LogSummary. Duration is a
// string, while StartAt and EndAt are core::DateTime.
struct JobLite {
  VANTREL_MODEL_RECORD(JobLite, VANTREL_JOB_LITE)
};

// One page of jobs.
#define VANTREL_JOB_LIST(F)                              \
  F(std::optional<int64_t>, TotalCount, "total_count")   \
  F(std::optional<int64_t>, Limit, "limit", kRequired)   \
  F(std::optional<int64_t>, Offset, "offset", kRequired) \
  F(std::optional<std::vector<JobLite>>, Jobs, "jobs")
// This has the same shape as ActionList: Limit and Offset are required and TotalCount is not.
struct JobList {
  VANTREL_MODEL_RECORD(JobList, VANTREL_JOB_LIST)
};

// Data of a job that runs an action.
#define VANTREL_JOB_DATA_ACTION(F)                                  \
  F(std::optional<std::string>, ActionName, "action_name")          \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs")     \
  F(std::optional<std::vector<VariableData>>, Outputs, "outputs")   \
  F(std::optional<std::vector<VariableData>>, Settings, "settings") \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// Inputs, Outputs and Settings are VariableData lists, as in Action.
struct JobDataAction {
  VANTREL_MODEL_RECORD(JobDataAction, VANTREL_JOB_DATA_ACTION)
};

// Data of a job.
#define VANTREL_JOB_DATA(F)                                     \
  F(std::optional<std::string>, JobType, "job_type", kRequired) \
  F(std::optional<JobDataAction>, ActionJobData, "action_job_data")
// JobType is the only required entry, and ActionJobData may be absent.
struct JobData {
  VANTREL_MODEL_RECORD(JobData, VANTREL_JOB_DATA)
};

// One job.
#define VANTREL_JOB(F)                                                          \
  F(std::optional<std::string>, CommandObject, "command_object")                \
  F(std::optional<std::string>, CommandObjectID, "command_object_id")           \
  F(std::optional<std::string>, CommandName, "command_name")                    \
  F(std::optional<std::string>, CommandParameter, "command_parameter")          \
  F(std::optional<std::vector<std::string>>, CommandOptions, "command_options") \
  F(std::optional<std::vector<VariableData>>, Inputs, "inputs")                 \
  F(std::optional<std::vector<VariableData>>, Settings, "settings")             \
  F(std::optional<std::vector<std::string>>, Tags, "tags")                      \
  F(std::optional<std::string>, ID, "id")                                       \
  F(std::optional<std::string>, Name, "name")                                   \
  F(std::optional<std::string>, Description, "description")                     \
  F(std::optional<std::string>, Location, "location")                           \
  F(std::optional<std::string>, ResourceGroup, "resource_group")                \
  F(std::optional<core::DateTime>, SubmittedAt, "submitted_at")                 \
  F(std::optional<std::string>, SubmittedBy, "submitted_by")                    \
  F(std::optional<core::DateTime>, StartAt, "start_at")                         \
  F(std::optional<core::DateTime>, EndAt, "end_at")                             \
  F(std::optional<std::string>, Duration, "duration")                           \
  F(std::optional<JobStatus>, Status, "status")                                 \
  F(std::optional<JobData>, Data, "data")                                       \
  F(std::optional<std::vector<TargetResourceset>>, Targets, "targets")          \
  F(std::optional<TargetResourceset>, Bastion, "bastion")                       \
  F(std::optional<JobLogSummary>, LogSummary, "log_summary")                    \
  F(std::optional<std::string>, LogStoreURL, "log_store_url")                   \
  F(std::optional<std::string>, StateStoreURL, "state_store_url")               \
  F(std::optional<std::string>, ResultsURL, "results_url")                      \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// The first eight entries follow the body entries of VANTREL_CREATE_JOB_OPTIONS in order, from
// CommandObject to Tags. Location, Status, Data, Bastion and LogSummary appear further down. No
// entry is kRequired.
struct Job {
  VANTREL_MODEL_RECORD(Job, VANTREL_JOB)
};

// The log of a job.
#define VANTREL_JOB_LOG(F)                                   \
  F(std::optional<std::string>, JobID, "job_id")             \
  F(std::optional<std::string>, JobName, "job_name")         \
  F(std::optional<JobLogSummary>, LogSummary, "log_summary") \
  F(std::optional<std::string>, Format, "format")            \
  F(std::optional<core::Bytes>, Details, "details")          \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// Details is a core::Bytes rather than a string, as in JobStateData, and Format is a separate
// string entry beside it.
struct JobLog {
  VANTREL_MODEL_RECORD(JobLog, VANTREL_JOB_LOG)
};

// One item of a job's state summary.
#define VANTREL_JOB_STATE_DATA_SUMMARY_ITEM(F) \
  F(std::optional<std::string>, Name, "name")  \
  F(std::optional<std::string>, Type, "type")  \
  F(std::optional<std::string>, Value, "value")
// All three entries are strings, including Value.
struct JobStateDataSummaryItem {
  VANTREL_MODEL_RECORD(JobStateDataSummaryItem, VANTREL_JOB_STATE_DATA_SUMMARY_ITEM)
};

// The state data of a job.
#define VANTREL_JOB_STATE_DATA(F)                                            \
  F(std::optional<std::string>, JobID, "job_id")                             \
  F(std::optional<std::string>, JobName, "job_name")                         \
  F(std::optional<std::vector<JobStateDataSummaryItem>>, Summary, "summary") \
  F(std::optional<std::string>, Format, "format")                            \
  F(std::optional<core::Bytes>, Details, "details")                          \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")
// This has the same shape as JobLog, except that Summary is a list of JobStateDataSummaryItem
// instead of a JobLogSummary.
struct JobStateData {
  VANTREL_MODEL_RECORD(JobStateData, VANTREL_JOB_STATE_DATA)
};

// The decoders of the models above, each named Unmarshal followed by the model's name:
// declared here and defined in action_models.cpp, where they are instantiated once.
#define VANTREL_ACTION_MODELS(X)  \
  X(UserState)                    \
  X(ActionLiteState)              \
  X(SystemLock)                   \
  X(ActionLite)                   \
  X(ActionList)                   \
  X(ExternalSourceGit)            \
  X(ExternalSource)               \
  X(TargetResourceset)            \
  X(VariableMetadata)             \
  X(VariableData)                 \
  X(ActionState)                  \
  X(Action)                       \
  X(JobStatusAction)              \
  X(JobStatus)                    \
  X(JobLogSummaryLogErrorsItem)   \
  X(JobLogSummaryRepoDownloadJob) \
  X(JobLogSummaryActionJobRecap)  \
  X(JobLogSummaryActionJob)       \
  X(JobLogSummary)                \
  X(JobLite)                      \
  X(JobList)                      \
  X(JobDataAction)                \
  X(JobData)                      \
  X(Job)                          \
  X(JobLog)                       \
  X(JobStateDataSummaryItem)      \
  X(JobStateData)
// Applying the list to VANTREL_DECLARE_MODEL_DECODER here and to VANTREL_DEFINE_MODEL_DECODER in
// action_models.cpp gives both the same 27 names. Those names cover every struct in this header,
// and a new model gets a decoder only once its name is also added to VANTREL_ACTION_MODELS.
VANTREL_ACTION_MODELS(VANTREL_DECLARE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1

// Wire records of the service's second API version: actions, jobs, inventories, resource
// queries and the answer to an action template upload. Every field is left out of the JSON
// when empty unless noted; nested records and times are always written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/time.h"

namespace vantrel {

// Texts whose values the service decides.
using AutomationStatusEnum = std::string;
using CommandEnum = std::string;
using ExternalSourceEnum = std::string;
using JobStatusEnum = std::string;
using LocationEnum = std::string;
using ResourceStatusEnum = std::string;
using VantrelResourceEnum = std::string;
using UserStateEnum = std::string;

// ---- actions ----

struct UserState {
  // The status text is set by the service; it is dropped from the JSON when empty, so an absent
  // "state" key and an empty one read the same.
  UserStateEnum State;
  // Who set the state, as reported by the service; there is no link between this text and SetAt in
  // the code here.
  std::string SetBy;
  support::Time SetAt;

  // Returns a table naming the record and pairing each JSON key with a member pointer;
  // support::json builds the JSON form from it. Every other record below follows the same pattern,
  // so adding a member means adding both the member and its Field entry, or it never reaches the
  // wire.
  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = UserState;
    return Fields("UserState", Field("state", &T::State, kOmitEmpty),
                  Field("set_by", &T::SetBy, kOmitEmpty), Field("set_at", &T::SetAt, kOmitEmpty));
  }
};

// A lock set by the service, kept apart from the user-set UserState. Action and ActionLite each
// embed one by value.
struct SystemLock {
  // Defaults to false and carries kOmitEmpty, so an unlocked record writes no sys_locked key;
  // readers must treat a missing key as unlocked.
  bool SysLocked = false;
  // Who holds the lock; it is empty when unlocked and then left out.
  std::string SysLockedBy;
  support::Time SysLockedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SystemLock;
    return Fields("SystemLock", Field("sys_locked", &T::SysLocked, kOmitEmpty),
                  Field("sys_locked_by", &T::SysLockedBy, kOmitEmpty),
                  Field("sys_locked_at", &T::SysLockedAt, kOmitEmpty));
  }
};

// Where a git-sourced action's files come from; it is nested inside ExternalSource under "git".
struct ExternalSourceGit {
  std::string GitRepoUrl;
  // Travels in the same JSON as the repository address; like the other members, it is left out
  // only when empty.
  std::string GitToken;
  std::string GitRepoFolder;
  // Release and branch are separate keys; this code does not check that only one of them is set.
  std::string GitRelease;
  std::string GitBranch;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ExternalSourceGit;
    return Fields("ExternalSourceGit", Field("git_repo_url", &T::GitRepoUrl, kOmitEmpty),
                  Field("git_token", &T::GitToken, kOmitEmpty),
                  Field("git_repo_folder", &T::GitRepoFolder, kOmitEmpty),
                  Field("git_release", &T::GitRelease, kOmitEmpty),
                  Field("git_branch", &T::GitBranch, kOmitEmpty));
  }
};

// Names the kind of source and holds the git details; only the git variant has members here.
struct ExternalSource {
  ExternalSourceEnum SourceType;
  ExternalSourceGit Git;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ExternalSource;
    // source_type has no kOmitEmpty, so unlike every neighbour it is not dropped when empty; a
    // default ExternalSource still writes a source_type key.
    return Fields("ExternalSource", Field("source_type", &T::SourceType),
                  Field("git", &T::Git, kOmitEmpty));
  }
};

// A bastion host by name and address, used by both Action and Job.
struct BastionResourceDefinition {
  std::string Name;
  std::string Host;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = BastionResourceDefinition;
    return Fields("BastionResourceDefinition", Field("name", &T::Name, kOmitEmpty),
                  Field("host", &T::Host, kOmitEmpty));
  }
};

// Describes how a variable's value may be entered and shown. Every member is left out when empty,
// so a reader gets only the constraints that were set.
struct VariableMetadata {
  std::string Type;
  // std::optional lets an absent alias list stay distinct in memory from one that was given.
  std::optional<std::vector<std::string>> Aliases;
  std::string Description;
  std::string DefaultValue;
  // Secure, Immutable and Hidden default to false and are dropped when false, so only flags that
  // are turned on appear in the JSON.
  bool Secure = false;
  bool Immutable = false;
  bool Hidden = false;
  std::optional<std::vector<std::string>> Options;
  // The four bounds default to 0 and are dropped when empty. A real bound of 0, such as MinValue
  // 0, therefore cannot be told apart from no bound on the wire.
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  int32_t MinLength = 0;
  int32_t MaxLength = 0;
  // A pattern text; this code stores it but never applies it.
  std::string Matches;
  // Ordering slot for display; 0 is the default and is not written.
  int32_t Position = 0;
  std::string GroupBy;
  std::string Source;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = VariableMetadata;
    return Fields(
        "VariableMetadata", Field("type", &T::Type, kOmitEmpty),
        Field("aliases", &T::Aliases, kOmitEmpty),
        Field("description", &T::Description, kOmitEmpty),
        Field("default_value", &T::DefaultValue, kOmitEmpty),
        Field("secure", &T::Secure, kOmitEmpty), Field("immutable", &T::Immutable, kOmitEmpty),
        Field("hidden", &T::Hidden, kOmitEmpty), Field("options", &T::Options, kOmitEmpty),
        Field("min_value", &T::MinValue, kOmitEmpty), Field("max_value", &T::MaxValue, kOmitEmpty),
        Field("min_length", &T::MinLength, kOmitEmpty),
        Field("max_length", &T::MaxLength, kOmitEmpty), Field("matches", &T::Matches, kOmitEmpty),
        Field("position", &T::Position, kOmitEmpty), Field("group_by", &T::GroupBy, kOmitEmpty),
        Field("source", &T::Source, kOmitEmpty));
  }
};

// One named variable with its value and metadata. Actions, jobs and job data hold lists of these
// for inputs, outputs, settings and credentials.
struct VariableData {
  std::string Name;
  // The value is always held as text, whatever Metadata.Type says; any conversion is left to the
  // reader.
  std::string Value;
  // Nested by value, so every VariableData carries a metadata record even when none was sent.
  VariableMetadata Metadata;
  std::string Link;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = VariableData;
    return Fields("VariableData", Field("name", &T::Name, kOmitEmpty),
                  Field("value", &T::Value, kOmitEmpty),
                  Field("metadata", &T::Metadata, kOmitEmpty), Field("link", &T::Link, kOmitEmpty));
  }
};

// The full action state; ActionLiteState has the same keys except status_job_id.
struct ActionState {
  AutomationStatusEnum StatusCode;
  // The id of the job behind the current status, if the service reports one.
  std::string StatusJobId;
  std::string StatusMessage;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionState;
    return Fields("ActionState", Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_job_id", &T::StatusJobId, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty));
  }
};

// The slimmer state used in ActionLite list entries: it has no job id.
struct ActionLiteState {
  AutomationStatusEnum StatusCode;
  std::string StatusMessage;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionLiteState;
    return Fields("ActionLiteState", Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty));
  }
};

// The full action record as read from or sent to the service. It combines user-set members (name,
// source, variables), service-set members (id, crn, account, timestamps, state) and the two locks.
struct Action {
  std::string Name;
  std::string Description;
  LocationEnum Location;
  std::string ResourceGroup;
  std::optional<std::vector<std::string>> Tags;
  // The member shares the name of its type, so the type is spelled vantrel::UserState. A plain
  // UserState here would change what that name means inside the struct, which C++ does not allow.
  vantrel::UserState UserState;
  std::string SourceReadmeUrl;
  // The nested source has its own source_type; filling Source.SourceType does not fill the
  // top-level SourceType below, or the other way round.
  ExternalSource Source;
  // A second, top-level source_type key that, unlike the nested one, is dropped when empty.
  ExternalSourceEnum SourceType;
  std::string CommandParameter;
  BastionResourceDefinition Bastion;
  // The inventory is held as a plain text reference here, not as an InventoryResourceRecord.
  std::string Inventory;
  // A single credential for the bastion, apart from the Credentials list.
  VariableData BastionCredential;
  // The four variable lists are optional vectors of VariableData; each is written under its own
  // key.
  std::optional<std::vector<VariableData>> Credentials;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  // Set by the service; Id, Crn and Account are empty on a record that has not yet been stored and
  // are then left out.
  std::string Id;
  std::string Crn;
  std::string Account;
  // The Source* times and users describe the source, while CreatedAt/UpdatedAt describe the action
  // record itself.
  support::Time SourceCreatedAt;
  std::string SourceCreatedBy;
  support::Time SourceUpdatedAt;
  std::string SourceUpdatedBy;
  support::Time CreatedAt;
  std::string CreatedBy;
  support::Time UpdatedAt;
  std::string UpdatedBy;
  ActionState State;
  // A list of playbook names, whereas ActionLite holds a single PlaybookName.
  std::optional<std::vector<std::string>> PlaybookNames;
  // The service-set lock, written under "sys_lock".
  SystemLock SysLock;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = Action;
    return Fields(
        "Action", Field("name", &T::Name, kOmitEmpty),
        Field("description", &T::Description, kOmitEmpty),
        Field("location", &T::Location, kOmitEmpty),
        Field("resource_group", &T::ResourceGroup, kOmitEmpty), Field("tags", &T::Tags, kOmitEmpty),
        Field("user_state", &T::UserState, kOmitEmpty),
        Field("source_readme_url", &T::SourceReadmeUrl, kOmitEmpty),
        Field("source", &T::Source, kOmitEmpty), Field("source_type", &T::SourceType, kOmitEmpty),
        Field("command_parameter", &T::CommandParameter, kOmitEmpty),
        Field("bastion", &T::Bastion, kOmitEmpty), Field("inventory", &T::Inventory, kOmitEmpty),
        Field("bastion_credential", &T::BastionCredential, kOmitEmpty),
        Field("credentials", &T::Credentials, kOmitEmpty), Field("inputs", &T::Inputs, kOmitEmpty),
        Field("outputs", &T::Outputs, kOmitEmpty), Field("settings", &T::Settings, kOmitEmpty),
        Field("id", &T::Id, kOmitEmpty), Field("crn", &T::Crn, kOmitEmpty),
        Field("account", &T::Account, kOmitEmpty),
        Field("source_created_at", &T::SourceCreatedAt, kOmitEmpty),
        Field("source_created_by", &T::SourceCreatedBy, kOmitEmpty),
        Field("source_updated_at", &T::SourceUpdatedAt, kOmitEmpty),
        Field("source_updated_by", &T::SourceUpdatedBy, kOmitEmpty),
        Field("created_at", &T::CreatedAt, kOmitEmpty),
        Field("created_by", &T::CreatedBy, kOmitEmpty),
        Field("updated_at", &T::UpdatedAt, kOmitEmpty),
        Field("updated_by", &T::UpdatedBy, kOmitEmpty), Field("state", &T::State, kOmitEmpty),
        Field("playbook_names", &T::PlaybookNames, kOmitEmpty),
        Field("sys_lock", &T::SysLock, kOmitEmpty));
  }
};

// The summary form of an action used in list pages. It keeps identity, placement, tags, state and
// audit members, and drops the source, variables and bastion.
struct ActionLite {
  std::string Name;
  std::string Description;
  std::string Id;
  std::string Crn;
  LocationEnum Location;
  std::string ResourceGroup;
  // Namespace appears only in the lite form; Action has no such member.
  std::string Namespace;
  std::optional<std::vector<std::string>> Tags;
  std::string PlaybookName;
  vantrel::UserState UserState;
  // Uses ActionLiteState, so a list entry carries no status_job_id.
  ActionLiteState State;
  SystemLock SysLock;
  support::Time CreatedAt;
  std::string CreatedBy;
  support::Time UpdatedAt;
  std::string UpdatedBy;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionLite;
    return Fields(
        "ActionLite", Field("name", &T::Name, kOmitEmpty),
        Field("description", &T::Description, kOmitEmpty), Field("id", &T::Id, kOmitEmpty),
        Field("crn", &T::Crn, kOmitEmpty), Field("location", &T::Location, kOmitEmpty),
        Field("resource_group", &T::ResourceGroup, kOmitEmpty),
        Field("namespace", &T::Namespace, kOmitEmpty), Field("tags", &T::Tags, kOmitEmpty),
        Field("playbook_name", &T::PlaybookName, kOmitEmpty),
        Field("user_state", &T::UserState, kOmitEmpty), Field("state", &T::State, kOmitEmpty),
        Field("sys_lock", &T::SysLock, kOmitEmpty), Field("created_at", &T::CreatedAt, kOmitEmpty),
        Field("created_by", &T::CreatedBy, kOmitEmpty),
        Field("updated_at", &T::UpdatedAt, kOmitEmpty),
        Field("updated_by", &T::UpdatedBy, kOmitEmpty));
  }
};

// "actions" holds ActionLite objects, or ActionIdsResponse objects when only ids were asked for.
struct ActionList {
  // total_count has kOmitEmpty but limit and offset do not, so a page whose count is 0 drops
  // total_count yet still writes limit and offset.
  int64_t TotalCount = 0;
  int64_t Limit = 0;
  int64_t Offset = 0;
  // Held as untyped JSON values because the element shape depends on the request; the caller
  // decodes each one into the record it asked for.
  std::optional<std::vector<support::json::Value>> Actions;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionList;
    // Example: TotalCount 0, Limit 10, Offset 20 and no Actions give just
    // {"limit":10,"offset":20}.
    return Fields("ActionList", Field("total_count", &T::TotalCount, kOmitEmpty),
                  Field("limit", &T::Limit), Field("offset", &T::Offset),
                  Field("actions", &T::Actions, kOmitEmpty));
  }
};

// A single id as the list element returned when only ids are wanted; the member is spelled ID, but
// the key is "id".
struct ActionIdsResponse {
  std::string ID;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionIdsResponse;
    return Fields("ActionIdsResponse", Field("id", &T::ID, kOmitEmpty));
  }
};

// ---- jobs ----

struct JobLogSummaryLogErrors {
  // One error kind found in a job's log, with how often it occurred.
  std::string ErrorCode;
  std::string ErrorMsg;
  // The count is a float, so a reader wanting a whole number must convert it.
  float ErrorCount = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryLogErrors;
    return Fields("JobLogSummaryLogErrors", Field("error_code", &T::ErrorCode, kOmitEmpty),
                  Field("error_msg", &T::ErrorMsg, kOmitEmpty),
                  Field("error_count", &T::ErrorCount, kOmitEmpty));
  }
};

// Counts from a repository download job; the two file counts are floats.
struct JobLogSummaryRepoDownloadJob {
  float ScannedFileCount = 0;
  float QuarantinedFileCount = 0;
  std::string DetectedFiletype;
  // The inputs and outputs counts are texts, not numbers, unlike the float counts above.
  std::string InputsCount;
  std::string OutputsCount;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryRepoDownloadJob;
    return Fields("JobLogSummaryRepoDownloadJob",
                  Field("scanned_file_count", &T::ScannedFileCount, kOmitEmpty),
                  Field("quarantined_file_count", &T::QuarantinedFileCount, kOmitEmpty),
                  Field("detected_filetype", &T::DetectedFiletype, kOmitEmpty),
                  Field("inputs_count", &T::InputsCount, kOmitEmpty),
                  Field("outputs_count", &T::OutputsCount, kOmitEmpty));
  }
};

// A workspace job's add, modify and destroy counts. JobLogSummaryFlowJob has the same keys, but
// the two are separate types and cannot be swapped.
struct JobLogSummaryWorkspaceJob {
  float ResourcesAdd = 0;
  float ResourcesModify = 0;
  float ResourcesDestroy = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryWorkspaceJob;
    return Fields("JobLogSummaryWorkspaceJob", Field("resources_add", &T::ResourcesAdd, kOmitEmpty),
                  Field("resources_modify", &T::ResourcesModify, kOmitEmpty),
                  Field("resources_destroy", &T::ResourcesDestroy, kOmitEmpty));
  }
};

// The flow job's counts, with the same three keys as the workspace job summary.
struct JobLogSummaryFlowJob {
  float ResourcesAdd = 0;
  float ResourcesModify = 0;
  float ResourcesDestroy = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryFlowJob;
    return Fields("JobLogSummaryFlowJob", Field("resources_add", &T::ResourcesAdd, kOmitEmpty),
                  Field("resources_modify", &T::ResourcesModify, kOmitEmpty),
                  Field("resources_destroy", &T::ResourcesDestroy, kOmitEmpty));
  }
};

// The per-run recap of an action job: the targets touched and the task outcome counts, all floats.
struct JobLogSummaryActionJobRecap {
  // The target names; the counts below are not tied to entries of this list.
  std::optional<std::vector<std::string>> Target;
  float Ok = 0;
  float Changed = 0;
  float Failed = 0;
  float Skipped = 0;
  float Unreachable = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryActionJobRecap;
    return Fields("JobLogSummaryActionJobRecap", Field("target", &T::Target, kOmitEmpty),
                  Field("ok", &T::Ok, kOmitEmpty), Field("changed", &T::Changed, kOmitEmpty),
                  Field("failed", &T::Failed, kOmitEmpty),
                  Field("skipped", &T::Skipped, kOmitEmpty),
                  Field("unreachable", &T::Unreachable, kOmitEmpty));
  }
};

// An action job's counts plus its recap, which is nested by value under "recap".
struct JobLogSummaryActionJob {
  float TargetCount = 0;
  float TaskCount = 0;
  float PlayCount = 0;
  JobLogSummaryActionJobRecap Recap;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryActionJob;
    return Fields("JobLogSummaryActionJob", Field("target_count", &T::TargetCount, kOmitEmpty),
                  Field("task_count", &T::TaskCount, kOmitEmpty),
                  Field("play_count", &T::PlayCount, kOmitEmpty),
                  Field("recap", &T::Recap, kOmitEmpty));
  }
};

// Pass and fail counts for a controls job.
struct JobLogSummaryControlsJob {
  float TargetCount = 0;
  float CapsulePassCount = 0;
  float CapsuleFailedCount = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryControlsJob;
    return Fields("JobLogSummaryControlsJob", Field("target_count", &T::TargetCount, kOmitEmpty),
                  Field("capsule_pass_count", &T::CapsulePassCount, kOmitEmpty),
                  Field("capsule_failed_count", &T::CapsuleFailedCount, kOmitEmpty));
  }
};

// Holds only a target count.
struct JobLogSummaryCapsuleJob {
  float TargetCount = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummaryCapsuleJob;
    return Fields("JobLogSummaryCapsuleJob", Field("target_count", &T::TargetCount, kOmitEmpty));
  }
};

// A system job's target, success and failure counts.
struct JobLogSummarySystemJob {
  float TargetCount = 0;
  float Success = 0;
  float Failed = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummarySystemJob;
    return Fields("JobLogSummarySystemJob", Field("target_count", &T::TargetCount, kOmitEmpty),
                  Field("success", &T::Success, kOmitEmpty),
                  Field("failed", &T::Failed, kOmitEmpty));
  }
};

// A log summary holding one nested block per job kind. All seven blocks are members by value, so
// each appears in memory whether or not the job was of that kind.
struct JobLogSummary {
  std::string JobId;
  // A plain string, not one of the enum aliases above.
  std::string JobType;
  support::Time LogStartAt;
  support::Time LogAnalyzedTill;
  // A float whose unit is not fixed by this code.
  float ElapsedTime = 0;
  // The errors found in the log, as a list of JobLogSummaryLogErrors.
  std::optional<std::vector<JobLogSummaryLogErrors>> LogErrors;
  JobLogSummaryRepoDownloadJob RepoDownloadJob;
  JobLogSummaryWorkspaceJob WorkspaceJob;
  JobLogSummaryFlowJob FlowJob;
  JobLogSummaryActionJob ActionJob;
  JobLogSummaryControlsJob ControlsJob;
  JobLogSummaryCapsuleJob CapsuleJob;
  JobLogSummarySystemJob SystemJob;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLogSummary;
    return Fields("JobLogSummary", Field("job_id", &T::JobId, kOmitEmpty),
                  Field("job_type", &T::JobType, kOmitEmpty),
                  Field("log_start_at", &T::LogStartAt, kOmitEmpty),
                  Field("log_analyzed_till", &T::LogAnalyzedTill, kOmitEmpty),
                  Field("elapsed_time", &T::ElapsedTime, kOmitEmpty),
                  Field("log_errors", &T::LogErrors, kOmitEmpty),
                  Field("repo_download_job", &T::RepoDownloadJob, kOmitEmpty),
                  Field("workspace_job", &T::WorkspaceJob, kOmitEmpty),
                  Field("flow_job", &T::FlowJob, kOmitEmpty),
                  Field("action_job", &T::ActionJob, kOmitEmpty),
                  Field("controls_job", &T::ControlsJob, kOmitEmpty),
                  Field("capsule_job", &T::CapsuleJob, kOmitEmpty),
                  Field("system_job", &T::SystemJob, kOmitEmpty));
  }
};

// The status of the flow a workspace job runs.
struct JobStatusFlow {
  std::string FlowId;
  std::string FlowName;
  JobStatusEnum StatusCode;
  std::string StatusMessage;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusFlow;
    return Fields("JobStatusFlow", Field("flow_id", &T::FlowId, kOmitEmpty),
                  Field("flow_name", &T::FlowName, kOmitEmpty),
                  Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// The status of one template within a workspace job's flow.
struct JobStatusTemplate {
  std::string TemplateId;
  std::string TemplateName;
  // The template's place in the flow; index 0 is the default and is dropped as empty, so the first
  // template's index does not appear.
  int32_t FlowIndex = 0;
  JobStatusEnum StatusCode;
  std::string StatusMessage;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusTemplate;
    return Fields("JobStatusTemplate", Field("template_id", &T::TemplateId, kOmitEmpty),
                  Field("template_name", &T::TemplateName, kOmitEmpty),
                  Field("flow_index", &T::FlowIndex, kOmitEmpty),
                  Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// A workspace job's overall status, its flow status and one status per template.
struct JobStatusWorkspace {
  std::string WorkspaceName;
  JobStatusEnum StatusCode;
  std::string StatusMessage;
  JobStatusFlow FlowStatus;
  // Holds one JobStatusTemplate per template; this code does not check that the list lines up with
  // the flow indexes.
  std::optional<std::vector<JobStatusTemplate>> TemplateStatus;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusWorkspace;
    return Fields("JobStatusWorkspace", Field("workspace_name", &T::WorkspaceName, kOmitEmpty),
                  Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty),
                  Field("flow_status", &T::FlowStatus, kOmitEmpty),
                  Field("template_status", &T::TemplateStatus, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// An action job's status. The bastion and targets codes use ResourceStatusEnum, while the job's
// own code uses JobStatusEnum.
struct JobStatusAction {
  std::string ActionName;
  JobStatusEnum StatusCode;
  std::string StatusMessage;
  ResourceStatusEnum BastionStatusCode;
  std::string BastionStatusMessage;
  ResourceStatusEnum TargetsStatusCode;
  std::string TargetsStatusMessage;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusAction;
    return Fields("JobStatusAction", Field("action_name", &T::ActionName, kOmitEmpty),
                  Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty),
                  Field("bastion_status_code", &T::BastionStatusCode, kOmitEmpty),
                  Field("bastion_status_message", &T::BastionStatusMessage, kOmitEmpty),
                  Field("targets_status_code", &T::TargetsStatusCode, kOmitEmpty),
                  Field("targets_status_message", &T::TargetsStatusMessage, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// The status of one resource named by VantrelResourceId inside a system job.
struct JobStatusVantrelResources {
  JobStatusEnum StatusCode;
  std::string StatusMessage;
  std::string VantrelResourceId;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusVantrelResources;
    return Fields("JobStatusVantrelResources", Field("status_code", &T::StatusCode, kOmitEmpty),
                  Field("status_message", &T::StatusMessage, kOmitEmpty),
                  Field("vantrel_resource_id", &T::VantrelResourceId, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// A system job's status with one entry per resource; here the message key comes before the code
// key.
struct JobStatusSystem {
  std::string SystemStatusMessage;
  JobStatusEnum SystemStatusCode;
  std::optional<std::vector<JobStatusVantrelResources>> VantrelResourceStatus;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatusSystem;
    return Fields("JobStatusSystem",
                  Field("system_status_message", &T::SystemStatusMessage, kOmitEmpty),
                  Field("system_status_code", &T::SystemStatusCode, kOmitEmpty),
                  Field("vantrel_resource_status", &T::VantrelResourceStatus, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// Groups the workspace, action and system status blocks under "status". All three are nested by
// value, so each exists even for a job of another kind.
struct JobStatus {
  JobStatusWorkspace WorkspaceJobStatus;
  JobStatusAction ActionJobStatus;
  JobStatusSystem SystemJobStatus;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobStatus;
    return Fields("JobStatus", Field("workspace_job_status", &T::WorkspaceJobStatus, kOmitEmpty),
                  Field("action_job_status", &T::ActionJobStatus, kOmitEmpty),
                  Field("system_job_status", &T::SystemJobStatus, kOmitEmpty));
  }
};

// ---- inventories (an action job's data carries its inventory record) ----

struct InventoryResourceDefinition {
  // The user-facing members of an inventory; InventoryResourceRecord has the same members plus id
  // and audit fields.
  std::string Name;
  std::string Description;
  LocationEnum Location;
  std::string ResourceGroup;
  // The inventory given as INI text, held unparsed.
  std::string InventoriesIni;
  // Resource query references given as plain strings.
  std::optional<std::vector<std::string>> ResourceQueries;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = InventoryResourceDefinition;
    return Fields("InventoryResourceDefinition", Field("name", &T::Name, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty),
                  Field("location", &T::Location, kOmitEmpty),
                  Field("resource_group", &T::ResourceGroup, kOmitEmpty),
                  Field("inventories_ini", &T::InventoriesIni, kOmitEmpty),
                  Field("resource_queries", &T::ResourceQueries, kOmitEmpty));
  }
};

// An inventory as stored by the service, including its id and who created and changed it.
struct InventoryResourceRecord {
  std::string Name;
  std::string Id;
  std::string Description;
  LocationEnum Location;
  std::string ResourceGroup;
  support::Time CreatedAt;
  std::string CreatedBy;
  support::Time UpdatedAt;
  std::string UpdatedBy;
  std::string InventoriesIni;
  std::optional<std::vector<std::string>> ResourceQueries;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = InventoryResourceRecord;
    return Fields("InventoryResourceRecord", Field("name", &T::Name, kOmitEmpty),
                  Field("id", &T::Id, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty),
                  Field("location", &T::Location, kOmitEmpty),
                  Field("resource_group", &T::ResourceGroup, kOmitEmpty),
                  Field("created_at", &T::CreatedAt, kOmitEmpty),
                  Field("created_by", &T::CreatedBy, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty),
                  Field("updated_by", &T::UpdatedBy, kOmitEmpty),
                  Field("inventories_ini", &T::InventoriesIni, kOmitEmpty),
                  Field("resource_queries", &T::ResourceQueries, kOmitEmpty));
  }
};

// A page of inventory records; limit and offset are not marked kOmitEmpty, while total_count is
// dropped when 0.
struct InventoryResourceRecordList {
  int64_t TotalCount = 0;
  int64_t Limit = 0;
  int64_t Offset = 0;
  std::optional<std::vector<InventoryResourceRecord>> Inventories;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = InventoryResourceRecordList;
    return Fields("InventoryResourceRecordList", Field("total_count", &T::TotalCount, kOmitEmpty),
                  Field("limit", &T::Limit), Field("offset", &T::Offset),
                  Field("inventories", &T::Inventories, kOmitEmpty));
  }
};

// ---- job data ----

struct JobDataTemplate {
  // The inputs, outputs and settings of one template run inside a workspace job.
  std::string TemplateId;
  std::string TemplateName;
  // Dropped when 0, as in JobStatusTemplate, so index 0 is not written.
  int32_t FlowIndex = 0;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobDataTemplate;
    return Fields(
        "JobDataTemplate", Field("template_id", &T::TemplateId, kOmitEmpty),
        Field("template_name", &T::TemplateName, kOmitEmpty),
        Field("flow_index", &T::FlowIndex, kOmitEmpty), Field("inputs", &T::Inputs, kOmitEmpty),
        Field("outputs", &T::Outputs, kOmitEmpty), Field("settings", &T::Settings, kOmitEmpty),
        Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// A workspace job's variables and the flow it ran, with one JobDataTemplate per template.
struct JobDataWorkspace {
  std::string WorkspaceName;
  std::string FlowId;
  std::string FlowName;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::vector<JobDataTemplate>> TemplateData;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobDataWorkspace;
    return Fields(
        "JobDataWorkspace", Field("workspace_name", &T::WorkspaceName, kOmitEmpty),
        Field("flow_id", &T::FlowId, kOmitEmpty), Field("flow_name", &T::FlowName, kOmitEmpty),
        Field("inputs", &T::Inputs, kOmitEmpty), Field("outputs", &T::Outputs, kOmitEmpty),
        Field("settings", &T::Settings, kOmitEmpty),
        Field("template_data", &T::TemplateData, kOmitEmpty),
        Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// An action job's variables, together with the inventory used for the run.
struct JobDataAction {
  std::string ActionName;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Outputs;
  std::optional<std::vector<VariableData>> Settings;
  support::Time UpdatedAt;
  // A full inventory record nested in the job data; as a by-value member it exists even when no
  // inventory was sent.
  InventoryResourceRecord InventoryRecord;
  // The inventory in its final text form for the run; it is held apart from InventoryRecord and
  // not derived from it in this code.
  std::string MaterializedInventory;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobDataAction;
    return Fields(
        "JobDataAction", Field("action_name", &T::ActionName, kOmitEmpty),
        Field("inputs", &T::Inputs, kOmitEmpty), Field("outputs", &T::Outputs, kOmitEmpty),
        Field("settings", &T::Settings, kOmitEmpty), Field("updated_at", &T::UpdatedAt, kOmitEmpty),
        Field("inventory_record", &T::InventoryRecord, kOmitEmpty),
        Field("materialized_inventory", &T::MaterializedInventory, kOmitEmpty));
  }
};

// A system job's key reference and the resources it touched.
struct JobDataSystem {
  std::string KeyId;
  // Despite the singular name, this holds a list of resource ids.
  std::optional<std::vector<std::string>> VantrelResourceId;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobDataSystem;
    return Fields("JobDataSystem", Field("key_id", &T::KeyId, kOmitEmpty),
                  Field("vantrel_resource_id", &T::VantrelResourceId, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// Holds the job type and one data block per job kind.
struct JobData {
  std::string JobType;
  JobDataWorkspace WorkspaceJobData;
  JobDataAction ActionJobData;
  JobDataSystem SystemJobData;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobData;
    // job_type has no kOmitEmpty, so unlike the other members it is written even when empty.
    return Fields("JobData", Field("job_type", &T::JobType),
                  Field("workspace_job_data", &T::WorkspaceJobData, kOmitEmpty),
                  Field("action_job_data", &T::ActionJobData, kOmitEmpty),
                  Field("system_job_data", &T::SystemJobData, kOmitEmpty));
  }
};

// The full job record: the command that was asked for, where and when it ran, its status, its
// per-kind data, the log summary and links to stored results.
struct Job {
  // The kind of object the command targets; CommandObjectId names the object itself.
  VantrelResourceEnum CommandObject;
  std::string CommandObjectId;
  CommandEnum CommandName;
  std::string CommandParameter;
  // Extra command switches, kept as plain strings.
  std::optional<std::vector<std::string>> CommandOptions;
  std::optional<std::vector<VariableData>> Inputs;
  std::optional<std::vector<VariableData>> Settings;
  std::optional<std::vector<std::string>> Tags;
  std::string Id;
  std::string Name;
  std::string Description;
  LocationEnum Location;
  std::string ResourceGroup;
  support::Time SubmittedAt;
  std::string SubmittedBy;
  support::Time StartAt;
  support::Time EndAt;
  // The duration is a text, not a number; this code does not compute it from StartAt and EndAt.
  std::string Duration;
  JobStatus Status;
  // Nested JobData, written under "data".
  JobData Data;
  BastionResourceDefinition Bastion;
  JobLogSummary LogSummary;
  // Three links to stored logs, state and results, each dropped when empty.
  std::string LogStoreUrl;
  std::string StateStoreUrl;
  std::string ResultsUrl;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = Job;
    return Fields(
        "Job", Field("command_object", &T::CommandObject, kOmitEmpty),
        Field("command_object_id", &T::CommandObjectId, kOmitEmpty),
        Field("command_name", &T::CommandName, kOmitEmpty),
        Field("command_parameter", &T::CommandParameter, kOmitEmpty),
        Field("command_options", &T::CommandOptions, kOmitEmpty),
        Field("inputs", &T::Inputs, kOmitEmpty), Field("settings", &T::Settings, kOmitEmpty),
        Field("tags", &T::Tags, kOmitEmpty), Field("id", &T::Id, kOmitEmpty),
        Field("name", &T::Name, kOmitEmpty), Field("description", &T::Description, kOmitEmpty),
        Field("location", &T::Location, kOmitEmpty),
        Field("resource_group", &T::ResourceGroup, kOmitEmpty),
        Field("submitted_at", &T::SubmittedAt, kOmitEmpty),
        Field("submitted_by", &T::SubmittedBy, kOmitEmpty),
        Field("start_at", &T::StartAt, kOmitEmpty), Field("end_at", &T::EndAt, kOmitEmpty),
        Field("duration", &T::Duration, kOmitEmpty), Field("status", &T::Status, kOmitEmpty),
        Field("data", &T::Data, kOmitEmpty), Field("bastion", &T::Bastion, kOmitEmpty),
        Field("log_summary", &T::LogSummary, kOmitEmpty),
        Field("log_store_url", &T::LogStoreUrl, kOmitEmpty),
        Field("state_store_url", &T::StateStoreUrl, kOmitEmpty),
        Field("results_url", &T::ResultsUrl, kOmitEmpty),
        Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// The summary form of a job for list pages. It keeps identity, command, placement, times, status
// and log summary, and drops the variables, data, bastion and links.
struct JobLite {
  std::string Id;
  std::string Name;
  std::string Description;
  VantrelResourceEnum CommandObject;
  std::string CommandObjectId;
  CommandEnum CommandName;
  std::optional<std::vector<std::string>> Tags;
  LocationEnum Location;
  std::string ResourceGroup;
  support::Time SubmittedAt;
  std::string SubmittedBy;
  std::string Duration;
  support::Time StartAt;
  support::Time EndAt;
  // Lite entries still carry the full JobStatus and JobLogSummary blocks.
  JobStatus Status;
  JobLogSummary LogSummary;
  support::Time UpdatedAt;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobLite;
    return Fields("JobLite", Field("id", &T::Id, kOmitEmpty), Field("name", &T::Name, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty),
                  Field("command_object", &T::CommandObject, kOmitEmpty),
                  Field("command_object_id", &T::CommandObjectId, kOmitEmpty),
                  Field("command_name", &T::CommandName, kOmitEmpty),
                  Field("tags", &T::Tags, kOmitEmpty), Field("location", &T::Location, kOmitEmpty),
                  Field("resource_group", &T::ResourceGroup, kOmitEmpty),
                  Field("submitted_at", &T::SubmittedAt, kOmitEmpty),
                  Field("submitted_by", &T::SubmittedBy, kOmitEmpty),
                  Field("duration", &T::Duration, kOmitEmpty),
                  Field("start_at", &T::StartAt, kOmitEmpty),
                  Field("end_at", &T::EndAt, kOmitEmpty), Field("status", &T::Status, kOmitEmpty),
                  Field("log_summary", &T::LogSummary, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty));
  }
};

// "jobs" holds JobLite objects, or JobID objects when only ids were asked for.
struct JobList {
  // As in ActionList, total_count is dropped when 0, while limit and offset are not marked
  // kOmitEmpty.
  int64_t TotalCount = 0;
  int64_t Limit = 0;
  int64_t Offset = 0;
  // Untyped JSON values, because each entry's shape depends on the request; the caller decodes
  // each one itself.
  std::optional<std::vector<support::json::Value>> Jobs;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobList;
    return Fields("JobList", Field("total_count", &T::TotalCount, kOmitEmpty),
                  Field("limit", &T::Limit), Field("offset", &T::Offset),
                  Field("jobs", &T::Jobs, kOmitEmpty));
  }
};

// A job id together with a version text, each dropped when empty.
struct JobID {
  std::string Version;
  std::string Id;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = JobID;
    return Fields("JobID", Field("version", &T::Version, kOmitEmpty),
                  Field("id", &T::Id, kOmitEmpty));
  }
};

// ---- resource queries ----

struct ResourceQueryParam {
  // One name and value pair used as a query condition, with an optional description.
  std::string Name;
  std::string Value;
  std::string Description;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryParam;
    return Fields("ResourceQueryParam", Field("name", &T::Name, kOmitEmpty),
                  Field("value", &T::Value, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty));
  }
};

// One query: its type, the conditions to match and the fields to select.
struct ResourceQuery {
  std::string QueryType;
  std::optional<std::vector<ResourceQueryParam>> QueryCondition;
  std::optional<std::vector<std::string>> QuerySelect;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQuery;
    return Fields("ResourceQuery", Field("query_type", &T::QueryType, kOmitEmpty),
                  Field("query_condition", &T::QueryCondition, kOmitEmpty),
                  Field("query_select", &T::QuerySelect, kOmitEmpty));
  }
};

// A named set of queries as supplied; ResourceQueryRecord adds the id and audit fields.
struct ResourceQueryDefinition {
  std::string Type;
  std::string Name;
  std::optional<std::vector<ResourceQuery>> Queries;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryDefinition;
    return Fields("ResourceQueryDefinition", Field("type", &T::Type, kOmitEmpty),
                  Field("name", &T::Name, kOmitEmpty), Field("queries", &T::Queries, kOmitEmpty));
  }
};

// A stored query set with its id and the times and users of its creation and last change.
struct ResourceQueryRecord {
  std::string Type;
  std::string Name;
  std::string Id;
  support::Time CreatedAt;
  std::string CreatedBy;
  support::Time UpdatedAt;
  std::string UpdatedBy;
  std::optional<std::vector<ResourceQuery>> Queries;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryRecord;
    return Fields("ResourceQueryRecord", Field("type", &T::Type, kOmitEmpty),
                  Field("name", &T::Name, kOmitEmpty), Field("id", &T::Id, kOmitEmpty),
                  Field("created_at", &T::CreatedAt, kOmitEmpty),
                  Field("created_by", &T::CreatedBy, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty),
                  Field("updated_by", &T::UpdatedBy, kOmitEmpty),
                  Field("queries", &T::Queries, kOmitEmpty));
  }
};

// The service names this list "ResourceQueries", unlike every other key of the set.
struct ResourceQueryRecordList {
  // A page of stored query sets; total_count is dropped when 0, while limit and offset are not
  // marked kOmitEmpty.
  int64_t TotalCount = 0;
  int64_t Limit = 0;
  int64_t Offset = 0;
  std::optional<std::vector<ResourceQueryRecord>> ResourceQueries;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryRecordList;
    // The key is matched as spelled, so renaming it to snake_case would stop the list from being
    // read or written under the key the service uses.
    return Fields("ResourceQueryRecordList", Field("total_count", &T::TotalCount, kOmitEmpty),
                  Field("limit", &T::Limit), Field("offset", &T::Offset),
                  Field("ResourceQueries", &T::ResourceQueries, kOmitEmpty));
  }
};

// One named output value from a query run, held as text.
struct ResourceQueryResponseRecordQueryOutput {
  std::string Name;
  std::string Value;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryResponseRecordQueryOutput;
    return Fields("ResourceQueryResponseRecordQueryOutput", Field("name", &T::Name, kOmitEmpty),
                  Field("value", &T::Value, kOmitEmpty));
  }
};

// Repeats a query's type, conditions and selection and adds the outputs it produced.
struct ResourceQueryResponseRecordResponse {
  std::string QueryType;
  std::optional<std::vector<ResourceQueryParam>> QueryCondition;
  std::optional<std::vector<std::string>> QuerySelect;
  std::optional<std::vector<ResourceQueryResponseRecordQueryOutput>> QueryOutput;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryResponseRecordResponse;
    return Fields("ResourceQueryResponseRecordResponse",
                  Field("query_type", &T::QueryType, kOmitEmpty),
                  Field("query_condition", &T::QueryCondition, kOmitEmpty),
                  Field("query_select", &T::QuerySelect, kOmitEmpty),
                  Field("query_output", &T::QueryOutput, kOmitEmpty));
  }
};

// Wraps the per-query answers in a single "response" list.
struct ResourceQueryResponseRecord {
  std::optional<std::vector<ResourceQueryResponseRecordResponse>> Response;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ResourceQueryResponseRecord;
    return Fields("ResourceQueryResponseRecord", Field("response", &T::Response, kOmitEmpty));
  }
};

namespace v2 {
// The answer to an action template upload; unlike the workspace upload's (v1) it leaves
// empty members out and writes the id last.
struct TemplateRepoTarUploadResponse {
  // The received file's value as text.
  std::string FileValue;
  // False by default and dropped when false, so a missing key means no file was received.
  bool HasReceivedFile = false;
  // The id of the upload, dropped when empty.
  std::string Id;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRepoTarUploadResponse;
    return Fields("TemplateRepoTarUploadResponse", Field("file_value", &T::FileValue, kOmitEmpty),
                  Field("has_received_file", &T::HasReceivedFile, kOmitEmpty),
                  Field("id", &T::Id, kOmitEmpty));
  }
};
}  // namespace v2

}  // namespace vantrel

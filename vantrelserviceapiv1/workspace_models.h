// The workspace, template and activity models of the Vantrel service API and their
// decoders.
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

// The catalogue item from which a workspace comes.
#define VANTREL_CATALOG_REF(F)                                    \
  F(std::optional<bool>, DryRun, "dry_run")                       \
  F(std::optional<std::string>, ItemIconURL, "item_icon_url")     \
  F(std::optional<std::string>, ItemID, "item_id")                \
  F(std::optional<std::string>, ItemName, "item_name")            \
  F(std::optional<std::string>, ItemReadmeURL, "item_readme_url") \
  F(std::optional<std::string>, ItemURL, "item_url")              \
  F(std::optional<std::string>, LaunchURL, "launch_url")          \
  F(std::optional<std::string>, OfferingVersion, "offering_version")
// DryRun is a bool; every other field is a string. WorkspaceResponse holds this record under a
// member named CatalogRef, which is why that row spells the type with its full namespace.
struct CatalogRef {
  VANTREL_MODEL_RECORD(CatalogRef, VANTREL_CATALOG_REF)
};

// Run-time data of one template.
#define VANTREL_TEMPLATE_RUN_TIME_DATA_RESPONSE(F)                                         \
  F(std::optional<std::string>, EngineCmd, "engine_cmd")                                   \
  F(std::optional<std::string>, EngineName, "engine_name")                                 \
  F(std::optional<std::string>, EngineVersion, "engine_version")                           \
  F(std::optional<std::string>, ID, "id")                                                  \
  F(std::optional<std::string>, LogStoreURL, "log_store_url")                              \
  F(std::optional<std::vector<support::json::Value>>, OutputValues, "output_values")       \
  F(std::optional<std::vector<std::vector<support::json::Value>>>, Resources, "resources") \
  F(std::optional<std::string>, StateStoreURL, "state_store_url")
// OutputValues is a flat list of raw JSON values, while Resources is a list of lists, so each
// inner list stays undecoded. The URL fields use the same keys as LogStoreResponse and
// StateStoreResponse.
struct TemplateRunTimeDataResponse {
  VANTREL_MODEL_RECORD(TemplateRunTimeDataResponse, VANTREL_TEMPLATE_RUN_TIME_DATA_RESPONSE)
};

// The shared target (a cluster) of a workspace, short form.
#define VANTREL_SHARED_TARGET_DATA_RESPONSE(F)                                             \
  F(std::optional<std::string>, ClusterID, "cluster_id")                                   \
  F(std::optional<std::string>, ClusterName, "cluster_name")                               \
  F(std::optional<std::vector<support::json::Value>>, EntitlementKeys, "entitlement_keys") \
  F(std::optional<std::string>, Namespace, "namespace")                                    \
  F(std::optional<std::string>, Region, "region")                                          \
  F(std::optional<std::string>, ResourceGroupID, "resource_group_id")
// The short form nested in WorkspaceResponse. SharedTargetData adds cluster_created_on,
// cluster_type, worker_count and worker_machine_type, and is the form
// WorkspaceTemplateValuesResponse holds.
struct SharedTargetDataResponse {
  VANTREL_MODEL_RECORD(SharedTargetDataResponse, VANTREL_SHARED_TARGET_DATA_RESPONSE)
};

// One environment variable of a template.
#define VANTREL_ENV_VARIABLE_RESPONSE(F)      \
  F(std::optional<bool>, Hidden, "hidden")    \
  F(std::optional<std::string>, Name, "name") \
  F(std::optional<bool>, Secure, "secure")    \
  F(std::optional<std::string>, Value, "value")
// Used only as the element of TemplateSourceDataResponse::EnvValues. UserValues and the
// ReplaceWorkspaceInputs request keep env values as plain JSON instead.
struct EnvVariableResponse {
  VANTREL_MODEL_RECORD(EnvVariableResponse, VANTREL_ENV_VARIABLE_RESPONSE)
};

// One variable of a workspace's variable store.
#define VANTREL_WORKSPACE_VARIABLE_RESPONSE(F)              \
  F(std::optional<std::string>, Description, "description") \
  F(std::optional<std::string>, Name, "name")               \
  F(std::optional<bool>, Secure, "secure")                  \
  F(std::optional<std::string>, Type, "type")               \
  F(std::optional<std::string>, Value, "value")
// The element type of both TemplateSourceDataResponse::Variablestore and
// UserValues::Variablestore, so a change here alters both the all-inputs answer and the answer to
// ReplaceWorkspaceInputs. Value is a string whatever Type holds.
struct WorkspaceVariableResponse {
  VANTREL_MODEL_RECORD(WorkspaceVariableResponse, VANTREL_WORKSPACE_VARIABLE_RESPONSE)
};

// Source data of one template.
#define VANTREL_TEMPLATE_SOURCE_DATA_RESPONSE(F)                                         \
  F(std::optional<std::vector<EnvVariableResponse>>, EnvValues, "env_values")            \
  F(std::optional<std::string>, Folder, "folder")                                        \
  F(std::optional<bool>, HasGithubtoken, "has_githubtoken")                              \
  F(std::optional<std::string>, ID, "id")                                                \
  F(std::optional<std::string>, TemplateType, "template_type")                           \
  F(std::optional<std::string>, UninstallScriptName, "uninstall_script_name")            \
  F(std::optional<std::string>, Values, "values")                                        \
  F(std::optional<std::vector<support::json::Value>>, ValuesMetadata, "values_metadata") \
  F(std::optional<std::string>, ValuesURL, "values_url")                                 \
  F(std::optional<std::vector<WorkspaceVariableResponse>>, Variablestore, "variablestore")
// Values is one string, ValuesMetadata stays a list of raw JSON values, and only EnvValues and
// Variablestore decode into typed records.
struct TemplateSourceDataResponse {
  VANTREL_MODEL_RECORD(TemplateSourceDataResponse, VANTREL_TEMPLATE_SOURCE_DATA_RESPONSE)
};

// The template repository of a workspace.
#define VANTREL_TEMPLATE_REPO_RESPONSE(F)                                 \
  F(std::optional<std::string>, Branch, "branch")                         \
  F(std::optional<std::string>, FullURL, "full_url")                      \
  F(std::optional<bool>, HasUploadedgitrepotar, "has_uploadedgitrepotar") \
  F(std::optional<std::string>, Release, "release")                       \
  F(std::optional<std::string>, RepoShaValue, "repo_sha_value")           \
  F(std::optional<std::string>, RepoURL, "repo_url")                      \
  F(std::optional<std::string>, URL, "url")
// Every field is optional, and HasUploadedgitrepotar is the only non-string one.
struct TemplateRepoResponse {
  VANTREL_MODEL_RECORD(TemplateRepoResponse, VANTREL_TEMPLATE_REPO_RESPONSE)
};

// The frozen and locked state of a workspace.
#define VANTREL_WORKSPACE_STATUS_RESPONSE(F)              \
  F(std::optional<bool>, Frozen, "frozen")                \
  F(std::optional<core::DateTime>, FrozenAt, "frozen_at") \
  F(std::optional<std::string>, FrozenBy, "frozen_by")    \
  F(std::optional<bool>, Locked, "locked")                \
  F(std::optional<std::string>, LockedBy, "locked_by")    \
  F(std::optional<core::DateTime>, LockedTime, "locked_time")
// Frozen and FrozenAt, like Locked and LockedTime, are separate optionals, so either of a pair can
// be present without the other. Both times decode into core::DateTime.
struct WorkspaceStatusResponse {
  VANTREL_MODEL_RECORD(WorkspaceStatusResponse, VANTREL_WORKSPACE_STATUS_RESPONSE)
};

// Status code and message of a workspace.
#define VANTREL_WORKSPACE_STATUS_MESSAGE(F)                \
  F(std::optional<std::string>, StatusCode, "status_code") \
  F(std::optional<std::string>, StatusMsg, "status_msg")
// StatusCode is kept as a string, not a number.
struct WorkspaceStatusMessage {
  VANTREL_MODEL_RECORD(WorkspaceStatusMessage, VANTREL_WORKSPACE_STATUS_MESSAGE)
};

// One workspace.
#define VANTREL_WORKSPACE_RESPONSE(F)                                                        \
  F(std::optional<std::vector<std::string>>, AppliedShareddataIds, "applied_shareddata_ids") \
  F(std::optional<::vantrelserviceapiv1::CatalogRef>, CatalogRef, "catalog_ref")             \
  F(std::optional<core::DateTime>, CreatedAt, "created_at")                                  \
  F(std::optional<std::string>, CreatedBy, "created_by")                                     \
  F(std::optional<std::string>, Crn, "crn")                                                  \
  F(std::optional<std::string>, Description, "description")                                  \
  F(std::optional<std::string>, ID, "id")                                                    \
  F(std::optional<core::DateTime>, LastHealthCheckAt, "last_health_check_at")                \
  F(std::optional<std::string>, Location, "location")                                        \
  F(std::optional<std::string>, Name, "name")                                                \
  F(std::optional<std::string>, ResourceGroup, "resource_group")                             \
  F(std::optional<std::vector<TemplateRunTimeDataResponse>>, RuntimeData, "runtime_data")    \
  F(std::optional<SharedTargetDataResponse>, SharedData, "shared_data")                      \
  F(std::optional<std::string>, Status, "status")                                            \
  F(std::optional<std::vector<std::string>>, Tags, "tags")                                   \
  F(std::optional<std::vector<TemplateSourceDataResponse>>, TemplateData, "template_data")   \
  F(std::optional<std::string>, TemplateRef, "template_ref")                                 \
  F(std::optional<TemplateRepoResponse>, TemplateRepo, "template_repo")                      \
  F(std::optional<std::vector<std::string>>, Type, "type")                                   \
  F(std::optional<core::DateTime>, UpdatedAt, "updated_at")                                  \
  F(std::optional<std::string>, UpdatedBy, "updated_by")                                     \
  F(std::optional<WorkspaceStatusResponse>, WorkspaceStatus, "workspace_status")             \
  F(std::optional<WorkspaceStatusMessage>, WorkspaceStatusMsg, "workspace_status_msg")
// The widest record here. It nests five records singly and TemplateRunTimeDataResponse and
// TemplateSourceDataResponse as lists, so their decoders must exist as well. The catalog_ref row
// names its type as ::vantrelserviceapiv1::CatalogRef because a member of that same name is
// declared in this class, and a bare name would change meaning within the class scope. Type is a
// list of strings, not one string.
struct WorkspaceResponse {
  VANTREL_MODEL_RECORD(WorkspaceResponse, VANTREL_WORKSPACE_RESPONSE)
};

// One page of workspaces.
#define VANTREL_WORKSPACE_RESPONSE_LIST(F)               \
  F(std::optional<int64_t>, Count, "count")              \
  F(std::optional<int64_t>, Limit, "limit", kRequired)   \
  F(std::optional<int64_t>, Offset, "offset", kRequired) \
  F(std::optional<std::vector<WorkspaceResponse>>, Workspaces, "workspaces")
// Limit and Offset are the only fields in this header flagged kRequired; Count is optional like
// every other field, and Workspaces holds full WorkspaceResponse records.
struct WorkspaceResponseList {
  VANTREL_MODEL_RECORD(WorkspaceResponseList, VANTREL_WORKSPACE_RESPONSE_LIST)
};

// Outcome of a template tar upload.
#define VANTREL_TEMPLATE_REPO_TAR_UPLOAD_RESPONSE(F)           \
  F(std::optional<std::string>, FileValue, "file_value")       \
  F(std::optional<bool>, HasReceivedFile, "has_received_file") \
  F(std::optional<std::string>, ID, "id")
// The received file's value and the HasReceivedFile flag are independent optionals.
struct TemplateRepoTarUploadResponse {
  VANTREL_MODEL_RECORD(TemplateRepoTarUploadResponse, VANTREL_TEMPLATE_REPO_TAR_UPLOAD_RESPONSE)
};

// The readme of a workspace's template.
#define VANTREL_TEMPLATE_README(F) F(std::optional<std::string>, Readme, "readme")
// A single optional string; an absent readme and an empty one stay distinguishable.
struct TemplateReadme {
  VANTREL_MODEL_RECORD(TemplateReadme, VANTREL_TEMPLATE_README)
};

// The input values of one template.
#define VANTREL_USER_VALUES(F)                                                 \
  F(std::optional<std::vector<support::json::Value>>, EnvValues, "env_values") \
  F(std::optional<std::string>, Values, "values")                              \
  F(std::optional<std::vector<WorkspaceVariableResponse>>, Variablestore, "variablestore")
// The decoded answer of ReplaceWorkspaceInputs. Env values stay raw JSON here, unlike
// TemplateSourceDataResponse, where they decode into EnvVariableResponse.
struct UserValues {
  VANTREL_MODEL_RECORD(UserValues, VANTREL_USER_VALUES)
};

// The shared target (a cluster), full form.
#define VANTREL_SHARED_TARGET_DATA(F)                                                      \
  F(std::optional<std::string>, ClusterCreatedOn, "cluster_created_on")                    \
  F(std::optional<std::string>, ClusterID, "cluster_id")                                   \
  F(std::optional<std::string>, ClusterName, "cluster_name")                               \
  F(std::optional<std::string>, ClusterType, "cluster_type")                               \
  F(std::optional<std::vector<support::json::Value>>, EntitlementKeys, "entitlement_keys") \
  F(std::optional<std::string>, Namespace, "namespace")                                    \
  F(std::optional<std::string>, Region, "region")                                          \
  F(std::optional<std::string>, ResourceGroupID, "resource_group_id")                      \
  F(std::optional<int64_t>, WorkerCount, "worker_count")                                   \
  F(std::optional<std::string>, WorkerMachineType, "worker_machine_type")
// WorkerCount is the one integer field; the other fields repeat SharedTargetDataResponse under the
// same keys, plus the cluster's creation time, type and machine type as strings.
struct SharedTargetData {
  VANTREL_MODEL_RECORD(SharedTargetData, VANTREL_SHARED_TARGET_DATA)
};

// The inputs of all templates of a workspace.
#define VANTREL_WORKSPACE_TEMPLATE_VALUES_RESPONSE(F)                                     \
  F(std::optional<std::vector<TemplateRunTimeDataResponse>>, RuntimeData, "runtime_data") \
  F(std::optional<SharedTargetData>, SharedData, "shared_data")                           \
  F(std::optional<std::vector<TemplateSourceDataResponse>>, TemplateData, "template_data")
// The answer of GetAllWorkspaceInputs. It groups the per-template run-time and source lists with
// the full shared-target form, rather than the short form WorkspaceResponse uses.
struct WorkspaceTemplateValuesResponse {
  VANTREL_MODEL_RECORD(WorkspaceTemplateValuesResponse, VANTREL_WORKSPACE_TEMPLATE_VALUES_RESPONSE)
};

// The variable metadata of one template.
#define VANTREL_TEMPLATE_METADATA(F) \
  F(std::optional<std::vector<support::json::Value>>, Metadata, "metadata")
// The answer of GetWorkspaceInputMetadata; the metadata entries stay undecoded JSON values.
struct TemplateMetadata {
  VANTREL_MODEL_RECORD(TemplateMetadata, VANTREL_TEMPLATE_METADATA)
};

// The output values of a workspace.
#define VANTREL_OUTPUT_VALUES(F)                                                        \
  F(std::optional<std::string>, Folder, "folder")                                       \
  F(std::optional<std::string>, ID, "id")                                               \
  /* a member cannot share its record's name */                                         \
  F(std::optional<std::vector<support::json::Value>>, OutputValueList, "output_values") \
  F(std::optional<std::string>, ValueType, "value_type")
// The answer of GetWorkspaceOutputs; the outputs stay raw JSON in OutputValueList, read from the
// key output_values.
struct OutputValues {
  VANTREL_MODEL_RECORD(OutputValues, VANTREL_OUTPUT_VALUES)
};

// The resources of one template.
#define VANTREL_TEMPLATE_RESOURCES(F)                                                        \
  F(std::optional<std::string>, Folder, "folder")                                            \
  F(std::optional<std::string>, ID, "id")                                                    \
  F(std::optional<std::vector<support::json::Value>>, NullResources, "null_resources")       \
  F(std::optional<std::vector<support::json::Value>>, RelatedResources, "related_resources") \
  F(std::optional<std::vector<support::json::Value>>, Resources, "resources")                \
  F(std::optional<int64_t>, ResourcesCount, "resources_count")                               \
  F(std::optional<std::string>, TemplateType, "template_type")
// ResourcesCount is decoded on its own, so nothing in this record ties it to the lengths of the
// three resource lists.
struct TemplateResources {
  VANTREL_MODEL_RECORD(TemplateResources, VANTREL_TEMPLATE_RESOURCES)
};

// The resources of a workspace, per template.
#define VANTREL_TEMPLATE_RESOURCES_LIST(F) \
  F(std::optional<std::vector<TemplateResources>>, Resources, "resources")
// Wraps one TemplateResources per template under the key resources.
struct TemplateResourcesList {
  VANTREL_MODEL_RECORD(TemplateResourcesList, VANTREL_TEMPLATE_RESOURCES_LIST)
};

// The state store of one template.
#define VANTREL_STATE_STORE_RESPONSE(F)                          \
  F(std::optional<std::string>, EngineName, "engine_name")       \
  F(std::optional<std::string>, EngineVersion, "engine_version") \
  F(std::optional<std::string>, ID, "id")                        \
  F(std::optional<std::string>, StateStoreURL, "state_store_url")
// Shares engine_name, engine_version and id with LogStoreResponse; only the URL field differs.
struct StateStoreResponse {
  VANTREL_MODEL_RECORD(StateStoreResponse, VANTREL_STATE_STORE_RESPONSE)
};

// Where the templates of a workspace keep their state.
#define VANTREL_STATE_STORE_RESPONSE_LIST(F) \
  F(std::optional<std::vector<StateStoreResponse>>, RuntimeData, "runtime_data")
// The list key is runtime_data, even though its elements are state-store records.
struct StateStoreResponseList {
  VANTREL_MODEL_RECORD(StateStoreResponseList, VANTREL_STATE_STORE_RESPONSE_LIST)
};

// The log store of one template.
#define VANTREL_LOG_STORE_RESPONSE(F)                            \
  F(std::optional<std::string>, EngineName, "engine_name")       \
  F(std::optional<std::string>, EngineVersion, "engine_version") \
  F(std::optional<std::string>, ID, "id")                        \
  F(std::optional<std::string>, LogStoreURL, "log_store_url")
// The same shape as StateStoreResponse except for log_store_url.
struct LogStoreResponse {
  VANTREL_MODEL_RECORD(LogStoreResponse, VANTREL_LOG_STORE_RESPONSE)
};

// Where the templates of a workspace keep their logs.
#define VANTREL_LOG_STORE_RESPONSE_LIST(F) \
  F(std::optional<std::vector<LogStoreResponse>>, RuntimeData, "runtime_data")
// Decoded by GetWorkspaceLogUrls; like StateStoreResponseList, it reads its list from
// runtime_data.
struct LogStoreResponseList {
  VANTREL_MODEL_RECORD(LogStoreResponseList, VANTREL_LOG_STORE_RESPONSE_LIST)
};

// The summary of one template's activity log.
#define VANTREL_LOG_SUMMARY(F)                                                  \
  F(std::optional<std::string>, ActivityStatus, "activity_status")              \
  F(std::optional<std::string>, DetectedTemplateType, "detected_template_type") \
  F(std::optional<int64_t>, DiscardedFiles, "discarded_files")                  \
  F(std::optional<std::string>, Error, "error")                                 \
  F(std::optional<int64_t>, ResourcesAdded, "resources_added")                  \
  F(std::optional<int64_t>, ResourcesDestroyed, "resources_destroyed")          \
  F(std::optional<int64_t>, ResourcesModified, "resources_modified")            \
  F(std::optional<int64_t>, ScannedFiles, "scanned_files")                      \
  F(std::optional<int64_t>, TemplateVariableCount, "template_variable_count")   \
  F(std::optional<double>, TimeTaken, "time_taken")
// The counts are int64_t and TimeTaken is a double. Error and ActivityStatus are separate strings,
// so either may be present alone.
struct LogSummary {
  VANTREL_MODEL_RECORD(LogSummary, VANTREL_LOG_SUMMARY)
};

// One template's part of an activity.
#define VANTREL_WORKSPACE_ACTIVITY_TEMPLATE(F)                                   \
  F(std::optional<core::DateTime>, EndTime, "end_time")                          \
  F(std::optional<::vantrelserviceapiv1::LogSummary>, LogSummary, "log_summary") \
  F(std::optional<std::string>, LogURL, "log_url")                               \
  F(std::optional<std::string>, Message, "message")                              \
  F(std::optional<core::DateTime>, StartTime, "start_time")                      \
  F(std::optional<std::string>, Status, "status")                                \
  F(std::optional<std::string>, TemplateID, "template_id")                       \
  F(std::optional<std::string>, TemplateType, "template_type")
// The log_summary row spells its type ::vantrelserviceapiv1::LogSummary for the same reason as
// CatalogRef in WorkspaceResponse: the member has the type's name. Message is a single string
// here.
struct WorkspaceActivityTemplate {
  VANTREL_MODEL_RECORD(WorkspaceActivityTemplate, VANTREL_WORKSPACE_ACTIVITY_TEMPLATE)
};

// One activity.
#define VANTREL_WORKSPACE_ACTIVITY(F)                            \
  F(std::optional<std::string>, ActionID, "action_id")           \
  F(std::optional<std::vector<std::string>>, Message, "message") \
  F(std::optional<std::string>, Name, "name")                    \
  F(std::optional<core::DateTime>, PerformedAt, "performed_at")  \
  F(std::optional<std::string>, PerformedBy, "performed_by")     \
  F(std::optional<std::string>, Status, "status")                \
  F(std::optional<std::vector<WorkspaceActivityTemplate>>, Templates, "templates")
// Message is a list of strings, unlike the single string of WorkspaceActivityTemplate; Templates
// holds one entry per template in the activity.
struct WorkspaceActivity {
  VANTREL_MODEL_RECORD(WorkspaceActivity, VANTREL_WORKSPACE_ACTIVITY)
};

// The activities of a workspace.
#define VANTREL_WORKSPACE_ACTIVITIES(F)                                \
  F(std::optional<std::vector<WorkspaceActivity>>, Actions, "actions") \
  F(std::optional<std::string>, WorkspaceID, "workspace_id")           \
  F(std::optional<std::string>, WorkspaceName, "workspace_name")
// Lists the actions of one workspace alongside its id and name.
struct WorkspaceActivities {
  VANTREL_MODEL_RECORD(WorkspaceActivities, VANTREL_WORKSPACE_ACTIVITIES)
};

// The log address of one template for an activity.
#define VANTREL_WORKSPACE_ACTIVITY_TEMPLATE_LOGS(F)        \
  F(std::optional<std::string>, LogURL, "log_url")         \
  F(std::optional<std::string>, TemplateID, "template_id") \
  F(std::optional<std::string>, TemplateType, "template_type")
// The log-address slice of WorkspaceActivityTemplate: it keeps only log_url, template_id and
// template_type.
struct WorkspaceActivityTemplateLogs {
  VANTREL_MODEL_RECORD(WorkspaceActivityTemplateLogs, VANTREL_WORKSPACE_ACTIVITY_TEMPLATE_LOGS)
};

// The log addresses of one activity.
#define VANTREL_WORKSPACE_ACTIVITY_LOGS(F)             \
  F(std::optional<std::string>, ActionID, "action_id") \
  F(std::optional<std::string>, Name, "name")          \
  F(std::optional<std::vector<WorkspaceActivityTemplateLogs>>, Templates, "templates")
// The answer of GetWorkspaceActivityLogs, a reduced WorkspaceActivity that keeps the action id,
// name and per-template log addresses.
struct WorkspaceActivityLogs {
  VANTREL_MODEL_RECORD(WorkspaceActivityLogs, VANTREL_WORKSPACE_ACTIVITY_LOGS)
};

// The activity that an apply (or an activity deletion) started.
#define VANTREL_WORKSPACE_ACTIVITY_APPLY_RESULT(F) \
  F(std::optional<std::string>, Activityid, "activityid")
// This record and the three after it have the identical single field activityid. They are still
// distinct types, so one cannot be passed where another is expected.
struct WorkspaceActivityApplyResult {
  VANTREL_MODEL_RECORD(WorkspaceActivityApplyResult, VANTREL_WORKSPACE_ACTIVITY_APPLY_RESULT)
};

// The activity that a destroy started.
#define VANTREL_WORKSPACE_ACTIVITY_DESTROY_RESULT(F) \
  F(std::optional<std::string>, Activityid, "activityid")
// Same single activityid field as WorkspaceActivityApplyResult, as its own type.
struct WorkspaceActivityDestroyResult {
  VANTREL_MODEL_RECORD(WorkspaceActivityDestroyResult, VANTREL_WORKSPACE_ACTIVITY_DESTROY_RESULT)
};

// The activity that a plan started.
#define VANTREL_WORKSPACE_ACTIVITY_PLAN_RESULT(F) \
  F(std::optional<std::string>, Activityid, "activityid")
// Same single activityid field, as its own type.
struct WorkspaceActivityPlanResult {
  VANTREL_MODEL_RECORD(WorkspaceActivityPlanResult, VANTREL_WORKSPACE_ACTIVITY_PLAN_RESULT)
};

// The activity that a refresh started.
#define VANTREL_WORKSPACE_ACTIVITY_REFRESH_RESULT(F) \
  F(std::optional<std::string>, Activityid, "activityid")
// Same single activityid field, as its own type.
struct WorkspaceActivityRefreshResult {
  VANTREL_MODEL_RECORD(WorkspaceActivityRefreshResult, VANTREL_WORKSPACE_ACTIVITY_REFRESH_RESULT)
};

// The job that deletes workspaces.
#define VANTREL_WORKSPACE_BULK_DELETE_RESPONSE(F) \
  F(std::optional<std::string>, Job, "job")       \
  F(std::optional<std::string>, JobID, "job_id")
// The answer of CreateWorkspaceDeletionJob; Job and JobID are both strings.
struct WorkspaceBulkDeleteResponse {
  VANTREL_MODEL_RECORD(WorkspaceBulkDeleteResponse, VANTREL_WORKSPACE_BULK_DELETE_RESPONSE)
};

// The lists of a deletion job's status.
#define VANTREL_JOB_STATUS_TYPE(F)                                      \
  F(std::optional<std::vector<std::string>>, Failed, "failed")          \
  F(std::optional<std::vector<std::string>>, InProgress, "in_progress") \
  F(std::optional<std::vector<std::string>>, Success, "success")        \
  F(std::optional<core::DateTime>, LastUpdatedOn, "last_updated_on")
// Three independent string lists plus the time of the last update, each optional.
struct JobStatusType {
  VANTREL_MODEL_RECORD(JobStatusType, VANTREL_JOB_STATUS_TYPE)
};

// Status of a deletion job.
#define VANTREL_WORKSPACE_JOB_RESPONSE(F) F(std::optional<JobStatusType>, JobStatus, "job_status")
// The answer of GetWorkspaceDeletionJobStatus; its lists sit one level down, in JobStatus.
struct WorkspaceJobResponse {
  VANTREL_MODEL_RECORD(WorkspaceJobResponse, VANTREL_WORKSPACE_JOB_RESPONSE)
};

// The decoders of the models above, each named Unmarshal followed by the model's name:
// declared here and defined in workspace_models.cpp, where they are instantiated once.
#define VANTREL_WORKSPACE_MODELS(X)  \
  X(CatalogRef)                      \
  X(TemplateRunTimeDataResponse)     \
  X(SharedTargetDataResponse)        \
  X(EnvVariableResponse)             \
  X(WorkspaceVariableResponse)       \
  X(TemplateSourceDataResponse)      \
  X(TemplateRepoResponse)            \
  X(WorkspaceStatusResponse)         \
  X(WorkspaceStatusMessage)          \
  X(WorkspaceResponse)               \
  X(WorkspaceResponseList)           \
  X(TemplateRepoTarUploadResponse)   \
  X(TemplateReadme)                  \
  X(UserValues)                      \
  X(SharedTargetData)                \
  X(WorkspaceTemplateValuesResponse) \
  X(TemplateMetadata)                \
  X(OutputValues)                    \
  X(TemplateResources)               \
  X(TemplateResourcesList)           \
  X(StateStoreResponse)              \
  X(StateStoreResponseList)          \
  X(LogStoreResponse)                \
  X(LogStoreResponseList)            \
  X(LogSummary)                      \
  X(WorkspaceActivityTemplate)       \
  X(WorkspaceActivity)               \
  X(WorkspaceActivities)             \
  X(WorkspaceActivityTemplateLogs)   \
  X(WorkspaceActivityLogs)           \
  X(WorkspaceActivityApplyResult)    \
  X(WorkspaceActivityDestroyResult)  \
  X(WorkspaceActivityPlanResult)     \
  X(WorkspaceActivityRefreshResult)  \
  X(WorkspaceBulkDeleteResponse)     \
  X(JobStatusType)                   \
  X(WorkspaceJobResponse)
// Declares one Unmarshal function per entry. A new model needs an entry in the list above before
// operations can pass its decoder, and the list keeps each nested model ahead of the model that
// contains it.
VANTREL_WORKSPACE_MODELS(VANTREL_DECLARE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1

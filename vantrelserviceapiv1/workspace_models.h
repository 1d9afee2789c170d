// The workspace, template and activity models of the Vantrel service API and their
// decoders.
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

// The catalogue item from which a workspace comes.
struct CatalogRef {
  std::optional<bool> DryRun;
  std::optional<std::string> ItemIconURL;
  std::optional<std::string> ItemID;
  std::optional<std::string> ItemName;
  std::optional<std::string> ItemReadmeURL;
  std::optional<std::string> ItemURL;
  std::optional<std::string> LaunchURL;
  std::optional<std::string> OfferingVersion;
  static constexpr auto Fields() {
    using T = CatalogRef;
    return core::Table("vantrelserviceapiv1.CatalogRef",
                       VANTREL_FIELD(T, DryRun, "dry_run"),
                       VANTREL_FIELD(T, ItemIconURL, "item_icon_url"),
                       VANTREL_FIELD(T, ItemID, "item_id"),
                       VANTREL_FIELD(T, ItemName, "item_name"),
                       VANTREL_FIELD(T, ItemReadmeURL, "item_readme_url"),
                       VANTREL_FIELD(T, ItemURL, "item_url"),
                       VANTREL_FIELD(T, LaunchURL, "launch_url"),
                       VANTREL_FIELD(T, OfferingVersion, "offering_version"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(CatalogRef)

// Run-time data of one template.
struct TemplateRunTimeDataResponse {
  std::optional<std::string> EngineCmd;
  std::optional<std::string> EngineName;
  std::optional<std::string> EngineVersion;
  std::optional<std::string> ID;
  std::optional<std::string> LogStoreURL;
  std::optional<std::vector<support::json::Value>> OutputValues;
  std::optional<std::vector<std::vector<support::json::Value>>> Resources;
  std::optional<std::string> StateStoreURL;
  static constexpr auto Fields() {
    using T = TemplateRunTimeDataResponse;
    return core::Table("vantrelserviceapiv1.TemplateRunTimeDataResponse",
                       VANTREL_FIELD(T, EngineCmd, "engine_cmd"),
                       VANTREL_FIELD(T, EngineName, "engine_name"),
                       VANTREL_FIELD(T, EngineVersion, "engine_version"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, LogStoreURL, "log_store_url"),
                       VANTREL_FIELD(T, OutputValues, "output_values"),
                       VANTREL_FIELD(T, Resources, "resources"),
                       VANTREL_FIELD(T, StateStoreURL, "state_store_url"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateRunTimeDataResponse)

// The shared target (a cluster) of a workspace, short form.
struct SharedTargetDataResponse {
  std::optional<std::string> ClusterID;
  std::optional<std::string> ClusterName;
  std::optional<std::vector<support::json::Value>> EntitlementKeys;
  std::optional<std::string> Namespace;
  std::optional<std::string> Region;
  std::optional<std::string> ResourceGroupID;
  static constexpr auto Fields() {
    using T = SharedTargetDataResponse;
    return core::Table("vantrelserviceapiv1.SharedTargetDataResponse",
                       VANTREL_FIELD(T, ClusterID, "cluster_id"),
                       VANTREL_FIELD(T, ClusterName, "cluster_name"),
                       VANTREL_FIELD(T, EntitlementKeys, "entitlement_keys"),
                       VANTREL_FIELD(T, Namespace, "namespace"),
                       VANTREL_FIELD(T, Region, "region"),
                       VANTREL_FIELD(T, ResourceGroupID, "resource_group_id"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SharedTargetDataResponse)

// One environment variable of a template.
struct EnvVariableResponse {
  std::optional<bool> Hidden;
  std::optional<std::string> Name;
  std::optional<bool> Secure;
  std::optional<std::string> Value;
  static constexpr auto Fields() {
    using T = EnvVariableResponse;
    return core::Table("vantrelserviceapiv1.EnvVariableResponse",
                       VANTREL_FIELD(T, Hidden, "hidden"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Secure, "secure"),
                       VANTREL_FIELD(T, Value, "value"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(EnvVariableResponse)

// One variable of a workspace's variable store.
struct WorkspaceVariableResponse {
  std::optional<std::string> Description;
  std::optional<std::string> Name;
  std::optional<bool> Secure;
  std::optional<std::string> Type;
  std::optional<std::string> Value;
  static constexpr auto Fields() {
    using T = WorkspaceVariableResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceVariableResponse",
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Secure, "secure"),
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, Value, "value"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceVariableResponse)

// Source data of one template.
struct TemplateSourceDataResponse {
  std::optional<std::vector<EnvVariableResponse>> EnvValues;
  std::optional<std::string> Folder;
  std::optional<bool> HasGithubtoken;
  std::optional<std::string> ID;
  std::optional<std::string> TemplateType;
  std::optional<std::string> UninstallScriptName;
  std::optional<std::string> Values;
  std::optional<std::vector<support::json::Value>> ValuesMetadata;
  std::optional<std::string> ValuesURL;
  std::optional<std::vector<WorkspaceVariableResponse>> Variablestore;
  static constexpr auto Fields() {
    using T = TemplateSourceDataResponse;
    return core::Table("vantrelserviceapiv1.TemplateSourceDataResponse",
                       VANTREL_FIELD(T, EnvValues, "env_values"),
                       VANTREL_FIELD(T, Folder, "folder"),
                       VANTREL_FIELD(T, HasGithubtoken, "has_githubtoken"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, TemplateType, "template_type"),
                       VANTREL_FIELD(T, UninstallScriptName, "uninstall_script_name"),
                       VANTREL_FIELD(T, Values, "values"),
                       VANTREL_FIELD(T, ValuesMetadata, "values_metadata"),
                       VANTREL_FIELD(T, ValuesURL, "values_url"),
                       VANTREL_FIELD(T, Variablestore, "variablestore"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateSourceDataResponse)

// The template repository of a workspace.
struct TemplateRepoResponse {
  std::optional<std::string> Branch;
  std::optional<std::string> FullURL;
  std::optional<bool> HasUploadedgitrepotar;
  std::optional<std::string> Release;
  std::optional<std::string> RepoShaValue;
  std::optional<std::string> RepoURL;
  std::optional<std::string> URL;
  static constexpr auto Fields() {
    using T = TemplateRepoResponse;
    return core::Table("vantrelserviceapiv1.TemplateRepoResponse",
                       VANTREL_FIELD(T, Branch, "branch"),
                       VANTREL_FIELD(T, FullURL, "full_url"),
                       VANTREL_FIELD(T, HasUploadedgitrepotar, "has_uploadedgitrepotar"),
                       VANTREL_FIELD(T, Release, "release"),
                       VANTREL_FIELD(T, RepoShaValue, "repo_sha_value"),
                       VANTREL_FIELD(T, RepoURL, "repo_url"),
                       VANTREL_FIELD(T, URL, "url"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateRepoResponse)

// The frozen and locked state of a workspace.
struct WorkspaceStatusResponse {
  std::optional<bool> Frozen;
  std::optional<core::DateTime> FrozenAt;
  std::optional<std::string> FrozenBy;
  std::optional<bool> Locked;
  std::optional<std::string> LockedBy;
  std::optional<core::DateTime> LockedTime;
  static constexpr auto Fields() {
    using T = WorkspaceStatusResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceStatusResponse",
                       VANTREL_FIELD(T, Frozen, "frozen"),
                       VANTREL_FIELD(T, FrozenAt, "frozen_at"),
                       VANTREL_FIELD(T, FrozenBy, "frozen_by"),
                       VANTREL_FIELD(T, Locked, "locked"),
                       VANTREL_FIELD(T, LockedBy, "locked_by"),
                       VANTREL_FIELD(T, LockedTime, "locked_time"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceStatusResponse)

// Status code and message of a workspace.
struct WorkspaceStatusMessage {
  std::optional<std::string> StatusCode;
  std::optional<std::string> StatusMsg;
  static constexpr auto Fields() {
    using T = WorkspaceStatusMessage;
    return core::Table("vantrelserviceapiv1.WorkspaceStatusMessage",
                       VANTREL_FIELD(T, StatusCode, "status_code"),
                       VANTREL_FIELD(T, StatusMsg, "status_msg"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceStatusMessage)

// One workspace.
struct WorkspaceResponse {
  std::optional<std::vector<std::string>> AppliedShareddataIds;
  std::optional<::vantrelserviceapiv1::CatalogRef> CatalogRef;
  std::optional<core::DateTime> CreatedAt;
  std::optional<std::string> CreatedBy;
  std::optional<std::string> Crn;
  std::optional<std::string> Description;
  std::optional<std::string> ID;
  std::optional<core::DateTime> LastHealthCheckAt;
  std::optional<std::string> Location;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroup;
  std::optional<std::vector<TemplateRunTimeDataResponse>> RuntimeData;
  std::optional<SharedTargetDataResponse> SharedData;
  std::optional<std::string> Status;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<TemplateSourceDataResponse>> TemplateData;
  std::optional<std::string> TemplateRef;
  std::optional<TemplateRepoResponse> TemplateRepo;
  std::optional<std::vector<std::string>> Type;
  std::optional<core::DateTime> UpdatedAt;
  std::optional<std::string> UpdatedBy;
  std::optional<WorkspaceStatusResponse> WorkspaceStatus;
  std::optional<WorkspaceStatusMessage> WorkspaceStatusMsg;
  static constexpr auto Fields() {
    using T = WorkspaceResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceResponse",
                       VANTREL_FIELD(T, AppliedShareddataIds, "applied_shareddata_ids"),
                       VANTREL_FIELD(T, CatalogRef, "catalog_ref"),
                       VANTREL_FIELD(T, CreatedAt, "created_at"),
                       VANTREL_FIELD(T, CreatedBy, "created_by"),
                       VANTREL_FIELD(T, Crn, "crn"),
                       VANTREL_FIELD(T, Description, "description"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, LastHealthCheckAt, "last_health_check_at"),
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, RuntimeData, "runtime_data"),
                       VANTREL_FIELD(T, SharedData, "shared_data"),
                       VANTREL_FIELD(T, Status, "status"),
                       VANTREL_FIELD(T, Tags, "tags"),
                       VANTREL_FIELD(T, TemplateData, "template_data"),
                       VANTREL_FIELD(T, TemplateRef, "template_ref"),
                       VANTREL_FIELD(T, TemplateRepo, "template_repo"),
                       VANTREL_FIELD(T, Type, "type"),
                       VANTREL_FIELD(T, UpdatedAt, "updated_at"),
                       VANTREL_FIELD(T, UpdatedBy, "updated_by"),
                       VANTREL_FIELD(T, WorkspaceStatus, "workspace_status"),
                       VANTREL_FIELD(T, WorkspaceStatusMsg, "workspace_status_msg"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceResponse)

// One page of workspaces.
struct WorkspaceResponseList {
  std::optional<int64_t> Count;
  std::optional<int64_t> Limit;
  std::optional<int64_t> Offset;
  std::optional<std::vector<WorkspaceResponse>> Workspaces;
  static constexpr auto Fields() {
    using T = WorkspaceResponseList;
    return core::Table("vantrelserviceapiv1.WorkspaceResponseList",
                       VANTREL_FIELD(T, Count, "count"),
                       VANTREL_FIELD(T, Limit, "limit", core::kRequired),
                       VANTREL_FIELD(T, Offset, "offset", core::kRequired),
                       VANTREL_FIELD(T, Workspaces, "workspaces"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceResponseList)

// Outcome of a template tar upload.
struct TemplateRepoTarUploadResponse {
  std::optional<std::string> FileValue;
  std::optional<bool> HasReceivedFile;
  std::optional<std::string> ID;
  static constexpr auto Fields() {
    using T = TemplateRepoTarUploadResponse;
    return core::Table("vantrelserviceapiv1.TemplateRepoTarUploadResponse",
                       VANTREL_FIELD(T, FileValue, "file_value"),
                       VANTREL_FIELD(T, HasReceivedFile, "has_received_file"),
                       VANTREL_FIELD(T, ID, "id"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateRepoTarUploadResponse)

// The readme of a workspace's template.
struct TemplateReadme {
  std::optional<std::string> Readme;
  static constexpr auto Fields() {
    using T = TemplateReadme;
    return core::Table("vantrelserviceapiv1.TemplateReadme",
                       VANTREL_FIELD(T, Readme, "readme"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateReadme)

// The input values of one template.
struct UserValues {
  std::optional<std::vector<support::json::Value>> EnvValues;
  std::optional<std::string> Values;
  std::optional<std::vector<WorkspaceVariableResponse>> Variablestore;
  static constexpr auto Fields() {
    using T = UserValues;
    return core::Table("vantrelserviceapiv1.UserValues",
                       VANTREL_FIELD(T, EnvValues, "env_values"),
                       VANTREL_FIELD(T, Values, "values"),
                       VANTREL_FIELD(T, Variablestore, "variablestore"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(UserValues)

// The shared target (a cluster), full form.
struct SharedTargetData {
  std::optional<std::string> ClusterCreatedOn;
  std::optional<std::string> ClusterID;
  std::optional<std::string> ClusterName;
  std::optional<std::string> ClusterType;
  std::optional<std::vector<support::json::Value>> EntitlementKeys;
  std::optional<std::string> Namespace;
  std::optional<std::string> Region;
  std::optional<std::string> ResourceGroupID;
  std::optional<int64_t> WorkerCount;
  std::optional<std::string> WorkerMachineType;
  static constexpr auto Fields() {
    using T = SharedTargetData;
    return core::Table("vantrelserviceapiv1.SharedTargetData",
                       VANTREL_FIELD(T, ClusterCreatedOn, "cluster_created_on"),
                       VANTREL_FIELD(T, ClusterID, "cluster_id"),
                       VANTREL_FIELD(T, ClusterName, "cluster_name"),
                       VANTREL_FIELD(T, ClusterType, "cluster_type"),
                       VANTREL_FIELD(T, EntitlementKeys, "entitlement_keys"),
                       VANTREL_FIELD(T, Namespace, "namespace"),
                       VANTREL_FIELD(T, Region, "region"),
                       VANTREL_FIELD(T, ResourceGroupID, "resource_group_id"),
                       VANTREL_FIELD(T, WorkerCount, "worker_count"),
                       VANTREL_FIELD(T, WorkerMachineType, "worker_machine_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(SharedTargetData)

// The inputs of all templates of a workspace.
struct WorkspaceTemplateValuesResponse {
  std::optional<std::vector<TemplateRunTimeDataResponse>> RuntimeData;
  std::optional<SharedTargetData> SharedData;
  std::optional<std::vector<TemplateSourceDataResponse>> TemplateData;
  static constexpr auto Fields() {
    using T = WorkspaceTemplateValuesResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceTemplateValuesResponse",
                       VANTREL_FIELD(T, RuntimeData, "runtime_data"),
                       VANTREL_FIELD(T, SharedData, "shared_data"),
                       VANTREL_FIELD(T, TemplateData, "template_data"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceTemplateValuesResponse)

// The variable metadata of one template.
struct TemplateMetadata {
  std::optional<std::vector<support::json::Value>> Metadata;
  static constexpr auto Fields() {
    using T = TemplateMetadata;
    return core::Table("vantrelserviceapiv1.TemplateMetadata",
                       VANTREL_FIELD(T, Metadata, "metadata"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateMetadata)

// The output values of a workspace.
struct OutputValues {
  std::optional<std::string> Folder;
  std::optional<std::string> ID;
  std::optional<std::vector<support::json::Value>> OutputValueList;  // a member cannot share its record's name
  std::optional<std::string> ValueType;
  static constexpr auto Fields() {
    using T = OutputValues;
    return core::Table("vantrelserviceapiv1.OutputValues",
                       VANTREL_FIELD(T, Folder, "folder"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, OutputValueList, "output_values"),
                       VANTREL_FIELD(T, ValueType, "value_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(OutputValues)

// The resources of one template.
struct TemplateResources {
  std::optional<std::string> Folder;
  std::optional<std::string> ID;
  std::optional<std::vector<support::json::Value>> NullResources;
  std::optional<std::vector<support::json::Value>> RelatedResources;
  std::optional<std::vector<support::json::Value>> Resources;
  std::optional<int64_t> ResourcesCount;
  std::optional<std::string> TemplateType;
  static constexpr auto Fields() {
    using T = TemplateResources;
    return core::Table("vantrelserviceapiv1.TemplateResources",
                       VANTREL_FIELD(T, Folder, "folder"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, NullResources, "null_resources"),
                       VANTREL_FIELD(T, RelatedResources, "related_resources"),
                       VANTREL_FIELD(T, Resources, "resources"),
                       VANTREL_FIELD(T, ResourcesCount, "resources_count"),
                       VANTREL_FIELD(T, TemplateType, "template_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateResources)

// The resources of a workspace, per template.
struct TemplateResourcesList {
  std::optional<std::vector<TemplateResources>> Resources;
  static constexpr auto Fields() {
    using T = TemplateResourcesList;
    return core::Table("vantrelserviceapiv1.TemplateResourcesList",
                       VANTREL_FIELD(T, Resources, "resources"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(TemplateResourcesList)

// The state store of one template.
struct StateStoreResponse {
  std::optional<std::string> EngineName;
  std::optional<std::string> EngineVersion;
  std::optional<std::string> ID;
  std::optional<std::string> StateStoreURL;
  static constexpr auto Fields() {
    using T = StateStoreResponse;
    return core::Table("vantrelserviceapiv1.StateStoreResponse",
                       VANTREL_FIELD(T, EngineName, "engine_name"),
                       VANTREL_FIELD(T, EngineVersion, "engine_version"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, StateStoreURL, "state_store_url"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(StateStoreResponse)

// Where the templates of a workspace keep their state.
struct StateStoreResponseList {
  std::optional<std::vector<StateStoreResponse>> RuntimeData;
  static constexpr auto Fields() {
    using T = StateStoreResponseList;
    return core::Table("vantrelserviceapiv1.StateStoreResponseList",
                       VANTREL_FIELD(T, RuntimeData, "runtime_data"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(StateStoreResponseList)

// The log store of one template.
struct LogStoreResponse {
  std::optional<std::string> EngineName;
  std::optional<std::string> EngineVersion;
  std::optional<std::string> ID;
  std::optional<std::string> LogStoreURL;
  static constexpr auto Fields() {
    using T = LogStoreResponse;
    return core::Table("vantrelserviceapiv1.LogStoreResponse",
                       VANTREL_FIELD(T, EngineName, "engine_name"),
                       VANTREL_FIELD(T, EngineVersion, "engine_version"),
                       VANTREL_FIELD(T, ID, "id"),
                       VANTREL_FIELD(T, LogStoreURL, "log_store_url"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(LogStoreResponse)

// Where the templates of a workspace keep their logs.
struct LogStoreResponseList {
  std::optional<std::vector<LogStoreResponse>> RuntimeData;
  static constexpr auto Fields() {
    using T = LogStoreResponseList;
    return core::Table("vantrelserviceapiv1.LogStoreResponseList",
                       VANTREL_FIELD(T, RuntimeData, "runtime_data"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(LogStoreResponseList)

// The summary of one template's activity log.
struct LogSummary {
  std::optional<std::string> ActivityStatus;
  std::optional<std::string> DetectedTemplateType;
  std::optional<int64_t> DiscardedFiles;
  std::optional<std::string> Error;
  std::optional<int64_t> ResourcesAdded;
  std::optional<int64_t> ResourcesDestroyed;
  std::optional<int64_t> ResourcesModified;
  std::optional<int64_t> ScannedFiles;
  std::optional<int64_t> TemplateVariableCount;
  std::optional<double> TimeTaken;
  static constexpr auto Fields() {
    using T = LogSummary;
    return core::Table("vantrelserviceapiv1.LogSummary",
                       VANTREL_FIELD(T, ActivityStatus, "activity_status"),
                       VANTREL_FIELD(T, DetectedTemplateType, "detected_template_type"),
                       VANTREL_FIELD(T, DiscardedFiles, "discarded_files"),
                       VANTREL_FIELD(T, Error, "error"),
                       VANTREL_FIELD(T, ResourcesAdded, "resources_added"),
                       VANTREL_FIELD(T, ResourcesDestroyed, "resources_destroyed"),
                       VANTREL_FIELD(T, ResourcesModified, "resources_modified"),
                       VANTREL_FIELD(T, ScannedFiles, "scanned_files"),
                       VANTREL_FIELD(T, TemplateVariableCount, "template_variable_count"),
                       VANTREL_FIELD(T, TimeTaken, "time_taken"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(LogSummary)

// One template's part of an activity.
struct WorkspaceActivityTemplate {
  std::optional<core::DateTime> EndTime;
  std::optional<::vantrelserviceapiv1::LogSummary> LogSummary;
  std::optional<std::string> LogURL;
  std::optional<std::string> Message;
  std::optional<core::DateTime> StartTime;
  std::optional<std::string> Status;
  std::optional<std::string> TemplateID;
  std::optional<std::string> TemplateType;
  static constexpr auto Fields() {
    using T = WorkspaceActivityTemplate;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityTemplate",
                       VANTREL_FIELD(T, EndTime, "end_time"),
                       VANTREL_FIELD(T, LogSummary, "log_summary"),
                       VANTREL_FIELD(T, LogURL, "log_url"),
                       VANTREL_FIELD(T, Message, "message"),
                       VANTREL_FIELD(T, StartTime, "start_time"),
                       VANTREL_FIELD(T, Status, "status"),
                       VANTREL_FIELD(T, TemplateID, "template_id"),
                       VANTREL_FIELD(T, TemplateType, "template_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityTemplate)

// One activity.
struct WorkspaceActivity {
  std::optional<std::string> ActionID;
  std::optional<std::vector<std::string>> Message;
  std::optional<std::string> Name;
  std::optional<core::DateTime> PerformedAt;
  std::optional<std::string> PerformedBy;
  std::optional<std::string> Status;
  std::optional<std::vector<WorkspaceActivityTemplate>> Templates;
  static constexpr auto Fields() {
    using T = WorkspaceActivity;
    return core::Table("vantrelserviceapiv1.WorkspaceActivity",
                       VANTREL_FIELD(T, ActionID, "action_id"),
                       VANTREL_FIELD(T, Message, "message"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, PerformedAt, "performed_at"),
                       VANTREL_FIELD(T, PerformedBy, "performed_by"),
                       VANTREL_FIELD(T, Status, "status"),
                       VANTREL_FIELD(T, Templates, "templates"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivity)

// The activities of a workspace.
struct WorkspaceActivities {
  std::optional<std::vector<WorkspaceActivity>> Actions;
  std::optional<std::string> WorkspaceID;
  std::optional<std::string> WorkspaceName;
  static constexpr auto Fields() {
    using T = WorkspaceActivities;
    return core::Table("vantrelserviceapiv1.WorkspaceActivities",
                       VANTREL_FIELD(T, Actions, "actions"),
                       VANTREL_FIELD(T, WorkspaceID, "workspace_id"),
                       VANTREL_FIELD(T, WorkspaceName, "workspace_name"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivities)

// The log address of one template for an activity.
struct WorkspaceActivityTemplateLogs {
  std::optional<std::string> LogURL;
  std::optional<std::string> TemplateID;
  std::optional<std::string> TemplateType;
  static constexpr auto Fields() {
    using T = WorkspaceActivityTemplateLogs;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityTemplateLogs",
                       VANTREL_FIELD(T, LogURL, "log_url"),
                       VANTREL_FIELD(T, TemplateID, "template_id"),
                       VANTREL_FIELD(T, TemplateType, "template_type"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityTemplateLogs)

// The log addresses of one activity.
struct WorkspaceActivityLogs {
  std::optional<std::string> ActionID;
  std::optional<std::string> Name;
  std::optional<std::vector<WorkspaceActivityTemplateLogs>> Templates;
  static constexpr auto Fields() {
    using T = WorkspaceActivityLogs;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityLogs",
                       VANTREL_FIELD(T, ActionID, "action_id"),
                       VANTREL_FIELD(T, Name, "name"),
                       VANTREL_FIELD(T, Templates, "templates"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityLogs)

// The activity that an apply (or an activity deletion) started.
struct WorkspaceActivityApplyResult {
  std::optional<std::string> Activityid;
  static constexpr auto Fields() {
    using T = WorkspaceActivityApplyResult;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityApplyResult",
                       VANTREL_FIELD(T, Activityid, "activityid"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityApplyResult)

// The activity that a destroy started.
struct WorkspaceActivityDestroyResult {
  std::optional<std::string> Activityid;
  static constexpr auto Fields() {
    using T = WorkspaceActivityDestroyResult;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityDestroyResult",
                       VANTREL_FIELD(T, Activityid, "activityid"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityDestroyResult)

// The activity that a plan started.
struct WorkspaceActivityPlanResult {
  std::optional<std::string> Activityid;
  static constexpr auto Fields() {
    using T = WorkspaceActivityPlanResult;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityPlanResult",
                       VANTREL_FIELD(T, Activityid, "activityid"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityPlanResult)

// The activity that a refresh started.
struct WorkspaceActivityRefreshResult {
  std::optional<std::string> Activityid;
  static constexpr auto Fields() {
    using T = WorkspaceActivityRefreshResult;
    return core::Table("vantrelserviceapiv1.WorkspaceActivityRefreshResult",
                       VANTREL_FIELD(T, Activityid, "activityid"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceActivityRefreshResult)

// The job that deletes workspaces.
struct WorkspaceBulkDeleteResponse {
  std::optional<std::string> Job;
  std::optional<std::string> JobID;
  static constexpr auto Fields() {
    using T = WorkspaceBulkDeleteResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceBulkDeleteResponse",
                       VANTREL_FIELD(T, Job, "job"),
                       VANTREL_FIELD(T, JobID, "job_id"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceBulkDeleteResponse)

// The lists of a deletion job's status.
struct JobStatusType {
  std::optional<std::vector<std::string>> Failed;
  std::optional<std::vector<std::string>> InProgress;
  std::optional<std::vector<std::string>> Success;
  std::optional<core::DateTime> LastUpdatedOn;
  static constexpr auto Fields() {
    using T = JobStatusType;
    return core::Table("vantrelserviceapiv1.JobStatusType",
                       VANTREL_FIELD(T, Failed, "failed"),
                       VANTREL_FIELD(T, InProgress, "in_progress"),
                       VANTREL_FIELD(T, Success, "success"),
                       VANTREL_FIELD(T, LastUpdatedOn, "last_updated_on"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(JobStatusType)

// Status of a deletion job.
struct WorkspaceJobResponse {
  std::optional<JobStatusType> JobStatus;
  static constexpr auto Fields() {
    using T = WorkspaceJobResponse;
    return core::Table("vantrelserviceapiv1.WorkspaceJobResponse",
                       VANTREL_FIELD(T, JobStatus, "job_status"));
  }
};
VANTREL_DECLARE_MODEL_DECODER(WorkspaceJobResponse)

}  // namespace vantrelserviceapiv1

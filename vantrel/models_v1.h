// Wire records of the service's first API version (workspaces, activities, state, outputs,
// shared datasets, Terraform command batches, version) and the client's own small records.
// Each record's JSON form is derived from its field table; the same form is what commands print.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/time.h"

namespace vantrel {

// Texts whose values the service decides.
using WorkspaceStatus = std::string;
using ActivityAction = std::string;
using ActivityStatus = std::string;
using SharedDataState = std::string;

// Declared ahead so that the list aliases below can name these records before their definitions
// further down.
struct WorkspaceVariableRequest;
struct WorkspaceVariableResponse;
struct VariableMetadataValue;
struct TemplateSourceDataRequest;

// Named lists; a field of such a type is optional so that "never set" (null) differs from [].
using EnvVariableRequest = std::vector<support::json::Value>;
using StatusMessages = std::vector<std::string>;
using Tags = std::vector<std::string>;
using TemplateData = std::vector<TemplateSourceDataRequest>;
using TemplateResource = std::vector<support::json::Value>;
using VariablesMetaDataPayload = std::vector<VariableMetadataValue>;
using VariablesRequest = std::vector<WorkspaceVariableRequest>;
using VariablesResponse = std::vector<WorkspaceVariableResponse>;

// ---- template repository ----

struct TemplateRepoRequest {
  // Every member carries kOmitEmpty, so a template repository request writes only the repository
  // members that were given.
  std::string RepoURL;
  // SourceURL travels as "url", next to "repo_url" for RepoURL. Field names and wire names differ
  // throughout these records.
  std::string SourceURL;
  std::string RepoRelease;
  std::string RepoBranch;
  std::string RepoSHAValue;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRepoRequest;
    return Fields("TemplateRepoRequest", Field("repo_url", &T::RepoURL, kOmitEmpty),
                  Field("url", &T::SourceURL, kOmitEmpty),
                  Field("release", &T::RepoRelease, kOmitEmpty),
                  Field("branch", &T::RepoBranch, kOmitEmpty),
                  Field("repo_sha_value", &T::RepoSHAValue, kOmitEmpty));
  }
};

struct TemplateRepoUpdateRequest {
  // Unlike the create form, the two locations are optional here. An update can leave repo_url and
  // url unset, while release, branch and SHA stay plain texts that are left out when empty.
  std::optional<std::string> RepoURL;
  std::optional<std::string> SourceURL;
  std::string RepoRelease;
  std::string RepoBranch;
  std::string RepoSHAValue;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRepoUpdateRequest;
    return Fields("TemplateRepoUpdateRequest", Field("repo_url", &T::RepoURL, kOmitEmpty),
                  Field("url", &T::SourceURL, kOmitEmpty),
                  Field("release", &T::RepoRelease, kOmitEmpty),
                  Field("branch", &T::RepoBranch, kOmitEmpty),
                  Field("repo_sha_value", &T::RepoSHAValue, kOmitEmpty));
  }
};

struct TemplateRepoResponse {
  std::string RepoURL;
  std::string SourceURL;
  std::string RepoRelease;
  std::string RepoBranch;
  std::string RepoSHAValue;
  // full_url appears only in the answer form; neither request form has it.
  std::string FullSourceURL;
  // Has no kOmitEmpty, so has_uploadedgitrepotar is written even when false, unlike the text
  // members beside it.
  bool HasUploadedGitRepoTar = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRepoResponse;
    return Fields("TemplateRepoResponse", Field("repo_url", &T::RepoURL, kOmitEmpty),
                  Field("url", &T::SourceURL, kOmitEmpty),
                  Field("release", &T::RepoRelease, kOmitEmpty),
                  Field("branch", &T::RepoBranch, kOmitEmpty),
                  Field("repo_sha_value", &T::RepoSHAValue, kOmitEmpty),
                  Field("full_url", &T::FullSourceURL, kOmitEmpty),
                  Field("has_uploadedgitrepotar", &T::HasUploadedGitRepoTar));
  }
};

// ---- variables ----

struct WorkspaceVariableRequest {
  // The name has no kOmitEmpty and is always written, even when empty.
  std::string Name;
  bool Secure = false;
  // An optional without kOmitEmpty: an unset value goes out as null, which is not the same as an
  // empty text. Type and description, also optional, are instead left out when unset.
  std::optional<std::string> Value;
  std::optional<std::string> Type;
  // use_default and secure both carry kOmitEmpty, so false leaves them out of a request.
  bool UseDefault = false;
  std::optional<std::string> Description;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceVariableRequest;
    return Fields("WorkspaceVariableRequest", Field("name", &T::Name),
                  Field("secure", &T::Secure, kOmitEmpty), Field("value", &T::Value),
                  Field("type", &T::Type, kOmitEmpty),
                  Field("use_default", &T::UseDefault, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty));
  }
};

struct WorkspaceVariableResponse {
  // In the answer form no member carries kOmitEmpty, so a printed variable shows all five members,
  // empty texts and false included.
  std::string Name;
  bool Secure = false;
  std::string Value;
  std::string Type;
  std::string Description;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceVariableResponse;
    return Fields("WorkspaceVariableResponse", Field("name", &T::Name), Field("secure", &T::Secure),
                  Field("value", &T::Value), Field("type", &T::Type),
                  Field("description", &T::Description));
  }
};

struct VariableMetadataValue {
  std::string VarName;
  std::string VarType;
  std::string Source;
  std::string DefaultValue;
  std::string OverrideValue;
  // The two optional lists carry kOmitEmpty. StringList travels under the wire name "options", the
  // same name SharedDataSetData uses for its Options.
  std::optional<std::vector<std::string>> VarAliases;
  std::string VarRef;
  std::optional<std::vector<std::string>> StringList;
  std::string Matches;
  // secure, hidden and immutable have no kOmitEmpty and are written even when false. force_new,
  // further down, is left out when false.
  bool Secure = false;
  bool Hidden = false;
  bool Immutable = false;
  std::string MinValue;
  std::string MaxValue;
  std::string MinValueLen;
  std::string MaxValueLen;
  std::string Description;
  // An int32 marked kOmitEmpty, so a sort order of 0 is left out of the JSON form.
  int32_t SortOrder = 0;
  std::string GroupBy;
  bool ForceNew = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = VariableMetadataValue;
    return Fields(
        "VariableMetadataValue", Field("var_name", &T::VarName), Field("var_type", &T::VarType),
        Field("source", &T::Source), Field("default_value", &T::DefaultValue, kOmitEmpty),
        Field("override_value", &T::OverrideValue, kOmitEmpty),
        Field("var_aliases", &T::VarAliases, kOmitEmpty), Field("var_ref", &T::VarRef, kOmitEmpty),
        Field("options", &T::StringList, kOmitEmpty), Field("matches", &T::Matches, kOmitEmpty),
        Field("secure", &T::Secure), Field("hidden", &T::Hidden), Field("immutable", &T::Immutable),
        Field("min_value", &T::MinValue, kOmitEmpty), Field("max_value", &T::MaxValue, kOmitEmpty),
        Field("min_value_len", &T::MinValueLen, kOmitEmpty),
        Field("max_value_len", &T::MaxValueLen, kOmitEmpty),
        Field("description", &T::Description, kOmitEmpty),
        Field("sort_order", &T::SortOrder, kOmitEmpty), Field("group_by", &T::GroupBy, kOmitEmpty),
        Field("force_new", &T::ForceNew, kOmitEmpty));
  }
};

// Every member, including the two flags, is written in every answer.
struct EnvVariableResponse {
  std::string Name;
  std::string Value;
  bool Secure = false;
  bool Hidden = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = EnvVariableResponse;
    return Fields("EnvVariableResponse", Field("name", &T::Name), Field("value", &T::Value),
                  Field("secure", &T::Secure), Field("hidden", &T::Hidden));
  }
};

// ---- template data ----

struct TemplateSourceDataRequest {
  // folder and type have no kOmitEmpty and are always written; every other member is left out when
  // empty or unset.
  std::string Folder;
  std::string UninstallScriptName;
  std::string Type;
  std::string Values;
  std::optional<VariablesRequest> VariableStore;
  std::optional<VariablesMetaDataPayload> VariableMetaDataStore;
  std::optional<vantrel::EnvVariableRequest> EnvValues;
  std::optional<std::vector<support::json::Value>> ValuesMetadata;
  std::string InitStateFile;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateSourceDataRequest;
    return Fields("TemplateSourceDataRequest", Field("folder", &T::Folder),
                  Field("uninstall_script_name", &T::UninstallScriptName, kOmitEmpty),
                  Field("type", &T::Type), Field("values", &T::Values, kOmitEmpty),
                  Field("variablestore", &T::VariableStore, kOmitEmpty),
                  Field("variable_metadata_store", &T::VariableMetaDataStore, kOmitEmpty),
                  Field("env_values", &T::EnvValues, kOmitEmpty),
                  Field("values_metadata", &T::ValuesMetadata, kOmitEmpty),
                  Field("init_state_file", &T::InitStateFile, kOmitEmpty));
  }
};

struct TemplateSourceDataResponse {
  std::string ID;
  std::string Folder;
  std::string UninstallScriptName;
  std::string Type;
  // FileValueURL travels as values_url. In this answer form values is always written, whereas the
  // request form leaves it out when empty.
  std::string FileValueURL;
  std::string Values;
  std::optional<std::vector<support::json::Value>> ValuesMetadata;
  std::optional<VariablesResponse> VariableStore;
  std::optional<std::vector<EnvVariableResponse>> EnvValues;
  // has_githubtoken is always written, so a printed template shows false as well as true.
  bool HasGithubtoken = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateSourceDataResponse;
    return Fields("TemplateSourceDataResponse", Field("id", &T::ID), Field("folder", &T::Folder),
                  Field("uninstall_script_name", &T::UninstallScriptName, kOmitEmpty),
                  Field("type", &T::Type), Field("values_url", &T::FileValueURL),
                  Field("values", &T::Values),
                  Field("values_metadata", &T::ValuesMetadata, kOmitEmpty),
                  Field("variablestore", &T::VariableStore, kOmitEmpty),
                  Field("env_values", &T::EnvValues, kOmitEmpty),
                  Field("has_githubtoken", &T::HasGithubtoken));
  }
};

struct TemplateRunTimeDataResponse {
  std::string ID;
  std::string EngineName;
  std::string EngineVersion;
  // engine_cmd is the only optional text in this record and is left out when unset. The two store
  // URLs travel as state_store_url and log_store_url.
  std::optional<std::string> EngineCmd;
  std::string StateStore;
  // Each resource is itself a list that may be null.
  std::optional<std::vector<std::optional<TemplateResource>>> Resources;
  std::string LogStore;
  // output_values is a map from text to text, left out when unset.
  std::optional<std::map<std::string, std::string>> OutputValues;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRunTimeDataResponse;
    return Fields(
        "TemplateRunTimeDataResponse", Field("id", &T::ID), Field("engine_name", &T::EngineName),
        Field("engine_version", &T::EngineVersion), Field("engine_cmd", &T::EngineCmd, kOmitEmpty),
        Field("state_store_url", &T::StateStore), Field("resources", &T::Resources, kOmitEmpty),
        Field("log_store_url", &T::LogStore), Field("output_values", &T::OutputValues, kOmitEmpty));
  }
};

// ---- status and references ----

struct WorkspaceStatusRequest {
  // frozen is always written. locked and the by/at members carry kOmitEmpty, so a request leaves
  // out an unlocked state entirely.
  bool Frozen = false;
  std::optional<std::string> FrozenBy;
  std::optional<support::Time> FrozenAt;
  bool Locked = false;
  std::optional<std::string> LockedBy;
  std::optional<support::Time> LockedTime;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceStatusRequest;
    return Fields(
        "WorkspaceStatusRequest", Field("frozen", &T::Frozen),
        Field("frozen_by", &T::FrozenBy, kOmitEmpty), Field("frozen_at", &T::FrozenAt, kOmitEmpty),
        Field("locked", &T::Locked, kOmitEmpty), Field("locked_by", &T::LockedBy, kOmitEmpty),
        Field("locked_time", &T::LockedTime, kOmitEmpty));
  }
};

// Has the same members and the same field table as WorkspaceStatusRequest, under its own record
// name.
struct WorkspaceStatusUpdateRequest {
  bool Frozen = false;
  std::optional<std::string> FrozenBy;
  std::optional<support::Time> FrozenAt;
  bool Locked = false;
  std::optional<std::string> LockedBy;
  std::optional<support::Time> LockedTime;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceStatusUpdateRequest;
    return Fields(
        "WorkspaceStatusUpdateRequest", Field("frozen", &T::Frozen),
        Field("frozen_by", &T::FrozenBy, kOmitEmpty), Field("frozen_at", &T::FrozenAt, kOmitEmpty),
        Field("locked", &T::Locked, kOmitEmpty), Field("locked_by", &T::LockedBy, kOmitEmpty),
        Field("locked_time", &T::LockedTime, kOmitEmpty));
  }
};

// Unlike the requests, an answer always carries "locked".
struct WorkspaceStatusResponse {
  bool Frozen = false;
  std::optional<std::string> FrozenBy;
  std::optional<support::Time> FrozenAt;
  // Only this member's flags differ from the request forms: "locked" has no kOmitEmpty here.
  bool Locked = false;
  std::optional<std::string> LockedBy;
  std::optional<support::Time> LockedTime;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceStatusResponse;
    return Fields("WorkspaceStatusResponse", Field("frozen", &T::Frozen),
                  Field("frozen_by", &T::FrozenBy, kOmitEmpty),
                  Field("frozen_at", &T::FrozenAt, kOmitEmpty), Field("locked", &T::Locked),
                  Field("locked_by", &T::LockedBy, kOmitEmpty),
                  Field("locked_time", &T::LockedTime, kOmitEmpty));
  }
};

struct WorkspaceStatusMessage {
  // StatusCode is a text, not a number; both members are always written.
  std::string StatusCode;
  std::string StatusMsg;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceStatusMessage;
    return Fields("WorkspaceStatusMessage", Field("status_code", &T::StatusCode),
                  Field("status_msg", &T::StatusMsg));
  }
};

struct CatalogRef {
  std::string ItemID;
  std::string KindID;
  std::string OfferingKind;
  std::string OfferingID;
  std::string CatalogID;
  std::string ItemName;
  std::string ItemURL;
  std::string ItemReadmeURL;
  std::string LaunchURL;
  std::string ItemIconURL;
  // DryRun is the only member without kOmitEmpty, so dry_run is written even when false while
  // every empty text is left out.
  bool DryRun = false;
  std::string OfferingVersion;
  std::string OfferingVersionID;
  std::string PreviousOfferingVersion;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = CatalogRef;
    return Fields("CatalogRef", Field("item_id", &T::ItemID, kOmitEmpty),
                  Field("kind_id", &T::KindID, kOmitEmpty),
                  Field("offering_kind", &T::OfferingKind, kOmitEmpty),
                  Field("offering_id", &T::OfferingID, kOmitEmpty),
                  Field("catalog_id", &T::CatalogID, kOmitEmpty),
                  Field("item_name", &T::ItemName, kOmitEmpty),
                  Field("item_url", &T::ItemURL, kOmitEmpty),
                  Field("item_readme_url", &T::ItemReadmeURL, kOmitEmpty),
                  Field("launch_url", &T::LaunchURL, kOmitEmpty),
                  Field("item_icon_url", &T::ItemIconURL, kOmitEmpty), Field("dry_run", &T::DryRun),
                  Field("offering_version", &T::OfferingVersion, kOmitEmpty),
                  Field("offering_version_id", &T::OfferingVersionID, kOmitEmpty),
                  Field("previous_offering_version", &T::PreviousOfferingVersion, kOmitEmpty));
  }
};

// ---- shared data of a workspace ----

struct TargetVCenter {
  std::string VCenterID;
  std::string VCenterName;
  std::string Location;
  std::string VCenterIP;
  std::string VCenterHost;
  std::string VCenterUser;
  // Request only: TargetVCenterResponse has no password or host member, so neither is kept from an
  // answer.
  std::string VCenterPassword;
  std::string Datastore;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TargetVCenter;
    return Fields("TargetVCenter", Field("vcenter_id", &T::VCenterID, kOmitEmpty),
                  Field("vcenter_name", &T::VCenterName, kOmitEmpty),
                  Field("location", &T::Location, kOmitEmpty),
                  Field("vcenter_ip", &T::VCenterIP, kOmitEmpty),
                  Field("vcenter_host", &T::VCenterHost, kOmitEmpty),
                  Field("vcenter_user", &T::VCenterUser, kOmitEmpty),
                  Field("vcenter_password", &T::VCenterPassword, kOmitEmpty),
                  Field("datastore", &T::Datastore, kOmitEmpty));
  }
};

struct TargetVCenterResponse {
  std::string VCenterID;
  std::string VCenterName;
  std::string VCenterUser;
  std::string Location;
  std::string VCenterIP;
  std::string Datastore;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TargetVCenterResponse;
    return Fields("TargetVCenterResponse", Field("vcenter_id", &T::VCenterID, kOmitEmpty),
                  Field("vcenter_name", &T::VCenterName, kOmitEmpty),
                  Field("vcenter_user", &T::VCenterUser, kOmitEmpty),
                  Field("location", &T::Location, kOmitEmpty),
                  Field("vcenter_ip", &T::VCenterIP, kOmitEmpty),
                  Field("datastore", &T::Datastore, kOmitEmpty));
  }
};

struct SharedData {
  // cluster_id and namespace are optionals without kOmitEmpty, so unset ones go out as null;
  // cluster_name carries kOmitEmpty and is left out when empty.
  std::optional<std::string> ClusterID;
  std::string ClusterName;
  std::optional<std::string> Namespace;
  std::string Region;
  std::string ResourceGroupID;
  std::optional<std::vector<support::json::Value>> EntitlementKeys;
  // Type travels as cluster_type.
  std::string Type;
  // Has no kOmitEmpty, so a worker_count of 0 is written.
  int32_t WorkerCount = 0;
  std::string WorkerMachineType;
  std::string ClusterCreatedOn;
  // Inside the struct the member name hides the type name, so the type has to be written as
  // vantrel::TargetVCenter.
  std::optional<vantrel::TargetVCenter> TargetVCenter;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedData;
    return Fields(
        "SharedData", Field("cluster_id", &T::ClusterID),
        Field("cluster_name", &T::ClusterName, kOmitEmpty), Field("namespace", &T::Namespace),
        Field("region", &T::Region), Field("resource_group_id", &T::ResourceGroupID),
        Field("entitlement_keys", &T::EntitlementKeys, kOmitEmpty), Field("cluster_type", &T::Type),
        Field("worker_count", &T::WorkerCount), Field("worker_machine_type", &T::WorkerMachineType),
        Field("cluster_created_on", &T::ClusterCreatedOn),
        Field("target_vcenter", &T::TargetVCenter, kOmitEmpty));
  }
};

struct SharedDataResponse {
  // Only resource_group_id lacks kOmitEmpty here. The request's cluster type, worker and creation
  // members have no counterpart in this answer form.
  std::optional<std::string> ClusterID;
  std::string ClusterName;
  std::optional<std::string> Namespace;
  std::string Region;
  std::string ResourceGroupID;
  std::optional<std::vector<support::json::Value>> EntitlementKeys;
  std::optional<TargetVCenterResponse> TargetVCenter;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedDataResponse;
    return Fields("SharedDataResponse", Field("cluster_id", &T::ClusterID, kOmitEmpty),
                  Field("cluster_name", &T::ClusterName, kOmitEmpty),
                  Field("namespace", &T::Namespace, kOmitEmpty),
                  Field("region", &T::Region, kOmitEmpty),
                  Field("resource_group_id", &T::ResourceGroupID),
                  Field("entitlement_keys", &T::EntitlementKeys, kOmitEmpty),
                  Field("target_vcenter", &T::TargetVCenter, kOmitEmpty));
  }
};

// ---- workspaces ----

struct WorkspaceCreateRequest {
  // name, type, resource_group, location, template_data, workspace_status and
  // applied_shareddata_ids have no kOmitEmpty. The optional ones among them go out as null when
  // unset instead of being left out.
  std::string Name;
  std::optional<std::vector<std::string>> Type;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> Tags;
  std::string ResourceGroup;
  std::optional<std::string> Location;
  std::optional<TemplateRepoRequest> TemplateRepo;
  std::optional<vantrel::TemplateData> TemplateData;
  std::optional<vantrel::SharedData> SharedData;
  // TemplateRef is a plain text marked kOmitEmpty, so it is left out when empty.
  std::string TemplateRef;
  std::optional<vantrel::CatalogRef> CatalogRef;
  // A plain member, so every create writes a workspace_status object that holds at least "frozen".
  WorkspaceStatusRequest WorkspaceStatus;
  std::optional<std::vector<std::string>> AppliedSharedDataIDs;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceCreateRequest;
    return Fields(
        "WorkspaceCreateRequest", Field("name", &T::Name), Field("type", &T::Type),
        Field("description", &T::Description, kOmitEmpty), Field("tags", &T::Tags, kOmitEmpty),
        Field("resource_group", &T::ResourceGroup), Field("location", &T::Location),
        Field("template_repo", &T::TemplateRepo, kOmitEmpty),
        Field("template_data", &T::TemplateData), Field("shared_data", &T::SharedData, kOmitEmpty),
        Field("template_ref", &T::TemplateRef, kOmitEmpty),
        Field("catalog_ref", &T::CatalogRef, kOmitEmpty),
        Field("workspace_status", &T::WorkspaceStatus),
        Field("applied_shareddata_ids", &T::AppliedSharedDataIDs));
  }
};

// Every field is left out when unset, so an update names only what changes.
struct WorkspaceUpdateRequest {
  std::optional<std::string> Name;
  std::optional<std::string> Description;
  std::optional<std::vector<std::string>> Type;
  // Uses the Tags alias where the create form spells out a vector of text; both are the same type.
  std::optional<vantrel::Tags> Tags;
  std::optional<TemplateRepoUpdateRequest> TemplateRepo;
  std::optional<vantrel::TemplateData> TemplateData;
  std::optional<vantrel::CatalogRef> CatalogRef;
  std::optional<vantrel::SharedData> SharedData;
  std::optional<WorkspaceStatusUpdateRequest> WorkspaceStatus;
  // workspace_status_msg appears in updates and answers, but the create form has no such member.
  std::optional<WorkspaceStatusMessage> WorkspaceStatusMsg;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceUpdateRequest;
    return Fields("WorkspaceUpdateRequest", Field("name", &T::Name, kOmitEmpty),
                  Field("description", &T::Description, kOmitEmpty),
                  Field("type", &T::Type, kOmitEmpty), Field("tags", &T::Tags, kOmitEmpty),
                  Field("template_repo", &T::TemplateRepo, kOmitEmpty),
                  Field("template_data", &T::TemplateData, kOmitEmpty),
                  Field("catalog_ref", &T::CatalogRef, kOmitEmpty),
                  Field("shared_data", &T::SharedData, kOmitEmpty),
                  Field("workspace_status", &T::WorkspaceStatus, kOmitEmpty),
                  Field("workspace_status_msg", &T::WorkspaceStatusMsg, kOmitEmpty));
  }
};

struct WorkspaceResponse {
  // id, name, description, resource_group, tags, created_at, created_by, status, failure_reason
  // and cart_id have no kOmitEmpty and are always printed, empty or null included.
  std::string ID;
  std::string Name;
  std::string CRN;
  std::optional<std::vector<std::string>> Type;
  std::string Description;
  std::string ResourceGroup;
  std::string Location;
  std::optional<std::vector<std::string>> Tags;
  // created_at is a plain time with no kOmitEmpty, while updated_at and last_health_check_at carry
  // kOmitEmpty.
  support::Time CreationTime;
  std::string CreatedBy;
  vantrel::WorkspaceStatus Status;
  std::string FailureReason;
  std::optional<WorkspaceStatusMessage> WorkspaceStatusMsg;
  WorkspaceStatusResponse WorkspaceStatus;
  std::string TemplateRef;
  std::optional<vantrel::CatalogRef> CatalogRef;
  // A plain member, so an answer always prints a template_repo object, while catalog_ref and
  // shared_data are optional and left out when unset.
  TemplateRepoResponse TemplateRepo;
  std::optional<std::vector<TemplateSourceDataResponse>> TemplateData;
  std::optional<std::vector<TemplateRunTimeDataResponse>> RuntimeData;
  std::optional<SharedDataResponse> SharedData;
  std::optional<std::vector<std::string>> AppliedSharedDataIDs;
  std::string UpdatedBy;
  support::Time UpdateTime;
  support::Time LastHealthCheckAt;
  std::string CartID;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceResponse;
    return Fields("WorkspaceResponse", Field("id", &T::ID), Field("name", &T::Name),
                  Field("crn", &T::CRN, kOmitEmpty), Field("type", &T::Type, kOmitEmpty),
                  Field("description", &T::Description), Field("resource_group", &T::ResourceGroup),
                  Field("location", &T::Location, kOmitEmpty), Field("tags", &T::Tags),
                  Field("created_at", &T::CreationTime), Field("created_by", &T::CreatedBy),
                  Field("status", &T::Status), Field("failure_reason", &T::FailureReason),
                  Field("workspace_status_msg", &T::WorkspaceStatusMsg, kOmitEmpty),
                  Field("workspace_status", &T::WorkspaceStatus),
                  Field("template_ref", &T::TemplateRef, kOmitEmpty),
                  Field("catalog_ref", &T::CatalogRef, kOmitEmpty),
                  Field("template_repo", &T::TemplateRepo),
                  Field("template_data", &T::TemplateData), Field("runtime_data", &T::RuntimeData),
                  Field("shared_data", &T::SharedData, kOmitEmpty),
                  Field("applied_shareddata_ids", &T::AppliedSharedDataIDs),
                  Field("updated_by", &T::UpdatedBy, kOmitEmpty),
                  Field("updated_at", &T::UpdateTime, kOmitEmpty),
                  Field("last_health_check_at", &T::LastHealthCheckAt, kOmitEmpty),
                  Field("cart_id", &T::CartID));
  }
};

struct WorkspaceResponseList {
  // 64 bits: the offset a user may type and the service answers back, and the count compared
  // with it; marked, so that a listing's error names no offset or count the service left out.
  support::json::Marked<int64_t> Offset;
  // Limit stays a plain int32 without a mark, unlike offset and count.
  int32_t Limit = 0;
  support::json::Marked<int64_t> Count;
  // Travels as "workspaces". It has no kOmitEmpty, so an unset list is written as null.
  std::optional<std::vector<WorkspaceResponse>> Resources;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceResponseList;
    return Fields("WorkspaceResponseList", Field("offset", &T::Offset), Field("limit", &T::Limit),
                  Field("count", &T::Count), Field("workspaces", &T::Resources));
  }
};

// ---- Terraform command batches ----

struct TerraformCommand {
  // Only command is always written. The remaining members carry kOmitEmpty and are left out when
  // empty.
  std::string Command;
  std::string CommandParams;
  std::string CommandName;
  std::string Description;
  // The wire names are mixed-case, command_onError and command_dependsOn, unlike the snake case
  // used elsewhere.
  std::string OnError;
  std::string DependsOn;
  std::string Status;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TerraformCommand;
    return Fields("TerraformCommand", Field("command", &T::Command),
                  Field("command_params", &T::CommandParams, kOmitEmpty),
                  Field("command_name", &T::CommandName, kOmitEmpty),
                  Field("command_desc", &T::Description, kOmitEmpty),
                  Field("command_onError", &T::OnError, kOmitEmpty),
                  Field("command_dependsOn", &T::DependsOn, kOmitEmpty),
                  Field("command_status", &T::Status, kOmitEmpty));
  }
};

struct TerraformCommands {
  std::string Name;
  // Has no kOmitEmpty, so a batch without commands writes null for commands instead of leaving the
  // member out.
  std::optional<std::vector<TerraformCommand>> Commands;
  std::string Description;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TerraformCommands;
    return Fields("TerraformCommands", Field("operation_name", &T::Name, kOmitEmpty),
                  Field("commands", &T::Commands),
                  Field("description", &T::Description, kOmitEmpty));
  }
};

struct TerraformCommandsResponse {
  // The wire member is "activityid", all lower case with no underscore, as it is in ActionResult.
  std::string ActivityID;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TerraformCommandsResponse;
    return Fields("TerraformCommandsResponse", Field("activityid", &T::ActivityID));
  }
};

// ---- activities ----

struct LogSummary {
  vantrel::ActivityStatus ActivityStatus;
  std::string DetectedTemplateType;
  // The counts carry kOmitEmpty, so a count of 0 is left out. TemplateVariablesCount travels as
  // template_variable_count.
  int32_t ScannedFiles = 0;
  int32_t DiscardedFiles = 0;
  int32_t TemplateVariablesCount = 0;
  std::string Error;
  // time_taken is a double with no kOmitEmpty, so 0 is written, unlike the integer counts around
  // it.
  double TimeTaken = 0;
  int32_t ResourceAdded = 0;
  int32_t ResourceModified = 0;
  int32_t ResourceDestroyed = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = LogSummary;
    return Fields("LogSummary", Field("activity_status", &T::ActivityStatus, kOmitEmpty),
                  Field("detected_template_type", &T::DetectedTemplateType, kOmitEmpty),
                  Field("scanned_files", &T::ScannedFiles, kOmitEmpty),
                  Field("discarded_files", &T::DiscardedFiles, kOmitEmpty),
                  Field("template_variable_count", &T::TemplateVariablesCount, kOmitEmpty),
                  Field("error", &T::Error, kOmitEmpty), Field("time_taken", &T::TimeTaken),
                  Field("resources_added", &T::ResourceAdded, kOmitEmpty),
                  Field("resources_modified", &T::ResourceModified, kOmitEmpty),
                  Field("resources_destroyed", &T::ResourceDestroyed, kOmitEmpty));
  }
};

struct WorkspaceActionTemplate {
  // No member carries kOmitEmpty, so every template of an action prints all eight members.
  std::string TemplateID;
  std::string TemplateType;
  support::Time StartTime;
  support::Time EndTime;
  ActivityStatus Status;
  std::string Message;
  // Log travels as log_url.
  std::string Log;
  vantrel::LogSummary LogSummary;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceActionTemplate;
    return Fields("WorkspaceActionTemplate", Field("template_id", &T::TemplateID),
                  Field("template_type", &T::TemplateType), Field("start_time", &T::StartTime),
                  Field("end_time", &T::EndTime), Field("status", &T::Status),
                  Field("message", &T::Message), Field("log_url", &T::Log),
                  Field("log_summary", &T::LogSummary));
  }
};

struct WorkspaceAction {
  std::string ActionID;
  ActivityAction Name;
  ActivityStatus Status;
  // Written under "message", not under a name built from StatusMessages; an unset list is printed
  // as null.
  std::optional<vantrel::StatusMessages> StatusMessages;
  std::string PerformedBy;
  support::Time PerformedAt;
  std::optional<std::vector<WorkspaceActionTemplate>> Templates;
  // A plain member, so every action prints a terraform_commands object, even one with no name and
  // null commands.
  vantrel::TerraformCommands TerraformCommands;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceAction;
    return Fields("WorkspaceAction", Field("action_id", &T::ActionID), Field("name", &T::Name),
                  Field("status", &T::Status), Field("message", &T::StatusMessages),
                  Field("performed_by", &T::PerformedBy), Field("performed_at", &T::PerformedAt),
                  Field("templates", &T::Templates),
                  Field("terraform_commands", &T::TerraformCommands));
  }
};

struct WorkspaceActions {
  std::string WorkspaceName;
  std::string WorkspaceID;
  // actions has no kOmitEmpty, so a workspace without actions prints null.
  std::optional<std::vector<WorkspaceAction>> Actions;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = WorkspaceActions;
    return Fields("WorkspaceActions", Field("workspace_name", &T::WorkspaceName),
                  Field("workspace_id", &T::WorkspaceID), Field("actions", &T::Actions));
  }
};

// ---- state, outputs and uploads ----

struct TemplateResources {
  std::string ID;
  std::string Folder;
  std::string Type;
  // The three resource lists hold raw JSON values kept as decoded. None carries kOmitEmpty, so an
  // unset list prints null.
  std::optional<std::vector<support::json::Value>> Resources;
  std::optional<std::vector<support::json::Value>> RelatedResources;
  std::optional<std::vector<support::json::Value>> NullResources;
  // resources_count is always written, 0 included.
  int32_t ResourcesCount = 0;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateResources;
    return Fields("TemplateResources", Field("id", &T::ID), Field("folder", &T::Folder),
                  Field("type", &T::Type), Field("resources", &T::Resources),
                  Field("related_resources", &T::RelatedResources),
                  Field("null_resources", &T::NullResources),
                  Field("resources_count", &T::ResourcesCount));
  }
};

struct OutputValues {
  std::string ID;
  std::string Folder;
  std::string Type;
  // Travels as output_values and holds raw JSON values kept as decoded; an unset list prints null.
  std::optional<std::vector<support::json::Value>> Values;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = OutputValues;
    return Fields("OutputValues", Field("id", &T::ID), Field("folder", &T::Folder),
                  Field("type", &T::Type), Field("output_values", &T::Values));
  }
};

namespace v1 {
// The answer to a workspace template upload; the action upload has its own record (v2).
struct TemplateRepoTarUploadResponse {
  std::string ID;
  // file_value and has_received_file are always written, so false is shown as well.
  std::string FileValue;
  bool HasReceivedFile = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TemplateRepoTarUploadResponse;
    return Fields("TemplateRepoTarUploadResponse", Field("id", &T::ID),
                  Field("file_value", &T::FileValue),
                  Field("has_received_file", &T::HasReceivedFile));
  }
};
}  // namespace v1

// ---- shared datasets ----

struct SharedDataSetData {
  std::string VarName;
  std::string VarType;
  // update_flag is always written. PrevOverrideValue, further down, travels as pre_override_value.
  bool UpdateFlag = false;
  std::string DefaultValue;
  std::string PrevOverrideValue;
  std::string OverrideValue;
  std::optional<std::vector<std::string>> VarAliases;
  std::string VarRef;
  std::optional<std::vector<std::string>> Options;
  std::string Matches;
  bool Secure = false;
  bool Hidden = false;
  bool Immutable = false;
  // Unlike VariableMetadataValue, the min and max members here have no kOmitEmpty and are always
  // written, empty texts included.
  std::string MinValue;
  std::string MaxValue;
  std::string MinValueLen;
  std::string MaxValueLen;
  std::string Description;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedDataSetData;
    return Fields(
        "SharedDataSetData", Field("var_name", &T::VarName), Field("var_type", &T::VarType),
        Field("update_flag", &T::UpdateFlag), Field("default_value", &T::DefaultValue, kOmitEmpty),
        Field("pre_override_value", &T::PrevOverrideValue, kOmitEmpty),
        Field("override_value", &T::OverrideValue, kOmitEmpty),
        Field("var_aliases", &T::VarAliases, kOmitEmpty), Field("var_ref", &T::VarRef, kOmitEmpty),
        Field("options", &T::Options, kOmitEmpty), Field("matches", &T::Matches, kOmitEmpty),
        Field("secure", &T::Secure), Field("hidden", &T::Hidden), Field("immutable", &T::Immutable),
        Field("min_value", &T::MinValue), Field("max_value", &T::MaxValue),
        Field("min_value_len", &T::MinValueLen), Field("max_value_len", &T::MaxValueLen),
        Field("description", &T::Description, kOmitEmpty));
  }
};

struct SharedDataCreateRequest {
  std::string SharedDataName;
  std::string Version;
  std::optional<std::vector<std::string>> SharedDataType;
  // description, tags, location and resource_group have no kOmitEmpty; tags goes out as null when
  // unset.
  std::string Description;
  std::optional<std::vector<std::string>> Tags;
  std::string Location;
  std::string ResourceGroup;
  // The wire name matches the member: effected_workspace_ids, left out when unset.
  std::optional<std::vector<std::string>> EffectedWorkspaceIDs;
  std::optional<std::vector<SharedDataSetData>> VariableData;
  std::string SharedDataSourceName;
  // auto_propagate_change is left out when false.
  bool AutoPropagatechange = false;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedDataCreateRequest;
    return Fields("SharedDataCreateRequest", Field("shared_dataset_name", &T::SharedDataName),
                  Field("version", &T::Version), Field("shared_dataset_type", &T::SharedDataType),
                  Field("description", &T::Description), Field("tags", &T::Tags),
                  Field("location", &T::Location), Field("resource_group", &T::ResourceGroup),
                  Field("effected_workspace_ids", &T::EffectedWorkspaceIDs, kOmitEmpty),
                  Field("shared_dataset_data", &T::VariableData, kOmitEmpty),
                  Field("shared_dataset_source_name", &T::SharedDataSourceName, kOmitEmpty),
                  Field("auto_propagate_change", &T::AutoPropagatechange, kOmitEmpty));
  }
};

struct SharedDataSetResponse {
  std::string SharedDataID;
  std::string Version;
  bool UpdateFlag = false;
  std::string SharedDataName;
  std::optional<std::vector<std::string>> SharedDataType;
  std::string Description;
  std::optional<std::vector<std::string>> Tags;
  std::string ResourceGroup;
  std::string CreatedBy;
  support::Time CreationAt;
  std::string UpdatedBy;
  support::Time UpdatedAt;
  // An optional text without kOmitEmpty, so an unset state prints null.
  std::optional<SharedDataState> State;
  std::optional<std::vector<std::string>> EffectedWorkspaceIDs;
  std::optional<std::vector<SharedDataSetData>> VariableData;
  // account is left out when empty. The answer form has no location member, unlike the create
  // request.
  std::string Account;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedDataSetResponse;
    return Fields("SharedDataSetResponse", Field("shared_dataset_id", &T::SharedDataID),
                  Field("version", &T::Version), Field("update_flag", &T::UpdateFlag),
                  Field("shared_dataset_name", &T::SharedDataName),
                  Field("shared_dataset_type", &T::SharedDataType),
                  Field("description", &T::Description), Field("tags", &T::Tags),
                  Field("resource_group", &T::ResourceGroup), Field("created_by", &T::CreatedBy),
                  Field("created_at", &T::CreationAt),
                  Field("updated_by", &T::UpdatedBy, kOmitEmpty),
                  Field("updated_at", &T::UpdatedAt, kOmitEmpty), Field("state", &T::State),
                  Field("effected_workspace_ids", &T::EffectedWorkspaceIDs, kOmitEmpty),
                  Field("shared_dataset_data", &T::VariableData, kOmitEmpty),
                  Field("account", &T::Account, kOmitEmpty));
  }
};

struct SharedDataSetResponseList {
  // A plain int32 here, unlike WorkspaceResponseList's marked 64-bit count.
  int32_t Count = 0;
  std::optional<std::vector<SharedDataSetResponse>> Resources;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = SharedDataSetResponseList;
    return Fields("SharedDataSetResponseList", Field("count", &T::Count),
                  Field("shared_datasets", &T::Resources));
  }
};

// ---- service version ----

struct VersionResponse {
  std::string CommitSHA;
  std::string BuildDate;
  std::string BuildNo;
  std::string TerraformVersion;
  std::string TerraformProviderVersion;
  std::string HelmVersion;
  std::string HelmProviderVersion;
  // Kept as a raw JSON value, so whatever shape the service sends is printed as it came.
  support::json::Value SupportedTemplateTypes;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = VersionResponse;
    return Fields("VersionResponse", Field("commitsha", &T::CommitSHA),
                  Field("builddate", &T::BuildDate), Field("buildno", &T::BuildNo),
                  Field("terraform_version", &T::TerraformVersion),
                  Field("terraform_provider_version", &T::TerraformProviderVersion),
                  Field("helm_version", &T::HelmVersion),
                  Field("helm_provider_version", &T::HelmProviderVersion),
                  Field("supported_template_types", &T::SupportedTemplateTypes));
  }
};

// ---- the client's own records for the Terraform operations and the job list ----

struct TargetPayload {
  std::optional<std::vector<std::string>> Target;
  // VarFiles travels as tf_vars; both lists are left out when unset.
  std::optional<std::vector<std::string>> VarFiles;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = TargetPayload;
    return Fields("TargetPayload", Field("target", &T::Target, kOmitEmpty),
                  Field("tf_vars", &T::VarFiles, kOmitEmpty));
  }
};

// The body of plan, apply, refresh and destroy; the options object is always written.
struct ActionPayload {
  // sourcesha is left out when empty.
  std::string SourceSHA;
  TargetPayload ActionOptions;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionPayload;
    return Fields("ActionPayload", Field("sourcesha", &T::SourceSHA, kOmitEmpty),
                  Field("action_options", &T::ActionOptions, kOmitEmpty));
  }
};

struct ActionResult {
  // Uses the same wire member "activityid" as TerraformCommandsResponse.
  std::string ActivityID;

  static constexpr auto JsonFields() {
    using namespace support::json;
    using T = ActionResult;
    return Fields("ActionResult", Field("activityid", &T::ActivityID));
  }
};

// The job list's filter; it travels as query parameters, never as JSON. -1 means "not given".
struct ListJobReqPayload {
  // The -1 defaults mark "not given", which leaves 0 available as a real limit or offset.
  int64_t Limit = -1;
  int64_t Offset = -1;
  // This record has no JsonFields table, so it has no JSON form of its own.
  std::string ResourceType;
  std::string ResourceID;
  std::string Profile;
  bool IsAll = false;
};

}  // namespace vantrel

// Option records of the workspace operations.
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
#include "vantrelserviceapiv1/shared_dataset_models.h"
#include "vantrelserviceapiv1/workspace_models.h"
#include "vantrelserviceapiv1/workspace_requests.h"

namespace vantrelserviceapiv1 {

// The options of ListVantrelLocation.
struct ListVantrelLocationOptions {
  // Each record is generated by VANTREL_OPTION_RECORD from a field-list macro. Each F entry gives
  // the member type, member name, the name string and its placement (kPath, kQuery, kHeader, kBody
  // or kForm), with kRequired OR-ed in where needed. VANTREL_NO_FIELDS stands in for the list here
  // and in the next two records.
  VANTREL_OPTION_RECORD(ListVantrelLocationOptions, VANTREL_NO_FIELDS)
};

// The options of ListEsourceGroup.
struct ListEsourceGroupOptions {
  VANTREL_OPTION_RECORD(ListEsourceGroupOptions, VANTREL_NO_FIELDS)
};

// The options of GetVantrelVersion.
struct GetVantrelVersionOptions {
  VANTREL_OPTION_RECORD(GetVantrelVersionOptions, VANTREL_NO_FIELDS)
};

// The options of ListWorkspaces.
#define VANTREL_LIST_WORKSPACES_OPTIONS(F)            \
  F(std::optional<int64_t>, Offset, "offset", kQuery) \
  F(std::optional<int64_t>, Limit, "limit", kQuery)
// Both fields are optional 64-bit query values. They start empty in a record from
// NewListWorkspacesOptions.
struct ListWorkspacesOptions {
  VANTREL_OPTION_RECORD(ListWorkspacesOptions, VANTREL_LIST_WORKSPACES_OPTIONS)
};

// The options of CreateWorkspace.
#define VANTREL_CREATE_WORKSPACE_OPTIONS(F)                                                      \
  F(std::optional<std::vector<std::string>>, AppliedShareddataIds, "applied_shareddata_ids",     \
    kBody)                                                                                       \
  F(std::optional<::vantrelserviceapiv1::CatalogRef>, CatalogRef, "catalog_ref", kBody)          \
  F(std::optional<std::string>, Description, "description", kBody)                               \
  F(std::optional<std::string>, Location, "location", kBody)                                     \
  F(std::optional<std::string>, Name, "name", kBody)                                             \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)                          \
  F(std::optional<SharedTargetData>, SharedData, "shared_data", kBody)                           \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                                \
  F(std::optional<std::vector<TemplateSourceDataRequest>>, TemplateData, "template_data", kBody) \
  F(std::optional<std::string>, TemplateRef, "template_ref", kBody)                              \
  F(std::optional<TemplateRepoRequest>, TemplateRepo, "template_repo", kBody)                    \
  F(std::optional<std::vector<std::string>>, Type, "type", kBody)                                \
  F(std::optional<WorkspaceStatusRequest>, WorkspaceStatus, "workspace_status", kBody)           \
  F(std::optional<std::string>, XGithubToken, "X-Github-token", kHeader)
// Every field is optional and none carries kRequired, so the factory fills nothing. CatalogRef
// names its type with the full namespace because a member of the same name would otherwise change
// what CatalogRef means inside the struct. SharedData, TemplateRepo and WorkspaceStatus need no
// qualification since their member names differ from their types. XGithubToken is the only header
// field.
struct CreateWorkspaceOptions {
  VANTREL_OPTION_RECORD(CreateWorkspaceOptions, VANTREL_CREATE_WORKSPACE_OPTIONS)
};

// The options of GetWorkspace.
#define VANTREL_GET_WORKSPACE_OPTIONS(F) \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)
// WID is the only field and is both a path field and required. It is kept as std::optional like
// every other field, so an unset id stays distinguishable from an empty one.
struct GetWorkspaceOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceOptions, VANTREL_GET_WORKSPACE_OPTIONS)
};

// The options of ReplaceWorkspace.
#define VANTREL_REPLACE_WORKSPACE_OPTIONS(F)                                                     \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                                  \
  F(std::optional<::vantrelserviceapiv1::CatalogRef>, CatalogRef, "catalog_ref", kBody)          \
  F(std::optional<std::string>, Description, "description", kBody)                               \
  F(std::optional<std::string>, Name, "name", kBody)                                             \
  F(std::optional<SharedTargetData>, SharedData, "shared_data", kBody)                           \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                                \
  F(std::optional<std::vector<TemplateSourceDataRequest>>, TemplateData, "template_data", kBody) \
  F(std::optional<TemplateRepoUpdateRequest>, TemplateRepo, "template_repo", kBody)              \
  F(std::optional<std::vector<std::string>>, Type, "type", kBody)                                \
  F(std::optional<WorkspaceStatusUpdateRequest>, WorkspaceStatus, "workspace_status", kBody)     \
  F(std::optional<WorkspaceStatusMessage>, WorkspaceStatusMsg, "workspace_status_msg", kBody)
// Compared with CreateWorkspaceOptions, this record adds the required WID path field and
// WorkspaceStatusMsg. It drops AppliedShareddataIds, Location, ResourceGroup, TemplateRef and the
// header token. It also uses the Update variants of the template repo and status records.
struct ReplaceWorkspaceOptions {
  VANTREL_OPTION_RECORD(ReplaceWorkspaceOptions, VANTREL_REPLACE_WORKSPACE_OPTIONS)
};

// The options of DeleteWorkspace.
#define VANTREL_DELETE_WORKSPACE_OPTIONS(F)                                         \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                     \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired) \
  F(std::optional<std::string>, DestroyResources, "destroy_resources", kQuery)
// This is the only record that mixes path, header and query fields. WID and RefreshToken are
// required, and DestroyResources is held as an optional string, not a bool.
struct DeleteWorkspaceOptions {
  VANTREL_OPTION_RECORD(DeleteWorkspaceOptions, VANTREL_DELETE_WORKSPACE_OPTIONS)
};

// The options of UpdateWorkspace.
#define VANTREL_UPDATE_WORKSPACE_OPTIONS(F)                                                      \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                                  \
  F(std::optional<::vantrelserviceapiv1::CatalogRef>, CatalogRef, "catalog_ref", kBody)          \
  F(std::optional<std::string>, Description, "description", kBody)                               \
  F(std::optional<std::string>, Name, "name", kBody)                                             \
  F(std::optional<SharedTargetData>, SharedData, "shared_data", kBody)                           \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)                                \
  F(std::optional<std::vector<TemplateSourceDataRequest>>, TemplateData, "template_data", kBody) \
  F(std::optional<TemplateRepoUpdateRequest>, TemplateRepo, "template_repo", kBody)              \
  F(std::optional<std::vector<std::string>>, Type, "type", kBody)                                \
  F(std::optional<WorkspaceStatusUpdateRequest>, WorkspaceStatus, "workspace_status", kBody)     \
  F(std::optional<WorkspaceStatusMessage>, WorkspaceStatusMsg, "workspace_status_msg", kBody)
// The field list matches ReplaceWorkspaceOptions entry for entry but is a separate macro, so a
// field added to one list is not present in the other. UpdateWorkspace and ReplaceWorkspace differ
// only in method.
struct UpdateWorkspaceOptions {
  VANTREL_OPTION_RECORD(UpdateWorkspaceOptions, VANTREL_UPDATE_WORKSPACE_OPTIONS)
};

// The options of UploadTemplateTar.
#define VANTREL_UPLOAD_TEMPLATE_TAR_OPTIONS(F)                          \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)         \
  F(std::optional<std::string>, TID, "t_id", kPath | kRequired)         \
  /* the part's contents; the caller closes it */                       \
  F(std::shared_ptr<std::istream>, TarFileName, "tar_file_name", kForm) \
  /* the content type of that part */                                   \
  F(std::optional<std::string>, TarFileNameContentType, "tar_file_name", kForm)
// Two kForm entries share the name string tar_file_name: the stream and its content type.
// TarFileName is a shared_ptr rather than an optional, so its empty state is null, and it is
// shared with the caller rather than owned alone. Both ids are required path fields.
struct UploadTemplateTarOptions {
  VANTREL_OPTION_RECORD(UploadTemplateTarOptions, VANTREL_UPLOAD_TEMPLATE_TAR_OPTIONS)
};

// The options of GetWorkspaceReadme.
#define VANTREL_GET_WORKSPACE_README_OPTIONS(F)                 \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, Ref, "ref", kQuery)             \
  F(std::optional<std::string>, Formatted, "formatted", kQuery)
// Only WID is required. Ref and Formatted are optional query strings, Formatted being held as a
// string rather than a bool.
struct GetWorkspaceReadmeOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceReadmeOptions, VANTREL_GET_WORKSPACE_README_OPTIONS)
};

// The options of ListWorkspaceActivities.
#define VANTREL_LIST_WORKSPACE_ACTIVITIES_OPTIONS(F)            \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<int64_t>, Offset, "offset", kQuery)           \
  F(std::optional<int64_t>, Limit, "limit", kQuery)
// This record has the same Offset and Limit pair as ListWorkspacesOptions, both optional 64-bit
// query values, plus the required workspace id in the path.
struct ListWorkspaceActivitiesOptions {
  VANTREL_OPTION_RECORD(ListWorkspaceActivitiesOptions, VANTREL_LIST_WORKSPACE_ACTIVITIES_OPTIONS)
};

// The options of GetWorkspaceActivity.
#define VANTREL_GET_WORKSPACE_ACTIVITY_OPTIONS(F)               \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, ActivityID, "activity_id", kPath | kRequired)
// Both fields are required path fields. DeleteWorkspaceActivityOptions below has exactly the same
// list, and the two operations use the same segments with GET and DELETE.
struct GetWorkspaceActivityOptions {
  VANTREL_OPTION_RECORD(GetWorkspaceActivityOptions, VANTREL_GET_WORKSPACE_ACTIVITY_OPTIONS)
};

// The options of DeleteWorkspaceActivity.
#define VANTREL_DELETE_WORKSPACE_ACTIVITY_OPTIONS(F)            \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, ActivityID, "activity_id", kPath | kRequired)
struct DeleteWorkspaceActivityOptions {
  VANTREL_OPTION_RECORD(DeleteWorkspaceActivityOptions, VANTREL_DELETE_WORKSPACE_ACTIVITY_OPTIONS)
};

// The options of ApplyWorkspaceCommand.
#define VANTREL_APPLY_WORKSPACE_COMMAND_OPTIONS(F)                                  \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                     \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired) \
  F(std::optional<WorkspaceActivityOptionsTemplate>, ActionOptions, "action_options", kBody)
// ActionOptions is the one body field and reuses WorkspaceActivityOptionsTemplate.
// DestroyWorkspaceCommandOptions below has the same three fields.
struct ApplyWorkspaceCommandOptions {
  VANTREL_OPTION_RECORD(ApplyWorkspaceCommandOptions, VANTREL_APPLY_WORKSPACE_COMMAND_OPTIONS)
};

// The options of DestroyWorkspaceCommand.
#define VANTREL_DESTROY_WORKSPACE_COMMAND_OPTIONS(F)                                \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired)                     \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired) \
  F(std::optional<WorkspaceActivityOptionsTemplate>, ActionOptions, "action_options", kBody)
struct DestroyWorkspaceCommandOptions {
  VANTREL_OPTION_RECORD(DestroyWorkspaceCommandOptions, VANTREL_DESTROY_WORKSPACE_COMMAND_OPTIONS)
};

// The options of PlanWorkspaceCommand.
#define VANTREL_PLAN_WORKSPACE_COMMAND_OPTIONS(F)               \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired)
// Plan and Refresh options carry only the required id and token with no body field, unlike Apply
// and Destroy.
struct PlanWorkspaceCommandOptions {
  VANTREL_OPTION_RECORD(PlanWorkspaceCommandOptions, VANTREL_PLAN_WORKSPACE_COMMAND_OPTIONS)
};

// The options of RefreshWorkspaceCommand.
#define VANTREL_REFRESH_WORKSPACE_COMMAND_OPTIONS(F)            \
  F(std::optional<std::string>, WID, "w_id", kPath | kRequired) \
  F(std::optional<std::string>, RefreshToken, "refresh_token", kHeader | kRequired)
// This record has the same two required fields as PlanWorkspaceCommandOptions, and
// NewRefreshWorkspaceCommandOptions fills both.
struct RefreshWorkspaceCommandOptions {
  VANTREL_OPTION_RECORD(RefreshWorkspaceCommandOptions, VANTREL_REFRESH_WORKSPACE_COMMAND_OPTIONS)
};

}  // namespace vantrelserviceapiv1

// Option records of the workspace operations.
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
#include "vantrelserviceapiv1/shared_dataset_models.h"
#include "vantrelserviceapiv1/workspace_models.h"
#include "vantrelserviceapiv1/workspace_requests.h"

namespace vantrelserviceapiv1 {

// The options of ListVantrelLocation.
struct ListVantrelLocationOptions {
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListVantrelLocationOptions, Headers)
  static constexpr auto Fields() {
    return core::Table("vantrelserviceapiv1.ListVantrelLocationOptions");
  }
};

// The options of ListEsourceGroup.
struct ListEsourceGroupOptions {
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListEsourceGroupOptions, Headers)
  static constexpr auto Fields() {
    return core::Table("vantrelserviceapiv1.ListEsourceGroupOptions");
  }
};

// The options of GetVantrelVersion.
struct GetVantrelVersionOptions {
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetVantrelVersionOptions, Headers)
  static constexpr auto Fields() {
    return core::Table("vantrelserviceapiv1.GetVantrelVersionOptions");
  }
};

// The options of ListWorkspaces.
struct ListWorkspacesOptions {
  std::optional<int64_t> Offset;
  std::optional<int64_t> Limit;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListWorkspacesOptions, Offset)
  VANTREL_SETTER(ListWorkspacesOptions, Limit)
  VANTREL_SETTER(ListWorkspacesOptions, Headers)
  static constexpr auto Fields() {
    using T = ListWorkspacesOptions;
    return core::Table("vantrelserviceapiv1.ListWorkspacesOptions",
                       VANTREL_FIELD(T, Offset, "offset", core::kQuery),
                       VANTREL_FIELD(T, Limit, "limit", core::kQuery));
  }
};

// The options of CreateWorkspace.
struct CreateWorkspaceOptions {
  std::optional<std::vector<std::string>> AppliedShareddataIds;
  std::optional<::vantrelserviceapiv1::CatalogRef> CatalogRef;
  std::optional<std::string> Description;
  std::optional<std::string> Location;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroup;
  std::optional<SharedTargetData> SharedData;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<TemplateSourceDataRequest>> TemplateData;
  std::optional<std::string> TemplateRef;
  std::optional<TemplateRepoRequest> TemplateRepo;
  std::optional<std::vector<std::string>> Type;
  std::optional<WorkspaceStatusRequest> WorkspaceStatus;
  std::optional<std::string> XGithubToken;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(CreateWorkspaceOptions, AppliedShareddataIds)
  VANTREL_SETTER(CreateWorkspaceOptions, CatalogRef)
  VANTREL_SETTER(CreateWorkspaceOptions, Description)
  VANTREL_SETTER(CreateWorkspaceOptions, Location)
  VANTREL_SETTER(CreateWorkspaceOptions, Name)
  VANTREL_SETTER(CreateWorkspaceOptions, ResourceGroup)
  VANTREL_SETTER(CreateWorkspaceOptions, SharedData)
  VANTREL_SETTER(CreateWorkspaceOptions, Tags)
  VANTREL_SETTER(CreateWorkspaceOptions, TemplateData)
  VANTREL_SETTER(CreateWorkspaceOptions, TemplateRef)
  VANTREL_SETTER(CreateWorkspaceOptions, TemplateRepo)
  VANTREL_SETTER(CreateWorkspaceOptions, Type)
  VANTREL_SETTER(CreateWorkspaceOptions, WorkspaceStatus)
  VANTREL_SETTER(CreateWorkspaceOptions, XGithubToken)
  VANTREL_SETTER(CreateWorkspaceOptions, Headers)
  static constexpr auto Fields() {
    using T = CreateWorkspaceOptions;
    return core::Table("vantrelserviceapiv1.CreateWorkspaceOptions",
                       VANTREL_FIELD(T, AppliedShareddataIds, "applied_shareddata_ids", core::kBody),
                       VANTREL_FIELD(T, CatalogRef, "catalog_ref", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, Name, "name", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, SharedData, "shared_data", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, TemplateData, "template_data", core::kBody),
                       VANTREL_FIELD(T, TemplateRef, "template_ref", core::kBody),
                       VANTREL_FIELD(T, TemplateRepo, "template_repo", core::kBody),
                       VANTREL_FIELD(T, Type, "type", core::kBody),
                       VANTREL_FIELD(T, WorkspaceStatus, "workspace_status", core::kBody),
                       VANTREL_FIELD(T, XGithubToken, "X-Github-token", core::kHeader));
  }
};

// The options of GetWorkspace.
struct GetWorkspaceOptions {
  std::optional<std::string> WID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceOptions, WID)
  VANTREL_SETTER(GetWorkspaceOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired));
  }
};

// The options of ReplaceWorkspace.
struct ReplaceWorkspaceOptions {
  std::optional<std::string> WID;
  std::optional<::vantrelserviceapiv1::CatalogRef> CatalogRef;
  std::optional<std::string> Description;
  std::optional<std::string> Name;
  std::optional<SharedTargetData> SharedData;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<TemplateSourceDataRequest>> TemplateData;
  std::optional<TemplateRepoUpdateRequest> TemplateRepo;
  std::optional<std::vector<std::string>> Type;
  std::optional<WorkspaceStatusUpdateRequest> WorkspaceStatus;
  std::optional<WorkspaceStatusMessage> WorkspaceStatusMsg;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ReplaceWorkspaceOptions, WID)
  VANTREL_SETTER(ReplaceWorkspaceOptions, CatalogRef)
  VANTREL_SETTER(ReplaceWorkspaceOptions, Description)
  VANTREL_SETTER(ReplaceWorkspaceOptions, Name)
  VANTREL_SETTER(ReplaceWorkspaceOptions, SharedData)
  VANTREL_SETTER(ReplaceWorkspaceOptions, Tags)
  VANTREL_SETTER(ReplaceWorkspaceOptions, TemplateData)
  VANTREL_SETTER(ReplaceWorkspaceOptions, TemplateRepo)
  VANTREL_SETTER(ReplaceWorkspaceOptions, Type)
  VANTREL_SETTER(ReplaceWorkspaceOptions, WorkspaceStatus)
  VANTREL_SETTER(ReplaceWorkspaceOptions, WorkspaceStatusMsg)
  VANTREL_SETTER(ReplaceWorkspaceOptions, Headers)
  static constexpr auto Fields() {
    using T = ReplaceWorkspaceOptions;
    return core::Table("vantrelserviceapiv1.ReplaceWorkspaceOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, CatalogRef, "catalog_ref", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, Name, "name", core::kBody),
                       VANTREL_FIELD(T, SharedData, "shared_data", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, TemplateData, "template_data", core::kBody),
                       VANTREL_FIELD(T, TemplateRepo, "template_repo", core::kBody),
                       VANTREL_FIELD(T, Type, "type", core::kBody),
                       VANTREL_FIELD(T, WorkspaceStatus, "workspace_status", core::kBody),
                       VANTREL_FIELD(T, WorkspaceStatusMsg, "workspace_status_msg", core::kBody));
  }
};

// The options of DeleteWorkspace.
struct DeleteWorkspaceOptions {
  std::optional<std::string> WID;
  std::optional<std::string> RefreshToken;
  std::optional<std::string> DestroyResources;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DeleteWorkspaceOptions, WID)
  VANTREL_SETTER(DeleteWorkspaceOptions, RefreshToken)
  VANTREL_SETTER(DeleteWorkspaceOptions, DestroyResources)
  VANTREL_SETTER(DeleteWorkspaceOptions, Headers)
  static constexpr auto Fields() {
    using T = DeleteWorkspaceOptions;
    return core::Table("vantrelserviceapiv1.DeleteWorkspaceOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, DestroyResources, "destroy_resources", core::kQuery));
  }
};

// The options of UpdateWorkspace.
struct UpdateWorkspaceOptions {
  std::optional<std::string> WID;
  std::optional<::vantrelserviceapiv1::CatalogRef> CatalogRef;
  std::optional<std::string> Description;
  std::optional<std::string> Name;
  std::optional<SharedTargetData> SharedData;
  std::optional<std::vector<std::string>> Tags;
  std::optional<std::vector<TemplateSourceDataRequest>> TemplateData;
  std::optional<TemplateRepoUpdateRequest> TemplateRepo;
  std::optional<std::vector<std::string>> Type;
  std::optional<WorkspaceStatusUpdateRequest> WorkspaceStatus;
  std::optional<WorkspaceStatusMessage> WorkspaceStatusMsg;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(UpdateWorkspaceOptions, WID)
  VANTREL_SETTER(UpdateWorkspaceOptions, CatalogRef)
  VANTREL_SETTER(UpdateWorkspaceOptions, Description)
  VANTREL_SETTER(UpdateWorkspaceOptions, Name)
  VANTREL_SETTER(UpdateWorkspaceOptions, SharedData)
  VANTREL_SETTER(UpdateWorkspaceOptions, Tags)
  VANTREL_SETTER(UpdateWorkspaceOptions, TemplateData)
  VANTREL_SETTER(UpdateWorkspaceOptions, TemplateRepo)
  VANTREL_SETTER(UpdateWorkspaceOptions, Type)
  VANTREL_SETTER(UpdateWorkspaceOptions, WorkspaceStatus)
  VANTREL_SETTER(UpdateWorkspaceOptions, WorkspaceStatusMsg)
  VANTREL_SETTER(UpdateWorkspaceOptions, Headers)
  static constexpr auto Fields() {
    using T = UpdateWorkspaceOptions;
    return core::Table("vantrelserviceapiv1.UpdateWorkspaceOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, CatalogRef, "catalog_ref", core::kBody),
                       VANTREL_FIELD(T, Description, "description", core::kBody),
                       VANTREL_FIELD(T, Name, "name", core::kBody),
                       VANTREL_FIELD(T, SharedData, "shared_data", core::kBody),
                       VANTREL_FIELD(T, Tags, "tags", core::kBody),
                       VANTREL_FIELD(T, TemplateData, "template_data", core::kBody),
                       VANTREL_FIELD(T, TemplateRepo, "template_repo", core::kBody),
                       VANTREL_FIELD(T, Type, "type", core::kBody),
                       VANTREL_FIELD(T, WorkspaceStatus, "workspace_status", core::kBody),
                       VANTREL_FIELD(T, WorkspaceStatusMsg, "workspace_status_msg", core::kBody));
  }
};

// The options of UploadTemplateTar.
struct UploadTemplateTarOptions {
  std::optional<std::string> WID;
  std::optional<std::string> TID;
  std::shared_ptr<std::istream> TarFileName;  // the part's contents; the caller closes it
  std::optional<std::string> TarFileNameContentType;  // the content type of that part
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(UploadTemplateTarOptions, WID)
  VANTREL_SETTER(UploadTemplateTarOptions, TID)
  VANTREL_SETTER(UploadTemplateTarOptions, TarFileName)
  VANTREL_SETTER(UploadTemplateTarOptions, TarFileNameContentType)
  VANTREL_SETTER(UploadTemplateTarOptions, Headers)
  static constexpr auto Fields() {
    using T = UploadTemplateTarOptions;
    return core::Table("vantrelserviceapiv1.UploadTemplateTarOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TID, "t_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, TarFileName, "tar_file_name", core::kForm),
                       VANTREL_FIELD(T, TarFileNameContentType, "tar_file_name", core::kForm));
  }
};

// The options of GetWorkspaceReadme.
struct GetWorkspaceReadmeOptions {
  std::optional<std::string> WID;
  std::optional<std::string> Ref;
  std::optional<std::string> Formatted;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceReadmeOptions, WID)
  VANTREL_SETTER(GetWorkspaceReadmeOptions, Ref)
  VANTREL_SETTER(GetWorkspaceReadmeOptions, Formatted)
  VANTREL_SETTER(GetWorkspaceReadmeOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceReadmeOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceReadmeOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Ref, "ref", core::kQuery),
                       VANTREL_FIELD(T, Formatted, "formatted", core::kQuery));
  }
};

// The options of ListWorkspaceActivities.
struct ListWorkspaceActivitiesOptions {
  std::optional<std::string> WID;
  std::optional<int64_t> Offset;
  std::optional<int64_t> Limit;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ListWorkspaceActivitiesOptions, WID)
  VANTREL_SETTER(ListWorkspaceActivitiesOptions, Offset)
  VANTREL_SETTER(ListWorkspaceActivitiesOptions, Limit)
  VANTREL_SETTER(ListWorkspaceActivitiesOptions, Headers)
  static constexpr auto Fields() {
    using T = ListWorkspaceActivitiesOptions;
    return core::Table("vantrelserviceapiv1.ListWorkspaceActivitiesOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, Offset, "offset", core::kQuery),
                       VANTREL_FIELD(T, Limit, "limit", core::kQuery));
  }
};

// The options of GetWorkspaceActivity.
struct GetWorkspaceActivityOptions {
  std::optional<std::string> WID;
  std::optional<std::string> ActivityID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetWorkspaceActivityOptions, WID)
  VANTREL_SETTER(GetWorkspaceActivityOptions, ActivityID)
  VANTREL_SETTER(GetWorkspaceActivityOptions, Headers)
  static constexpr auto Fields() {
    using T = GetWorkspaceActivityOptions;
    return core::Table("vantrelserviceapiv1.GetWorkspaceActivityOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, ActivityID, "activity_id", core::kPath | core::kRequired));
  }
};

// The options of DeleteWorkspaceActivity.
struct DeleteWorkspaceActivityOptions {
  std::optional<std::string> WID;
  std::optional<std::string> ActivityID;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DeleteWorkspaceActivityOptions, WID)
  VANTREL_SETTER(DeleteWorkspaceActivityOptions, ActivityID)
  VANTREL_SETTER(DeleteWorkspaceActivityOptions, Headers)
  static constexpr auto Fields() {
    using T = DeleteWorkspaceActivityOptions;
    return core::Table("vantrelserviceapiv1.DeleteWorkspaceActivityOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, ActivityID, "activity_id", core::kPath | core::kRequired));
  }
};

// The options of ApplyWorkspaceCommand.
struct ApplyWorkspaceCommandOptions {
  std::optional<std::string> WID;
  std::optional<std::string> RefreshToken;
  std::optional<WorkspaceActivityOptionsTemplate> ActionOptions;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ApplyWorkspaceCommandOptions, WID)
  VANTREL_SETTER(ApplyWorkspaceCommandOptions, RefreshToken)
  VANTREL_SETTER(ApplyWorkspaceCommandOptions, ActionOptions)
  VANTREL_SETTER(ApplyWorkspaceCommandOptions, Headers)
  static constexpr auto Fields() {
    using T = ApplyWorkspaceCommandOptions;
    return core::Table("vantrelserviceapiv1.ApplyWorkspaceCommandOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, ActionOptions, "action_options", core::kBody));
  }
};

// The options of DestroyWorkspaceCommand.
struct DestroyWorkspaceCommandOptions {
  std::optional<std::string> WID;
  std::optional<std::string> RefreshToken;
  std::optional<WorkspaceActivityOptionsTemplate> ActionOptions;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(DestroyWorkspaceCommandOptions, WID)
  VANTREL_SETTER(DestroyWorkspaceCommandOptions, RefreshToken)
  VANTREL_SETTER(DestroyWorkspaceCommandOptions, ActionOptions)
  VANTREL_SETTER(DestroyWorkspaceCommandOptions, Headers)
  static constexpr auto Fields() {
    using T = DestroyWorkspaceCommandOptions;
    return core::Table("vantrelserviceapiv1.DestroyWorkspaceCommandOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired),
                       VANTREL_FIELD(T, ActionOptions, "action_options", core::kBody));
  }
};

// The options of PlanWorkspaceCommand.
struct PlanWorkspaceCommandOptions {
  std::optional<std::string> WID;
  std::optional<std::string> RefreshToken;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(PlanWorkspaceCommandOptions, WID)
  VANTREL_SETTER(PlanWorkspaceCommandOptions, RefreshToken)
  VANTREL_SETTER(PlanWorkspaceCommandOptions, Headers)
  static constexpr auto Fields() {
    using T = PlanWorkspaceCommandOptions;
    return core::Table("vantrelserviceapiv1.PlanWorkspaceCommandOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired));
  }
};

// The options of RefreshWorkspaceCommand.
struct RefreshWorkspaceCommandOptions {
  std::optional<std::string> WID;
  std::optional<std::string> RefreshToken;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(RefreshWorkspaceCommandOptions, WID)
  VANTREL_SETTER(RefreshWorkspaceCommandOptions, RefreshToken)
  VANTREL_SETTER(RefreshWorkspaceCommandOptions, Headers)
  static constexpr auto Fields() {
    using T = RefreshWorkspaceCommandOptions;
    return core::Table("vantrelserviceapiv1.RefreshWorkspaceCommandOptions",
                       VANTREL_FIELD(T, WID, "w_id", core::kPath | core::kRequired),
                       VANTREL_FIELD(T, RefreshToken, "refresh_token", core::kHeader | core::kRequired));
  }
};

}  // namespace vantrelserviceapiv1

/*
 * Implements the workspace operations of VantrelServiceApiV1, each paired with a factory for its
 * options record. Every operation passes four things to a shared helper: the dereferenced Service,
 * an HTTP method with a list of path segments, the caller's options pointer and, for JSON answers,
 * the Unmarshal function of its result type. All operations use CallForModel except
 * DeleteWorkspace, which uses CallForText and returns the answer as a string. Each factory returns
 * a value-initialised record in a shared_ptr with only its arguments filled in. A caller builds
 * options with the factory, sets any optional fields, then passes the raw pointer to the matching
 * operation; Service must point to a live service before any call.
 */
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrelserviceapiv1 {

Outcome<VantrelLocations> VantrelServiceApiV1::ListVantrelLocation(
    const ListVantrelLocationOptions* options) {
  // ListVantrelLocationOptions is given VANTREL_NO_FIELDS in place of a field list, so the record
  // passed here carries no parameters of its own; the result type comes only from
  // UnmarshalVantrelLocations.
  return CallForModel(*Service, {"GET", {"v1/locations"}}, options, UnmarshalVantrelLocations);
}

std::shared_ptr<ListVantrelLocationOptions> VantrelServiceApiV1::NewListVantrelLocationOptions()
    const {
  // The options record is fieldless, so this factory takes no arguments; the ListEsourceGroup and
  // GetVantrelVersion factories below have the same shape.
  return std::make_shared<ListVantrelLocationOptions>();
}

Outcome<ResourceGroupResponse> VantrelServiceApiV1::ListEsourceGroup(
    const ListEsourceGroupOptions* options) {
  // Same shape as ListVantrelLocation: a fieldless options record and a GET on one segment,
  // decoded by UnmarshalResourceGroupResponse.
  return CallForModel(*Service, {"GET", {"v1/resource_groups"}}, options,
                      UnmarshalResourceGroupResponse);
}

std::shared_ptr<ListEsourceGroupOptions> VantrelServiceApiV1::NewListEsourceGroupOptions() const {
  return std::make_shared<ListEsourceGroupOptions>();
}

Outcome<VersionResponse> VantrelServiceApiV1::GetVantrelVersion(
    const GetVantrelVersionOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/version"}}, options, UnmarshalVersionResponse);
}

std::shared_ptr<GetVantrelVersionOptions> VantrelServiceApiV1::NewGetVantrelVersionOptions() const {
  return std::make_shared<GetVantrelVersionOptions>();
}

// Offset and Limit are optional query fields of ListWorkspacesOptions; the factory sets neither,
// so both stay empty unless the caller assigns them.
Outcome<WorkspaceResponseList> VantrelServiceApiV1::ListWorkspaces(
    const ListWorkspacesOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces"}}, options,
                      UnmarshalWorkspaceResponseList);
}

std::shared_ptr<ListWorkspacesOptions> VantrelServiceApiV1::NewListWorkspacesOptions() const {
  return std::make_shared<ListWorkspacesOptions>();
}

Outcome<WorkspaceResponse> VantrelServiceApiV1::CreateWorkspace(
    const CreateWorkspaceOptions* options) {
  // This is the only POST on the bare v1/workspaces segment. None of its option fields carries
  // kRequired, which is why its factory takes no arguments.
  return CallForModel(*Service, {"POST", {"v1/workspaces"}}, options, UnmarshalWorkspaceResponse);
}

std::shared_ptr<CreateWorkspaceOptions> VantrelServiceApiV1::NewCreateWorkspaceOptions() const {
  return std::make_shared<CreateWorkspaceOptions>();
}

Outcome<WorkspaceResponse> VantrelServiceApiV1::GetWorkspace(const GetWorkspaceOptions* options) {
  // This uses the same method and segment as ListWorkspaces. What differs is the options type,
  // whose WID field is marked kPath | kRequired, plus the result decoder.
  return CallForModel(*Service, {"GET", {"v1/workspaces"}}, options, UnmarshalWorkspaceResponse);
}

// Assigning w_id engages the optional WID even when the string is empty. No check is made here, so
// WID holds a value once the factory returns, whatever was passed.
std::shared_ptr<GetWorkspaceOptions> VantrelServiceApiV1::NewGetWorkspaceOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceOptions>();
  o->WID = w_id;
  return o;
}

Outcome<WorkspaceResponse> VantrelServiceApiV1::ReplaceWorkspace(
    const ReplaceWorkspaceOptions* options) {
  // ReplaceWorkspace and UpdateWorkspace send identical field lists to the same segment and decode
  // the same WorkspaceResponse; the method, PUT here and PATCH there, is the only difference.
  return CallForModel(*Service, {"PUT", {"v1/workspaces"}}, options, UnmarshalWorkspaceResponse);
}

std::shared_ptr<ReplaceWorkspaceOptions> VantrelServiceApiV1::NewReplaceWorkspaceOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<ReplaceWorkspaceOptions>();
  o->WID = w_id;
  return o;
}

Outcome<std::string> VantrelServiceApiV1::DeleteWorkspace(const DeleteWorkspaceOptions* options) {
  // No unmarshal function is passed, so the answer comes back through CallForText as a string
  // rather than a model.
  return CallForText(*Service, {"DELETE", {"v1/workspaces"}}, options);
}

// The two arguments fill the two kRequired fields: WID, a path field, and RefreshToken, a header
// field. DestroyResources, an optional query string, is left for the caller.
std::shared_ptr<DeleteWorkspaceOptions> VantrelServiceApiV1::NewDeleteWorkspaceOptions(
    const std::string& w_id, const std::string& refresh_token) const {
  auto o = std::make_shared<DeleteWorkspaceOptions>();
  o->WID = w_id;
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<WorkspaceResponse> VantrelServiceApiV1::UpdateWorkspace(
    const UpdateWorkspaceOptions* options) {
  return CallForModel(*Service, {"PATCH", {"v1/workspaces"}}, options, UnmarshalWorkspaceResponse);
}

std::shared_ptr<UpdateWorkspaceOptions> VantrelServiceApiV1::NewUpdateWorkspaceOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<UpdateWorkspaceOptions>();
  o->WID = w_id;
  return o;
}

Outcome<TemplateRepoTarUploadResponse> VantrelServiceApiV1::UploadTemplateTar(
    const UploadTemplateTarOptions* options) {
  // This call has three segments plus two required path fields, w_id and t_id. Its remaining
  // fields are kForm entries, the stream and its content type, both under the name tar_file_name.
  return CallForModel(*Service, {"PUT", {"v1/workspaces", "template_data", "template_repo_upload"}},
                      options, UnmarshalTemplateRepoTarUploadResponse);
}

// Only the two ids are set; TarFileName stays a null shared_ptr until the caller assigns a stream.
std::shared_ptr<UploadTemplateTarOptions> VantrelServiceApiV1::NewUploadTemplateTarOptions(
    const std::string& w_id, const std::string& t_id) const {
  auto o = std::make_shared<UploadTemplateTarOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

Outcome<TemplateReadme> VantrelServiceApiV1::GetWorkspaceReadme(
    const GetWorkspaceReadmeOptions* options) {
  // The second segment is the single string templates/readme. Ref and Formatted are optional query
  // strings that the factory leaves empty.
  return CallForModel(*Service, {"GET", {"v1/workspaces", "templates/readme"}}, options,
                      UnmarshalTemplateReadme);
}

std::shared_ptr<GetWorkspaceReadmeOptions> VantrelServiceApiV1::NewGetWorkspaceReadmeOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceReadmeOptions>();
  o->WID = w_id;
  return o;
}

Outcome<WorkspaceActivities> VantrelServiceApiV1::ListWorkspaceActivities(
    const ListWorkspaceActivitiesOptions* options) {
  // ListWorkspaceActivities and GetWorkspaceActivity share this GET and these segments.
  // GetWorkspaceActivityOptions adds a required ActivityID path field, and the two differ
  // otherwise only in result type.
  return CallForModel(*Service, {"GET", {"v1/workspaces", "actions"}}, options,
                      UnmarshalWorkspaceActivities);
}

std::shared_ptr<ListWorkspaceActivitiesOptions>
VantrelServiceApiV1::NewListWorkspaceActivitiesOptions(const std::string& w_id) const {
  auto o = std::make_shared<ListWorkspaceActivitiesOptions>();
  o->WID = w_id;
  return o;
}

Outcome<WorkspaceActivity> VantrelServiceApiV1::GetWorkspaceActivity(
    const GetWorkspaceActivityOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "actions"}}, options,
                      UnmarshalWorkspaceActivity);
}

std::shared_ptr<GetWorkspaceActivityOptions> VantrelServiceApiV1::NewGetWorkspaceActivityOptions(
    const std::string& w_id, const std::string& activity_id) const {
  auto o = std::make_shared<GetWorkspaceActivityOptions>();
  o->WID = w_id;
  o->ActivityID = activity_id;
  return o;
}

Outcome<WorkspaceActivityApplyResult> VantrelServiceApiV1::DeleteWorkspaceActivity(
    const DeleteWorkspaceActivityOptions* options) {
  // This uses the same segments and the same two required path fields as GetWorkspaceActivity, but
  // decodes a WorkspaceActivityApplyResult, the type ApplyWorkspaceCommand also returns.
  return CallForModel(*Service, {"DELETE", {"v1/workspaces", "actions"}}, options,
                      UnmarshalWorkspaceActivityApplyResult);
}

std::shared_ptr<DeleteWorkspaceActivityOptions>
VantrelServiceApiV1::NewDeleteWorkspaceActivityOptions(const std::string& w_id,
                                                       const std::string& activity_id) const {
  auto o = std::make_shared<DeleteWorkspaceActivityOptions>();
  o->WID = w_id;
  o->ActivityID = activity_id;
  return o;
}

Outcome<WorkspaceActivityApplyResult> VantrelServiceApiV1::ApplyWorkspaceCommand(
    const ApplyWorkspaceCommandOptions* options) {
  // Apply and Destroy are both PUTs whose options have the same three fields; they differ in the
  // last segment and in result type. ActionOptions is the only body field and may stay empty.
  return CallForModel(*Service, {"PUT", {"v1/workspaces", "apply"}}, options,
                      UnmarshalWorkspaceActivityApplyResult);
}

// Every command factory takes the same pair, w_id and refresh_token, matching the two kRequired
// fields of each command's options.
std::shared_ptr<ApplyWorkspaceCommandOptions> VantrelServiceApiV1::NewApplyWorkspaceCommandOptions(
    const std::string& w_id, const std::string& refresh_token) const {
  auto o = std::make_shared<ApplyWorkspaceCommandOptions>();
  o->WID = w_id;
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<WorkspaceActivityDestroyResult> VantrelServiceApiV1::DestroyWorkspaceCommand(
    const DestroyWorkspaceCommandOptions* options) {
  return CallForModel(*Service, {"PUT", {"v1/workspaces", "destroy"}}, options,
                      UnmarshalWorkspaceActivityDestroyResult);
}

std::shared_ptr<DestroyWorkspaceCommandOptions>
VantrelServiceApiV1::NewDestroyWorkspaceCommandOptions(const std::string& w_id,
                                                       const std::string& refresh_token) const {
  auto o = std::make_shared<DestroyWorkspaceCommandOptions>();
  o->WID = w_id;
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<WorkspaceActivityPlanResult> VantrelServiceApiV1::PlanWorkspaceCommand(
    const PlanWorkspaceCommandOptions* options) {
  // Plan is the only command sent as POST. Like Refresh, its options have no ActionOptions body
  // field.
  return CallForModel(*Service, {"POST", {"v1/workspaces", "plan"}}, options,
                      UnmarshalWorkspaceActivityPlanResult);
}

std::shared_ptr<PlanWorkspaceCommandOptions> VantrelServiceApiV1::NewPlanWorkspaceCommandOptions(
    const std::string& w_id, const std::string& refresh_token) const {
  auto o = std::make_shared<PlanWorkspaceCommandOptions>();
  o->WID = w_id;
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<WorkspaceActivityRefreshResult> VantrelServiceApiV1::RefreshWorkspaceCommand(
    const RefreshWorkspaceCommandOptions* options) {
  // Refresh sends only the two required fields and is a PUT like Apply and Destroy.
  return CallForModel(*Service, {"PUT", {"v1/workspaces", "refresh"}}, options,
                      UnmarshalWorkspaceActivityRefreshResult);
}

std::shared_ptr<RefreshWorkspaceCommandOptions>
VantrelServiceApiV1::NewRefreshWorkspaceCommandOptions(const std::string& w_id,
                                                       const std::string& refresh_token) const {
  auto o = std::make_shared<RefreshWorkspaceCommandOptions>();
  o->WID = w_id;
  o->RefreshToken = refresh_token;
  return o;
}

}  // namespace vantrelserviceapiv1

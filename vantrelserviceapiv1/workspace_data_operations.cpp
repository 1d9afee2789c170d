/*
 * Builds the client calls for a workspace's inputs, outputs, resources, state stores, logs and
 * bulk deletion jobs, each as an operation paired with a factory for its option record. A factory
 * fills only the identifiers that its record marks as required and returns a shared record, which
 * the caller may extend before passing its raw pointer to the operation. Every operation
 * dereferences the shared Service and hands it an HTTP method, path segments and the options.
 * CallForText gives a string outcome; CallForModel also takes the Unmarshal function of the
 * expected model from workspace_models.h. Between calls nothing is kept but Service, which must be
 * set before any operation runs.
 */
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrelserviceapiv1 {

// Gives the inputs of one template as a string rather than a decoded model, so callers must parse
// it themselves; the record must carry w_id and t_id, the two fields that its options list flags
// kPath | kRequired.
Outcome<std::string> VantrelServiceApiV1::GetWorkspaceInputs(
    const GetWorkspaceInputsOptions* options) {
  return CallForText(*Service, {"GET", {"v1/workspaces", "template_data", "values"}}, options);
}

// Copies both identifiers into a fresh record and leaves every other member as an empty optional.
// The strings are stored as given, so an empty w_id is not rejected at this point.
std::shared_ptr<GetWorkspaceInputsOptions> VantrelServiceApiV1::NewGetWorkspaceInputsOptions(
    const std::string& w_id, const std::string& t_id) const {
  auto o = std::make_shared<GetWorkspaceInputsOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

// Sends PUT with whatever kBody fields the caller set on the record (env_values, values,
// variablestore). The answer is decoded into UserValues, whose variables take the
// WorkspaceVariableResponse form, not the WorkspaceVariableRequest form that was sent.
Outcome<UserValues> VantrelServiceApiV1::ReplaceWorkspaceInputs(
    const ReplaceWorkspaceInputsOptions* options) {
  return CallForModel(*Service, {"PUT", {"v1/workspaces", "template_data", "values"}}, options,
                      UnmarshalUserValues);
}

// Sets only the two path identifiers; the three body members stay empty until the caller fills
// them on the returned record.
std::shared_ptr<ReplaceWorkspaceInputsOptions>
VantrelServiceApiV1::NewReplaceWorkspaceInputsOptions(const std::string& w_id,
                                                      const std::string& t_id) const {
  auto o = std::make_shared<ReplaceWorkspaceInputsOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

// Unlike GetWorkspaceInputs, needs only w_id and covers every template at once, decoding run-time
// data, source data and the full SharedTargetData form.
Outcome<WorkspaceTemplateValuesResponse> VantrelServiceApiV1::GetAllWorkspaceInputs(
    const GetAllWorkspaceInputsOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "templates/values"}}, options,
                      UnmarshalWorkspaceTemplateValuesResponse);
}

std::shared_ptr<GetAllWorkspaceInputsOptions> VantrelServiceApiV1::NewGetAllWorkspaceInputsOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetAllWorkspaceInputsOptions>();
  o->WID = w_id;
  return o;
}

// Takes the same w_id and t_id record shape as GetWorkspaceInputs, but decodes the answer into
// TemplateMetadata instead of returning text.
Outcome<TemplateMetadata> VantrelServiceApiV1::GetWorkspaceInputMetadata(
    const GetWorkspaceInputMetadataOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "template_data", "values_metadata"}},
                      options, UnmarshalTemplateMetadata);
}

std::shared_ptr<GetWorkspaceInputMetadataOptions>
VantrelServiceApiV1::NewGetWorkspaceInputMetadataOptions(const std::string& w_id,
                                                         const std::string& t_id) const {
  auto o = std::make_shared<GetWorkspaceInputMetadataOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

// The output list lands in OutputValues::OutputValueList, still under the JSON key output_values.
Outcome<OutputValues> VantrelServiceApiV1::GetWorkspaceOutputs(
    const GetWorkspaceOutputsOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "output_values"}}, options,
                      UnmarshalOutputValues);
}

std::shared_ptr<GetWorkspaceOutputsOptions> VantrelServiceApiV1::NewGetWorkspaceOutputsOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceOutputsOptions>();
  o->WID = w_id;
  return o;
}

// Needs only w_id; the result holds one TemplateResources per template of the workspace.
Outcome<TemplateResourcesList> VantrelServiceApiV1::GetWorkspaceResources(
    const GetWorkspaceResourcesOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "resources"}}, options,
                      UnmarshalTemplateResourcesList);
}

std::shared_ptr<GetWorkspaceResourcesOptions> VantrelServiceApiV1::NewGetWorkspaceResourcesOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceResourcesOptions>();
  o->WID = w_id;
  return o;
}

// Gives where each template keeps its state; GetWorkspaceTemplateState fetches one template's
// state itself as text.
Outcome<StateStoreResponseList> VantrelServiceApiV1::GetWorkspaceState(
    const GetWorkspaceStateOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "state_stores"}}, options,
                      UnmarshalStateStoreResponseList);
}

std::shared_ptr<GetWorkspaceStateOptions> VantrelServiceApiV1::NewGetWorkspaceStateOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceStateOptions>();
  o->WID = w_id;
  return o;
}

// Returns text, keyed by both w_id and t_id, unlike GetWorkspaceState, which returns a decoded
// list.
Outcome<std::string> VantrelServiceApiV1::GetWorkspaceTemplateState(
    const GetWorkspaceTemplateStateOptions* options) {
  return CallForText(*Service, {"GET", {"v1/workspaces", "runtime_data", "state_store"}}, options);
}

std::shared_ptr<GetWorkspaceTemplateStateOptions>
VantrelServiceApiV1::NewGetWorkspaceTemplateStateOptions(const std::string& w_id,
                                                         const std::string& t_id) const {
  auto o = std::make_shared<GetWorkspaceTemplateStateOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

// Keyed by workspace and activity rather than by template; the decoded record lists one log
// address per template that took part in that activity.
Outcome<WorkspaceActivityLogs> VantrelServiceApiV1::GetWorkspaceActivityLogs(
    const GetWorkspaceActivityLogsOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "actions", "logs"}}, options,
                      UnmarshalWorkspaceActivityLogs);
}

std::shared_ptr<GetWorkspaceActivityLogsOptions>
VantrelServiceApiV1::NewGetWorkspaceActivityLogsOptions(const std::string& w_id,
                                                        const std::string& activity_id) const {
  auto o = std::make_shared<GetWorkspaceActivityLogsOptions>();
  o->WID = w_id;
  o->ActivityID = activity_id;
  return o;
}

// Lists the log-store address of each template; GetTemplateLogs reads one template's log as text.
Outcome<LogStoreResponseList> VantrelServiceApiV1::GetWorkspaceLogUrls(
    const GetWorkspaceLogUrlsOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspaces", "log_stores"}}, options,
                      UnmarshalLogStoreResponseList);
}

std::shared_ptr<GetWorkspaceLogUrlsOptions> VantrelServiceApiV1::NewGetWorkspaceLogUrlsOptions(
    const std::string& w_id) const {
  auto o = std::make_shared<GetWorkspaceLogUrlsOptions>();
  o->WID = w_id;
  return o;
}

// The four log_tf_ query flags stay unset unless the caller sets them on the record, because
// NewGetTemplateLogsOptions fills only w_id and t_id.
Outcome<std::string> VantrelServiceApiV1::GetTemplateLogs(const GetTemplateLogsOptions* options) {
  return CallForText(*Service, {"GET", {"v1/workspaces", "runtime_data", "log_store"}}, options);
}

std::shared_ptr<GetTemplateLogsOptions> VantrelServiceApiV1::NewGetTemplateLogsOptions(
    const std::string& w_id, const std::string& t_id) const {
  auto o = std::make_shared<GetTemplateLogsOptions>();
  o->WID = w_id;
  o->TID = t_id;
  return o;
}

// Needs three path values, w_id, t_id and activity_id, and accepts the same four log_tf_ query
// flags as GetTemplateLogs.
Outcome<std::string> VantrelServiceApiV1::GetTemplateActivityLog(
    const GetTemplateActivityLogOptions* options) {
  return CallForText(*Service, {"GET", {"v1/workspaces", "runtime_data", "log_store/actions"}},
                     options);
}

std::shared_ptr<GetTemplateActivityLogOptions>
VantrelServiceApiV1::NewGetTemplateActivityLogOptions(const std::string& w_id,
                                                      const std::string& t_id,
                                                      const std::string& activity_id) const {
  auto o = std::make_shared<GetTemplateActivityLogOptions>();
  o->WID = w_id;
  o->TID = t_id;
  o->ActivityID = activity_id;
  return o;
}

// Posts to v1/workspace_jobs with no path identifier. The refresh token goes out as a header, and
// the New-prefixed fields go in the body. The decoded record carries job and job_id.
Outcome<WorkspaceBulkDeleteResponse> VantrelServiceApiV1::CreateWorkspaceDeletionJob(
    const CreateWorkspaceDeletionJobOptions* options) {
  return CallForModel(*Service, {"POST", {"v1/workspace_jobs"}}, options,
                      UnmarshalWorkspaceBulkDeleteResponse);
}

// Fills only the required header value. NewWorkspaces and the other body fields stay empty until
// set on the returned record.
std::shared_ptr<CreateWorkspaceDeletionJobOptions>
VantrelServiceApiV1::NewCreateWorkspaceDeletionJobOptions(const std::string& refresh_token) const {
  auto o = std::make_shared<CreateWorkspaceDeletionJobOptions>();
  o->RefreshToken = refresh_token;
  return o;
}

// Reads a deletion job's status by wj_id; the result nests a JobStatusType with failed,
// in_progress and success lists.
Outcome<WorkspaceJobResponse> VantrelServiceApiV1::GetWorkspaceDeletionJobStatus(
    const GetWorkspaceDeletionJobStatusOptions* options) {
  return CallForModel(*Service, {"GET", {"v1/workspace_jobs", "status"}}, options,
                      UnmarshalWorkspaceJobResponse);
}

// wj_id is the only field of this record, so the returned record is complete as built.
std::shared_ptr<GetWorkspaceDeletionJobStatusOptions>
VantrelServiceApiV1::NewGetWorkspaceDeletionJobStatusOptions(const std::string& wj_id) const {
  auto o = std::make_shared<GetWorkspaceDeletionJobStatusOptions>();
  o->WjID = wj_id;
  return o;
}

}  // namespace vantrelserviceapiv1

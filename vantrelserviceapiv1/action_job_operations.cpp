/*
 * Maps each action, job and shared-dataset operation of VantrelServiceApiV1 to an HTTP method and
 * a list of path segments. It hands that route, the caller's options and a decoder to CallForModel
 * over *Service, while DeleteAction and DeleteJob use CallForNothing and return only the request
 * outcome. Each New*Options factory returns a fresh shared options object with only its named
 * required fields set, for the caller to fill before the matching call. NewExternalSource and
 * NewJobData build a model from its one required field and validate it before handing it back.
 */
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrelserviceapiv1 {

// The route is the method plus the path segments, here one, and UnmarshalAction decodes the
// answer.
Outcome<Action> VantrelServiceApiV1::CreateAction(const CreateActionOptions* options) {
  return CallForModel(*Service, {"POST", {"v2/actions"}}, options, UnmarshalAction);
}

// Nothing is set, since this factory takes no required argument.
std::shared_ptr<CreateActionOptions> VantrelServiceApiV1::NewCreateActionOptions() const {
  return std::make_shared<CreateActionOptions>();
}

// Same segments as CreateAction, but GET, and decoded as an ActionList.
Outcome<ActionList> VantrelServiceApiV1::ListActions(const ListActionsOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/actions"}}, options, UnmarshalActionList);
}

std::shared_ptr<ListActionsOptions> VantrelServiceApiV1::NewListActionsOptions() const {
  return std::make_shared<ListActionsOptions>();
}

// The route spells the same segments as ListActions; the two differ here only in the options type
// and in decoding one Action instead of a list.
Outcome<Action> VantrelServiceApiV1::GetAction(const GetActionOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/actions"}}, options, UnmarshalAction);
}

// Sets the one required field, ActionID; every other field stays default.
std::shared_ptr<GetActionOptions> VantrelServiceApiV1::NewGetActionOptions(
    const std::string& action_id) const {
  auto o = std::make_shared<GetActionOptions>();
  o->ActionID = action_id;
  return o;
}

// CallForNothing takes no decoder, so the caller gets only the request outcome; this route carries
// a third value, false, which the model routes leave out.
core::RequestOutcome VantrelServiceApiV1::DeleteAction(const DeleteActionOptions* options) {
  return CallForNothing(*Service, {"DELETE", {"v2/actions"}, false}, options);
}

std::shared_ptr<DeleteActionOptions> VantrelServiceApiV1::NewDeleteActionOptions(
    const std::string& action_id) const {
  auto o = std::make_shared<DeleteActionOptions>();
  o->ActionID = action_id;
  return o;
}

// PATCH, decoded as one Action like Create and Get.
Outcome<Action> VantrelServiceApiV1::UpdateAction(const UpdateActionOptions* options) {
  return CallForModel(*Service, {"PATCH", {"v2/actions"}}, options, UnmarshalAction);
}

std::shared_ptr<UpdateActionOptions> VantrelServiceApiV1::NewUpdateActionOptions(
    const std::string& action_id) const {
  auto o = std::make_shared<UpdateActionOptions>();
  o->ActionID = action_id;
  return o;
}

Outcome<Job> VantrelServiceApiV1::CreateJob(const CreateJobOptions* options) {
  return CallForModel(*Service, {"POST", {"v2/jobs"}}, options, UnmarshalJob);
}

// Unlike CreateAction's factory, this one requires a refresh token.
std::shared_ptr<CreateJobOptions> VantrelServiceApiV1::NewCreateJobOptions(
    const std::string& refresh_token) const {
  auto o = std::make_shared<CreateJobOptions>();
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<JobList> VantrelServiceApiV1::ListJobs(const ListJobsOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/jobs"}}, options, UnmarshalJobList);
}

std::shared_ptr<ListJobsOptions> VantrelServiceApiV1::NewListJobsOptions() const {
  return std::make_shared<ListJobsOptions>();
}

Outcome<Job> VantrelServiceApiV1::ReplaceJob(const ReplaceJobOptions* options) {
  return CallForModel(*Service, {"PUT", {"v2/jobs"}}, options, UnmarshalJob);
}

// Both the job id and the refresh token are required for a replace.
std::shared_ptr<ReplaceJobOptions> VantrelServiceApiV1::NewReplaceJobOptions(
    const std::string& job_id, const std::string& refresh_token) const {
  auto o = std::make_shared<ReplaceJobOptions>();
  o->JobID = job_id;
  o->RefreshToken = refresh_token;
  return o;
}

// Like DeleteAction, answers with no model, and its factory also requires the refresh token.
core::RequestOutcome VantrelServiceApiV1::DeleteJob(const DeleteJobOptions* options) {
  return CallForNothing(*Service, {"DELETE", {"v2/jobs"}, false}, options);
}

std::shared_ptr<DeleteJobOptions> VantrelServiceApiV1::NewDeleteJobOptions(
    const std::string& job_id, const std::string& refresh_token) const {
  auto o = std::make_shared<DeleteJobOptions>();
  o->JobID = job_id;
  o->RefreshToken = refresh_token;
  return o;
}

Outcome<Job> VantrelServiceApiV1::GetJob(const GetJobOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/jobs"}}, options, UnmarshalJob);
}

std::shared_ptr<GetJobOptions> VantrelServiceApiV1::NewGetJobOptions(
    const std::string& job_id) const {
  auto o = std::make_shared<GetJobOptions>();
  o->JobID = job_id;
  return o;
}

Outcome<JobLog> VantrelServiceApiV1::ListJobLogs(const ListJobLogsOptions* options) {
  // Two segments, v2/jobs then logs, and the answer decodes as one JobLog, not a list type.
  return CallForModel(*Service, {"GET", {"v2/jobs", "logs"}}, options, UnmarshalJobLog);
}

std::shared_ptr<ListJobLogsOptions> VantrelServiceApiV1::NewListJobLogsOptions(
    const std::string& job_id) const {
  auto o = std::make_shared<ListJobLogsOptions>();
  o->JobID = job_id;
  return o;
}

Outcome<JobStateData> VantrelServiceApiV1::ListJobStates(const ListJobStatesOptions* options) {
  // Same two-segment shape with states, decoded as JobStateData.
  return CallForModel(*Service, {"GET", {"v2/jobs", "states"}}, options, UnmarshalJobStateData);
}

std::shared_ptr<ListJobStatesOptions> VantrelServiceApiV1::NewListJobStatesOptions(
    const std::string& job_id) const {
  auto o = std::make_shared<ListJobStatesOptions>();
  o->JobID = job_id;
  return o;
}

// The list answer decodes with UnmarshalSharedDatasetResponseList, while the single-dataset calls
// below decode one SharedDatasetResponse.
Outcome<SharedDatasetResponseList> VantrelServiceApiV1::ListSharedDatasets(
    const ListSharedDatasetsOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/shared_datasets"}}, options,
                      UnmarshalSharedDatasetResponseList);
}

std::shared_ptr<ListSharedDatasetsOptions> VantrelServiceApiV1::NewListSharedDatasetsOptions()
    const {
  return std::make_shared<ListSharedDatasetsOptions>();
}

Outcome<SharedDatasetResponse> VantrelServiceApiV1::CreateSharedDataset(
    const CreateSharedDatasetOptions* options) {
  return CallForModel(*Service, {"POST", {"v2/shared_datasets"}}, options,
                      UnmarshalSharedDatasetResponse);
}

std::shared_ptr<CreateSharedDatasetOptions> VantrelServiceApiV1::NewCreateSharedDatasetOptions()
    const {
  return std::make_shared<CreateSharedDatasetOptions>();
}

Outcome<SharedDatasetResponse> VantrelServiceApiV1::GetSharedDataset(
    const GetSharedDatasetOptions* options) {
  return CallForModel(*Service, {"GET", {"v2/shared_datasets"}}, options,
                      UnmarshalSharedDatasetResponse);
}

// Shared datasets take their id as SdID.
std::shared_ptr<GetSharedDatasetOptions> VantrelServiceApiV1::NewGetSharedDatasetOptions(
    const std::string& sd_id) const {
  auto o = std::make_shared<GetSharedDatasetOptions>();
  o->SdID = sd_id;
  return o;
}

Outcome<SharedDatasetResponse> VantrelServiceApiV1::ReplaceSharedDataset(
    const ReplaceSharedDatasetOptions* options) {
  return CallForModel(*Service, {"PUT", {"v2/shared_datasets"}}, options,
                      UnmarshalSharedDatasetResponse);
}

std::shared_ptr<ReplaceSharedDatasetOptions> VantrelServiceApiV1::NewReplaceSharedDatasetOptions(
    const std::string& sd_id) const {
  auto o = std::make_shared<ReplaceSharedDatasetOptions>();
  o->SdID = sd_id;
  return o;
}

// Unlike the action and job deletes, this one goes through CallForModel and decodes the answer as
// a SharedDatasetResponse.
Outcome<SharedDatasetResponse> VantrelServiceApiV1::DeleteSharedDataset(
    const DeleteSharedDatasetOptions* options) {
  return CallForModel(*Service, {"DELETE", {"v2/shared_datasets"}}, options,
                      UnmarshalSharedDatasetResponse);
}

std::shared_ptr<DeleteSharedDatasetOptions> VantrelServiceApiV1::NewDeleteSharedDatasetOptions(
    const std::string& sd_id) const {
  auto o = std::make_shared<DeleteSharedDatasetOptions>();
  o->SdID = sd_id;
  return o;
}

// Checks the model with core::ValidateStruct under the label "required parameters"; on failure the
// caller gets the error and never the model.
support::Result<std::shared_ptr<ExternalSource>> VantrelServiceApiV1::NewExternalSource(
    const std::string& source_type) const {
  auto model = std::make_shared<ExternalSource>();
  model->SourceType = source_type;
  if (auto err = core::ValidateStruct(model.get(), "required parameters"))
    return support::Fail(err);
  return model;
}

// The same construction for JobData, with JobType as its required field.
support::Result<std::shared_ptr<JobData>> VantrelServiceApiV1::NewJobData(
    const std::string& job_type) const {
  auto model = std::make_shared<JobData>();
  model->JobType = job_type;
  if (auto err = core::ValidateStruct(model.get(), "required parameters"))
    return support::Fail(err);
  return model;
}

}  // namespace vantrelserviceapiv1

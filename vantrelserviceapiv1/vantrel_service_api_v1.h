// The generated client of the Vantrel service API: the service object on its base service,
// with one operation per REST call, and the option-record constructors.
#pragma once

#include <memory>
#include <string>

#include "core/authenticator.h"
#include "core/base_service.h"
#include "support/error.h"
#include "vantrelserviceapiv1/action_job_options.h"
#include "vantrelserviceapiv1/action_models.h"
#include "vantrelserviceapiv1/kms_models.h"
#include "vantrelserviceapiv1/kms_options.h"
#include "vantrelserviceapiv1/operation.h"
#include "vantrelserviceapiv1/shared_dataset_models.h"
#include "vantrelserviceapiv1/workspace_data_options.h"
#include "vantrelserviceapiv1/workspace_models.h"
#include "vantrelserviceapiv1/workspace_options.h"

namespace vantrelserviceapiv1 {

// Used when the caller gives no address.
inline constexpr const char* kDefaultServiceURL = "https://vantrel.doduzivevo.test";

// Read by NewVantrelServiceApiV1, which takes URL and Authenticator from it and keeps no reference
// to the struct itself.
struct VantrelServiceApiV1Options {
  std::string ServiceName;  // not used
  std::string URL;          // empty: the built-in default address
  // Copied into the base service's options as a shared pointer, so the caller and the client share
  // one authenticator; NewVantrelServiceApiV1 does not check it for null.
  std::shared_ptr<core::Authenticator> Authenticator;
};

// The client: one member function per REST call plus a New*Options constructor for each call's
// option record. Make it with NewVantrelServiceApiV1; the KMS operations dereference Service, so a
// default-constructed client must get a Service before any call.
class VantrelServiceApiV1 {
 public:
  // Shared ownership: copies of the client, or of this pointer, all use one base service, so
  // SetServiceURL on any of them changes the address for all of them.
  std::shared_ptr<core::BaseService> Service;

  // Forwards to the base service and returns its error unchanged; the new address holds for every
  // later call.
  support::Error SetServiceURL(const std::string& url) { return Service->SetServiceURL(url); }

  // Sends GET to v2/settings/kms with the option record and decodes the reply with
  // UnmarshalKMSSettings.
  Outcome<KMSSettings> GetKmsSettings(const GetKmsSettingsOptions* options);
  // Same path and decoder as GetKmsSettings, but sent with PUT.
  Outcome<KMSSettings> ReplaceKmsSettings(const ReplaceKmsSettingsOptions* options);
  // GET on v2/settings/kms_instances, decoded by UnmarshalKMSDiscovery.
  Outcome<KMSDiscovery> GetDiscoveredKmsInstances(const GetDiscoveredKmsInstancesOptions* options);

  // Returns a fresh record with only Location set from the argument; every other member, and
  // Headers, starts empty for the caller to fill with the setters.
  std::shared_ptr<GetKmsSettingsOptions> NewGetKmsSettingsOptions(
      const std::string& location) const;
  // Takes no argument and returns an empty record.
  std::shared_ptr<ReplaceKmsSettingsOptions> NewReplaceKmsSettingsOptions() const;
  // Both arguments are strings, encryption scheme first, then location; swapped arguments still
  // compile, so keep the order when calling or changing it.
  std::shared_ptr<GetDiscoveredKmsInstancesOptions> NewGetDiscoveredKmsInstancesOptions(
      const std::string& encryption_scheme, const std::string& location) const;

  // ---- locations, resource groups, version and workspaces ----
  Outcome<VantrelLocations> ListVantrelLocation(const ListVantrelLocationOptions* options);
  // Every operation below takes its option record by const pointer and returns the result type
  // named in its signature; every New*Options constructor returns a new shared record.
  std::shared_ptr<ListVantrelLocationOptions> NewListVantrelLocationOptions() const;
  // The name is spelled ListEsourceGroup as it stands, and per its return type the call yields one
  // ResourceGroupResponse rather than a list.
  Outcome<ResourceGroupResponse> ListEsourceGroup(const ListEsourceGroupOptions* options);
  std::shared_ptr<ListEsourceGroupOptions> NewListEsourceGroupOptions() const;
  // The reply's SupportedTemplateTypes member stays a support::json::Value.
  Outcome<VersionResponse> GetVantrelVersion(const GetVantrelVersionOptions* options);
  std::shared_ptr<GetVantrelVersionOptions> NewGetVantrelVersionOptions() const;
  // ListWorkspaces and CreateWorkspace take no constructor argument; the calls on one workspace,
  // from GetWorkspace on, take w_id first.
  Outcome<WorkspaceResponseList> ListWorkspaces(const ListWorkspacesOptions* options);
  std::shared_ptr<ListWorkspacesOptions> NewListWorkspacesOptions() const;
  Outcome<WorkspaceResponse> CreateWorkspace(const CreateWorkspaceOptions* options);
  std::shared_ptr<CreateWorkspaceOptions> NewCreateWorkspaceOptions() const;
  Outcome<WorkspaceResponse> GetWorkspace(const GetWorkspaceOptions* options);
  std::shared_ptr<GetWorkspaceOptions> NewGetWorkspaceOptions(const std::string& w_id) const;
  Outcome<WorkspaceResponse> ReplaceWorkspace(const ReplaceWorkspaceOptions* options);
  std::shared_ptr<ReplaceWorkspaceOptions> NewReplaceWorkspaceOptions(
      const std::string& w_id) const;
  // The delete reply is returned as text, not a model; its constructor takes w_id and
  // refresh_token, in that order.
  Outcome<std::string> DeleteWorkspace(const DeleteWorkspaceOptions* options);
  std::shared_ptr<DeleteWorkspaceOptions> NewDeleteWorkspaceOptions(
      const std::string& w_id, const std::string& refresh_token) const;
  Outcome<WorkspaceResponse> UpdateWorkspace(const UpdateWorkspaceOptions* options);
  std::shared_ptr<UpdateWorkspaceOptions> NewUpdateWorkspaceOptions(const std::string& w_id) const;
  // The constructor takes w_id then t_id, both strings, so the compiler does not check their
  // order.
  Outcome<TemplateRepoTarUploadResponse> UploadTemplateTar(const UploadTemplateTarOptions* options);
  std::shared_ptr<UploadTemplateTarOptions> NewUploadTemplateTarOptions(
      const std::string& w_id, const std::string& t_id) const;
  Outcome<TemplateReadme> GetWorkspaceReadme(const GetWorkspaceReadmeOptions* options);
  std::shared_ptr<GetWorkspaceReadmeOptions> NewGetWorkspaceReadmeOptions(
      const std::string& w_id) const;
  Outcome<WorkspaceActivities> ListWorkspaceActivities(
      const ListWorkspaceActivitiesOptions* options);
  std::shared_ptr<ListWorkspaceActivitiesOptions> NewListWorkspaceActivitiesOptions(
      const std::string& w_id) const;
  Outcome<WorkspaceActivity> GetWorkspaceActivity(const GetWorkspaceActivityOptions* options);
  // Activity calls take w_id then activity_id.
  std::shared_ptr<GetWorkspaceActivityOptions> NewGetWorkspaceActivityOptions(
      const std::string& w_id, const std::string& activity_id) const;
  Outcome<WorkspaceActivityApplyResult> DeleteWorkspaceActivity(
      const DeleteWorkspaceActivityOptions* options);
  std::shared_ptr<DeleteWorkspaceActivityOptions> NewDeleteWorkspaceActivityOptions(
      const std::string& w_id, const std::string& activity_id) const;
  // The four command calls below share one constructor shape, w_id then refresh_token, and each
  // returns its own result model.
  Outcome<WorkspaceActivityApplyResult> ApplyWorkspaceCommand(
      const ApplyWorkspaceCommandOptions* options);
  std::shared_ptr<ApplyWorkspaceCommandOptions> NewApplyWorkspaceCommandOptions(
      const std::string& w_id, const std::string& refresh_token) const;
  Outcome<WorkspaceActivityDestroyResult> DestroyWorkspaceCommand(
      const DestroyWorkspaceCommandOptions* options);
  std::shared_ptr<DestroyWorkspaceCommandOptions> NewDestroyWorkspaceCommandOptions(
      const std::string& w_id, const std::string& refresh_token) const;
  Outcome<WorkspaceActivityPlanResult> PlanWorkspaceCommand(
      const PlanWorkspaceCommandOptions* options);
  std::shared_ptr<PlanWorkspaceCommandOptions> NewPlanWorkspaceCommandOptions(
      const std::string& w_id, const std::string& refresh_token) const;
  Outcome<WorkspaceActivityRefreshResult> RefreshWorkspaceCommand(
      const RefreshWorkspaceCommandOptions* options);
  std::shared_ptr<RefreshWorkspaceCommandOptions> NewRefreshWorkspaceCommandOptions(
      const std::string& w_id, const std::string& refresh_token) const;

  // ---- workspace inputs, outputs, state, logs and deletion jobs ----
  Outcome<std::string> GetWorkspaceInputs(const GetWorkspaceInputsOptions* options);
  // GetWorkspaceInputs returns its reply as text, while ReplaceWorkspaceInputs and
  // GetAllWorkspaceInputs decode into UserValues and WorkspaceTemplateValuesResponse.
  std::shared_ptr<GetWorkspaceInputsOptions> NewGetWorkspaceInputsOptions(
      const std::string& w_id, const std::string& t_id) const;
  Outcome<UserValues> ReplaceWorkspaceInputs(const ReplaceWorkspaceInputsOptions* options);
  std::shared_ptr<ReplaceWorkspaceInputsOptions> NewReplaceWorkspaceInputsOptions(
      const std::string& w_id, const std::string& t_id) const;
  Outcome<WorkspaceTemplateValuesResponse> GetAllWorkspaceInputs(
      const GetAllWorkspaceInputsOptions* options);
  std::shared_ptr<GetAllWorkspaceInputsOptions> NewGetAllWorkspaceInputsOptions(
      const std::string& w_id) const;
  Outcome<TemplateMetadata> GetWorkspaceInputMetadata(
      const GetWorkspaceInputMetadataOptions* options);
  std::shared_ptr<GetWorkspaceInputMetadataOptions> NewGetWorkspaceInputMetadataOptions(
      const std::string& w_id, const std::string& t_id) const;
  Outcome<OutputValues> GetWorkspaceOutputs(const GetWorkspaceOutputsOptions* options);
  std::shared_ptr<GetWorkspaceOutputsOptions> NewGetWorkspaceOutputsOptions(
      const std::string& w_id) const;
  Outcome<TemplateResourcesList> GetWorkspaceResources(const GetWorkspaceResourcesOptions* options);
  std::shared_ptr<GetWorkspaceResourcesOptions> NewGetWorkspaceResourcesOptions(
      const std::string& w_id) const;
  // GetWorkspaceState decodes a StateStoreResponseList, whereas GetWorkspaceTemplateState below
  // returns plain text.
  Outcome<StateStoreResponseList> GetWorkspaceState(const GetWorkspaceStateOptions* options);
  std::shared_ptr<GetWorkspaceStateOptions> NewGetWorkspaceStateOptions(
      const std::string& w_id) const;
  Outcome<std::string> GetWorkspaceTemplateState(const GetWorkspaceTemplateStateOptions* options);
  std::shared_ptr<GetWorkspaceTemplateStateOptions> NewGetWorkspaceTemplateStateOptions(
      const std::string& w_id, const std::string& t_id) const;
  Outcome<WorkspaceActivityLogs> GetWorkspaceActivityLogs(
      const GetWorkspaceActivityLogsOptions* options);
  std::shared_ptr<GetWorkspaceActivityLogsOptions> NewGetWorkspaceActivityLogsOptions(
      const std::string& w_id, const std::string& activity_id) const;
  Outcome<LogStoreResponseList> GetWorkspaceLogUrls(const GetWorkspaceLogUrlsOptions* options);
  std::shared_ptr<GetWorkspaceLogUrlsOptions> NewGetWorkspaceLogUrlsOptions(
      const std::string& w_id) const;
  // Both template log calls return text; the activity log constructor takes three strings, w_id,
  // t_id and activity_id, in that order.
  Outcome<std::string> GetTemplateLogs(const GetTemplateLogsOptions* options);
  std::shared_ptr<GetTemplateLogsOptions> NewGetTemplateLogsOptions(const std::string& w_id,
                                                                    const std::string& t_id) const;
  Outcome<std::string> GetTemplateActivityLog(const GetTemplateActivityLogOptions* options);
  std::shared_ptr<GetTemplateActivityLogOptions> NewGetTemplateActivityLogOptions(
      const std::string& w_id, const std::string& t_id, const std::string& activity_id) const;
  // The deletion job is created from refresh_token alone; its status is read with the wj_id passed
  // to NewGetWorkspaceDeletionJobStatusOptions.
  Outcome<WorkspaceBulkDeleteResponse> CreateWorkspaceDeletionJob(
      const CreateWorkspaceDeletionJobOptions* options);
  std::shared_ptr<CreateWorkspaceDeletionJobOptions> NewCreateWorkspaceDeletionJobOptions(
      const std::string& refresh_token) const;
  Outcome<WorkspaceJobResponse> GetWorkspaceDeletionJobStatus(
      const GetWorkspaceDeletionJobStatusOptions* options);
  std::shared_ptr<GetWorkspaceDeletionJobStatusOptions> NewGetWorkspaceDeletionJobStatusOptions(
      const std::string& wj_id) const;

  // ---- actions, jobs and shared datasets ----
  Outcome<Action> CreateAction(const CreateActionOptions* options);
  // CreateAction and ListActions need no constructor argument; the calls on one action need
  // action_id.
  std::shared_ptr<CreateActionOptions> NewCreateActionOptions() const;
  Outcome<ActionList> ListActions(const ListActionsOptions* options);
  std::shared_ptr<ListActionsOptions> NewListActionsOptions() const;
  Outcome<Action> GetAction(const GetActionOptions* options);
  std::shared_ptr<GetActionOptions> NewGetActionOptions(const std::string& action_id) const;
  // DeleteAction returns a core::RequestOutcome with no model to decode, unlike the Outcome calls
  // around it.
  core::RequestOutcome DeleteAction(const DeleteActionOptions* options);
  std::shared_ptr<DeleteActionOptions> NewDeleteActionOptions(const std::string& action_id) const;
  Outcome<Action> UpdateAction(const UpdateActionOptions* options);
  std::shared_ptr<UpdateActionOptions> NewUpdateActionOptions(const std::string& action_id) const;
  Outcome<Job> CreateJob(const CreateJobOptions* options);
  // Job constructors taking refresh_token: CreateJob alone, ReplaceJob and DeleteJob after job_id.
  std::shared_ptr<CreateJobOptions> NewCreateJobOptions(const std::string& refresh_token) const;
  Outcome<JobList> ListJobs(const ListJobsOptions* options);
  std::shared_ptr<ListJobsOptions> NewListJobsOptions() const;
  Outcome<Job> ReplaceJob(const ReplaceJobOptions* options);
  std::shared_ptr<ReplaceJobOptions> NewReplaceJobOptions(const std::string& job_id,
                                                          const std::string& refresh_token) const;
  // Like DeleteAction, DeleteJob yields a core::RequestOutcome rather than a decoded model.
  core::RequestOutcome DeleteJob(const DeleteJobOptions* options);
  std::shared_ptr<DeleteJobOptions> NewDeleteJobOptions(const std::string& job_id,
                                                        const std::string& refresh_token) const;
  Outcome<Job> GetJob(const GetJobOptions* options);
  std::shared_ptr<GetJobOptions> NewGetJobOptions(const std::string& job_id) const;
  Outcome<JobLog> ListJobLogs(const ListJobLogsOptions* options);
  std::shared_ptr<ListJobLogsOptions> NewListJobLogsOptions(const std::string& job_id) const;
  Outcome<JobStateData> ListJobStates(const ListJobStatesOptions* options);
  std::shared_ptr<ListJobStatesOptions> NewListJobStatesOptions(const std::string& job_id) const;
  // Returns a SharedDatasetResponseList: an optional Count and an optional list of
  // SharedDatasetResponse.
  Outcome<SharedDatasetResponseList> ListSharedDatasets(const ListSharedDatasetsOptions* options);
  std::shared_ptr<ListSharedDatasetsOptions> NewListSharedDatasetsOptions() const;
  Outcome<SharedDatasetResponse> CreateSharedDataset(const CreateSharedDatasetOptions* options);
  std::shared_ptr<CreateSharedDatasetOptions> NewCreateSharedDatasetOptions() const;
  Outcome<SharedDatasetResponse> GetSharedDataset(const GetSharedDatasetOptions* options);
  std::shared_ptr<GetSharedDatasetOptions> NewGetSharedDatasetOptions(
      const std::string& sd_id) const;
  Outcome<SharedDatasetResponse> ReplaceSharedDataset(const ReplaceSharedDatasetOptions* options);
  std::shared_ptr<ReplaceSharedDatasetOptions> NewReplaceSharedDatasetOptions(
      const std::string& sd_id) const;
  // Unlike DeleteAction and DeleteJob, the delete reply is decoded into a SharedDatasetResponse.
  Outcome<SharedDatasetResponse> DeleteSharedDataset(const DeleteSharedDatasetOptions* options);
  std::shared_ptr<DeleteSharedDatasetOptions> NewDeleteSharedDatasetOptions(
      const std::string& sd_id) const;

  // Models with a required member, made with it set.
  support::Result<std::shared_ptr<ExternalSource>> NewExternalSource(
      const std::string& source_type) const;
  // Like NewExternalSource, it returns a support::Result rather than a bare pointer, so the caller
  // must check it before use.
  support::Result<std::shared_ptr<JobData>> NewJobData(const std::string& job_type) const;
};

// Builds the client on a new base service with the given authenticator and the default address,
// replaced only when options.URL is non-empty. Fails with the base service's error if the base
// service cannot be made or the URL is refused; otherwise Service is set.
support::Result<std::shared_ptr<VantrelServiceApiV1>> NewVantrelServiceApiV1(
    const VantrelServiceApiV1Options& options);

// "(lang=c++; arch=amd64; os=linux; cxx.version=12.2.0)"
const std::string& GetSystemInfo();

}  // namespace vantrelserviceapiv1

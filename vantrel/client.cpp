#include "vantrel/client.h"

#include <cstdlib>
#include <string_view>

#include "core/retry_client.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "support/multipart.h"
#include "support/strings.h"
#include "vantrel/errors.h"

namespace vantrel {

using hostkit::rest::Dest;
using hostkit::rest::Request;

namespace {

constexpr std::chrono::seconds kRequestTimeLimit{30};

std::string Seg(const std::string& s) { return support::PathSegmentEscape(s); }

// limit and offset are sent only when not negative; profile=ids only for exactly "ids".
void AddListQuery(Request& request, int64_t limit, int64_t offset, const std::string& profile) {
  if (profile == "ids") request.Query("profile", "ids");
  if (limit >= 0) request.Query("limit", std::to_string(limit));
  if (offset >= 0) request.Query("offset", std::to_string(offset));
}

support::HttpClientOptions RestClientOptions() {
  support::HttpClientOptions options;
  options.limits.timeout = kRequestTimeLimit;
  options.origin_bound_headers = core::CredentialHeaders();
  return options;
}

}  // namespace

Client::Client(std::string url, std::string token, std::string refreshToken,
               ClientEnvironment environment)
    : client_(RestClientOptions()),
      token_(std::move(token)),
      refreshToken_(std::move(refreshToken)),
      serverURL_(std::move(url)),
      reqID_(support::NewUuidV4()),
      origin_("CLI"),
      environment_(std::move(environment)) {
  if (!environment_.lang_header) environment_.lang_header = [] { return i18n::LangHeader(); };
  if (!environment_.getenv) {
    environment_.getenv = [](const char* name) -> std::optional<std::string> {
      const char* value = std::getenv(name);
      if (value == nullptr) return std::nullopt;
      return std::string(value);
    };
  }
}

std::unique_ptr<API> NewClient(std::string url, std::string token, std::string iamRefreshToken) {
  return std::make_unique<Client>(std::move(url), std::move(token), std::move(iamRefreshToken));
}

std::string Client::LangHeader() const { return environment_.lang_header(); }

Request Client::NewRequest(const char* method, const std::string& path, bool auth) const {
  Request request(serverURL_ + path);
  request.Method(method);
  request.Set("Accept-Language", LangHeader());
  request.Set(RequestOriginHeader, origin_);
  request.Set(RequestIDHeader, reqID_);
  if (auth) request.Set("Authorization", token_);
  return request;
}

support::Error Client::Exchange(const Request& request, const Dest& result, bool record_required) {
  support::json::Value error_slot;
  auto done = client_.Do(request, result, Dest::Json(&error_slot));
  if (done.error) return NewErrorResponse(done.error);
  const support::HttpResponse& response = *done.response;
  if (response.status < 200 || response.status > 299)
    return FailedAnswerError(response.status, response.body);
  if (record_required && support::json::FirstValueIsNull(response.body)) return NoRecordError();
  return {};
}

support::Error Client::SendDelete(const std::string& path) {
  auto done = client_.Do(NewRequest("DELETE", path));
  return done.error ? NewErrorResponse(done.error) : support::Error();
}

// ---- first API version: workspaces and Terraform ----

support::Result<ActionResult> Client::TerraformAction(const std::string& id, const char* word,
                                                      const char* method,
                                                      const TargetPayload& options) {
  ActionPayload payload;
  payload.ActionOptions = options;
  auto request = NewRequest(method, "/v1/workspaces/" + Seg(id) + "/" + word);
  request.Set("Refresh_token", refreshToken_);
  request.Body(payload);
  return Send<ActionResult>(request);
}

support::Result<ActionResult> Client::Plan(const std::string& id,
                                           const std::vector<std::string>& varfiles) {
  TargetPayload options;
  if (!varfiles.empty()) options.VarFiles = varfiles;
  return TerraformAction(id, "plan", "POST", options);
}

support::Result<ActionResult> Client::Apply(const std::string& id,
                                            const std::vector<std::string>& target,
                                            const std::vector<std::string>& varfiles) {
  TargetPayload options;
  if (!target.empty()) options.Target = target;
  if (!varfiles.empty()) options.VarFiles = varfiles;
  return TerraformAction(id, "apply", "PUT", options);
}

support::Result<ActionResult> Client::Refresh(const std::string& id) {
  return TerraformAction(id, "refresh", "PUT", TargetPayload{});
}

support::Result<ActionResult> Client::Destroy(const std::string& id,
                                              const std::vector<std::string>& target) {
  TargetPayload options;
  if (!target.empty()) options.Target = target;
  return TerraformAction(id, "destroy", "PUT", options);
}

support::Result<TerraformCommandsResponse> Client::RunTerraformCommands(
    const std::string& id, const TerraformCommands& payload) {
  auto request = NewRequest("PUT", "/v1/workspaces/" + Seg(id) + "/commands");
  request.Set("Refresh_token", refreshToken_);
  request.Body(payload);
  return Send<TerraformCommandsResponse>(request);
}

support::Result<WorkspaceResponse> Client::CreateWorkspace(const WorkspaceCreateRequest& payload,
                                                           const std::string& githubToken) {
  auto request = NewRequest("POST", "/v1/workspaces");
  request.Set("X-Github-Token", githubToken);
  request.Body(payload);
  return Send<WorkspaceResponse>(request);
}

support::Result<WorkspaceResponse> Client::UpdateWorkspace(const std::string& id,
                                                           const WorkspaceUpdateRequest& payload,
                                                           const std::string& githubToken) {
  auto request = NewRequest("PUT", "/v1/workspaces/" + Seg(id));
  request.Set("X-Github-Token", githubToken);
  request.Body(payload);
  return Send<WorkspaceResponse>(request);
}

support::Error Client::DeleteWorkspace(const std::string& id) {
  return SendDelete("/v1/workspaces/" + Seg(id));
}

support::Result<WorkspaceResponse> Client::ListWorkspace(const std::string& id) {
  return Send<WorkspaceResponse>(NewRequest("GET", "/v1/workspaces/" + Seg(id)));
}

support::Result<WorkspaceResponseList> Client::ListAllWorkspaces(int64_t limit, int64_t offset,
                                                                 const std::string& region) {
  auto request = NewRequest("GET", "/v1/workspaces");
  if (limit >= 0) request.Query("limit", std::to_string(limit));
  if (offset >= 0) request.Query("offset", std::to_string(offset));
  if (!region.empty()) request.Query("region", region);
  return Send<WorkspaceResponseList>(request);
}

support::Result<WorkspaceActions> Client::ListActions(const std::string& workspaceID) {
  return Send<WorkspaceActions>(
      NewRequest("GET", "/v1/workspaces/" + Seg(workspaceID) + "/actions"));
}

support::Result<WorkspaceAction> Client::GetAction(const std::string& workspaceID,
                                                   const std::string& actionID) {
  return Send<WorkspaceAction>(
      NewRequest("GET", "/v1/workspaces/" + Seg(workspaceID) + "/actions/" + Seg(actionID)));
}

support::Result<std::string> Client::LogStorePath(const std::string& workspaceID) {
  auto workspace = ListWorkspace(workspaceID);
  if (!workspace) return support::Fail(workspace.error());
  if (!workspace->TemplateData || workspace->TemplateData->empty())
    return support::Fail(support::Errorf("workspace %q has no template", workspaceID));
  return "/v1/workspaces/" + Seg(workspaceID) + "/runtime_data/" +
         Seg(workspace->TemplateData->front().ID) + "/log_store";
}

Request Client::NewDownload(const std::string& path) const {
  Request request = NewRequest("GET", path);
  request.Limits(support::MovingTransferLimits(support::kDownloadBodyBytes));
  return request;
}

support::Result<std::string> Client::GetLogStore(const std::string& workspaceID,
                                                 const TextSink& out) {
  auto path = LogStorePath(workspaceID);
  if (!path) return support::Fail(path.error());
  return Send<std::string>(NewDownload(*path), out);
}

support::Result<std::string> Client::GetActionLogs(const std::string& workspaceID,
                                                   const std::string& actionID,
                                                   const TextSink& out) {
  auto path = LogStorePath(workspaceID);
  if (!path) return support::Fail(path.error());
  return Send<std::string>(NewDownload(*path + "/actions/" + Seg(actionID)), out);
}

support::Result<std::string> Client::ListStateFile(const std::string& id) {
  return Send<std::string>(NewDownload("/v1/workspaces/" + Seg(id) + "/statefile"));
}

support::Result<std::vector<TemplateResources>> Client::ListStateResources(
    const std::string& workspaceID) {
  return Send<std::vector<TemplateResources>>(
      NewRequest("GET", "/v1/workspaces/" + Seg(workspaceID) + "/resources"));
}

support::Result<StateObject> Client::PullStateResources(const std::string& workspaceID,
                                                        const std::string& templateID) {
  return Send<StateObject>(NewDownload("/v1/workspaces/" + Seg(workspaceID) + "/runtime_data/" +
                                       Seg(templateID) + "/state_store"));
}

support::Result<OutputValuesList> Client::OutputValues(const std::string& id) {
  return Send<OutputValuesList>(NewRequest("GET", "/v1/workspaces/" + Seg(id) + "/output_values"));
}

support::Result<VersionResponse> Client::Version() {
  return Send<VersionResponse>(NewRequest("GET", "/v1/version", /*auth=*/false));
}

// ---- shared datasets ----

support::Result<SharedDataSetResponse> Client::CreateSharedData(
    const SharedDataCreateRequest& payload) {
  auto request = NewRequest("POST", "/v2/shared_datasets");
  request.Body(payload);
  return Send<SharedDataSetResponse>(request);
}

support::Result<SharedDataSetResponse> Client::UpdateSharedData(
    const std::string& id, const SharedDataCreateRequest& payload) {
  auto request = NewRequest("PUT", "/v2/shared_datasets/" + Seg(id));
  request.Body(payload);
  return Send<SharedDataSetResponse>(request);
}

support::Error Client::DeleteSharedData(const std::string& id) {
  return SendDelete("/v2/shared_datasets/" + Seg(id));
}

support::Result<SharedDataSetResponse> Client::ListSharedData(const std::string& id) {
  return Send<SharedDataSetResponse>(NewRequest("GET", "/v2/shared_datasets/" + Seg(id)));
}

support::Result<SharedDataSetResponseList> Client::ListAllSharedDatas(const std::string& region) {
  auto request = NewRequest("GET", "/v2/shared_datasets");
  if (!region.empty()) request.Query("region", region);
  return Send<SharedDataSetResponseList>(request);
}

// ---- second API version: actions ----

support::Result<Action> Client::CreateVantrelAction(const Action& payload,
                                                    const std::string& githubToken) {
  auto request = NewRequest("POST", "/v2/actions");
  request.Set("X-Github-Token", githubToken);
  request.Body(payload);
  return Send<Action>(request);
}

support::Result<Action> Client::PatchVantrelAction(const std::string& id, const Action& payload,
                                                   const std::string& githubToken) {
  auto request = NewRequest("PATCH", "/v2/actions/" + Seg(id));
  request.Set("X-Github-Token", githubToken);
  request.Body(payload);
  return Send<Action>(request);
}

support::Error Client::DeleteVantrelAction(const std::string& id) {
  return SendDelete("/v2/actions/" + Seg(id));
}

support::Result<Action> Client::GetVantrelActionDetailed(const std::string& id) {
  auto request = NewRequest("GET", "/v2/actions/" + Seg(id));
  request.Query("profile", "detailed");
  return Send<Action>(request);
}

support::Result<ActionLite> Client::GetVantrelActionSummary(const std::string& id) {
  return Send<ActionLite>(NewRequest("GET", "/v2/actions/" + Seg(id)));
}

support::Result<ActionList> Client::ListVantrelActions(int64_t limit, int64_t offset,
                                                       const std::string& profile) {
  auto request = NewRequest("GET", "/v2/actions");
  AddListQuery(request, limit, offset, profile);
  return Send<ActionList>(request);
}

// ---- jobs ----

support::Result<Job> Client::CreateVantrelJob(const Job& payload) {
  auto request = NewRequest("POST", "/v2/jobs");
  request.Set("Refresh_token", refreshToken_);
  request.Body(payload);
  return Send<Job>(request);
}

support::Result<Job> Client::UpdateVantrelJob(const std::string& id) {
  auto request = NewRequest("PUT", "/v2/jobs/" + Seg(id));
  request.Set("Refresh_token", refreshToken_);
  return Send<Job>(request);
}

support::Error Client::DeleteVantrelJob(const std::string& id) {
  return SendDelete("/v2/jobs/" + Seg(id));
}

support::Result<Job> Client::GetVantrelJobDetailed(const std::string& id) {
  auto request = NewRequest("GET", "/v2/jobs/" + Seg(id));
  request.Query("profile", "detailed");
  return Send<Job>(request);
}

support::Result<JobLite> Client::GetVantrelJobSummary(const std::string& id) {
  return Send<JobLite>(NewRequest("GET", "/v2/jobs/" + Seg(id)));
}

support::Result<std::string> Client::GetVantrelJobLogs(const std::string& jobID, bool logPrefix,
                                                       bool logHeader, const TextSink& out) {
  auto request = NewDownload("/v2/jobs/" + Seg(jobID) + "/logs");
  if (!logPrefix) request.Query("log_prefix", "false");
  if (!logHeader) request.Query("log_cmd", "false");
  return Send<std::string>(request, out);
}

support::Result<JobList> Client::ListVantrelJobs(const ListJobReqPayload& listReq) {
  auto request = NewRequest("GET", "/v2/jobs");
  request.Query("resource", listReq.ResourceType);
  request.Query("action_id", listReq.ResourceID);
  if (listReq.Profile == "ids") request.Query("profile", "ids");
  if (listReq.IsAll) request.Query("list", "all");
  if (listReq.Limit >= 0) request.Query("limit", std::to_string(listReq.Limit));
  if (listReq.Offset >= 0) request.Query("offset", std::to_string(listReq.Offset));
  return Send<JobList>(request);
}

// ---- inventories ----

support::Result<InventoryResourceRecord> Client::CreateInventory(
    const InventoryResourceDefinition& payload) {
  auto request = NewRequest("POST", "/v2/inventories");
  request.Body(payload);
  return Send<InventoryResourceRecord>(request);
}

support::Result<InventoryResourceRecord> Client::UpdateInventory(
    const std::string& id, const InventoryResourceDefinition& payload) {
  auto request = NewRequest("PUT", "/v2/inventories/" + Seg(id));
  request.Body(payload);
  return Send<InventoryResourceRecord>(request);
}

support::Error Client::DeleteInventory(const std::string& id) {
  return SendDelete("/v2/inventories/" + Seg(id));
}

support::Result<InventoryResourceRecord> Client::GetInventory(const std::string& id,
                                                              const std::string& profile) {
  auto request = NewRequest("GET", "/v2/inventories/" + Seg(id));
  if (profile == "detailed") request.Query("profile", "detailed");
  return Send<InventoryResourceRecord>(request);
}

support::Result<InventoryResourceRecordList> Client::ListInventories(int64_t limit, int64_t offset,
                                                                     const std::string& profile) {
  auto request = NewRequest("GET", "/v2/inventories");
  AddListQuery(request, limit, offset, profile);
  return Send<InventoryResourceRecordList>(request);
}

// ---- resource queries ----

support::Result<ResourceQueryRecord> Client::CreateResourceQuery(
    const ResourceQueryDefinition& payload) {
  auto request = NewRequest("POST", "/v2/resources_query");
  request.Body(payload);
  return Send<ResourceQueryRecord>(request);
}

support::Result<ResourceQueryRecord> Client::UpdateResourceQuery(
    const std::string& id, const ResourceQueryDefinition& payload) {
  auto request = NewRequest("PUT", "/v2/resources_query/" + Seg(id));
  request.Body(payload);
  return Send<ResourceQueryRecord>(request);
}

support::Error Client::DeleteResourceQuery(const std::string& id) {
  return SendDelete("/v2/resources_query/" + Seg(id));
}

support::Result<ResourceQueryRecord> Client::GetResourceQuery(const std::string& id,
                                                              const std::string& profile) {
  auto request = NewRequest("GET", "/v2/resources_query/" + Seg(id));
  if (profile == "detailed") request.Query("profile", "detailed");
  return Send<ResourceQueryRecord>(request);
}

support::Result<ResourceQueryRecordList> Client::ListResourceQuery(int64_t limit, int64_t offset,
                                                                   const std::string& profile) {
  auto request = NewRequest("GET", "/v2/resources_query");
  AddListQuery(request, limit, offset, profile);
  return Send<ResourceQueryRecordList>(request);
}

support::Result<ResourceQueryResponseRecord> Client::RunResourceQuery(const std::string& id) {
  return Send<ResourceQueryResponseRecord>(NewRequest("POST", "/v2/resources_query/" + Seg(id)));
}

}  // namespace vantrel

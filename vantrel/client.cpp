/*
 * Talks to the service's REST API through one HTTP client. Each call becomes a Request with fixed
 * headers and an escaped path, which Send delivers and decodes into the typed result. NewRequest
 * adds the language, origin and request id headers, plus the Authorization token unless asked not
 * to. PathRequest and PathDownload first fill the path's {name} slots through IdPath, so an empty
 * id stops the call before anything is sent. Workspace and Terraform calls use the first API
 * version; shared datasets, actions, jobs, inventories and resource queries use the second.
 */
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

// Client-wide request timeout, set in RestClientOptions.
constexpr std::chrono::seconds kRequestTimeLimit{30};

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

// Replaces each {name} of the pattern, in order, with the next id escaped as a path segment. The
// names only label errors and never pick an id. For "/v2/jobs/{job_id}/logs" and {"j 1"} the
// result is "/v2/jobs/", then the escaped "j 1", then "/logs". Ids beyond the names are ignored. A
// "{" with no "}" after it ends the replacing, and the rest is copied as it stands.
support::Result<std::string> IdPath(std::string_view pattern,
                                    std::initializer_list<std::string_view> ids) {
  std::string path;
  const std::string_view* id = ids.begin();
  size_t at = 0;
  for (size_t open; (open = pattern.find('{', at)) != std::string_view::npos;) {
    const size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    // A pattern with more names than ids refuses as an empty id would: no path of another
    // shape is sent.
    const std::string_view value = id != ids.end() ? *id++ : std::string_view();
    // An empty id fails with the slot's name, so PathRequest, PathDownload and SendDelete never
    // send a request with an empty segment.
    if (value.empty()) return support::Fail(support::Errorf("path parameter '%s' is empty", name));
    path.append(pattern.substr(at, open - at)).append(support::PathSegmentEscape(value));
    at = close + 1;
  }
  // Text after the last slot, such as "/logs", is appended unchanged.
  return path.append(pattern.substr(at));
}

// Every request of one client shares the request id made here and the origin "CLI".
Client::Client(std::string url, std::string token, std::string refreshToken,
               ClientEnvironment environment)
    : client_(RestClientOptions()),
      token_(std::move(token)),
      refreshToken_(std::move(refreshToken)),
      serverURL_(std::move(url)),
      reqID_(support::NewUuidV4()),
      origin_("CLI"),
      environment_(std::move(environment)) {
  // Missing environment hooks fall back to i18n's language header and the process environment. A
  // caller can replace either hook, while passing none keeps the real ones.
  if (!environment_.lang_header) environment_.lang_header = [] { return i18n::LangHeader(); };
  if (!environment_.getenv) {
    environment_.getenv = [](const char* name) -> std::optional<std::string> {
      const char* value = std::getenv(name);
      // An unset variable reads as nullopt, unlike a variable set to the empty string.
      if (value == nullptr) return std::nullopt;
      return std::string(value);
    };
  }
}

// Builds a Client with a default ClientEnvironment, whose hooks the constructor then fills.
std::unique_ptr<API> NewClient(std::string url, std::string token, std::string iamRefreshToken) {
  return std::make_unique<Client>(std::move(url), std::move(token), std::move(iamRefreshToken));
}

std::string Client::LangHeader() const { return environment_.lang_header(); }

// The Authorization header is the token exactly as stored, with no prefix added, and is left out
// when auth is false.
Request Client::NewRequest(const char* method, const std::string& path, bool auth) const {
  Request request(serverURL_ + path);
  request.Method(method);
  request.Set("Accept-Language", LangHeader());
  request.Set(RequestOriginHeader, origin_);
  request.Set(RequestIDHeader, reqID_);
  if (auth) request.Set("Authorization", token_);
  return request;
}

// Only the path can fail; after that the request is built as NewRequest builds it, with
// authorization.
support::Result<Request> Client::PathRequest(const char* method, std::string_view pattern,
                                             std::initializer_list<std::string_view> ids) const {
  auto path = IdPath(pattern, ids);
  if (!path) return support::Fail(path.error());
  return NewRequest(method, *path);
}

// A transport failure becomes NewErrorResponse, and any status outside 200 to 299 becomes a
// FailedAnswerError carrying the status and body. When record_required is set, a 2xx answer whose
// first value is JSON null becomes NoRecordError.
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

// The path arrives as a Result, so an IdPath failure returns its error without sending any
// request. Only a transport error from Do becomes an error here.
support::Error Client::SendDelete(const support::Result<std::string>& path) {
  if (!path) return path.error();
  auto done = client_.Do(NewRequest("DELETE", *path));
  return done.error ? NewErrorResponse(done.error) : support::Error();
}

// ---- first API version: workspaces and Terraform ----

support::Result<ActionResult> Client::TerraformAction(const std::string& id, const char* word,
                                                      const char* method,
                                                      const TargetPayload& options) {
  // The Terraform actions share one shape: the options wrapped in an ActionPayload, a path ending
  // in word, and the refresh token header.
  ActionPayload payload;
  payload.ActionOptions = options;
  // word is appended after the slot, so IdPath replaces only {workspace_id}.
  auto request = PathRequest(method, std::string("/v1/workspaces/{workspace_id}/") + word, {id});
  if (!request) return support::Fail(request.error());
  request->Set("Refresh_token", refreshToken_);
  request->Body(payload);
  return Send<ActionResult>(*request);
}

support::Result<ActionResult> Client::Plan(const std::string& id,
                                           const std::vector<std::string>& varfiles) {
  TargetPayload options;
  // An empty list leaves the option unset instead of setting it to an empty list.
  if (!varfiles.empty()) options.VarFiles = varfiles;
  // Plan is the only Terraform action sent as POST; apply, refresh and destroy use PUT.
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
  // Commands carry the refresh token, as the Terraform actions do.
  auto request = PathRequest("PUT", "/v1/workspaces/{workspace_id}/commands", {id});
  if (!request) return support::Fail(request.error());
  request->Set("Refresh_token", refreshToken_);
  request->Body(payload);
  return Send<TerraformCommandsResponse>(*request);
}

support::Result<WorkspaceResponse> Client::CreateWorkspace(const WorkspaceCreateRequest& payload,
                                                           const std::string& githubToken) {
  auto request = NewRequest("POST", "/v1/workspaces");
  // The GitHub token goes in its own header, which is set even when the token is empty.
  request.Set("X-Github-Token", githubToken);
  request.Body(payload);
  return Send<WorkspaceResponse>(request);
}

support::Result<WorkspaceResponse> Client::UpdateWorkspace(const std::string& id,
                                                           const WorkspaceUpdateRequest& payload,
                                                           const std::string& githubToken) {
  auto request = PathRequest("PUT", "/v1/workspaces/{workspace_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Set("X-Github-Token", githubToken);
  request->Body(payload);
  return Send<WorkspaceResponse>(*request);
}

support::Error Client::DeleteWorkspace(const std::string& id) {
  return SendDelete(IdPath("/v1/workspaces/{workspace_id}", {id}));
}

support::Result<WorkspaceResponse> Client::ListWorkspace(const std::string& id) {
  return Send<WorkspaceResponse>(PathRequest("GET", "/v1/workspaces/{workspace_id}", {id}));
}

support::Result<WorkspaceResponseList> Client::ListAllWorkspaces(int64_t limit, int64_t offset,
                                                                 const std::string& region) {
  // Limit and offset follow the same rule as AddListQuery, but there is no profile, and the region
  // filter is sent only when non-empty.
  auto request = NewRequest("GET", "/v1/workspaces");
  if (limit >= 0) request.Query("limit", std::to_string(limit));
  if (offset >= 0) request.Query("offset", std::to_string(offset));
  if (!region.empty()) request.Query("region", region);
  return Send<WorkspaceResponseList>(request);
}

support::Result<WorkspaceActions> Client::ListActions(const std::string& workspaceID) {
  return Send<WorkspaceActions>(
      PathRequest("GET", "/v1/workspaces/{workspace_id}/actions", {workspaceID}));
}

support::Result<WorkspaceAction> Client::GetAction(const std::string& workspaceID,
                                                   const std::string& actionID) {
  return Send<WorkspaceAction>(PathRequest(
      "GET", "/v1/workspaces/{workspace_id}/actions/{action_id}", {workspaceID, actionID}));
}

support::Result<std::string> Client::LogStorePath(const std::string& workspaceID,
                                                  const std::string* actionID) {
  // The log path needs the workspace's template id, so the workspace is fetched with a GET first,
  // and any failure of that call is returned as it is.
  auto workspace = ListWorkspace(workspaceID);
  if (!workspace) return support::Fail(workspace.error());
  const auto& templates = workspace->TemplateData;
  if (!templates || templates->empty())
    return support::Fail(support::Errorf("workspace %q has no template", workspaceID));
  // The answer names the template; without an id ("", null, no member) there is no log of it
  // to ask for.
  const std::string& template_id = templates->front().ID;
  if (template_id.empty())
    return support::Fail(support::Errorf("workspace %q has a template without an id", workspaceID));
  // A null actionID asks for the workspace's own log store; otherwise it asks for the action's log
  // under the same template.
  if (!actionID)
    return IdPath("/v1/workspaces/{workspace_id}/runtime_data/{template_id}/log_store",
                  {workspaceID, template_id});
  return IdPath(
      "/v1/workspaces/{workspace_id}/runtime_data/{template_id}/log_store/actions/{action_id}",
      {workspaceID, template_id, *actionID});
}

Request Client::NewDownload(const std::string& path) const {
  Request request = NewRequest("GET", path);
  // Download requests get their own transfer limits, from support::MovingTransferLimits with
  // kDownloadBodyBytes.
  request.Limits(support::MovingTransferLimits(support::kDownloadBodyBytes));
  return request;
}

support::Result<Request> Client::PathDownload(std::string_view pattern,
                                              std::initializer_list<std::string_view> ids) const {
  auto path = IdPath(pattern, ids);
  if (!path) return support::Fail(path.error());
  return NewDownload(*path);
}

support::Result<std::string> Client::GetLogStore(const std::string& workspaceID,
                                                 const TextSink& out) {
  // No action id is passed, so the workspace log path is used; out is handed to Send together with
  // the download request.
  auto path = LogStorePath(workspaceID);
  if (!path) return support::Fail(path.error());
  return Send<std::string>(NewDownload(*path), out);
}

support::Result<std::string> Client::GetActionLogs(const std::string& workspaceID,
                                                   const std::string& actionID,
                                                   const TextSink& out) {
  // The typed ids before the workspace is read, in the order of the path, so that an empty one
  // sends nothing.
  if (auto typed = IdPath("{workspace_id}/{action_id}", {workspaceID, actionID}); !typed)
    return support::Fail(typed.error());
  // LogStorePath checks the ids again while building the real path.
  auto path = LogStorePath(workspaceID, &actionID);
  if (!path) return support::Fail(path.error());
  return Send<std::string>(NewDownload(*path), out);
}

support::Result<std::string> Client::ListStateFile(const std::string& id) {
  // The state file is fetched as a download and returned as raw text.
  return Send<std::string>(PathDownload("/v1/workspaces/{workspace_id}/statefile", {id}));
}

support::Result<std::vector<TemplateResources>> Client::ListStateResources(
    const std::string& workspaceID) {
  return Send<std::vector<TemplateResources>>(
      PathRequest("GET", "/v1/workspaces/{workspace_id}/resources", {workspaceID}));
}

support::Result<StateObject> Client::PullStateResources(const std::string& workspaceID,
                                                        const std::string& templateID) {
  return Send<StateObject>(
      PathDownload("/v1/workspaces/{workspace_id}/runtime_data/{template_id}/state_store",
                   {workspaceID, templateID}));
}

support::Result<OutputValuesList> Client::OutputValues(const std::string& id) {
  return Send<OutputValuesList>(
      PathRequest("GET", "/v1/workspaces/{workspace_id}/output_values", {id}));
}

support::Result<VersionResponse> Client::Version() {
  // The version endpoint is called without the Authorization header.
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
  // An update sends PUT with the whole create payload.
  auto request = PathRequest("PUT", "/v2/shared_datasets/{shared_dataset_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Body(payload);
  return Send<SharedDataSetResponse>(*request);
}

support::Error Client::DeleteSharedData(const std::string& id) {
  return SendDelete(IdPath("/v2/shared_datasets/{shared_dataset_id}", {id}));
}

support::Result<SharedDataSetResponse> Client::ListSharedData(const std::string& id) {
  return Send<SharedDataSetResponse>(
      PathRequest("GET", "/v2/shared_datasets/{shared_dataset_id}", {id}));
}

support::Result<SharedDataSetResponseList> Client::ListAllSharedDatas(const std::string& region) {
  auto request = NewRequest("GET", "/v2/shared_datasets");
  // Only a region filter is sent; there is no paging.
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
  // Actions are updated with PATCH, unlike the PUT used for workspaces, inventories and resource
  // queries.
  auto request = PathRequest("PATCH", "/v2/actions/{action_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Set("X-Github-Token", githubToken);
  request->Body(payload);
  return Send<Action>(*request);
}

support::Error Client::DeleteVantrelAction(const std::string& id) {
  return SendDelete(IdPath("/v2/actions/{action_id}", {id}));
}

support::Result<Action> Client::GetVantrelActionDetailed(const std::string& id) {
  auto request = PathRequest("GET", "/v2/actions/{action_id}", {id});
  if (!request) return support::Fail(request.error());
  // The detailed profile is always requested here. GetVantrelActionSummary sends the same GET with
  // no profile and decodes the lighter ActionLite.
  request->Query("profile", "detailed");
  return Send<Action>(*request);
}

support::Result<ActionLite> Client::GetVantrelActionSummary(const std::string& id) {
  return Send<ActionLite>(PathRequest("GET", "/v2/actions/{action_id}", {id}));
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
  // Creating a job sends the refresh token, as the Terraform actions do.
  request.Set("Refresh_token", refreshToken_);
  request.Body(payload);
  return Send<Job>(request);
}

support::Result<Job> Client::UpdateVantrelJob(const std::string& id) {
  // The update has no body: the PUT with the refresh token is the whole request.
  auto request = PathRequest("PUT", "/v2/jobs/{job_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Set("Refresh_token", refreshToken_);
  return Send<Job>(*request);
}

support::Error Client::DeleteVantrelJob(const std::string& id) {
  return SendDelete(IdPath("/v2/jobs/{job_id}", {id}));
}

support::Result<Job> Client::GetVantrelJobDetailed(const std::string& id) {
  auto request = PathRequest("GET", "/v2/jobs/{job_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Query("profile", "detailed");
  return Send<Job>(*request);
}

support::Result<JobLite> Client::GetVantrelJobSummary(const std::string& id) {
  // Without a profile, the job is decoded as the JobLite summary.
  return Send<JobLite>(PathRequest("GET", "/v2/jobs/{job_id}", {id}));
}

support::Result<std::string> Client::GetVantrelJobLogs(const std::string& jobID, bool logPrefix,
                                                       bool logHeader, const TextSink& out) {
  auto request = PathDownload("/v2/jobs/{job_id}/logs", {jobID});
  if (!request) return support::Fail(request.error());
  // These flags are sent only to turn them off; a true value leaves the query parameter out.
  if (!logPrefix) request->Query("log_prefix", "false");
  if (!logHeader) request->Query("log_cmd", "false");
  return Send<std::string>(*request, out);
}

support::Result<JobList> Client::ListVantrelJobs(const ListJobReqPayload& listReq) {
  auto request = NewRequest("GET", "/v2/jobs");
  // resource and action_id are always sent, even when empty. profile is sent only for "ids",
  // list=all only when IsAll is set, and limit and offset only when not negative.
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
  auto request = PathRequest("PUT", "/v2/inventories/{inventory_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Body(payload);
  return Send<InventoryResourceRecord>(*request);
}

support::Error Client::DeleteInventory(const std::string& id) {
  return SendDelete(IdPath("/v2/inventories/{inventory_id}", {id}));
}

support::Result<InventoryResourceRecord> Client::GetInventory(const std::string& id,
                                                              const std::string& profile) {
  auto request = PathRequest("GET", "/v2/inventories/{inventory_id}", {id});
  if (!request) return support::Fail(request.error());
  // Only the exact profile "detailed" is forwarded; any other value sends the request with no
  // profile.
  if (profile == "detailed") request->Query("profile", "detailed");
  return Send<InventoryResourceRecord>(*request);
}

support::Result<InventoryResourceRecordList> Client::ListInventories(int64_t limit, int64_t offset,
                                                                     const std::string& profile) {
  auto request = NewRequest("GET", "/v2/inventories");
  // AddListQuery applies the shared paging and ids-profile rules.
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
  auto request = PathRequest("PUT", "/v2/resources_query/{resource_query_id}", {id});
  if (!request) return support::Fail(request.error());
  request->Body(payload);
  return Send<ResourceQueryRecord>(*request);
}

support::Error Client::DeleteResourceQuery(const std::string& id) {
  return SendDelete(IdPath("/v2/resources_query/{resource_query_id}", {id}));
}

support::Result<ResourceQueryRecord> Client::GetResourceQuery(const std::string& id,
                                                              const std::string& profile) {
  auto request = PathRequest("GET", "/v2/resources_query/{resource_query_id}", {id});
  if (!request) return support::Fail(request.error());
  // As for inventories, only "detailed" reaches the query string.
  if (profile == "detailed") request->Query("profile", "detailed");
  return Send<ResourceQueryRecord>(*request);
}

support::Result<ResourceQueryRecordList> Client::ListResourceQuery(int64_t limit, int64_t offset,
                                                                   const std::string& profile) {
  auto request = NewRequest("GET", "/v2/resources_query");
  AddListQuery(request, limit, offset, profile);
  return Send<ResourceQueryRecordList>(request);
}

support::Result<ResourceQueryResponseRecord> Client::RunResourceQuery(const std::string& id) {
  // Running a query is a POST to the record's own path, the path that GET, PUT and DELETE also
  // use.
  return Send<ResourceQueryResponseRecord>(
      PathRequest("POST", "/v2/resources_query/{resource_query_id}", {id}));
}

}  // namespace vantrel

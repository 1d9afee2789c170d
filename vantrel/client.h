// The service client: the API interface every command family uses and Client, its one
// implementation, which sends each operation as one request of the service's REST interface
// (the uploads and the KMS operations take their own roads) and turns the answer into a
// wire record, raw text or one of the errors of vantrel/errors.h.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hostkit/common/rest/client.h"
#include "support/error.h"
#include "support/json.h"
#include "vantrel/kms.h"
#include "vantrel/models_v1.h"
#include "vantrel/models_v2.h"
#include "vantrelserviceapiv1/kms_models.h"

namespace vantrel {

inline constexpr const char* RequestOriginHeader = "Korvo-Vantrel-RequestOrigin";
inline constexpr const char* RequestIDHeader = "Korvo-Vantrel-RequestId";

using OutputValuesList = std::vector<OutputValues>;
// Where a log goes as it arrives, so that a long one shows while it comes and is never held
// whole; the operation's text result then stays empty.
using TextSink = std::function<void(std::string_view text)>;
// A template's Terraform state as the service stores it.
using StateObject = std::map<std::string, support::json::Value>;

class API {
 public:
  virtual ~API() = default;

  virtual support::Result<ActionResult> Apply(const std::string& id,
                                              const std::vector<std::string>& target,
                                              const std::vector<std::string>& varfiles) = 0;
  virtual support::Result<InventoryResourceRecord> CreateInventory(
      const InventoryResourceDefinition& payload) = 0;
  virtual support::Result<ResourceQueryRecord> CreateResourceQuery(
      const ResourceQueryDefinition& payload) = 0;
  virtual support::Result<Action> CreateVantrelAction(const Action& payload,
                                                      const std::string& githubToken) = 0;
  virtual support::Result<Job> CreateVantrelJob(const Job& payload) = 0;
  virtual support::Result<SharedDataSetResponse> CreateSharedData(
      const SharedDataCreateRequest& payload) = 0;
  virtual support::Result<WorkspaceResponse> CreateWorkspace(const WorkspaceCreateRequest& payload,
                                                             const std::string& githubToken) = 0;
  virtual support::Error DeleteInventory(const std::string& id) = 0;
  virtual support::Error DeleteResourceQuery(const std::string& id) = 0;
  virtual support::Error DeleteVantrelAction(const std::string& id) = 0;
  virtual support::Error DeleteVantrelJob(const std::string& id) = 0;
  virtual support::Error DeleteSharedData(const std::string& id) = 0;
  virtual support::Error DeleteWorkspace(const std::string& id) = 0;
  virtual support::Result<ActionResult> Destroy(const std::string& id,
                                                const std::vector<std::string>& target) = 0;
  virtual support::Result<vantrelserviceapiv1::KMSSettings> EnableKMS(
      const KMSSettingsMap& settings) = 0;
  virtual support::Result<WorkspaceAction> GetAction(const std::string& workspaceID,
                                                     const std::string& actionID) = 0;
  virtual support::Result<std::string> GetActionLogs(const std::string& workspaceID,
                                                     const std::string& actionID,
                                                     const TextSink& out = nullptr) = 0;
  virtual support::Result<InventoryResourceRecord> GetInventory(const std::string& id,
                                                                const std::string& profile) = 0;
  virtual support::Result<vantrelserviceapiv1::KMSSettings> GetKMSInfo(
      const std::string& location) = 0;
  virtual support::Result<std::string> GetLogStore(const std::string& workspaceID,
                                                   const TextSink& out = nullptr) = 0;
  virtual support::Result<ResourceQueryRecord> GetResourceQuery(const std::string& id,
                                                                const std::string& profile) = 0;
  virtual support::Result<Action> GetVantrelActionDetailed(const std::string& id) = 0;
  virtual support::Result<ActionLite> GetVantrelActionSummary(const std::string& id) = 0;
  virtual support::Result<Job> GetVantrelJobDetailed(const std::string& id) = 0;
  virtual support::Result<std::string> GetVantrelJobLogs(const std::string& jobID, bool logPrefix,
                                                         bool logHeader,
                                                         const TextSink& out = nullptr) = 0;
  virtual support::Result<JobLite> GetVantrelJobSummary(const std::string& id) = 0;
  virtual support::Result<WorkspaceActions> ListActions(const std::string& workspaceID) = 0;
  virtual support::Result<SharedDataSetResponseList> ListAllSharedDatas(
      const std::string& region) = 0;
  virtual support::Result<WorkspaceResponseList> ListAllWorkspaces(int64_t limit, int64_t offset,
                                                                   const std::string& region) = 0;
  virtual support::Result<vantrelserviceapiv1::KMSDiscovery> ListInstances(
      const std::string& location, const std::string& encryptionScheme) = 0;
  virtual support::Result<InventoryResourceRecordList> ListInventories(
      int64_t limit, int64_t offset, const std::string& profile) = 0;
  virtual support::Result<ResourceQueryRecordList> ListResourceQuery(
      int64_t limit, int64_t offset, const std::string& profile) = 0;
  virtual support::Result<ActionList> ListVantrelActions(int64_t limit, int64_t offset,
                                                         const std::string& profile) = 0;
  virtual support::Result<JobList> ListVantrelJobs(const ListJobReqPayload& listReq) = 0;
  virtual support::Result<SharedDataSetResponse> ListSharedData(const std::string& id) = 0;
  virtual support::Result<std::string> ListStateFile(const std::string& id) = 0;
  virtual support::Result<std::vector<TemplateResources>> ListStateResources(
      const std::string& workspaceID) = 0;
  virtual support::Result<WorkspaceResponse> ListWorkspace(const std::string& id) = 0;
  virtual support::Result<OutputValuesList> OutputValues(const std::string& id) = 0;
  virtual support::Result<Action> PatchVantrelAction(const std::string& id, const Action& payload,
                                                     const std::string& githubToken) = 0;
  virtual support::Result<ActionResult> Plan(const std::string& id,
                                             const std::vector<std::string>& varfiles) = 0;
  virtual support::Result<StateObject> PullStateResources(const std::string& workspaceID,
                                                          const std::string& templateID) = 0;
  virtual support::Result<ActionResult> Refresh(const std::string& id) = 0;
  virtual support::Result<ResourceQueryResponseRecord> RunResourceQuery(const std::string& id) = 0;
  virtual support::Result<TerraformCommandsResponse> RunTerraformCommands(
      const std::string& id, const TerraformCommands& payload) = 0;
  virtual void SetReqID(const std::string& id) = 0;
  virtual void SetServerURL(const std::string& url) = 0;
  virtual support::Result<InventoryResourceRecord> UpdateInventory(
      const std::string& id, const InventoryResourceDefinition& payload) = 0;
  virtual support::Result<ResourceQueryRecord> UpdateResourceQuery(
      const std::string& id, const ResourceQueryDefinition& payload) = 0;
  virtual support::Result<Job> UpdateVantrelJob(const std::string& id) = 0;
  virtual support::Result<SharedDataSetResponse> UpdateSharedData(
      const std::string& id, const SharedDataCreateRequest& payload) = 0;
  virtual support::Result<WorkspaceResponse> UpdateWorkspace(const std::string& id,
                                                             const WorkspaceUpdateRequest& payload,
                                                             const std::string& githubToken) = 0;
  virtual support::Result<v2::TemplateRepoTarUploadResponse> UploadTarToAction(
      const std::string& id, const std::string& uploadfilepath) = 0;
  virtual support::Result<v1::TemplateRepoTarUploadResponse> UploadTarToWorkspace(
      const std::string& workspaceID, const std::string& templateID,
      const std::string& uploadfilepath) = 0;
  virtual support::Result<VersionResponse> Version() = 0;
};

// What the client reads from the process besides its arguments; tests replace it.
struct ClientEnvironment {
  // The "Accept-Language" value, read at each request (default: i18n::LangHeader).
  std::function<std::string()> lang_header;
  // An environment variable, nullopt when unset (default: the process environment).
  std::function<std::optional<std::string>(const char* name)> getenv;
};

class Client : public API {
 public:
  // token is the bare access token; refreshToken the host's refresh token as stored.
  Client(std::string url, std::string token, std::string refreshToken,
         ClientEnvironment environment = {});

  support::Result<ActionResult> Apply(const std::string& id, const std::vector<std::string>& target,
                                      const std::vector<std::string>& varfiles) override;
  support::Result<InventoryResourceRecord> CreateInventory(
      const InventoryResourceDefinition& payload) override;
  support::Result<ResourceQueryRecord> CreateResourceQuery(
      const ResourceQueryDefinition& payload) override;
  support::Result<Action> CreateVantrelAction(const Action& payload,
                                              const std::string& githubToken) override;
  support::Result<Job> CreateVantrelJob(const Job& payload) override;
  support::Result<SharedDataSetResponse> CreateSharedData(
      const SharedDataCreateRequest& payload) override;
  support::Result<WorkspaceResponse> CreateWorkspace(const WorkspaceCreateRequest& payload,
                                                     const std::string& githubToken) override;
  support::Error DeleteInventory(const std::string& id) override;
  support::Error DeleteResourceQuery(const std::string& id) override;
  support::Error DeleteVantrelAction(const std::string& id) override;
  support::Error DeleteVantrelJob(const std::string& id) override;
  support::Error DeleteSharedData(const std::string& id) override;
  support::Error DeleteWorkspace(const std::string& id) override;
  support::Result<ActionResult> Destroy(const std::string& id,
                                        const std::vector<std::string>& target) override;
  support::Result<vantrelserviceapiv1::KMSSettings> EnableKMS(
      const KMSSettingsMap& settings) override;
  support::Result<WorkspaceAction> GetAction(const std::string& workspaceID,
                                             const std::string& actionID) override;
  support::Result<std::string> GetActionLogs(const std::string& workspaceID,
                                             const std::string& actionID,
                                             const TextSink& out = nullptr) override;
  support::Result<InventoryResourceRecord> GetInventory(const std::string& id,
                                                        const std::string& profile) override;
  support::Result<vantrelserviceapiv1::KMSSettings> GetKMSInfo(
      const std::string& location) override;
  support::Result<std::string> GetLogStore(const std::string& workspaceID,
                                           const TextSink& out = nullptr) override;
  support::Result<ResourceQueryRecord> GetResourceQuery(const std::string& id,
                                                        const std::string& profile) override;
  support::Result<Action> GetVantrelActionDetailed(const std::string& id) override;
  support::Result<ActionLite> GetVantrelActionSummary(const std::string& id) override;
  support::Result<Job> GetVantrelJobDetailed(const std::string& id) override;
  support::Result<std::string> GetVantrelJobLogs(const std::string& jobID, bool logPrefix,
                                                 bool logHeader,
                                                 const TextSink& out = nullptr) override;
  support::Result<JobLite> GetVantrelJobSummary(const std::string& id) override;
  support::Result<WorkspaceActions> ListActions(const std::string& workspaceID) override;
  support::Result<SharedDataSetResponseList> ListAllSharedDatas(const std::string& region) override;
  support::Result<WorkspaceResponseList> ListAllWorkspaces(int64_t limit, int64_t offset,
                                                           const std::string& region) override;
  support::Result<vantrelserviceapiv1::KMSDiscovery> ListInstances(
      const std::string& location, const std::string& encryptionScheme) override;
  support::Result<InventoryResourceRecordList> ListInventories(int64_t limit, int64_t offset,
                                                               const std::string& profile) override;
  support::Result<ResourceQueryRecordList> ListResourceQuery(int64_t limit, int64_t offset,
                                                             const std::string& profile) override;
  support::Result<ActionList> ListVantrelActions(int64_t limit, int64_t offset,
                                                 const std::string& profile) override;
  support::Result<JobList> ListVantrelJobs(const ListJobReqPayload& listReq) override;
  support::Result<SharedDataSetResponse> ListSharedData(const std::string& id) override;
  support::Result<std::string> ListStateFile(const std::string& id) override;
  support::Result<std::vector<TemplateResources>> ListStateResources(
      const std::string& workspaceID) override;
  support::Result<WorkspaceResponse> ListWorkspace(const std::string& id) override;
  support::Result<OutputValuesList> OutputValues(const std::string& id) override;
  support::Result<Action> PatchVantrelAction(const std::string& id, const Action& payload,
                                             const std::string& githubToken) override;
  support::Result<ActionResult> Plan(const std::string& id,
                                     const std::vector<std::string>& varfiles) override;
  support::Result<StateObject> PullStateResources(const std::string& workspaceID,
                                                  const std::string& templateID) override;
  support::Result<ActionResult> Refresh(const std::string& id) override;
  support::Result<ResourceQueryResponseRecord> RunResourceQuery(const std::string& id) override;
  support::Result<TerraformCommandsResponse> RunTerraformCommands(
      const std::string& id, const TerraformCommands& payload) override;
  void SetReqID(const std::string& id) override { reqID_ = id; }
  void SetServerURL(const std::string& url) override { serverURL_ = url; }
  support::Result<InventoryResourceRecord> UpdateInventory(
      const std::string& id, const InventoryResourceDefinition& payload) override;
  support::Result<ResourceQueryRecord> UpdateResourceQuery(
      const std::string& id, const ResourceQueryDefinition& payload) override;
  support::Result<Job> UpdateVantrelJob(const std::string& id) override;
  support::Result<SharedDataSetResponse> UpdateSharedData(
      const std::string& id, const SharedDataCreateRequest& payload) override;
  support::Result<WorkspaceResponse> UpdateWorkspace(const std::string& id,
                                                     const WorkspaceUpdateRequest& payload,
                                                     const std::string& githubToken) override;
  support::Result<v2::TemplateRepoTarUploadResponse> UploadTarToAction(
      const std::string& id, const std::string& uploadfilepath) override;
  support::Result<v1::TemplateRepoTarUploadResponse> UploadTarToWorkspace(
      const std::string& workspaceID, const std::string& templateID,
      const std::string& uploadfilepath) override;
  support::Result<VersionResponse> Version() override;

 private:
  // A request for serverURL + path with the common headers ("Authorization" when auth).
  hostkit::rest::Request NewRequest(const char* method, const std::string& path,
                                    bool auth = true) const;
  // A GET of a state or a log: a larger answer, and no overall time limit while it moves.
  hostkit::rest::Request NewDownload(const std::string& path) const;
  // The same for the path of pattern and ids (IdPath), or the error of an empty id.
  support::Result<hostkit::rest::Request> PathRequest(
      const char* method, std::string_view pattern,
      std::initializer_list<std::string_view> ids) const;
  support::Result<hostkit::rest::Request> PathDownload(
      std::string_view pattern, std::initializer_list<std::string_view> ids) const;
  // Sends the request and decodes a 2xx answer into a T (raw text for std::string, handed to
  // out as it arrives when out is set).
  template <class T>
  support::Result<T> Send(const hostkit::rest::Request& request, const TextSink& out = nullptr) {
    T result{};
    hostkit::rest::Dest dest;
    if constexpr (std::is_same_v<T, std::string>) {
      if (out)
        dest = hostkit::rest::Dest::Writer([&out](std::string_view text) {
          out(text);
          return support::Error();
        });
      else
        dest = hostkit::rest::Dest::Writer(&result);
    } else {
      dest = hostkit::rest::Dest::Json(&result);
    }
    if (support::Error err = Exchange(request, dest, !std::is_same_v<T, std::string>))
      return support::Fail(err);
    return result;
  }
  // The same for a request that could not be made: its error, and nothing sent.
  template <class T>
  support::Result<T> Send(const support::Result<hostkit::rest::Request>& request,
                          const TextSink& out = nullptr) {
    if (!request) return support::Fail(request.error());
    return Send<T>(*request, out);
  }
  // Sends the request once; the error of a failed answer is a GenericError or an
  // ErrorResponse, every other failure the REST layer's own. With record_required, a 2xx
  // answer whose value is JSON null (support::json::FirstValueIsNull) is a failure too: it
  // holds nothing to show as a success.
  support::Error Exchange(const hostkit::rest::Request& request, const hostkit::rest::Dest& result,
                          bool record_required);
  // Sends a delete of the path (or returns its error): a 2xx answer is success unread,
  // anything else an ErrorResponse.
  support::Error SendDelete(const support::Result<std::string>& path);
  support::Result<ActionResult> TerraformAction(const std::string& id, const char* word,
                                                const char* method, const TargetPayload& options);
  // The runtime-data log path of the workspace's first template, or of one activity's log of
  // it when actionID is given.
  support::Result<std::string> LogStorePath(const std::string& workspaceID,
                                            const std::string* actionID = nullptr);
  std::string LangHeader() const;

  hostkit::rest::Client client_;
  std::string token_;
  std::string refreshToken_;
  std::string serverURL_;
  std::string reqID_;
  std::string origin_;
  ClientEnvironment environment_;
};

// The path of pattern with each "{name}" in it replaced by the next of ids as one escaped
// segment ("/", "?", "%", "." and ".." too), so that no id changes the path's shape. An empty
// id would leave an empty segment, which names the collection (PUT /v1/workspaces/) or, where
// "//" is merged, another resource: it is refused with the generated client's text, "path
// parameter 'name' is empty", so that nothing is sent.
support::Result<std::string> IdPath(std::string_view pattern,
                                    std::initializer_list<std::string_view> ids);

// The run's one client: url is the service base address (paths are appended as they are),
// token the access token without any "bearer " prefix. A fresh random request id is drawn.
std::unique_ptr<API> NewClient(std::string url, std::string token, std::string iamRefreshToken);

}  // namespace vantrel

/*
 * Runs every operation of the client against a recording server from one table: each Row says how
 * the operation is called, the request it must send and the answer it gets back. One test compares
 * method, path, query, headers and body or form parts, then the decoded result written back as
 * JSON. Further tests cover failures before anything is sent, the operation's own headers
 * overriding the caller's, text answers, uploads without a content type, the constructors of
 * options and models, and models decoded and written back. Got, From, Received and Expected bring
 * results and headers into a shape that rows can state as plain strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>

#include "core/json_codec.h"
#include "test/harness/recording_server.h"
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrelserviceapiv1 {
namespace {

using testing_support::RecordedPart;
using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Every client authenticates with the bearer token "tok", so Expected lists "Authorization: Bearer
// tok" for every row.
std::shared_ptr<VantrelServiceApiV1> Client(const std::string& url) {
  VantrelServiceApiV1Options options;
  options.URL = url;
  options.Authenticator = std::make_shared<core::BearerTokenAuthenticator>("tok");
  auto client = NewVantrelServiceApiV1(options);
  EXPECT_TRUE(client) << client.error().Text();
  return *client;
}

// Both helpers dereference the parse result, so only valid texts may be passed to them.
core::DateTime At(const char* text) { return *core::ParseDateTime(text); }
support::json::Value Json(const char* text) { return *support::json::Parse(text); }

// What an operation gave back, the result written as JSON (or the text itself).
struct Got {
  // The decoded model written as JSON, or an operation's text as it arrived; unset when the
  // operation gave back no result.
  std::optional<std::string> result;
  std::shared_ptr<core::DetailedResponse> response;
  support::Error error;
};

// Text results are kept as they are, while models are written back through ToJson, so a row's
// decoded string is the model as the writer prints it, e.g. "2024-01-02T03:04:05Z" comes back as
// "2024-01-02T03:04:05.000Z".
template <class T>
Got From(Outcome<T> out) {
  Got got{std::nullopt, out.response, out.error};
  if (out.result) {
    if constexpr (std::is_same_v<T, std::string>)
      got.result = *out.result;
    else
      got.result = *core::ToJson(*out.result);
  }
  return got;
}
// Operations that decode nothing only ever give back a response and an error, so result stays
// unset.
Got From(core::RequestOutcome out) { return {std::nullopt, out.response, out.error}; }

using Call = std::function<Got(VantrelServiceApiV1&)>;

// One operation: how it is called, the request it must send and the answer it decodes.
struct Row {
  // The label SCOPED_TRACE attaches to every failure of the row.
  const char* name;
  Call call;
  const char* method;
  const char* path;
  // The expected raw query, keys sorted and values encoded as sent, e.g. "action_id=a+1".
  const char* query;
  Headers headers;      // besides those every request carries
  const char* body;     // "" for none
  const char* answer;   // the service's JSON answer ("" answers 204 with no body)
  const char* decoded;  // the result as JSON; nullptr: the answer itself
  // The expected form parts; when not empty, the body is not compared as text and Content-Length
  // is taken from the body actually sent.
  std::vector<RecordedPart> parts = {};
  // The reply's content type; the rows answered as "text/plain" are operations whose result is the
  // body itself.
  const char* answer_type = "application/json";
};

// The request's headers, as sent, sorted; the multipart boundary is dropped.
Headers Received(const RecordedRequest& r) {
  Headers out;
  for (auto [k, v] : r.headers) {
    // The boundary differs from one request to the next, so only the media type is compared.
    if (k == "Content-Type" && v.rfind("multipart/form-data; boundary=", 0) == 0)
      v = "multipart/form-data";
    out.emplace_back(k, v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Rebuilds from the row itself the headers its request must carry, sorted like Received so the two
// lists compare directly.
Headers Expected(const RecordingServer& server, const Row& row, const RecordedRequest& got) {
  Headers h = {{"Accept-Encoding", "gzip"},
               {"Authorization", "Bearer tok"},
               {"Host", "127.0.0.1:" + std::to_string(server.port())},
               {"User-Agent", UserAgent()}};
  // Accept is expected on every request except a DELETE whose row has no answer: DeleteAction and
  // DeleteJob send none, while DeleteWorkspace, answered with "deleted", does.
  const bool accepts = std::string(row.method) != "DELETE" || std::string(row.answer) != "";
  if (accepts) h.emplace_back("Accept", "application/json");
  // The transport gives every POST, PUT and PATCH a length, an empty body included.
  const std::string method = row.method;
  // A JSON body is one byte longer than the row's text because of the newline the writer appends:
  // {"location":"us-south"} is 23 characters and goes out with a length of 24. For uploads the
  // length is simply that of the body received.
  const size_t length = !row.parts.empty() ? got.body.size()
                        : *row.body        ? std::strlen(row.body) + 1
                                           : 0;
  // A POST with no body, such as PlanWorkspaceCommand, still expects "Content-Length: 0", while a
  // GET or DELETE without a body expects no length at all.
  if (length || method == "POST" || method == "PUT" || method == "PATCH")
    h.emplace_back("Content-Length", std::to_string(length));
  // Any row body means a JSON Content-Type, DestroyWorkspaceCommand's "{}" included.
  if (*row.body) h.emplace_back("Content-Type", "application/json");
  if (!row.parts.empty()) h.emplace_back("Content-Type", "multipart/form-data");
  // The row's own headers are added with their names' case as written, since Received keeps the
  // case of names.
  h.insert(h.end(), row.headers.begin(), row.headers.end());
  std::sort(h.begin(), h.end());
  return h;
}

// Builds the call of one operation from a filler of its option record.
#define OP(Name, ...)                   \
  [](VantrelServiceApiV1& api) {        \
    Name##Options o;                    \
    [[maybe_unused]] auto& options = o; \
    __VA_ARGS__;                        \
    return From(api.Name(&o));          \
  }

// A workspace answer that has no decoded string, so decoding and writing it back must give these
// exact characters: its keys are in the order the model prints them, its timestamps already carry
// milliseconds, and the integer too big for int64 inside output_values survives unchanged.
const char* kWorkspace =
    R"({"applied_shareddata_ids":["sd1"],"catalog_ref":{"dry_run":false,"item_id":"i1"},)"
    R"("created_at":"2024-01-02T03:04:05.000Z","id":"w1","name":"ws",)"
    R"("runtime_data":[{"id":"t1","output_values":[{"big":12345678901234567890}],"resources":[[{"name":"r"}],[]]}],)"
    R"("shared_data":{"entitlement_keys":[{"k":1}],"region":"us-south"},)"
    R"("template_data":[{"env_values":[{"hidden":false,"name":"e","secure":true}],"has_githubtoken":true,"id":"t1",)"
    R"("variablestore":[{"name":"v","secure":false,"value":"1"}]}],)"
    R"("template_repo":{"has_uploadedgitrepotar":true,"url":"https://g"},)"
    R"("workspace_status":{"frozen":true,"frozen_at":"2024-01-02T03:04:05.123Z","locked":false},)"
    R"("workspace_status_msg":{"status_code":"200"}})";

// The answer of CreateAction, GetAction and UpdateAction alike; since it must come back unchanged,
// its keys follow the model's printing order rather than the alphabet.
const char* kAction =
    R"({"name":"a","tags":["t"],"user_state":{"state":"draft","set_at":"2024-01-02T03:04:05.000Z"},)"
    R"("source":{"source_type":"git_hub","git":{"git_repo_url":"https://g","git_branch":"main"}},)"
    R"("bastion":{"name":"b","sys_lock":{"sys_locked":false}},"targets":[{"name":"t","resource_ids":["r1"]}],)"
    R"("inputs":[{"name":"i","value":"1","metadata":{"type":"integer","secure":true,"min_value":-5}}],)"
    R"("id":"a1","created_at":"2024-01-02T03:04:05.000Z","state":{"status_code":"normal"},)"
    R"("playbook_names":["site.yml"],"sys_lock":{"sys_locked_by":"me"}})";

// The answer of CreateJob, ReplaceJob and GetJob, also expected back unchanged, elapsed_time's
// fraction included.
const char* kJob =
    R"({"command_object":"action","command_name":"ansible_playbook_run","inputs":[{"name":"i"}],)"
    R"("id":"j1","submitted_at":"2024-01-02T03:04:05.000Z","duration":"1m",)"
    R"("status":{"action_job_status":{"action_name":"a","status_code":"job_finished"}},)"
    R"("data":{"job_type":"action_job","action_job_data":{"action_name":"a","outputs":[{"name":"o"}]}},)"
    R"("log_summary":{"job_id":"j1","elapsed_time":1.5,"log_errors":[{"error_code":"E1","error_count":2}],)"
    R"("action_job":{"play_count":7,"recap":{"target":["h"],"ok":1}}},"results_url":"https://r"})";

// The answer of CreateSharedDataset, GetSharedDataset and ReplaceSharedDataset, expected back
// unchanged.
const char* kSharedDataset =
    R"({"account":"acc","created_at":"2024-01-02T03:04:05.000Z","shared_dataset_data":)"
    R"([{"hidden":false,"max_value":"10","options":["a"],"var_name":"v"}],"shared_dataset_id":"sd1","state":"active"})";

// One row per operation, 52 in all, several of them pinning edge cases: GetWorkspace escapes "w
// 1/x" in its path as "w%201%2Fx"; CreateWorkspace sends 9007199254740993 exactly, turns "+02:00"
// into UTC "01:04:05.000Z", escapes "<" and ">", and sends an empty tags list as [] yet leaves out
// an empty ValuesMetadata; GetWorkspaceDeletionJobStatus drops the empty failed list from its
// decoded result; CreateAction sends an empty X-Github-token header; DeleteAction and DeleteJob
// are answered 204 with no body.
std::vector<Row> Rows() {
  return {
      // ---- KMS settings ----
      {"GetKmsSettings",
       OP(GetKmsSettings, o.SetLocation("us-south")),
       "GET",
       "/v2/settings/kms",
       "location=us-south",
       {},
       "",
       R"({"location":"us-south","primary_crk":{"key_crn":"crn:1"}})",
       nullptr},
      {"ReplaceKmsSettings",
       OP(ReplaceKmsSettings, o.SetLocation("us-south")),
       "PUT",
       "/v2/settings/kms",
       "",
       {},
       R"({"location":"us-south"})",
       R"({"location":"us-south"})",
       nullptr},
      {"GetDiscoveredKmsInstances",
       OP(GetDiscoveredKmsInstances, o.SetEncryptionScheme("byok").SetLocation("us-south")),
       "GET",
       "/v2/settings/kms_instances",
       "encryption_scheme=byok&location=us-south",
       {},
       "",
       R"({"total_count":1,"limit":10,"offset":0,"kms_instances":[{"kms_name":"kp","keys":[{"name":"k"}]}]})",
       nullptr},

      // ---- locations, resource groups, version and workspaces ----
      {"ListVantrelLocation",
       OP(ListVantrelLocation),
       "GET",
       "/v1/locations",
       "",
       {},
       "",
       R"({"country":"us","geography":"na","id":"us-south","kind":"region","metro":"dallas","multizone_metro":"dal","name":"Dallas"})",
       nullptr},
      {"ListEsourceGroup",
       OP(ListEsourceGroup),
       "GET",
       "/v1/resource_groups",
       "",
       {},
       "",
       R"({"account_id":"a1","crn":"crn:rg","default":false,"name":"Default","resource_group_id":"rg1","state":"ACTIVE"})",
       nullptr},
      {"GetVantrelVersion",
       OP(GetVantrelVersion),
       "GET",
       "/v1/version",
       "",
       {},
       "",
       R"({"builddate":"2024-01-01","buildno":"42","commitsha":"abc","helm_provider_version":"1","helm_version":"3",)"
       R"("supported_template_types":{"terraform":["terraform_v1.5"]},"terraform_provider_version":"1.60","terraform_version":"1.5"})",
       nullptr},
      {"ListWorkspaces",
       OP(ListWorkspaces, o.SetOffset(0).SetLimit(10)),
       "GET",
       "/v1/workspaces",
       "limit=10&offset=0",
       {},
       "",
       R"({"count":2,"limit":10,"offset":0,"workspaces":[{"created_at":"2024-01-02T03:04:05Z","id":"w1"},{"name":""}]})",
       R"({"count":2,"limit":10,"offset":0,"workspaces":[{"created_at":"2024-01-02T03:04:05.000Z","id":"w1"},{"name":""}]})"},
      {"CreateWorkspace",
       OP(CreateWorkspace, TemplateSourceDataRequest t; t.Folder = ".";
          t.EnvValues = std::vector{Json(R"({"k":9007199254740993})")};
          t.Variablestore = std::vector{WorkspaceVariableRequest{{}, "a", false, {}, {}, "1"}};
          t.ValuesMetadata = std::vector<support::json::Value>{};  // an empty list is left out
          WorkspaceStatusRequest status; status.Frozen = true;
          status.FrozenAt = At("2024-01-02T03:04:05+02:00"); CatalogRef catalog;
          catalog.ItemID = "i1"; o.SetName("ws<1>")
                                     .SetTags({})
                                     .SetTemplateData({t})
                                     .SetWorkspaceStatus(status)
                                     .SetCatalogRef(catalog)
                                     .SetXGithubToken("gh")),
       "POST",
       "/v1/workspaces",
       "",
       {{"X-Github-token", "gh"}},
       R"({"catalog_ref":{"item_id":"i1"},"name":"ws\u003c1\u003e","tags":[],)"
       R"("template_data":[{"env_values":[{"k":9007199254740993}],"folder":".","variablestore":[{"name":"a","secure":false,"value":"1"}]}],)"
       R"("workspace_status":{"frozen":true,"frozen_at":"2024-01-02T01:04:05.000Z"}})",
       R"({"id":"w1","name":"ws"})",
       nullptr},
      {"GetWorkspace",
       OP(GetWorkspace, o.SetWID("w 1/x")),
       "GET",
       "/v1/workspaces/w%201%2Fx",
       "",
       {},
       "",
       kWorkspace,
       nullptr},
      {"ReplaceWorkspace",
       OP(ReplaceWorkspace, TemplateRepoUpdateRequest repo; repo.URL = "https://g/x";
          o.SetWID("w1").SetDescription("").SetWorkspaceStatusMsg({}).SetTemplateRepo(repo)),
       "PUT",
       "/v1/workspaces/w1",
       "",
       {},
       R"({"description":"","template_repo":{"url":"https://g/x"},"workspace_status_msg":{}})",
       R"({"id":"w1"})",
       nullptr},
      {"DeleteWorkspace",
       OP(DeleteWorkspace, o.SetWID("w1").SetRefreshToken("rt").SetDestroyResources("true")),
       "DELETE",
       "/v1/workspaces/w1",
       "destroy_resources=true",
       {{"refresh_token", "rt"}},
       "",
       "deleted",
       "deleted",
       {},
       "text/plain"},
      {"UpdateWorkspace",
       OP(UpdateWorkspace, o.SetWID("w1").SetType({"terraform_v1.5"})),
       "PATCH",
       "/v1/workspaces/w1",
       "",
       {},
       R"({"type":["terraform_v1.5"]})",
       R"({"id":"w1"})",
       nullptr},
      {"UploadTemplateTar",
       OP(UploadTemplateTar,
          o.SetWID("w1")
              .SetTID("t1")
              .SetTarFileName(std::make_shared<std::istringstream>(std::string("tar\0data", 8)))
              .SetTarFileNameContentType("application/x-tar")),
       "PUT",
       "/v1/workspaces/w1/template_data/t1/template_repo_upload",
       "",
       {},
       "",
       R"({"file_value":"f.tar","has_received_file":true,"id":"t1"})",
       nullptr,
       {{"tar_file_name", "filename", "application/x-tar", std::string("tar\0data", 8)}}},
      {"GetWorkspaceReadme",
       OP(GetWorkspaceReadme, o.SetWID("w1").SetRef("main").SetFormatted("true")),
       "GET",
       "/v1/workspaces/w1/templates/readme",
       "formatted=true&ref=main",
       {},
       "",
       R"({"readme":"# hi"})",
       nullptr},
      {"ListWorkspaceActivities",
       OP(ListWorkspaceActivities, o.SetWID("w1").SetLimit(-1)),
       "GET",
       "/v1/workspaces/w1/actions",
       "limit=-1",
       {},
       "",
       R"({"actions":[{"action_id":"a1","message":["m"],"templates":[{"end_time":"2024-01-02T03:04:05.000Z",)"
       R"("log_summary":{"resources_added":2,"time_taken":3},"template_id":"t1"}]}],"workspace_id":"w1"})",
       nullptr},
      {"GetWorkspaceActivity",
       OP(GetWorkspaceActivity, o.SetWID("w1").SetActivityID("a1")),
       "GET",
       "/v1/workspaces/w1/actions/a1",
       "",
       {},
       "",
       R"({"action_id":"a1","name":"PLAN","performed_at":"2024-01-02T03:04:05.000Z","status":"COMPLETED"})",
       nullptr},
      {"DeleteWorkspaceActivity",
       OP(DeleteWorkspaceActivity, o.SetWID("w1").SetActivityID("a1")),
       "DELETE",
       "/v1/workspaces/w1/actions/a1",
       "",
       {},
       "",
       R"({"activityid":"a2"})",
       nullptr},
      {"ApplyWorkspaceCommand",
       OP(ApplyWorkspaceCommand,
          o.SetWID("w1").SetRefreshToken("rt").SetActionOptions(WorkspaceActivityOptionsTemplate{
              std::vector<std::string>{}, std::vector<std::string>{}})),
       "PUT",
       "/v1/workspaces/w1/apply",
       "",
       {{"refresh_token", "rt"}},
       R"({"action_options":{}})",
       R"({"activityid":"a3"})",
       nullptr},
      {"DestroyWorkspaceCommand",
       OP(DestroyWorkspaceCommand, o.SetWID("w1").SetRefreshToken("rt")),
       "PUT",
       "/v1/workspaces/w1/destroy",
       "",
       {{"refresh_token", "rt"}},
       "{}",
       R"({"activityid":"a4"})",
       nullptr},
      {"PlanWorkspaceCommand",
       OP(PlanWorkspaceCommand, o.SetWID("w1").SetRefreshToken("rt")),
       "POST",
       "/v1/workspaces/w1/plan",
       "",
       {{"refresh_token", "rt"}},
       "",
       R"({"activityid":"a5"})",
       nullptr},
      {"RefreshWorkspaceCommand",
       OP(RefreshWorkspaceCommand, o.SetWID("w1").SetRefreshToken("rt")),
       "PUT",
       "/v1/workspaces/w1/refresh",
       "",
       {{"refresh_token", "rt"}},
       "",
       R"({"activityid":"a6"})",
       nullptr},

      // ---- workspace inputs, outputs, state, logs and deletion jobs ----
      {"GetWorkspaceInputs",
       OP(GetWorkspaceInputs, o.SetWID("w1").SetTID("t1")),
       "GET",
       "/v1/workspaces/w1/template_data/t1/values",
       "",
       {},
       "",
       R"("abc")",
       "abc"},
      {"ReplaceWorkspaceInputs",
       OP(ReplaceWorkspaceInputs, WorkspaceVariableRequest v; v.Name = "n"; v.UseDefault = true;
          o.SetWID("w1")
              .SetTID("t1")
              .SetEnvValues({Json(R"({"a":1})")})
              .SetValues("x=1")
              .SetVariablestore({v})),
       "PUT",
       "/v1/workspaces/w1/template_data/t1/values",
       "",
       {},
       R"({"env_values":[{"a":1}],"values":"x=1","variablestore":[{"name":"n","use_default":true}]})",
       R"({"env_values":[{"a":12345678901234567890},-9007199254740993],"values":"x","variablestore":[{"name":"n","secure":true}]})",
       nullptr},
      {"GetAllWorkspaceInputs",
       OP(GetAllWorkspaceInputs, o.SetWID("w1")),
       "GET",
       "/v1/workspaces/w1/templates/values",
       "",
       {},
       "",
       R"({"runtime_data":[{"id":"t1","resources":[[{"name":"r"}],[]]}],"shared_data":{"cluster_id":"c","worker_count":3},)"
       R"("template_data":[{"env_values":[{"hidden":false,"name":"e"}],"id":"t1"}]})",
       nullptr},
      {"GetWorkspaceInputMetadata",
       OP(GetWorkspaceInputMetadata, o.SetWID("w1").SetTID("t1")),
       "GET",
       "/v1/workspaces/w1/template_data/t1/values_metadata",
       "",
       {},
       "",
       R"({"metadata":[{"name":"v","type":"string"},"x",[1,2]]})",
       nullptr},
      {"GetWorkspaceOutputs",
       OP(GetWorkspaceOutputs, o.SetWID("w1")),
       "GET",
       "/v1/workspaces/w1/output_values",
       "",
       {},
       "",
       R"({"folder":".","id":"t1","output_values":[{"out":{"value":[1,{"n":null}]}}],"value_type":"map"})",
       nullptr},
      {"GetWorkspaceResources",
       OP(GetWorkspaceResources, o.SetWID("w1")),
       "GET",
       "/v1/workspaces/w1/resources",
       "",
       {},
       "",
       R"({"resources":[{"id":"t1","resources":[{"name":"r"}],"resources_count":1}]})",
       nullptr},
      {"GetWorkspaceState",
       OP(GetWorkspaceState, o.SetWID("w1")),
       "GET",
       "/v1/workspaces/w1/state_stores",
       "",
       {},
       "",
       R"({"runtime_data":[{"engine_name":"terraform","id":"t1","state_store_url":"https://s"}]})",
       nullptr},
      {"GetWorkspaceTemplateState",
       OP(GetWorkspaceTemplateState, o.SetWID("w1").SetTID("t1")),
       "GET",
       "/v1/workspaces/w1/runtime_data/t1/state_store",
       "",
       {},
       "",
       "terraform state",
       "terraform state",
       {},
       "text/plain"},
      {"GetWorkspaceActivityLogs",
       OP(GetWorkspaceActivityLogs, o.SetWID("w1").SetActivityID("a1")),
       "GET",
       "/v1/workspaces/w1/actions/a1/logs",
       "",
       {},
       "",
       R"({"action_id":"a1","name":"PLAN","templates":[{"log_url":"https://l","template_id":"t1"}]})",
       nullptr},
      {"GetWorkspaceLogUrls",
       OP(GetWorkspaceLogUrls, o.SetWID("w1")),
       "GET",
       "/v1/workspaces/w1/log_stores",
       "",
       {},
       "",
       R"({"runtime_data":[{"engine_version":"1.5","id":"t1","log_store_url":"https://l"}]})",
       nullptr},
      {"GetTemplateLogs",
       OP(GetTemplateLogs, o.SetWID("w1").SetTID("t1").SetLogTfCmd(false)),
       "GET",
       "/v1/workspaces/w1/runtime_data/t1/log_store",
       "log_tf_cmd=false",
       {},
       "",
       "log\nlines",
       "log\nlines",
       {},
       "text/plain"},
      {"GetTemplateActivityLog",
       OP(GetTemplateActivityLog, o.SetWID("w1")
                                      .SetTID("t1")
                                      .SetActivityID("a1")
                                      .SetLogTfCmd(true)
                                      .SetLogTfPrefix(true)
                                      .SetLogTfNullResource(true)
                                      .SetLogTfAnsible(true)),
       "GET",
       "/v1/workspaces/w1/runtime_data/t1/log_store/actions/a1",
       "log_tf_ansible=true&log_tf_cmd=true&log_tf_null_resource=true&log_tf_prefix=true",
       {},
       "",
       "activity log",
       "activity log",
       {},
       "text/plain"},
      {"CreateWorkspaceDeletionJob",
       OP(CreateWorkspaceDeletionJob, o.SetRefreshToken("rt")
                                          .SetDestroyResources("true")
                                          .SetNewDestroyResources(false)
                                          .SetNewWorkspaces({})),
       "POST",
       "/v1/workspace_jobs",
       "destroy_resources=true",
       {{"refresh_token", "rt"}},
       R"({"destroy_resources":false,"workspaces":[]})",
       R"({"job":"j","job_id":"j1"})",
       nullptr},
      {"GetWorkspaceDeletionJobStatus",
       OP(GetWorkspaceDeletionJobStatus, o.SetWjID("wj1")),
       "GET",
       "/v1/workspace_jobs/wj1/status",
       "",
       {},
       "",
       R"({"job_status":{"failed":[],"in_progress":["w2"],"last_updated_on":"2024-01-02T03:04:05.5+01:00"}})",
       R"({"job_status":{"in_progress":["w2"],"last_updated_on":"2024-01-02T02:04:05.500Z"}})"},

      // ---- actions, jobs and shared datasets ----
      {"CreateAction",
       OP(CreateAction, ExternalSourceGit git; git.GitBranch = "main"; VariableMetadata meta;
          meta.Type = "string"; meta.Secure = false;
          o.SetSource(ExternalSource{"git_hub", git})
              .SetTags({})
              .SetInputs({VariableData{"a", {}, meta, {}}})
              .SetXGithubToken("")),
       "POST",
       "/v2/actions",
       "",
       {{"X-Github-token", ""}},
       R"({"inputs":[{"name":"a","metadata":{"type":"string","secure":false}}],)"
       R"("source":{"source_type":"git_hub","git":{"git_branch":"main"}},"tags":[]})",
       kAction,
       nullptr},
      {"ListActions",
       OP(ListActions, o.SetOffset(0).SetLimit(200).SetSort("name").SetProfile("summary")),
       "GET",
       "/v2/actions",
       "limit=200&offset=0&profile=summary&sort=name",
       {},
       "",
       R"({"total_count":1,"limit":200,"offset":0,"actions":[{"name":"a","id":"a1","user_state":{"state":"draft"},)"
       R"("state":{"status_code":"normal"},"updated_at":"2024-01-02T03:04:05.000Z"}]})",
       nullptr},
      {"GetAction",
       OP(GetAction, o.SetActionID("a1").SetProfile("detailed")),
       "GET",
       "/v2/actions/a1",
       "profile=detailed",
       {},
       "",
       kAction,
       nullptr},
      {"DeleteAction",
       OP(DeleteAction, o.SetActionID("a1").SetForce(true).SetPropagate(false)),
       "DELETE",
       "/v2/actions/a1",
       "",
       {{"force", "true"}, {"propagate", "false"}},
       "",
       "",
       nullptr},
      {"UpdateAction",
       OP(UpdateAction, o.SetActionID("a1").SetDescription("d")),
       "PATCH",
       "/v2/actions/a1",
       "",
       {},
       R"({"description":"d"})",
       kAction,
       nullptr},
      {"CreateJob",
       OP(CreateJob, JobData data; data.JobType = "repo_download_job";
          o.SetRefreshToken("rt")
              .SetCommandObject("action")
              .SetCommandName("ansible_playbook_run")
              .SetData(data)),
       "POST",
       "/v2/jobs",
       "",
       {{"refresh_token", "rt"}},
       R"({"command_name":"ansible_playbook_run","command_object":"action","data":{"job_type":"repo_download_job"}})",
       kJob,
       nullptr},
      {"ListJobs",
       OP(ListJobs, o.SetOffset(1)
                        .SetLimit(5)
                        .SetSort("name")
                        .SetProfile("ids")
                        .SetResource("workspace")
                        .SetActionID("a 1")),
       "GET",
       "/v2/jobs",
       "action_id=a+1&limit=5&offset=1&profile=ids&resource=workspace&sort=name",
       {},
       "",
       R"({"total_count":1,"limit":5,"offset":1,"jobs":[{"id":"j1","targets":[{"name":"t"}],)"
       R"("start_at":"2024-01-02T03:04:05.000Z","status":{"action_job_status":{"status_code":"job_pending"}}}]})",
       nullptr},
      {"ReplaceJob",
       OP(ReplaceJob, o.SetJobID("j1").SetRefreshToken("rt").SetCommandOptions({"-v"})),
       "PUT",
       "/v2/jobs/j1",
       "",
       {{"refresh_token", "rt"}},
       R"({"command_options":["-v"]})",
       kJob,
       nullptr},
      {"DeleteJob",
       OP(DeleteJob, o.SetJobID("j1").SetRefreshToken("rt").SetForce(false)),
       "DELETE",
       "/v2/jobs/j1",
       "",
       {{"force", "false"}, {"refresh_token", "rt"}},
       "",
       "",
       nullptr},
      {"GetJob",
       OP(GetJob, o.SetJobID("j1").SetProfile("summary")),
       "GET",
       "/v2/jobs/j1",
       "profile=summary",
       {},
       "",
       kJob,
       nullptr},
      {"ListJobLogs",
       OP(ListJobLogs, o.SetJobID("j1")),
       "GET",
       "/v2/jobs/j1/logs",
       "",
       {},
       "",
       R"({"job_id":"j1","log_summary":{"elapsed_time":1.5,"repo_download_job":{"scanned_file_count":4,"inputs_count":"3"}},)"
       R"("format":"text","details":"aGVsbG8="})",
       nullptr},
      {"ListJobStates",
       OP(ListJobStates, o.SetJobID("j1")),
       "GET",
       "/v2/jobs/j1/states",
       "",
       {},
       "",
       R"({"job_id":"j1","summary":[{"name":"n","type":"t","value":"v"}],"details":"e30="})",
       nullptr},
      {"ListSharedDatasets",
       OP(ListSharedDatasets),
       "GET",
       "/v2/shared_datasets",
       "",
       {},
       "",
       R"({"count":1,"shared_datasets":[{"shared_dataset_id":"sd1","tags":["x"]}]})",
       nullptr},
      {"CreateSharedDataset",
       OP(CreateSharedDataset, SharedDatasetData d; d.VarName = "v"; d.Secure = false;
          d.Options = std::vector<std::string>{};
          o.SetSharedDatasetName("s").SetSharedDatasetData({d})),
       "POST",
       "/v2/shared_datasets",
       "",
       {},
       R"({"shared_dataset_data":[{"secure":false,"var_name":"v"}],"shared_dataset_name":"s"})",
       kSharedDataset,
       nullptr},
      {"GetSharedDataset",
       OP(GetSharedDataset, o.SetSdID("sd1")),
       "GET",
       "/v2/shared_datasets/sd1",
       "",
       {},
       "",
       kSharedDataset,
       nullptr},
      {"ReplaceSharedDataset",
       OP(ReplaceSharedDataset, o.SetSdID("sd1").SetAutoPropagateChange(true)),
       "PUT",
       "/v2/shared_datasets/sd1",
       "",
       {},
       R"({"auto_propagate_change":true})",
       kSharedDataset,
       nullptr},
      {"DeleteSharedDataset",
       OP(DeleteSharedDataset, o.SetSdID("sd1")),
       "DELETE",
       "/v2/shared_datasets/sd1",
       "",
       {},
       "",
       R"({"shared_dataset_id":"sd1","state":"deleted"})",
       nullptr},
  };
}

// For each row the server is given the row's answer and the operation is called once; everything
// the server saw is compared with the row before the result is.
TEST(Operations, EachSendsItsRequestAndDecodesItsAnswer) {
  RecordingServer server;
  auto api = Client(server.url());
  const auto rows = Rows();
  // The count is pinned so that a row added or lost shows up here.
  EXPECT_EQ(rows.size(), 52u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared per row so that requests()[0] is the request of this row alone.
    server.ClearRequests();
    // Rows with no answer get a 204 with an empty body and no content type.
    if (*row.answer)
      server.Answer(row.method, row.path, 200, row.answer, row.answer_type);
    else
      server.Answer(row.method, row.path, 204, "", "");
    // The row's lambda fills a fresh option record and runs the operation through the client.
    Got got = row.call(*api);
    // A failing ASSERT returns from the test, so rows after the failing one are not run.
    ASSERT_FALSE(got.error) << got.error.Text();
    ASSERT_EQ(server.requests().size(), 1u);
    const auto sent = server.requests()[0];
    EXPECT_EQ(sent.method, row.method);
    EXPECT_EQ(sent.path, row.path);
    EXPECT_EQ(sent.raw_query, row.query);
    EXPECT_EQ(Received(sent), Expected(server, row, sent));
    if (row.parts.empty()) {
      // JSON bodies are compared with the newline the writer appends; rows without a body expect
      // none at all.
      EXPECT_EQ(sent.body, *row.body ? std::string(row.body) + "\n" : "");
    } else {
      // The counts are asserted first so that the loop below never indexes past the parts sent.
      ASSERT_EQ(sent.parts.size(), row.parts.size());
      // Parts are compared in order, each by name, file name, content type and content, the
      // content keeping any zero byte, as the tar row's does.
      for (size_t i = 0; i < row.parts.size(); ++i) {
        EXPECT_EQ(sent.parts[i].name, row.parts[i].name);
        EXPECT_EQ(sent.parts[i].filename, row.parts[i].filename);
        EXPECT_EQ(sent.parts[i].content_type, row.parts[i].content_type);
        EXPECT_EQ(sent.parts[i].content, row.parts[i].content);
      }
    }
    // Every row is answered, a 204 included, so a response must exist.
    ASSERT_TRUE(got.response);
    if (*row.answer) {
      EXPECT_EQ(got.response->StatusCode, 200);
      // Without a decoded string the result must equal the answer itself.
      EXPECT_EQ(got.result, row.decoded ? row.decoded : row.answer);
      // Any answer that was read leaves its result in the response too.
      EXPECT_TRUE(got.response->Result.has_value());
    } else {
      // DeleteAction and DeleteJob: no result, the answer left unread.
      EXPECT_EQ(got.response->StatusCode, 204);
      EXPECT_FALSE(got.result);
      EXPECT_FALSE(got.response->Result.has_value());
    }
  }
}

// Failures before anything is sent: a missing record, a required field unset, an empty path
// parameter (named by its position), a missing upload stream and bodies or headers that
// cannot be sent.
TEST(Operations, RefusedBeforeSending) {
  RecordingServer server;
  auto api = Client(server.url());
  // Each call makes a new stream, so no case reads a stream another case has used.
  auto tar = [] { return std::make_shared<std::istringstream>("tar"); };
  const std::string required = " Error:Field validation for '%s' failed on the 'required' tag";
  // Each case pairs a call with the whole error text it must produce.
  struct Case {
    Call call;
    std::string error;
  };
  // Validation lists every unset required member, one line each in table order, with nested models
  // named through their parent, as in "CreateActionOptions.Source.SourceType". A set but empty
  // path value passes validation and is refused while the address is built, named by its position
  // among the path parameters, so TID is "[1]" after WID. For UploadTemplateTar the missing stream
  // is reported ahead of an empty WID, since BuildRequest checks streams before the address.
  const std::vector<Case> cases = {
      {[](auto& a) { return From(a.GetWorkspace(nullptr)); }, "getWorkspaceOptions cannot be nil"},
      {[](auto& a) { return From(a.ListActions(nullptr)); }, "listActionsOptions cannot be nil"},
      {[](auto& a) { return From(a.ListSharedDatasets(nullptr)); },
       "listSharedDatasetsOptions cannot be nil"},
      {[](auto& a) { return From(a.DeleteJob(nullptr)); }, "deleteJobOptions cannot be nil"},
      {[](auto& a) { return From(a.GetWorkspaceDeletionJobStatus(nullptr)); },
       "getWorkspaceDeletionJobStatusOptions cannot be nil"},
      {OP(GetAction),
       "getActionOptions failed validation:\nKey: 'GetActionOptions.ActionID' Error:Field "
       "validation for 'ActionID' failed on the 'required' tag"},
      {OP(DeleteWorkspace, o.SetWID("w1")),
       "deleteWorkspaceOptions failed validation:\nKey: 'DeleteWorkspaceOptions.RefreshToken' "
       "Error:Field "
       "validation for 'RefreshToken' failed on the 'required' tag"},
      {OP(GetTemplateActivityLog),
       "getTemplateActivityLogOptions failed validation:\n"
       "Key: 'GetTemplateActivityLogOptions.WID' Error:Field validation for 'WID' failed on the "
       "'required' tag\n"
       "Key: 'GetTemplateActivityLogOptions.TID' Error:Field validation for 'TID' failed on the "
       "'required' tag\n"
       "Key: 'GetTemplateActivityLogOptions.ActivityID' Error:Field validation for 'ActivityID' "
       "failed on the "
       "'required' tag"},
      {OP(CreateAction, o.SetSource(ExternalSource{})),
       "createActionOptions failed validation:\nKey: 'CreateActionOptions.Source.SourceType' "
       "Error:Field "
       "validation for 'SourceType' failed on the 'required' tag"},
      {OP(ReplaceJob, o.SetJobID("j1").SetRefreshToken("rt").SetData(JobData{})),
       "replaceJobOptions failed validation:\nKey: 'ReplaceJobOptions.Data.JobType' Error:Field "
       "validation for "
       "'JobType' failed on the 'required' tag"},
      {OP(GetAction, o.SetActionID("")), "path parameter '[0]' is empty"},
      {OP(GetWorkspaceDeletionJobStatus, o.SetWjID("")), "path parameter '[0]' is empty"},
      {OP(GetWorkspaceTemplateState, o.SetWID("w1").SetTID("")), "path parameter '[1]' is empty"},
      {OP(GetWorkspaceActivityLogs, o.SetWID("w1").SetActivityID("")),
       "path parameter '[1]' is empty"},
      {OP(GetTemplateActivityLog, o.SetWID("w1").SetTID("t1").SetActivityID("")),
       "path parameter '[2]' is empty"},
      {[&](auto& a) {
         // Written as a capturing lambda so it can use tar; the empty TID is second among the path
         // parameters, hence "[1]".
         UploadTemplateTarOptions o;
         o.SetWID("w1").SetTID("").SetTarFileName(tar());
         return From(a.UploadTemplateTar(&o));
       },
       "path parameter '[1]' is empty"},
      // The stream is checked after validation and before the address.
      {OP(UploadTemplateTar, o.SetTID("t1")),
       "uploadTemplateTarOptions failed validation:\nKey: 'UploadTemplateTarOptions.WID' "
       "Error:Field validation "
       "for 'WID' failed on the 'required' tag"},
      {OP(UploadTemplateTar, o.SetWID("").SetTID("t1")), "tarFileName must be supplied"},
      {[&](auto& a) {
         // The caller's Content-Type asks for a url-encoded form, which cannot carry the stream's
         // contents, so building the request fails.
         UploadTemplateTarOptions o;
         o.SetWID("w1").SetTID("t1").SetTarFileName(tar()).SetHeaders(
             {{"Content-Type", "application/x-www-form-urlencoded"}});
         return From(a.UploadTemplateTar(&o));
       },
       "form field \"tar_file_name\" holds contents that are not text"},
      {OP(ReplaceWorkspaceInputs,
          o.SetWID("w1").SetTID("t1").SetEnvValues({support::json::Value(NAN)})),
       "json: unsupported value: NaN"},
      {OP(CreateJob, o.SetRefreshToken("a\r\nX-Injected: 1")),
       "invalid header field value for \"refresh_token\""},
  };
  // Every case must give its exact error with no result and no response.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Got got = c.call(*api);
    EXPECT_EQ(got.error.Text(), c.error);
    EXPECT_FALSE(got.result);
    EXPECT_FALSE(got.response);
  }
  // None of the cases reached the server.
  EXPECT_TRUE(server.requests().empty());
}

// The record's header fields are set after the caller's headers, so its refresh_token replaces the
// caller's value, as the operation's Accept and User-Agent do, while other caller headers such as
// X-Trace pass through.
TEST(Operations, OwnHeadersReplaceTheCallersAndEmptyValuesAreSent) {
  RecordingServer server;
  server.Answer("POST", "/v1/workspace_jobs", 200, "{}");
  server.Answer("POST", "/v2/jobs", 200, "{}");
  auto api = Client(server.url());
  // The constructor sets the one required member, the refresh token.
  auto o = api->NewCreateWorkspaceDeletionJobOptions("rt");
  o->SetHeaders({{"refresh_token", "caller"},
                 {"Accept", "text/html"},
                 {"User-Agent", "x"},
                 {"X-Trace", "t1"}});
  ASSERT_FALSE(api->CreateWorkspaceDeletionJob(o.get()).error);
  auto sent = server.requests().back();
  // A single value: the record's "rt" replaced the caller's "caller" rather than being sent beside
  // it.
  EXPECT_EQ(sent.HeaderValues("refresh_token"), std::vector<std::string>{"rt"});
  EXPECT_EQ(sent.HeaderValues("Accept"), std::vector<std::string>{"application/json"});
  EXPECT_EQ(sent.HeaderValues("User-Agent"), std::vector<std::string>{UserAgent()});
  EXPECT_EQ(sent.Header("X-Trace"), "t1");
  // DestroyResources is unset, so the query stays empty, and the body, with no member set, is
  // still "{}".
  EXPECT_EQ(sent.raw_query, "");
  EXPECT_EQ(sent.body, "{}\n");

  // A set empty refresh token is still sent, as a header with an empty value.
  ASSERT_FALSE(api->CreateJob(api->NewCreateJobOptions("").get()).error);
  sent = server.requests().back();
  EXPECT_TRUE(sent.HasHeader("refresh_token"));
  EXPECT_EQ(sent.Header("refresh_token"), "");
}

TEST(Operations, TextAnswers) {
  RecordingServer server;
  auto api = Client(server.url());
  // The constructor takes the two required path members, WID then TID.
  auto o = api->NewGetWorkspaceInputsOptions("w1", "t1");
  // Each call re-registers the reply for the same path, then reruns the same options.
  auto answer = [&](int status, std::string body, std::string type) {
    server.Answer("GET", "/v1/workspaces/w1/template_data/t1/values", status, std::move(body),
                  std::move(type));
    return api->GetWorkspaceInputs(o.get());
  };
  // A JSON null leaves the text unset and stores nothing in the response.
  auto out = answer(200, "null", "application/json");
  EXPECT_FALSE(out.error);
  EXPECT_FALSE(out.result);
  EXPECT_FALSE(out.response->Result.has_value());

  // An empty text/plain body is an empty string, not a missing result, and is stored in the
  // response as a string.
  out = answer(200, "", "text/plain");
  EXPECT_EQ(out.result, "");
  EXPECT_EQ(*out.response->Result.Get<std::string>(), "");

  // A JSON object where text is expected is a decoding error, while the raw body stays readable in
  // RawResult.
  out = answer(200, R"({"a":1})", "application/json");
  EXPECT_EQ(out.error.Text(),
            "An error occurred while unmarshalling the response body: cannot unmarshal object into "
            "a value of type string");
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.response->RawResult, R"({"a":1})");

  // On this 404 the error text is the body's "error" member.
  out = answer(404, R"({"error":"no such template"})", "application/json");
  EXPECT_EQ(out.error.Text(), "no such template");
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.response->StatusCode, 404);
}

TEST(Operations, UploadWithoutContentTypeSendsNoPartHeader) {
  RecordingServer server;
  server.Answer("PUT", "/v1/workspaces/w1/template_data/t1/template_repo_upload", 200, "{}");
  auto api = Client(server.url());
  auto o = api->NewUploadTemplateTarOptions("w1", "t1");
  auto stream = std::make_shared<std::istringstream>("bytes");
  // No content type is set for the part, so BuildRequest's lookup of the part's type finds none
  // and sends "".
  o->SetTarFileName(stream);
  ASSERT_FALSE(api->UploadTemplateTar(o.get()).error);
  const auto sent = server.requests().back();
  ASSERT_EQ(sent.parts.size(), 1u);
  // Every part goes out under the file name "filename", whatever the stream holds.
  EXPECT_EQ(sent.parts[0].filename, "filename");
  EXPECT_EQ(sent.parts[0].content_type, "");
  EXPECT_EQ(sent.parts[0].content, "bytes");
  // An upload still asks for a JSON answer.
  EXPECT_EQ(sent.Header("Accept"), "application/json");
}

TEST(Operations, ModelConstructorsSetTheirRequiredMember) {
  auto api = Client("https://h.test");
  // The constructor accepts an empty source type and sets only the required member.
  auto source = api->NewExternalSource("");
  ASSERT_TRUE(source);
  EXPECT_EQ((*source)->SourceType, "");
  EXPECT_FALSE((*source)->Git);
  // The given job type is set as the required member.
  auto data = api->NewJobData("action_job");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)->JobType, "action_job");

  // Options made by the constructors take the required parameters in field order.
  auto del = api->NewDeleteJobOptions("j1", "rt");
  EXPECT_EQ(del->JobID, "j1");
  EXPECT_EQ(del->RefreshToken, "rt");
  // The optional members stay unset.
  EXPECT_FALSE(del->Force || del->Propagate);
  auto log = api->NewGetTemplateActivityLogOptions("w", "t", "a");
  EXPECT_EQ(log->WID, "w");
  EXPECT_EQ(log->TID, "t");
  EXPECT_EQ(log->ActivityID, "a");
}

// A model decoded from one JSON object and written back, or the decoding error.
template <class M>
std::string RoundTrip(core::ModelUnmarshaller<M> decode, const char* json) {
  std::optional<core::RawObject> raw;
  if (auto err = core::ReadJson(Json(json), raw)) return "read: " + err.Text();
  std::optional<M> model;
  // A null raw object is passed when reading gave none, so the decoder sees the JSON null case.
  if (auto err = core::UnmarshalModel(raw ? &*raw : nullptr, "", &model, decode)) return err.Text();
  return model ? *core::ToJson(*model) : "none";
}

TEST(Models, DecodeAndWriteBack) {
  // Both strings are computed when the list is built, so every case runs and is reported.
  struct Case {
    std::string got, want;
  };
  // Keys match exactly, so "Name" is ignored beside "name"; an empty created_at decodes to the
  // epoch and a null catalog_ref to unset. Numbers must fit the member's type, so 3.5, 7.5 and
  // 2^63 fail as int64 and numbers fail as strings; details must be valid base64, with null
  // leaving it unset. An empty targets list and a null supported_template_types are not written
  // back, and errors name each model and property down to the failing one.
  const std::vector<Case> cases = {
      {RoundTrip(UnmarshalWorkspaceResponse, "{}"), "{}"},
      {RoundTrip(UnmarshalWorkspaceResponse, R"({"Name":"x","name":"","catalog_ref":{}})"),
       R"({"catalog_ref":{},"name":""})"},
      {RoundTrip(UnmarshalWorkspaceResponse, R"({"catalog_ref":null,"created_at":""})"),
       R"({"created_at":"1970-01-01T00:00:00.000Z"})"},
      {RoundTrip(UnmarshalWorkspaceResponse, R"({"created_at":"soon","updated_at":"later"})"),
       "error unmarshalling vantrelserviceapiv1.WorkspaceResponse: error unmarshalling property "
       "'created_at': "
       "cannot parse \"soon\" as \"yyyy-mm-dd hh:mm:ss\""},
      {RoundTrip(UnmarshalWorkspaceResponseList, R"({"count":3.5})"),
       "error unmarshalling vantrelserviceapiv1.WorkspaceResponseList: error unmarshalling "
       "property 'count': "
       "cannot unmarshal number 3.5 into a value of type int64"},
      {RoundTrip(UnmarshalWorkspaceResponseList, R"({"count":9223372036854775808})"),
       "error unmarshalling vantrelserviceapiv1.WorkspaceResponseList: error unmarshalling "
       "property 'count': "
       "cannot unmarshal number 9223372036854775808 into a value of type int64"},
      {RoundTrip(UnmarshalWorkspaceResponse, R"({"workspace_status":{"frozen_at":5}})"),
       "error unmarshalling vantrelserviceapiv1.WorkspaceResponse: error unmarshalling property "
       "'workspace_status' as vantrelserviceapiv1.WorkspaceStatusResponse: error unmarshalling "
       "property "
       "'frozen_at': cannot unmarshal number 5 into a value of type date-time"},
      {RoundTrip(UnmarshalLogSummary, R"({"time_taken":3})"), R"({"time_taken":3})"},
      {RoundTrip(UnmarshalAction, R"({"user_state":"x","created_at":"bad"})"),
       "error unmarshalling vantrelserviceapiv1.Action: error unmarshalling property 'user_state' "
       "as "
       "vantrelserviceapiv1.UserState: cannot unmarshal string into a value of type "
       "core.RawObject"},
      {RoundTrip(UnmarshalExternalSource, R"({"git":{"git_branch":"b"}})"),
       R"({"source_type":null,"git":{"git_branch":"b"}})"},
      {RoundTrip(UnmarshalJobLog, R"({"details":"aGVsbG8="})"), R"({"details":"aGVsbG8="})"},
      {RoundTrip(UnmarshalJobLog, R"({"details":null})"), "{}"},
      {RoundTrip(UnmarshalJobLog, R"({"details":"not base64!"})"),
       "error unmarshalling vantrelserviceapiv1.JobLog: error unmarshalling property 'details': "
       "illegal base64 data"},
      {RoundTrip(UnmarshalVariableMetadata, R"({"min_value":7.5})"),
       "error unmarshalling vantrelserviceapiv1.VariableMetadata: error unmarshalling property "
       "'min_value': "
       "cannot unmarshal number 7.5 into a value of type int64"},
      {RoundTrip(UnmarshalJobLogSummaryRepoDownloadJob, R"({"inputs_count":3})"),
       "error unmarshalling vantrelserviceapiv1.JobLogSummaryRepoDownloadJob: error unmarshalling "
       "property "
       "'inputs_count': cannot unmarshal number 3 into a value of type string"},
      {RoundTrip(UnmarshalJobLogSummaryRepoDownloadJob, R"({"inputs_count":"3"})"),
       R"({"inputs_count":"3"})"},
      {RoundTrip(UnmarshalJob, R"({"targets":[{"sys_lock":{"sys_locked_at":true}}]})"),
       "error unmarshalling vantrelserviceapiv1.Job: error unmarshalling property 'targets' as "
       "list of "
       "vantrelserviceapiv1.TargetResourceset: error unmarshalling property 'sys_lock' as "
       "vantrelserviceapiv1.SystemLock: error unmarshalling property "
       "'sys_locked_at': cannot unmarshal bool into a value of type date-time"},
      {RoundTrip(UnmarshalJob, R"({"targets":[]})"), "{}"},
      {RoundTrip(UnmarshalSharedDatasetData, R"({"max_value":10})"),
       "error unmarshalling vantrelserviceapiv1.SharedDatasetData: error unmarshalling property "
       "'max_value': "
       "cannot unmarshal number 10 into a value of type string"},
      {RoundTrip(UnmarshalResourceGroupResponse, R"({"default":false})"), R"({"default":false})"},
      {RoundTrip(UnmarshalVersionResponse, R"({"supported_template_types":["a",{"b":-1}]})"),
       R"({"supported_template_types":["a",{"b":-1}]})"},
      {RoundTrip(UnmarshalVersionResponse, R"({"supported_template_types":null})"), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // Required members are written as null when unset.
  EXPECT_EQ(*core::ToJson(ActionList{}), R"({"limit":null,"offset":null})");
  // As with ActionList, the required limit and offset of these lists print as null, and JobData's
  // required job_type does the same.
  EXPECT_EQ(*core::ToJson(JobList{}), R"({"limit":null,"offset":null})");
  EXPECT_EQ(*core::ToJson(WorkspaceResponseList{}), R"({"limit":null,"offset":null})");
  EXPECT_EQ(*core::ToJson(JobData{}), R"({"job_type":null})");
}

}  // namespace
}  // namespace vantrelserviceapiv1

/*
 * Exercises the vantrel Client end to end against a RecordingServer, which answers with staged
 * bodies and records every request it receives. The ClientTest fixture builds one Client with
 * fixed tokens and an injected ClientEnvironment. Each test stages answers with server.Answer,
 * calls operations, and then inspects the recorded method, path, raw query, body and headers. A
 * table of Rows pins the wire form and decoded result of each REST operation. The later tests
 * cover empty path ids, log sinks, error translation, null answers, header injection, setters and
 * per-client request ids.
 */
#include "vantrel/client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <set>

#include "hostkit/common/rest/errors.h"
#include "test/harness/recording_server.h"
#include "vantrel/errors.h"

namespace vantrel {
namespace {

using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;

// The table test expects this value verbatim as the Authorization header, with nothing prepended,
// on every row except Version.
constexpr const char* kToken = "tok-123";
// Rows that list the refresh header expect this value under the exact name Refresh_token; every
// other row must send no such header.
constexpr const char* kRefresh = "refresh-456";

// Every value of a header whose name arrived exactly as given (no case folding).
std::vector<std::string> Exact(const RecordedRequest& r, const std::string& name) {
  std::vector<std::string> out;
  // Comparing names with == lets the table test reject a header sent under a different spelling. A
  // duplicated header yields two entries here, which ElementsAre then refuses.
  for (const auto& [k, v] : r.headers)
    if (k == name) out.push_back(v);
  return out;
}

// Requests are kept independent of the machine's locale and environment. getenv answers only
// X_FEATURE_UPLOAD_TAR, with the given value or absent by default, and answers nothing for every
// other name.
ClientEnvironment TestEnvironment(std::optional<std::string> feature = std::nullopt) {
  ClientEnvironment env;
  // The table test expects exactly one Accept-Language header with this value on each request.
  env.lang_header = [] { return "fr-FR"; };
  env.getenv = [feature](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "X_FEATURE_UPLOAD_TAR") return feature;
    return std::nullopt;
  };
  return env;
}

class ClientTest : public ::testing::Test {
 protected:
  ClientTest() : client(server.url(), kToken, kRefresh, TestEnvironment()) {
    // One answered request proves the server's loop runs.
    (void)client.ListStateFile("ready");
    // Clearing after the warm-up call hides that request, so each test's request counts and Last()
    // see only what the test itself caused.
    server.ClearRequests();
  }
  // Returns the newest recorded request. When nothing was sent it flags a failure and returns an
  // empty record instead of reading past an empty vector. For log operations the newest request is
  // the log read that follows the workspace read.
  RecordedRequest Last() {
    auto all = server.requests();
    EXPECT_FALSE(all.empty());
    return all.empty() ? RecordedRequest{} : all.back();
  }
  // server must stay declared before client: members are built in declaration order, and the
  // client's initializer reads server.url().
  RecordingServer server;
  Client client;
};

// Collapses a Result into one comparable string. A failure becomes "error: " plus its text, so a
// failing call shows its error in the mismatch message instead of dereferencing an empty result.
template <class T, class F>
std::string Probe(const support::Result<T>& r, F f) {
  if (!r) return "error: " + r.error().Text();
  return f(*r);
}

// One row per operation of the interface that goes through the REST client, in the order of
// the interface, plus the query variants worth pinning. Expectations are the wire forms.
struct Row {
  std::string name;
  std::function<std::string(API&)> call;  // runs the operation, returns a probe of the result
  // query is the raw query string without the '?' and is empty when none may be sent. Expected
  // queries list their keys in sorted order.
  std::string method, path, query;
  std::string body;    // exactly as sent
  std::string answer;  // the 2xx body the service answers with
  std::string probe;   // what call must return
  // Each name given here must arrive with exactly that value. Both Refresh_token and
  // X-Github-Token are checked to be absent when a row does not list them.
  std::vector<std::pair<std::string, std::string>> extra = {};  // extra headers, names as received
  // When false, the request must carry no Authorization header at all; only the Version row sets
  // it.
  bool auth = true;
};

// The log operations take the first template's id, t/1, from this answer, which is why the log
// rows expect t%2F1 in their paths. The same body serves ListWorkspace and the workspace create
// and update rows.
const std::string kWorkspace =
    R"({"id":"w/1","name":"ws-one","template_data":[{"id":"t/1","folder":"."}]})";

std::vector<Row> Rows() {
  // The request records are function statics built once by immediately invoked lambdas. The row
  // lambdas reach them without capturing them, and they outlive the returned rows.
  static const InventoryResourceDefinition inventory = [] {
    InventoryResourceDefinition d;
    d.Name = "inv";
    d.Description = "a<b&c>";
    d.ResourceQueries = std::vector<std::string>{"rq1"};
    return d;
  }();
  static const ResourceQueryDefinition query = [] {
    ResourceQueryDefinition d;
    d.Type = "vsi";
    d.Name = "q";
    ResourceQuery q;
    q.QueryType = "workspaces";
    // The expected body lists only name and value, so the empty third field of the condition must
    // be left out when encoding.
    q.QueryCondition = std::vector<ResourceQueryParam>{{"name", "ws", ""}};
    d.Queries = std::vector<ResourceQuery>{q};
    return d;
  }();
  static const Action action = [] {
    Action a;
    a.Name = "act";
    a.Location = "us-east";
    return a;
  }();
  static const Job job = [] {
    Job j;
    j.CommandObject = "action";
    j.CommandObjectId = "a1";
    j.CommandName = "ansible_playbook_run";
    return j;
  }();
  static const SharedDataCreateRequest shared = [] {
    SharedDataCreateRequest s;
    s.SharedDataName = "sd";
    s.Version = "1";
    return s;
  }();
  static const WorkspaceCreateRequest create_ws = [] {
    WorkspaceCreateRequest w;
    w.Name = "ws";
    return w;
  }();
  static const WorkspaceUpdateRequest update_ws = [] {
    WorkspaceUpdateRequest w;
    w.Description = "d";
    return w;
  }();
  static const TerraformCommands commands = [] {
    TerraformCommands c;
    c.Commands =
        std::vector<TerraformCommand>{TerraformCommand{"state show", "res.a", "", "", "", "", ""}};
    return c;
  }();
  // Rows whose body is an encoded record compare against this encoder's own output. They pin that
  // the record is sent unchanged through the same encoding, not its literal JSON.
  auto enc = [](const auto& record) { return support::json::Encode(record); };
  const std::vector<std::pair<std::string, std::string>> refresh = {{"Refresh_token", kRefresh}};
  const std::vector<std::pair<std::string, std::string>> github = {{"X-Github-Token", "gh-tok"}};
  auto activity = [](const ActionResult& r) { return r.ActivityID; };
  auto id_of = [](const auto& r) { return r.Id; };
  auto ID_of = [](const auto& r) { return r.ID; };
  auto raw = [](const std::string& s) { return s; };
  // Operations that return a bare Error are mapped to "ok" or to Probe's "error: " form, so both
  // kinds of rows compare the same way.
  auto ok = [](const support::Error& e) { return e ? "error: " + e.Text() : std::string("ok"); };
  const std::string act = R"({"activityid":"act-9"})";

  // The ids in these rows test path escaping. "/", "?", "#", "%", a space and ".." each arrive
  // percent-encoded inside a single segment, as the expected paths show.
  return {
      {"Apply",
       [=](API& a) {
         // Targets and tf_vars are both nested under action_options. The next row shows that the
         // tf_vars key is omitted entirely when the list is empty.
         return Probe(a.Apply("w/1", {"t1"}, {"a.tfvars", "b.tfvars"}), activity);
       },
       "PUT", "/v1/workspaces/w%2F1/apply", "",
       R"({"action_options":{"target":["t1"],"tf_vars":["a.tfvars","b.tfvars"]}})", act, "act-9",
       refresh},
      {"Apply one target", [=](API& a) { return Probe(a.Apply("w", {"t1"}, {}), activity); }, "PUT",
       "/v1/workspaces/w/apply", "", R"({"action_options":{"target":["t1"]}})", act, "act-9",
       refresh},
      {"CreateInventory", [=](API& a) { return Probe(a.CreateInventory(inventory), id_of); },
       "POST", "/v2/inventories", "",
       R"({"name":"inv","description":"a\u003cb\u0026c\u003e","resource_queries":["rq1"]})",
       R"({"id":"inv-1","name":"inv"})", "inv-1"},
      {"CreateResourceQuery", [=](API& a) { return Probe(a.CreateResourceQuery(query), id_of); },
       "POST", "/v2/resources_query", "",
       R"({"type":"vsi","name":"q","queries":[{"query_type":"workspaces","query_condition":[{"name":"name","value":"ws"}]}]})",
       R"({"id":"rq-1"})", "rq-1"},
      {"CreateVantrelAction",
       [=](API& a) { return Probe(a.CreateVantrelAction(action, "gh-tok"), id_of); }, "POST",
       "/v2/actions", "", enc(action), R"({"id":"a-1","name":"act"})", "a-1", github},
      {"CreateVantrelAction empty token",
       [=](API& a) { return Probe(a.CreateVantrelAction(action, ""), id_of); },
       "POST",
       "/v2/actions",
       "",
       enc(action),
       R"({"id":"a-1"})",
       "a-1",
       {{"X-Github-Token", ""}}},
      {"CreateVantrelJob", [=](API& a) { return Probe(a.CreateVantrelJob(job), id_of); }, "POST",
       "/v2/jobs", "", enc(job), R"({"id":"j-1"})", "j-1", refresh},
      {"CreateSharedData",
       [=](API& a) {
         return Probe(a.CreateSharedData(shared), [](const auto& r) { return r.SharedDataID; });
       },
       "POST", "/v2/shared_datasets", "", enc(shared), R"({"shared_dataset_id":"sd-1"})", "sd-1"},
      {"CreateWorkspace",
       [=](API& a) { return Probe(a.CreateWorkspace(create_ws, "gh-tok"), ID_of); }, "POST",
       "/v1/workspaces", "", enc(create_ws), kWorkspace, "w/1", github},
      {"DeleteInventory", [=](API& a) { return ok(a.DeleteInventory("i/1")); }, "DELETE",
       "/v2/inventories/i%2F1", "", "", "", "ok"},
      {"DeleteResourceQuery", [=](API& a) { return ok(a.DeleteResourceQuery("q?1")); }, "DELETE",
       "/v2/resources_query/q%3F1", "", "", "", "ok"},
      {"DeleteVantrelAction", [=](API& a) { return ok(a.DeleteVantrelAction("a#1")); }, "DELETE",
       "/v2/actions/a%231", "", "", "", "ok"},
      {"DeleteVantrelJob", [=](API& a) { return ok(a.DeleteVantrelJob("j%1")); }, "DELETE",
       "/v2/jobs/j%251", "", "", "", "ok"},
      {"DeleteSharedData", [=](API& a) { return ok(a.DeleteSharedData("..")); }, "DELETE",
       "/v2/shared_datasets/%2E%2E", "", "", "", "ok"},
      {"DeleteWorkspace", [=](API& a) { return ok(a.DeleteWorkspace("w 1")); }, "DELETE",
       "/v1/workspaces/w%201", "", "", "", "ok"},
      {"Destroy",
       [=](API& a) {
         // Destroy sends only the target list; no tf_vars key appears in its body.
         return Probe(a.Destroy("w/1", {"t1", "t2"}), activity);
       },
       "PUT", "/v1/workspaces/w%2F1/destroy", "", R"({"action_options":{"target":["t1","t2"]}})",
       act, "act-9", refresh},
      {"GetAction",
       [=](API& a) {
         // Both ids are escaped in the path, and the decoded action_id comes back with its slash
         // intact.
         return Probe(a.GetAction("w/1", "act/2"), [](const auto& r) { return r.ActionID; });
       },
       "GET", "/v1/workspaces/w%2F1/actions/act%2F2", "", "", R"({"action_id":"act/2"})", "act/2"},
      {"GetActionLogs", [=](API& a) { return Probe(a.GetActionLogs("w/1", "act/2"), raw); }, "GET",
       "/v1/workspaces/w%2F1/runtime_data/t%2F1/log_store/actions/act%2F2", "", "",
       "log line\n{not json", "log line\n{not json"},
      {"GetInventory", [=](API& a) { return Probe(a.GetInventory("i/1", "detailed"), id_of); },
       "GET", "/v2/inventories/i%2F1", "profile=detailed", "", R"({"id":"i/1"})", "i/1"},
      {"GetInventory other profile",
       [=](API& a) { return Probe(a.GetInventory("i", "Detailed"), id_of); }, "GET",
       "/v2/inventories/i", "", "", R"({"id":"i"})", "i"},
      {"GetLogStore", [=](API& a) { return Probe(a.GetLogStore("w/1"), raw); }, "GET",
       "/v1/workspaces/w%2F1/runtime_data/t%2F1/log_store", "", "", "all logs", "all logs"},
      {"GetResourceQuery",
       [=](API& a) { return Probe(a.GetResourceQuery("q/1", "detailed"), id_of); }, "GET",
       "/v2/resources_query/q%2F1", "profile=detailed", "", R"({"id":"q/1"})", "q/1"},
      {"GetResourceQuery no profile",
       [=](API& a) { return Probe(a.GetResourceQuery("q", ""), id_of); }, "GET",
       "/v2/resources_query/q", "", "", R"({"id":"q"})", "q"},
      {"GetVantrelActionDetailed",
       [=](API& a) { return Probe(a.GetVantrelActionDetailed("a/1"), id_of); }, "GET",
       "/v2/actions/a%2F1", "profile=detailed", "", R"({"id":"a/1"})", "a/1"},
      {"GetVantrelActionSummary",
       [=](API& a) { return Probe(a.GetVantrelActionSummary("a/1"), id_of); }, "GET",
       "/v2/actions/a%2F1", "", "", R"({"id":"a/1","playbook_name":"p.yml"})", "a/1"},
      {"GetVantrelJobDetailed",
       [=](API& a) { return Probe(a.GetVantrelJobDetailed("j/1"), id_of); }, "GET",
       "/v2/jobs/j%2F1", "profile=detailed", "", R"({"id":"j/1"})", "j/1"},
      {"GetVantrelJobLogs",
       [=](API& a) { return Probe(a.GetVantrelJobLogs("j/1", true, true), raw); }, "GET",
       "/v2/jobs/j%2F1/logs", "", "", "raw\r\nlog", "raw\r\nlog"},
      {"GetVantrelJobLogs no prefix no header",
       [=](API& a) { return Probe(a.GetVantrelJobLogs("j", false, false), raw); }, "GET",
       "/v2/jobs/j/logs", "log_cmd=false&log_prefix=false", "", "x", "x"},
      {"GetVantrelJobLogs no header",
       [=](API& a) { return Probe(a.GetVantrelJobLogs("j", true, false), raw); }, "GET",
       "/v2/jobs/j/logs", "log_cmd=false", "", "x", "x"},
      {"GetVantrelJobSummary", [=](API& a) { return Probe(a.GetVantrelJobSummary("j/1"), id_of); },
       "GET", "/v2/jobs/j%2F1", "", "", R"({"id":"j/1"})", "j/1"},
      {"ListActions",
       [=](API& a) {
         // The workspace name is decoded from an answer whose action list is empty.
         return Probe(a.ListActions("w/1"), [](const auto& r) { return r.WorkspaceName; });
       },
       "GET", "/v1/workspaces/w%2F1/actions", "", "", R"({"workspace_name":"ws-one","actions":[]})",
       "ws-one"},
      {"ListAllSharedDatas",
       [=](API& a) {
         // The region goes into the query only when non-empty, as the next row, with no query at
         // all, shows.
         return Probe(a.ListAllSharedDatas("us-south"),
                      [](const auto& r) { return std::to_string(r.Count); });
       },
       "GET", "/v2/shared_datasets", "region=us-south", "", R"({"count":2})", "2"},
      {"ListAllSharedDatas no region",
       [=](API& a) {
         return Probe(a.ListAllSharedDatas(""),
                      [](const auto& r) { return std::to_string(r.Count); });
       },
       "GET", "/v2/shared_datasets", "", "", R"({"count":0})", "0"},
      {"ListAllWorkspaces",
       [=](API& a) {
         // limit and offset are sent as given. The region "eu de&x" is form-encoded as eu+de%26x:
         // the space becomes '+' and '&' becomes %26, so it cannot start a new parameter.
         return Probe(a.ListAllWorkspaces(10, 20, "eu de&x"),
                      [](const auto& r) { return std::to_string(r.Count.value); });
       },
       "GET", "/v1/workspaces", "limit=10&offset=20&region=eu+de%26x", "",
       R"({"count":1,"workspaces":[]})", "1"},
      {"ListAllWorkspaces no query",
       [=](API& a) {
         // -1 for limit and offset means "leave out". With an empty region as well, the request
         // has no query, and the loop's '?' check forbids a bare '?'.
         return Probe(a.ListAllWorkspaces(-1, -1, ""),
                      [](const auto& r) { return std::to_string(r.Count.value); });
       },
       "GET", "/v1/workspaces", "", "", R"({"count":0})", "0"},
      {"ListAllWorkspaces zero",
       [=](API& a) {
         // Zero is kept as limit=0, so only negative values are dropped, not falsy ones.
         return Probe(a.ListAllWorkspaces(0, -1, ""),
                      [](const auto& r) { return std::to_string(r.Limit); });
       },
       "GET", "/v1/workspaces", "limit=0", "", R"({"limit":0})", "0"},
      {"ListInventories",
       [=](API& a) {
         // An offset of 0 is sent too, and profile=ids is passed through.
         return Probe(a.ListInventories(5, 0, "ids"),
                      [](const auto& r) { return std::to_string(r.TotalCount); });
       },
       "GET", "/v2/inventories", "limit=5&offset=0&profile=ids", "", R"({"total_count":7})", "7"},
      {"ListInventories other profile",
       [=](API& a) {
         // "IDS" is not forwarded, as "Detailed" is not for GetInventory. Only the exact lowercase
         // profile names reach the query, and the decoded limit of 200 comes from the answer.
         return Probe(a.ListInventories(-1, -1, "IDS"),
                      [](const auto& r) { return std::to_string(r.Limit); });
       },
       "GET", "/v2/inventories", "", "", R"({"limit":200})", "200"},
      {"ListResourceQuery",
       [=](API& a) {
         // A limit of 200 is sent explicitly while offset -1 is dropped.
         return Probe(a.ListResourceQuery(200, -1, "ids"), [](const auto& r) {
           // front() relies on the staged answer holding one entry. The answer key ResourceQueries
           // is capitalised as the decoder expects.
           return r.ResourceQueries ? r.ResourceQueries->front().Id : "none";
         });
       },
       "GET", "/v2/resources_query", "limit=200&profile=ids", "",
       R"({"ResourceQueries":[{"id":"rq-1"}]})", "rq-1"},
      {"ListVantrelActions",
       [=](API& a) {
         // An empty profile is omitted, leaving only limit and offset.
         return Probe(a.ListVantrelActions(1, 2, ""),
                      [](const auto& r) { return std::to_string(r.Offset); });
       },
       "GET", "/v2/actions", "limit=1&offset=2", "", R"({"offset":2})", "2"},
      {"ListVantrelJobs",
       [=](API& a) {
         // With every field set, the query shows IsAll as list=all and the resource id escaped as
         // a%2F1 under action_id. The keys appear in sorted order.
         ListJobReqPayload req;
         req.Limit = 3;
         req.Offset = 4;
         req.ResourceType = "action";
         req.ResourceID = "a/1";
         req.Profile = "ids";
         req.IsAll = true;
         return Probe(a.ListVantrelJobs(req),
                      [](const auto& r) { return std::to_string(r.Limit); });
       },
       "GET", "/v2/jobs", "action_id=a%2F1&limit=3&list=all&offset=4&profile=ids&resource=action",
       "", R"({"limit":3})", "3"},
      {"ListVantrelJobs empty filter",
       [=](API& a) {
         // A default payload still sends action_id= and resource= with empty values, while limit,
         // offset, profile and list are all left out.
         return Probe(a.ListVantrelJobs(ListJobReqPayload{}),
                      [](const auto& r) { return std::to_string(r.Limit); });
       },
       "GET", "/v2/jobs", "action_id=&resource=", "", R"({"limit":200})", "200"},
      {"ListSharedData",
       [=](API& a) {
         // This GET to one shared dataset escapes the id and decodes shared_dataset_id back.
         return Probe(a.ListSharedData("sd/1"), [](const auto& r) { return r.SharedDataID; });
       },
       "GET", "/v2/shared_datasets/sd%2F1", "", "", R"({"shared_dataset_id":"sd/1"})", "sd/1"},
      {"ListStateFile", [=](API& a) { return Probe(a.ListStateFile("w/1"), raw); }, "GET",
       "/v1/workspaces/w%2F1/statefile", "", "", R"({"version": 4})", R"({"version": 4})"},
      {"ListStateResources",
       [=](API& a) {
         // The answer is a JSON array rather than an object, and the folder of its first element
         // is read.
         return Probe(a.ListStateResources("w/1"), [](const auto& r) { return r.at(0).Folder; });
       },
       "GET", "/v1/workspaces/w%2F1/resources", "", "", R"([{"id":"t","folder":"f1"}])", "f1"},
      {"ListWorkspace",
       [=](API& a) { return Probe(a.ListWorkspace("w/1"), [](const auto& r) { return r.Name; }); },
       "GET", "/v1/workspaces/w%2F1", "", "", kWorkspace, "ws-one"},
      {"OutputValues",
       [=](API& a) {
         // The 20-digit value is above the signed 64-bit maximum, 9223372036854775807, yet it
         // comes back digit for digit. The absent folder and type fields are encoded back as empty
         // strings.
         return Probe(a.OutputValues("w/1"),
                      [](const auto& r) { return support::json::Encode(r); });
       },
       "GET", "/v1/workspaces/w%2F1/output_values", "", "",
       R"([{"id":"t","output_values":[{"big":{"value":12345678901234567890}}]}])",
       R"([{"id":"t","folder":"","type":"","output_values":[{"big":{"value":12345678901234567890}}]}])"},
      {"PatchVantrelAction",
       [=](API& a) { return Probe(a.PatchVantrelAction("a/1", action, "gh-tok"), id_of); }, "PATCH",
       "/v2/actions/a%2F1", "", enc(action), R"({"id":"a/1"})", "a/1", github},
      {"Plan", [=](API& a) { return Probe(a.Plan("w/1", {"v.tfvars"}), activity); }, "POST",
       "/v1/workspaces/w%2F1/plan", "", R"({"action_options":{"tf_vars":["v.tfvars"]}})", act,
       "act-9", refresh},
      {"Plan no variables", [=](API& a) { return Probe(a.Plan("w", {}), activity); }, "POST",
       "/v1/workspaces/w/plan", "", R"({"action_options":{}})", act, "act-9", refresh},
      {"PullStateResources",
       [=](API& a) {
         // The serial 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The
         // identical digits show the state passes through without a float round trip, and the
         // re-encoded keys come out sorted.
         return Probe(a.PullStateResources("w/1", "t/1"),
                      [](const auto& r) { return support::json::Encode(r); });
       },
       "GET", "/v1/workspaces/w%2F1/runtime_data/t%2F1/state_store", "", "",
       R"({"serial":9007199254740993,"lineage":"x"})",
       R"({"lineage":"x","serial":9007199254740993})"},
      {"Refresh", [=](API& a) { return Probe(a.Refresh("w/1"), activity); }, "PUT",
       "/v1/workspaces/w%2F1/refresh", "", R"({"action_options":{}})", act, "act-9", refresh},
      {"RunResourceQuery",
       [=](API& a) {
         // A POST with an empty body. Response is dereferenced on the assumption that the staged
         // answer fills it.
         return Probe(a.RunResourceQuery("q/1"),
                      [](const auto& r) { return r.Response->at(0).QueryType; });
       },
       "POST", "/v2/resources_query/q%2F1", "", "", R"({"response":[{"query_type":"workspaces"}]})",
       "workspaces"},
      {"RunTerraformCommands",
       [=](API& a) {
         // The commands record is sent with PUT to /commands, and the activity id is read from the
         // answer.
         return Probe(a.RunTerraformCommands("w/1", commands),
                      [](const auto& r) { return r.ActivityID; });
       },
       "PUT", "/v1/workspaces/w%2F1/commands", "", enc(commands), act, "act-9", refresh},
      {"UpdateInventory", [=](API& a) { return Probe(a.UpdateInventory("i/1", inventory), id_of); },
       "PUT", "/v2/inventories/i%2F1", "",
       R"({"name":"inv","description":"a\u003cb\u0026c\u003e","resource_queries":["rq1"]})",
       R"({"id":"i/1"})", "i/1"},
      {"UpdateResourceQuery",
       [=](API& a) { return Probe(a.UpdateResourceQuery("q/1", query), id_of); }, "PUT",
       "/v2/resources_query/q%2F1", "",
       R"({"type":"vsi","name":"q","queries":[{"query_type":"workspaces","query_condition":[{"name":"name","value":"ws"}]}]})",
       R"({"id":"q/1"})", "q/1"},
      {"UpdateVantrelJob", [=](API& a) { return Probe(a.UpdateVantrelJob("j/1"), id_of); }, "PUT",
       "/v2/jobs/j%2F1", "", "", R"({"id":"j/1"})", "j/1", refresh},
      {"UpdateSharedData",
       [=](API& a) {
         // An update with PUT carries the encoded shared-dataset record and decodes the same id
         // back.
         return Probe(a.UpdateSharedData("sd/1", shared),
                      [](const auto& r) { return r.SharedDataID; });
       },
       "PUT", "/v2/shared_datasets/sd%2F1", "", enc(shared), R"({"shared_dataset_id":"sd/1"})",
       "sd/1"},
      {"UpdateWorkspace",
       [=](API& a) { return Probe(a.UpdateWorkspace("w/1", update_ws, "gh-tok"), ID_of); }, "PUT",
       "/v1/workspaces/w%2F1", "", enc(update_ws), kWorkspace, "w/1", github},
      {"Version",
       [=](API& a) { return Probe(a.Version(), [](const auto& r) { return r.BuildNo; }); },
       "GET",
       "/v1/version",
       "",
       "",
       R"({"buildno":"77","supported_template_types":["terraform_v1.5"]})",
       "77",
       {},
       false},
  };
}

// Every row runs against the one fixture client. The row's answer is staged, the probe compared,
// and then the recorded request is checked field by field together with the headers that every
// request must carry.
TEST_F(ClientTest, EveryOperationSendsItsRequestAndDecodesItsAnswer) {
  // The log rows read this workspace first to learn the template id t/1. It is staged once before
  // the loop, so those rows rely on it still being answered after each ClearRequests.
  server.Answer("GET", "/v1/workspaces/w%2F1", 200, kWorkspace);
  // This matches a version 4 UUID in lowercase hex: the third group starts with 4 and the fourth
  // with 8, 9, a or b.
  const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> request_ids;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    server.ClearRequests();
    // The answer is labelled JSON when it starts with "{" or "[", and text otherwise, so the raw
    // log rows are served as plain text.
    server.Answer(row.method, row.path, 200, row.answer,
                  row.answer.starts_with("{") || row.answer.starts_with("[") ? "application/json"
                                                                             : "text/plain");
    // The probe comes first. Last() then inspects the final request, which for log rows is the log
    // read rather than the workspace read.
    EXPECT_EQ(row.call(client), row.probe);
    RecordedRequest r = Last();
    EXPECT_EQ(r.method, row.method);
    EXPECT_EQ(r.path, row.path);
    EXPECT_EQ(r.raw_query, row.query);
    // This fails if a '?' is sent with an empty query, or is missing when the query is not empty.
    EXPECT_EQ(r.target.find('?') != std::string::npos, !row.query.empty());
    EXPECT_EQ(r.body, row.body);
    EXPECT_THAT(Exact(r, "Accept-Language"), ::testing::ElementsAre("fr-FR"));
    EXPECT_THAT(Exact(r, "Korvo-Vantrel-Requestorigin"), ::testing::ElementsAre("CLI"));
    auto ids = Exact(r, "Korvo-Vantrel-Requestid");
    // Exactly one request id header is allowed. It must be a version 4 UUID and is collected for
    // the check after the loop.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_TRUE(std::regex_match(ids[0], uuid4)) << ids[0];
    request_ids.insert(ids[0]);
    if (row.auth) {
      EXPECT_THAT(Exact(r, "Authorization"), ::testing::ElementsAre(kToken));
    } else {
      EXPECT_FALSE(r.HasHeader("Authorization"));
    }
    // Accept and Content-Type are both expected as application/json even on GET and DELETE and on
    // the text log reads.
    EXPECT_THAT(r.HeaderValues("Accept"), ::testing::ElementsAre("application/json"));
    EXPECT_THAT(r.HeaderValues("Content-Type"), ::testing::ElementsAre("application/json"));
    if (row.method == "POST" || row.method == "PUT" || row.method == "PATCH") {
      // Content-Length must count the body bytes. For bodiless PUT or POST calls such as
      // UpdateVantrelJob or RunResourceQuery, that count is 0.
      EXPECT_EQ(r.Header("Content-Length"), std::to_string(row.body.size()));
    }
    // Each optional header is present exactly when the row lists it. The "empty token" row shows
    // that an empty GitHub token is still sent as an empty header.
    for (const char* name : {"Refresh_token", "X-Github-Token"}) {
      bool expected = false;
      for (const auto& [k, v] : row.extra) {
        if (k != name) continue;
        expected = true;
        EXPECT_THAT(Exact(r, k), ::testing::ElementsAre(v)) << k;
      }
      if (!expected) {
        EXPECT_FALSE(r.HasHeader(name)) << name;
      }
    }
  }
  // The ids gathered over all rows collapse to one value, so a client keeps the same request id
  // across calls.
  EXPECT_EQ(request_ids.size(), 1u);  // one id for the whole run
}

// The log operations first read the workspace. Without a template the call fails after that single
// read, and a 404 answer with a JSON object body surfaces as a GenericError, again with no second
// request.
TEST_F(ClientTest, LogOperationsReadTheWorkspaceFirst) {
  server.Answer("GET", "/v1/workspaces/w", 200, R"({"id":"w","template_data":[]})");
  auto logs = client.GetLogStore("w");
  ASSERT_FALSE(logs);
  EXPECT_EQ(logs.error().Text(), "workspace \"w\" has no template");
  EXPECT_EQ(server.requests().size(), 1u);

  server.ClearRequests();
  server.Answer("GET", "/v1/workspaces/gone", 404, R"({"message":"no such workspace"})");
  auto action_logs = client.GetActionLogs("gone", "a");
  ASSERT_FALSE(action_logs);
  EXPECT_NE(action_logs.error().As<GenericError>(), nullptr);
  EXPECT_EQ(server.requests().size(), 1u);
}

// A template without an id in the workspace's answer names no log: nothing more is asked.
TEST_F(ClientTest, LogOperationsNeedTheFirstTemplatesId) {
  // Each shape gives no usable first template id: absent, empty, null, a null entry, or an id only
  // on the second template. The last one shows that only the first template is consulted.
  for (const char* templates : {R"([{"name":"t"}])", R"([{"id":""}])", R"([{"id":null}])", "[null]",
                                R"([{"folder":"."},{"id":"t2"}])"}) {
    SCOPED_TRACE(templates);
    server.Answer("GET", "/v1/workspaces/w1", 200,
                  std::string(R"({"id":"w1","template_data":)") + templates + "}");
    // GetActionLogs and GetLogStore must fail the same way, each after a lone workspace read.
    for (bool activity : {false, true}) {
      server.ClearRequests();
      auto logs = activity ? client.GetActionLogs("w1", "a1") : client.GetLogStore("w1");
      ASSERT_FALSE(logs);
      EXPECT_EQ(logs.error().Text(), "workspace \"w1\" has a template without an id");
      ASSERT_EQ(server.requests().size(), 1u);
      EXPECT_EQ(server.requests()[0].target, "/v1/workspaces/w1");
    }
  }
}

template <class T>
std::string ErrorText(const support::Result<T>& r) {
  // "no error" marks success, so an operation that wrongly accepts an empty id shows up as a text
  // mismatch.
  return r ? "no error" : r.error().Text();
}
std::string ErrorText(const support::Error& err) { return err ? err.Text() : "no error"; }

// Every id of every path, typed or answered, is one escaped segment, never an empty one.
TEST(IdPathTest, EachIdIsOneEscapedSegmentThatIsNotEmpty) {
  // Each {name} placeholder is replaced, left to right, by the next id with all reserved
  // characters escaped. "/" becomes %2F and "." becomes %2E, so "." or ".." cannot act as dot
  // segments.
  EXPECT_EQ(IdPath("/v1/workspaces/{workspace_id}/actions/{action_id}", {"a/b", ".."}).value_or(""),
            "/v1/workspaces/a%2Fb/actions/%2E%2E");
  EXPECT_EQ(IdPath("/v2/jobs/{job_id}/logs", {"."}).value_or(""), "/v2/jobs/%2E/logs");
  EXPECT_EQ(IdPath("/v2/actions/{action_id}", {"x?#%{y}"}).value_or(""),
            "/v2/actions/x%3F%23%25%7By%7D");
  // A template without placeholders comes back unchanged when given no ids.
  EXPECT_EQ(IdPath("/v1/version", {}).value_or(""), "/v1/version");
  EXPECT_EQ(ErrorText(IdPath("/v2/jobs/{job_id}", {""})), "path parameter 'job_id' is empty");
  EXPECT_EQ(ErrorText(IdPath("/v1/workspaces/{workspace_id}/runtime_data/{template_id}/state_store",
                             {"w", ""})),
            "path parameter 'template_id' is empty");
  // When several ids are empty, the first placeholder in the template, workspace_id, is the one
  // reported.
  EXPECT_EQ(ErrorText(IdPath("/v1/workspaces/{workspace_id}/actions/{action_id}", {"", ""})),
            "path parameter 'workspace_id' is empty");
  // A name without its id is refused as an empty id is.
  EXPECT_EQ(ErrorText(IdPath("/v1/workspaces/{workspace_id}/actions/{action_id}", {"w"})),
            "path parameter 'action_id' is empty");
}

// An empty id, as a user may type it, would name the collection (PUT /v1/workspaces/, DELETE
// /v2/jobs/) or a path with "//": every operation refuses it before it sends or reads anything.
TEST_F(ClientTest, AnEmptyIdIsRefusedBeforeAnythingIsSent) {
  const std::string ws = "path parameter 'workspace_id' is empty";
  const std::string no_file = "/no/such/file.tar";
  struct Case {
    std::string name;
    std::function<std::string(API&)> call;
    std::string error;
  };
  // Each case names the placeholder that is reported. Where both ids are empty, the workspace one
  // wins, as in IdPath.
  const Case cases[] = {
      {"Apply", [](API& a) { return ErrorText(a.Apply("", {}, {})); }, ws},
      {"DeleteInventory", [](API& a) { return ErrorText(a.DeleteInventory("")); },
       "path parameter 'inventory_id' is empty"},
      {"DeleteResourceQuery", [](API& a) { return ErrorText(a.DeleteResourceQuery("")); },
       "path parameter 'resource_query_id' is empty"},
      {"DeleteVantrelAction", [](API& a) { return ErrorText(a.DeleteVantrelAction("")); },
       "path parameter 'action_id' is empty"},
      {"DeleteVantrelJob", [](API& a) { return ErrorText(a.DeleteVantrelJob("")); },
       "path parameter 'job_id' is empty"},
      {"DeleteSharedData", [](API& a) { return ErrorText(a.DeleteSharedData("")); },
       "path parameter 'shared_dataset_id' is empty"},
      {"DeleteWorkspace", [](API& a) { return ErrorText(a.DeleteWorkspace("")); }, ws},
      {"Destroy", [](API& a) { return ErrorText(a.Destroy("", {})); }, ws},
      {"GetAction of no workspace", [](API& a) { return ErrorText(a.GetAction("", "a")); }, ws},
      {"GetAction", [](API& a) { return ErrorText(a.GetAction("w", "")); },
       "path parameter 'action_id' is empty"},
      {"GetActionLogs of no workspace", [](API& a) { return ErrorText(a.GetActionLogs("", "a")); },
       ws},
      // Before the workspace is read.
      {"GetActionLogs", [](API& a) { return ErrorText(a.GetActionLogs("w", "")); },
       "path parameter 'action_id' is empty"},
      {"GetActionLogs of neither", [](API& a) { return ErrorText(a.GetActionLogs("", "")); }, ws},
      {"GetInventory", [](API& a) { return ErrorText(a.GetInventory("", "detailed")); },
       "path parameter 'inventory_id' is empty"},
      {"GetLogStore", [](API& a) { return ErrorText(a.GetLogStore("")); }, ws},
      {"GetResourceQuery", [](API& a) { return ErrorText(a.GetResourceQuery("", "")); },
       "path parameter 'resource_query_id' is empty"},
      {"GetVantrelActionDetailed", [](API& a) { return ErrorText(a.GetVantrelActionDetailed("")); },
       "path parameter 'action_id' is empty"},
      {"GetVantrelActionSummary", [](API& a) { return ErrorText(a.GetVantrelActionSummary("")); },
       "path parameter 'action_id' is empty"},
      {"GetVantrelJobDetailed", [](API& a) { return ErrorText(a.GetVantrelJobDetailed("")); },
       "path parameter 'job_id' is empty"},
      {"GetVantrelJobLogs", [](API& a) { return ErrorText(a.GetVantrelJobLogs("", false, false)); },
       "path parameter 'job_id' is empty"},
      {"GetVantrelJobSummary", [](API& a) { return ErrorText(a.GetVantrelJobSummary("")); },
       "path parameter 'job_id' is empty"},
      {"ListActions", [](API& a) { return ErrorText(a.ListActions("")); }, ws},
      {"ListSharedData", [](API& a) { return ErrorText(a.ListSharedData("")); },
       "path parameter 'shared_dataset_id' is empty"},
      {"ListStateFile", [](API& a) { return ErrorText(a.ListStateFile("")); }, ws},
      {"ListStateResources", [](API& a) { return ErrorText(a.ListStateResources("")); }, ws},
      {"ListWorkspace", [](API& a) { return ErrorText(a.ListWorkspace("")); }, ws},
      {"OutputValues", [](API& a) { return ErrorText(a.OutputValues("")); }, ws},
      {"PatchVantrelAction", [](API& a) { return ErrorText(a.PatchVantrelAction("", {}, "")); },
       "path parameter 'action_id' is empty"},
      {"Plan", [](API& a) { return ErrorText(a.Plan("", {})); }, ws},
      {"PullStateResources of no workspace",
       [](API& a) { return ErrorText(a.PullStateResources("", "t")); }, ws},
      {"PullStateResources", [](API& a) { return ErrorText(a.PullStateResources("w", "")); },
       "path parameter 'template_id' is empty"},
      {"Refresh", [](API& a) { return ErrorText(a.Refresh("")); }, ws},
      {"RunResourceQuery", [](API& a) { return ErrorText(a.RunResourceQuery("")); },
       "path parameter 'resource_query_id' is empty"},
      {"RunTerraformCommands",
       [](API& a) { return ErrorText(a.RunTerraformCommands("", TerraformCommands{})); }, ws},
      {"UpdateInventory", [](API& a) { return ErrorText(a.UpdateInventory("", {})); },
       "path parameter 'inventory_id' is empty"},
      {"UpdateResourceQuery", [](API& a) { return ErrorText(a.UpdateResourceQuery("", {})); },
       "path parameter 'resource_query_id' is empty"},
      {"UpdateVantrelJob", [](API& a) { return ErrorText(a.UpdateVantrelJob("")); },
       "path parameter 'job_id' is empty"},
      {"UpdateSharedData", [](API& a) { return ErrorText(a.UpdateSharedData("", {})); },
       "path parameter 'shared_dataset_id' is empty"},
      {"UpdateWorkspace", [](API& a) { return ErrorText(a.UpdateWorkspace("", {}, "")); }, ws},
      // The file is not opened: its error would come first otherwise.
      {"UploadTarToAction", [&](API& a) { return ErrorText(a.UploadTarToAction("", no_file)); },
       "path parameter 'action_id' is empty"},
      {"UploadTarToWorkspace of no workspace",
       [&](API& a) { return ErrorText(a.UploadTarToWorkspace("", "t", no_file)); }, ws},
      {"UploadTarToWorkspace",
       [&](API& a) { return ErrorText(a.UploadTarToWorkspace("w", "", no_file)); },
       "path parameter 'template_id' is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(client), c.error);
  }
  // No case may reach the server, not even the workspace read that the log operations make.
  EXPECT_TRUE(server.requests().empty());
}

// All three log operations take an optional sink. With a sink, the text goes to the sink in call
// order instead of into the returned value.
TEST_F(ClientTest, LogsGoToTheirSinkAsTheyArrive) {
  server.Answer("GET", "/v1/workspaces/w", 200, R"({"id":"w","template_data":[{"id":"t"}]})");
  server.Answer("GET", "/v1/workspaces/w/runtime_data/t/log_store", 200, "ws log", "text/plain");
  server.Answer("GET", "/v1/workspaces/w/runtime_data/t/log_store/actions/a", 200, "act log",
                "text/plain");
  server.Answer("GET", "/v2/jobs/j/logs", 200, "job log", "text/plain");
  std::string shown;
  TextSink sink = [&](std::string_view piece) { shown.append(piece); };
  auto ws = client.GetLogStore("w", sink);
  auto act = client.GetActionLogs("w", "a", sink);
  auto job = client.GetVantrelJobLogs("j", true, true, sink);
  ASSERT_TRUE(ws && act && job);
  // Each result is a success that holds an empty string, because the text went to the sink.
  EXPECT_EQ(*ws + *act + *job, "");
  EXPECT_EQ(shown, "ws logact logjob log");
  // Without a sink the same answer is returned as the value.
  EXPECT_EQ(client.GetVantrelJobLogs("j", true, true).value_or(""), "job log");
}

TEST_F(ClientTest, FailedAnswersBecomeTheClientsErrors) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    bool is_delete;
    std::string text;
    bool generic;
  };
  // Long text keeps its first 65536 bytes and reports 70000 - 65536 = 4464 more. For the long
  // object, the printed line "m:\t" plus 70000 y plus "\n" is 70004 bytes, of which 65536 are kept
  // (3 + 65533) and 4468 are reported.
  const std::vector<Case> cases = {
      {"json object", 404, R"({"code":"E404"})", false, "code:\tE404\n", true},
      {"json object to a delete", 404, R"({"code":"E404"})", true,
       "Status Code: \t404\nMessage: \t{\"code\":\"E404\"}\n", false},
      {"empty body", 500, "", false, "Status Code: \t500\nMessage: \t\n", false},
      {"html", 502, "<html>bad gateway</html>", false,
       "Status Code: \t502\nMessage: \t<html>bad gateway</html>\n", false},
      {"null", 500, "null", false, "Status Code: \t500\nMessage: \tnull\n", false},
      {"list", 400, "[1,2]", false, "Status Code: \t400\nMessage: \t[1,2]\n", false},
      {"empty object", 409, "{}", false, "Status Code: \t409\nMessage: \t{}\n", false},
      {"delete empty", 403, "", true, "Status Code: \t403\nMessage: \t\n", false},
      // Read as floats the body holds no error object: 1e400 has no float.
      {"number beyond the floats", 400, R"({"code":1e400})", false,
       "Status Code: \t400\nMessage: \t{\"code\":1e400}\n", false},
      // A long answer is echoed as its head and what was left out.
      {"long text", 500, std::string(70000, 'x'), false,
       "Status Code: \t500\nMessage: \t" + std::string(65536, 'x') + "... (4464 more bytes)\n",
       false},
      {"long object", 404, R"({"m":")" + std::string(70000, 'y') + R"("})", false,
       "m:\t" + std::string(65533, 'y') + "... (4468 more bytes)\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "*" stages one answer for the path under any method, so the same case serves both
    // GetInventory and DeleteInventory.
    server.Answer("*", "/v2/inventories/i", c.status, c.body);
    // A get's Result error is taken here. If the call wrongly succeeded, that would be an empty
    // Error and ASSERT_TRUE would fail.
    support::Error err =
        c.is_delete ? client.DeleteInventory("i") : client.GetInventory("i", "").error();
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Text(), c.text);
    EXPECT_EQ(err.As<GenericError>() != nullptr, c.generic);
    // Any error that is an ErrorResponse must keep the raw status and the body unchanged. An error
    // of neither kind is allowed only where a generic one is expected.
    if (const auto* e = err.As<ErrorResponse>()) {
      EXPECT_EQ(e->StatusCode, c.status);
      EXPECT_EQ(e->Message, c.body);
    } else {
      EXPECT_TRUE(c.generic);
    }
  }
}

TEST(GenericErrorTest, PrintsKeysSortedWithDefaultValueForms) {
  auto parsed = support::json::Parse(
      R"({"z":"text","million":1e6,"int_million":1000000,"code":404,"half":1.5,"tiny":0.00001,)"
      R"("yes":true,"nothing":null,"list":[1,"a"],"obj":{"b":1,"a":2},)"
      R"("huge":123456789012345678901234567890,"edge":[-9223372036854775809,18446744073709551617]})");
  ASSERT_TRUE(parsed);
  std::map<std::string, support::json::Value> values;
  // The values arrive in a std::map, so they are already ordered by key when GenericError receives
  // them.
  for (auto it = parsed->begin(); it != parsed->end(); ++it) values[it.key()] = it.value();
  // Every number prints as a double in shortest form, so 1000000 reads 1e+06 and out-of-range
  // integers round, as 18446744073709551617 becomes 1.8446744073709552e+19. null prints as <nil>,
  // arrays are space-separated in brackets, and objects print as map[...] by key.
  EXPECT_EQ(GenericError(values).Text(),
            "code:\t404\nedge:\t[-9.223372036854776e+18 1.8446744073709552e+19]\nhalf:\t1.5\n"
            "huge:\t1.2345678901234568e+29\nint_million:\t1e+06\nlist:\t[1 a]\nmillion:\t1e+06\n"
            "nothing:\t<nil>\nobj:\tmap[a:2 b:1]\ntiny:\t1e-05\nyes:\ttrue\nz:\ttext\n");
}

TEST_F(ClientTest, OtherFailuresPassThroughUnchanged) {
  // A 200 with no body keeps hostkit's EmptyResponseBodyError type and text, with no translation.
  server.Answer("GET", "/v2/jobs/j", 200, "");
  auto empty = client.GetVantrelJobSummary("j");
  ASSERT_FALSE(empty);
  EXPECT_NE(empty.error().As<hostkit::rest::EmptyResponseBodyError>(), nullptr);
  EXPECT_EQ(empty.error().Text(), "empty response body");

  // A 2xx answer of null holds no record: a failure, not an empty record shown as success.
  for (const char* nothing : {"null", " null\n"}) {
    server.Answer("GET", "/v2/shared_datasets/d", 200, nothing);
    auto none = client.ListSharedData("d");
    ASSERT_FALSE(none) << nothing;
    EXPECT_EQ(none.error().Text(), "The service's answer holds no record.");
  }
  // An empty object is a record, so this decodes to success.
  server.Answer("GET", "/v2/shared_datasets/d", 200, "{}");
  EXPECT_TRUE(client.ListSharedData("d"));

  // A number where the id text is expected makes decoding fail, but the failure becomes neither an
  // ErrorResponse nor a GenericError.
  server.Answer("GET", "/v2/jobs/j", 200, R"({"id":42})");
  auto wrong = client.GetVantrelJobSummary("j");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().As<ErrorResponse>(), nullptr);
  EXPECT_EQ(wrong.error().As<GenericError>(), nullptr);

  // A plain error without a status stays what it was.
  support::Error plain = support::Error::New("boom");
  // An error without a status passes through NewErrorResponse with its text kept.
  EXPECT_EQ(NewErrorResponse(plain).Text(), "boom");
  // A hostkit ErrorResponse with status 0 is not turned into a vantrel ErrorResponse either.
  EXPECT_EQ(NewErrorResponse(support::Error::Make<hostkit::rest::ErrorResponse>(0, "x"))
                .As<ErrorResponse>(),
            nullptr);

  // The server is destroyed when the block ends, so its port is expected to refuse the connection.
  // No answer arrives, so the failure must not be an ErrorResponse.
  int closed_port;
  {
    RecordingServer gone;
    closed_port = gone.port();
  }
  Client offline("http://127.0.0.1:" + std::to_string(closed_port), kToken, kRefresh,
                 TestEnvironment());
  auto refused = offline.Version();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().As<ErrorResponse>(), nullptr);
}

template <class T>
support::Error ErrorOf(const support::Result<T>& r) {
  // An empty Error stands for success, so roads that return different record types can share one
  // signature.
  return r ? support::Error() : r.error();
}

// A 2xx answer whose value is null holds no record on every road a record answer takes: the
// plug-in's own requests and the generated client's KMS operations alike, also behind a byte
// order mark and blanks, and also when more follows the null (only the first value is read).
TEST_F(ClientTest, AnAnswerOfNullHoldsNoRecordOnEveryRoad) {
  // These are the UTF-8 byte order mark bytes, placed before the body in two of the cases below.
  const std::string mark = "\xEF\xBB\xBF";
  // The last body is refused even though a full workspace follows the null, because only the
  // leading value counts.
  const std::string bodies[] = {"null", mark + "null", mark + " \r\n\tnull \n",
                                "null\n" + kWorkspace};
  const struct {
    const char* name;
    const char* method;
    const char* path;
    std::function<support::Error(Client&)> call;
  } roads[] = {
      {"plan", "POST", "/v1/workspaces/w/plan", [](Client& c) { return ErrorOf(c.Plan("w", {})); }},
      {"get", "GET", "/v1/workspaces/w", [](Client& c) { return ErrorOf(c.ListWorkspace("w")); }},
      {"version", "GET", "/v1/version", [](Client& c) { return ErrorOf(c.Version()); }},
      {"list", "GET", "/v1/workspaces",
       [](Client& c) { return ErrorOf(c.ListAllWorkspaces(10, -1, "")); }},
      {"kms info", "GET", "/v2/settings/kms",
       [](Client& c) { return ErrorOf(c.GetKMSInfo("us-south")); }},
  };
  for (const auto& road : roads) {
    for (const std::string& body : bodies) {
      SCOPED_TRACE(std::string(road.name) + ": " + body);
      server.Answer(road.method, road.path, 200, body);
      // Every road, including the KMS settings read, must report the same no-record text.
      EXPECT_EQ(road.call(client).Text(), "The service's answer holds no record.");
    }
    // A record behind a byte order mark is a record.
    server.Answer(road.method, road.path, 200, mark + "{}");
    EXPECT_FALSE(road.call(client)) << road.name;
  }
}

TEST_F(ClientTest, HeaderBreaksFailBeforeSendingAndKeepTheSecretOut) {
  // CR LF in the token would begin a new header line. The call must fail, and its error text must
  // not echo the injected part.
  Client bad_token(server.url(), "tok\r\nX-Evil: 1", kRefresh, TestEnvironment());
  auto r1 = bad_token.ListWorkspace("w");
  ASSERT_FALSE(r1);
  EXPECT_EQ(r1.error().Text().find("Evil"), std::string::npos);

  // Building the string with an explicit length keeps the NUL byte, which a C string literal would
  // end at.
  Client bad_refresh(server.url(), kToken, std::string("r\0s", 3), TestEnvironment());
  EXPECT_FALSE(bad_refresh.Refresh("w"));
  // A newline in the GitHub token must also make the call fail before anything is sent.
  EXPECT_FALSE(client.CreateWorkspace(WorkspaceCreateRequest{}, "gh\nX"));
  // None of the three calls may have sent a request.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ClientTest, SettersChangeLaterRequests) {
  RecordingServer other;
  other.Answer("GET", "/v1/version", 200, "{}");
  // Both setters apply only to requests made after them. The fixture client keeps its tokens and
  // environment but now targets the other server.
  client.SetServerURL(other.url());
  client.SetReqID("fixed-id");
  ASSERT_TRUE(client.Version());
  ASSERT_EQ(other.requests().size(), 1u);
  // The id set by SetReqID replaces the generated UUID on the request.
  EXPECT_EQ(other.requests()[0].Header(RequestIDHeader), "fixed-id");
  EXPECT_TRUE(server.requests().empty());
}

// Unlike the single fixture client, two clients made by NewClient must send different request ids.
TEST(NewClientTest, EachClientDrawsItsOwnRequestId) {
  RecordingServer server;
  server.Answer("GET", "/v1/version", 200, "{}");
  ASSERT_TRUE(NewClient(server.url(), kToken, kRefresh)->Version());
  ASSERT_TRUE(NewClient(server.url(), kToken, kRefresh)->Version());
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0].Header(RequestIDHeader), requests[1].Header(RequestIDHeader));
  // NewClient's default environment still supplies an Accept-Language header.
  EXPECT_TRUE(requests[0].HasHeader("Accept-Language"));
}

}  // namespace
}  // namespace vantrel

/*
 * Answers the Vantrel REST paths from JSON collections held in memory. Service::Handle takes the
 * one state mutex, logs the request and answers from the first matching FailRule. Otherwise it
 * decodes the path into segments, checks the Authorization header and passes the segments to
 * State::Dispatch, which picks a handler by the first two segments. Handlers read and change
 * State's collections in place. Creates, updates and runs draw timestamps and ids from the shared
 * serial counter, so the same sequence of requests always yields the same ids and times. Workspace
 * runs prepend activities and keep a Terraform state per template, which the state, resource and
 * output paths read back.
 */
#include "test/standin/service.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "support/fmt.h"
#include "support/strings.h"
#include "support/time.h"
#include "test/standin/seed.h"

namespace standin {

using Value = support::json::Value;
using Segments = std::vector<std::string>;

namespace {

// ---- small helpers ----

std::string Dump(const Value& v) {
  // Compact output with no indentation, non-ASCII characters kept as UTF-8, and invalid UTF-8
  // replaced instead of throwing, so a record holding odd bytes can still be answered.
  return v.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

Response Json(int status, const Value& v) { return Response{status, Dump(v), "application/json"}; }

Response Text(std::string text) {
  return Response{200, std::move(text), "text/plain; charset=utf-8"};
}

// Errors of the plug-in's paths are flat objects; the KMS paths answer as the settings API
// does, with a list of errors.
Response Fail(int status, const std::string& code, const std::string& message, bool kms = false) {
  // The KMS form nests the error in a list, for example
  // {"errors":[{"code":"not_found","message":"..."}]}, instead of the flat
  // {"code":...,"message":...} used elsewhere.
  if (kms)
    return Json(status, {{"errors", Value::array({{{"code", code}, {"message", message}}})}});
  return Json(status, {{"code", code}, {"message", message}});
}

Response NotFound(const std::string& what, const std::string& id, bool kms = false) {
  // %q quotes the id, giving a message such as: workspace "w1" not found.
  return Fail(404, "not_found", support::Sprintf("%s %q not found", what, id), kms);
}

Response BadRequest(const std::string& message, bool kms = false) {
  return Fail(400, "bad_request", message, kms);
}

// Decodes %XX escapes in one path segment and leaves "+" unchanged. Because the path is split on
// "/" before decoding, "a%2Fb" becomes the single segment "a/b" rather than two segments.
std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // A truncated or non-hex escape such as "%4" at the end or "%zz" rejects the whole segment,
    // and Handle turns that into a 400.
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return std::nullopt;
    out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return out;
}

// Compares decoded segments with a pattern whose "*" elements capture.
bool Match(const Segments& segs, std::initializer_list<std::string_view> pattern, Segments* args) {
  if (segs.size() != pattern.size()) return false;
  Segments captured;
  size_t i = 0;
  for (std::string_view p : pattern) {
    if (p == "*")
      captured.push_back(segs[i]);
    else if (segs[i] != p)
      return false;
    ++i;
  }
  *args = std::move(captured);
  return true;
}

// Wraps the parsed query string. Get returns the first value of the first entry with that name
// that holds any value, so for "limit=5&limit=9" it returns "5".
class Query {
 public:
  explicit Query(std::string_view raw) : values_(support::QueryValues::Parse(raw)) {}
  std::optional<std::string> Get(std::string_view name) const {
    for (const auto& [k, v] : values_.entries())
      if (k == name && !v.empty()) return v.front();
    return std::nullopt;
  }
  std::string GetOr(std::string_view name, std::string fallback = "") const {
    return Get(name).value_or(std::move(fallback));
  }

 private:
  support::QueryValues values_;
};

// A non-negative integer query value, or fallback when absent; nullopt when malformed.
std::optional<int64_t> Count(const Query& q, std::string_view name, int64_t fallback) {
  auto text = q.Get(name);
  if (!text) return fallback;
  auto n = support::ParseInt(*text);
  if (!n || *n < 0) return std::nullopt;
  return n;
}

// Returns "" for a missing or non-string member, so a record whose id is numeric never matches a
// string id in FindBy or EraseBy.
std::string Str(const Value& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The body as a JSON object, or nullopt.
std::optional<Value> Body(const Request& r) {
  // An empty body, malformed JSON or a JSON array all give nullopt, and callers answer that with
  // 400.
  auto parsed = support::json::Parse(r.body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return *parsed;
}

// Copies the members of patch over record, except the ones the service owns.
void Merge(Value& record, const Value& patch, const std::vector<const char*>& owned) {
  for (auto it = patch.begin(); it != patch.end(); ++it) {
    bool skip = false;
    for (const char* key : owned) skip = skip || it.key() == key;
    if (!skip) record[it.key()] = it.value();
  }
}

// Returns the first match as a pointer into list. A push_back or erase on the same list afterwards
// invalidates it.
Value* FindBy(Value& list, const char* key, const std::string& id) {
  for (auto& item : list)
    if (Str(item, key) == id) return &item;
  return nullptr;
}

// Erases only the first record with that id.
bool EraseBy(Value& list, const char* key, const std::string& id) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (Str(*it, key) != id) continue;
    list.erase(it);
    return true;
  }
  return false;
}

// Only the members of record named in keys, in that order.
Value Pick(const Value& record, std::initializer_list<const char*> keys) {
  Value out = Value::object();
  for (const char* key : keys)
    if (auto it = record.find(key); it != record.end()) out[key] = *it;
  return out;
}

// The list and short form of an action: command_parameter is exposed as playbook_name, and state
// is cut down to status_code and status_message. The seed action, for instance, keeps its state of
// normal and "Action is ready".
Value ActionLite(const Value& action) {
  Value lite = Pick(action, {"name", "description", "id", "crn", "location", "resource_group",
                             "namespace", "tags"});
  if (!Str(action, "command_parameter").empty())
    lite["playbook_name"] = Str(action, "command_parameter");
  for (const char* key :
       {"user_state", "state", "sys_lock", "created_at", "created_by", "updated_at", "updated_by"})
    if (auto it = action.find(key); it != action.end()) lite[key] = *it;
  if (lite.contains("state"))
    lite["state"] = Pick(lite["state"], {"status_code", "status_message"});
  return lite;
}

// Leaves out data and command_parameter, which the detailed profile returns.
Value JobLite(const Value& job) {
  return Pick(job,
              {"id", "name", "description", "command_object", "command_object_id", "command_name",
               "tags", "location", "resource_group", "submitted_at", "submitted_by", "duration",
               "start_at", "end_at", "status", "log_summary", "updated_at"});
}

// A page of items: offset and limit as asked.
Value Page(const std::vector<Value>& items, int64_t limit, int64_t offset) {
  Value out = Value::array();
  for (int64_t i = offset; i < static_cast<int64_t>(items.size()) && i < offset + limit; ++i)
    out.push_back(items[static_cast<size_t>(i)]);
  return out;
}

// The file name of the "file" part of a multipart/form-data body; nullopt when there is none.
std::optional<std::string> UploadedFileName(const Request& r) {
  // Everything after "boundary=" is taken as the boundary, and a quoted boundary loses its quotes.
  std::string type = r.Header("Content-Type");
  size_t b = type.find("boundary=");
  if (type.find("multipart/form-data") == std::string::npos || b == std::string::npos)
    return std::nullopt;
  std::string boundary = type.substr(b + 9);
  if (!boundary.empty() && boundary.front() == '"')
    boundary = boundary.substr(1, boundary.find('"', 1) - 1);
  const std::string delim = "--" + boundary;
  // head_start skips the delimiter and the CRLF after it. A part without a blank line ending its
  // headers stops the search.
  for (size_t pos = r.body.find(delim); pos != std::string::npos;
       pos = r.body.find(delim, pos + 1)) {
    size_t head_start = pos + delim.size() + 2;
    size_t head_end = r.body.find("\r\n\r\n", head_start);
    if (head_end == std::string::npos) break;
    std::string head = r.body.substr(head_start, head_end - head_start);
    // Parts with other names are skipped, so a form that only has a part named "meta" gives
    // nullopt and a 400.
    if (head.find("name=\"file\"") == std::string::npos) continue;
    size_t f = head.find("filename=\"");
    // A file part without a filename gives "", not nullopt, so the upload is still accepted.
    if (f == std::string::npos) return std::string();
    std::string name;
    // A backslash escapes the next character, so \" inside the filename becomes a plain quote
    // instead of ending the name.
    for (size_t i = f + 10; i < head.size() && head[i] != '"'; ++i) {
      if (head[i] == '\\' && i + 1 < head.size()) ++i;
      name += head[i];
    }
    return name;
  }
  return std::nullopt;
}

// Decides the error form and the Bearer token form on the decoded segments.
bool IsKmsPath(const Segments& segs) {
  return segs.size() >= 2 && segs[0] == "v2" && segs[1] == "settings";
}

}  // namespace

// ---- the state and its routes ----

struct Service::State {
  // The log callback, fail rules and token, read by Handle under mu.
  ServiceOptions options;
  // Held by Handle for the whole request, so handlers never run concurrently and may change the
  // collections freely.
  std::mutex mu;
  Value workspaces, activities, shared, actions, jobs, inventories, queries, kms_settings,
      kms_instances, version;
  std::map<std::string, Value> states;  // Terraform state by template id
  int64_t serial = 0;                   // drives new ids and the stand-in's clock

  // A member missing from seed starts as an empty list, or as an empty object for activities and
  // version. Each template of an ACTIVE workspace gets a state through Applied, so it starts at
  // serial 1.
  explicit State(ServiceOptions o, Value seed) : options(std::move(o)) {
    auto take = [&seed](const char* key, Value fallback) {
      auto it = seed.find(key);
      return it == seed.end() ? fallback : *it;
    };
    workspaces = take("workspaces", Value::array());
    activities = take("activities", Value::object());
    shared = take("shared_datasets", Value::array());
    actions = take("actions", Value::array());
    jobs = take("jobs", Value::array());
    inventories = take("inventories", Value::array());
    queries = take("resource_queries", Value::array());
    kms_settings = take("kms_settings", Value::array());
    kms_instances = take("kms_instances", Value::array());
    version = take("version", Value::object());
    for (const auto& ws : workspaces)
      if (Str(ws, "status") == "ACTIVE")
        for (const auto& t : ws.value("template_data", Value::array())) Applied(Str(t, "id"), ws);
  }

  // One record collection: the list, the member that holds a page of it, and the members an
  // update keeps.
  struct Collection {
    Value& records;
    const char* list_key;
    std::vector<const char*> kept;
    const char* id_key = "id";
  };
  using View = Value (*)(const Value&);
  // The default view, which returns the record whole.
  static Value Whole(const Value& record) { return record; }

  // A page of the list as limit and offset ask (ids only with profile=ids), of the records
  // keep accepts.
  Response ListPage(const Collection& c, const Request& r, View view = Whole,
                    const std::function<bool(const Value&)>& keep = {}) {
    Query q(r.query);
    auto limit = Count(q, "limit", 200), offset = Count(q, "offset", 0);
    if (!limit || !offset) return BadRequest("limit and offset must be non-negative integers");
    std::vector<Value> views;
    for (const auto& record : c.records)
      if (!keep || keep(record))
        views.push_back(q.GetOr("profile") == "ids" ? Pick(record, {"id"}) : view(record));
    return Json(200, {{"total_count", views.size()},
                      {"limit", *limit},
                      {"offset", *offset},
                      {c.list_key, Page(views, *limit, *offset)}});
  }

  // GET (through view), update_method (the body merged over the record but for the kept
  // members, then updated_at and updated_by) and DELETE of one record; nullopt for any other
  // method, which the collection answers itself.
  std::optional<Response> RecordAnswer(const Collection& c, const Request& r, Value& record,
                                       const char* update_method, View view = Whole) {
    const std::string& m = r.method;
    if (m == "GET") return Json(200, view(record));
    if (m == update_method) {
      auto body = Body(r);
      if (!body) return BadRequest("the body must be a JSON object");
      Merge(record, *body, c.kept);
      record["updated_at"] = Now();
      record["updated_by"] = "user@example.com";
      return Json(200, record);
    }
    if (m == "DELETE") {
      EraseBy(c.records, c.id_key, Str(record, c.id_key));
      return Response{204, "", ""};
    }
    return std::nullopt;
  }

  // The collections: a new one is a line here, its create answer and its routes.
  Collection kActions() {
    return {actions, "actions", {"id", "crn", "account", "created_at", "created_by", "state"}};
  }
  Collection kJobs() { return {jobs, "jobs", {}}; }
  Collection kInventories() {
    return {inventories, "inventories", {"id", "created_at", "created_by"}};
  }
  Collection kQueries() { return {queries, "ResourceQueries", {"id", "created_at", "created_by"}}; }

  // The stand-in's clock: one second further for every change, so runs are repeatable.
  std::string Now() {
    // serial is advanced before formatting, so the first change after the seed is stamped one
    // second past the fixed base, the next two seconds past it, and so on.
    return support::FormatRFC3339(support::Time::FromUnix(1717243200 + ++serial));
  }
  // Hashes salt together with serial+1 without advancing serial. Two calls with the same salt
  // before the next Now therefore return the same value, which is why template ids add their index
  // to the salt. Only the lowest 4×digits bits are kept, zero-padded, so 8 digits shows the low 32
  // bits.
  std::string NewHex(const std::string& salt, int digits) {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(serial + 1);
    for (unsigned char c : salt) h = (h ^ c) * 1099511628211ull;
    return support::Sprintf("%0*x", digits, h & ((uint64_t{1} << (4 * digits)) - 1));
  }

  // Rebuilds the template's state on each apply, with two resources and a url output derived from
  // the workspace name, and with serial one more than before: 1 on the first apply, 2 on the next.
  void Applied(const std::string& template_id, const Value& ws) {
    Value& state = states[template_id];
    int64_t next = state.is_object() ? state.value("serial", int64_t{0}) + 1 : 1;
    std::string name = Str(ws, "name");
    state = {
        {"version", 4},
        {"terraform_version", "1.5.7"},
        {"serial", next},
        {"lineage", template_id + "-lineage"},
        {"outputs", {{"url", {{"value", "https://" + name + ".example.com"}, {"type", "string"}}}}},
        {"resources",
         Value::array(
             {{{"mode", "managed"},
               {"type", "korvo_is_vpc"},
               {"name", "main"},
               {"instances",
                Value::array(
                    {{{"attributes", {{"id", "r006-" + template_id}, {"name", name + "-vpc"}}}}})}},
              {{"mode", "managed"},
               {"type", "korvo_is_instance"},
               {"name", "web"},
               {"instances",
                Value::array({{{"attributes",
                                {{"id", "0717-" + template_id}, {"name", name + "-web"}}}}})}}})}};
  }
  // A template that was never applied is left without a state. Otherwise lineage is kept, serial
  // rises by one, and the outputs and resources are emptied.
  void Destroyed(const std::string& template_id) {
    Value& state = states[template_id];
    if (!state.is_object()) return;
    state["serial"] = state.value("serial", int64_t{0}) + 1;
    state["outputs"] = Value::object();
    state["resources"] = Value::array();
  }
  // A template that was never applied reads as an empty state at serial 0, and reading it does not
  // store anything.
  Value StateOf(const std::string& template_id) {
    auto it = states.find(template_id);
    if (it != states.end()) return it->second;
    return {{"version", 4},
            {"terraform_version", "1.5.7"},
            {"serial", 0},
            {"lineage", template_id + "-lineage"},
            {"outputs", Value::object()},
            {"resources", Value::array()}};
  }

  Response Dispatch(const Request& r, const Segments& s);
  Response Workspaces(const Request& r, const Segments& s);
  Response WorkspaceRun(const Request& r, Value& ws, const std::string& op);
  Response SharedDatasets(const Request& r, const Segments& s);
  Response Actions(const Request& r, const Segments& s);
  Response Jobs(const Request& r, const Segments& s);
  Response Inventories(const Request& r, const Segments& s);
  Response ResourceQueries(const Request& r, const Segments& s);
  Response Kms(const Request& r, const Segments& s);
};

// /v1/version answers every caller, because Handle skips the token check for it. An unknown first
// segment, and any unknown v2 collection, answers 404 with the path.
Response Service::State::Dispatch(const Request& r, const Segments& s) {
  Segments a;
  if (Match(s, {"v1", "version"}, &a)) {
    if (r.method != "GET") return Fail(405, "method_not_allowed", "use GET");
    return Json(200, version);
  }
  if (s.size() >= 2 && s[0] == "v1" && s[1] == "workspaces") return Workspaces(r, s);
  if (s.size() >= 2 && s[0] == "v2") {
    if (s[1] == "shared_datasets") return SharedDatasets(r, s);
    if (s[1] == "actions") return Actions(r, s);
    if (s[1] == "jobs") return Jobs(r, s);
    if (s[1] == "inventories") return Inventories(r, s);
    if (s[1] == "resources_query") return ResourceQueries(r, s);
    if (s[1] == "settings") return Kms(r, s);
  }
  return Fail(404, "not_found", "no such path: " + r.path);
}

Response Service::State::Workspaces(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  Query q(r.query);
  if (Match(s, {"v1", "workspaces"}, &a)) {
    if (m == "GET") {
      // Workspaces page with a default limit of 100 and report "count" instead of the total_count
      // that ListPage uses.
      auto limit = Count(q, "limit", 100), offset = Count(q, "offset", 0);
      if (!limit || !offset) return BadRequest("limit and offset must be non-negative integers");
      std::vector<Value> found;
      std::string region = q.GetOr("region");
      for (const auto& ws : workspaces)
        if (region.empty() || Str(ws, "location") == region) found.push_back(ws);
      return Json(200, {{"offset", *offset},
                        {"limit", *limit},
                        {"count", found.size()},
                        {"workspaces", Page(found, *limit, *offset)}});
    }
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "name").empty()) return BadRequest("a workspace needs a name");
    std::string name = Str(*body, "name");
    std::string location = Str(*body, "location").empty() ? "us-south" : Str(*body, "location");
    // For example, a body of {"name":"web"} with no location gives "us-south.workspace.web."
    // followed by 8 hex digits.
    std::string id = location + ".workspace." + name + "." + NewHex(name, 8);
    std::string now = Now();
    Value templates = Value::array(), runtime = Value::array();
    for (const auto& t : body->value("template_data", Value::array())) {
      if (!t.is_object()) continue;
      // The salt adds the template's index, so several templates created in one request get
      // distinct ids even though serial has not moved.
      std::string tid = name + "-tmpl-" + NewHex(id + std::to_string(templates.size()), 4);
      Value entry = {{"id", tid},
                     {"folder", t.value("folder", ".")},
                     {"type", t.value("type", "terraform_v1.5")},
                     {"values_url", ""},
                     {"values", t.value("values", "")},
                     {"has_githubtoken", false}};
      if (t.contains("variablestore")) entry["variablestore"] = t["variablestore"];
      templates.push_back(entry);
      runtime.push_back({{"id", tid},
                         {"engine_name", "terraform"},
                         {"engine_version", "v1.5.7"},
                         {"state_store_url", ""},
                         {"log_store_url", ""}});
    }
    // A new workspace starts as DRAFT and has no Terraform state until its first apply.
    Value ws = {{"id", id},
                {"name", name},
                {"type", body->value("type", Value::array({"terraform_v1.5"}))},
                {"description", Str(*body, "description")},
                {"resource_group", Str(*body, "resource_group")},
                {"location", location},
                {"tags", body->value("tags", Value::array())},
                {"created_at", now},
                {"created_by", "user@example.com"},
                {"status", "DRAFT"},
                {"failure_reason", ""},
                {"workspace_status", {{"frozen", false}, {"locked", false}}},
                {"template_repo", body->value("template_repo", Value::object())},
                {"template_data", templates},
                {"runtime_data", runtime},
                {"applied_shareddata_ids", body->value("applied_shareddata_ids", Value())},
                {"cart_id", ""}};
    workspaces.push_back(ws);
    return Json(201, ws);
  }

  if (s.size() < 3) return Fail(404, "not_found", "no such path: " + r.path);
  const std::string& id = s[2];
  Value* ws = FindBy(workspaces, "id", id);
  if (!ws) return NotFound("workspace", id);
  // Checks that a template id belongs to this workspace, so the runtime_data and upload paths
  // answer 404 for another workspace's template.
  auto find_template = [ws](const std::string& tid) {
    for (const auto& t : ws->value("template_data", Value::array()))
      if (Str(t, "id") == tid) return true;
    return false;
  };

  if (Match(s, {"v1", "workspaces", "*"}, &a)) {
    if (m == "GET") return Json(200, *ws);
    if (m == "PUT") {
      auto body = Body(r);
      if (!body) return BadRequest("the body must be a JSON object");
      // status and runtime_data are owned by the service, so only apply and destroy runs change a
      // workspace's status.
      Merge(*ws, *body, {"id", "crn", "created_at", "created_by", "status", "runtime_data"});
      (*ws)["updated_at"] = Now();
      (*ws)["updated_by"] = "user@example.com";
      return Json(200, *ws);
    }
    if (m == "DELETE") {
      EraseBy(workspaces, "id", id);
      // Only the workspace's activities are dropped; the Terraform states of its templates stay in
      // states.
      activities.erase(id);
      return Response{204, "", ""};
    }
    return Fail(405, "method_not_allowed", "use GET, PUT or DELETE");
  }
  // plan must be POST, while apply, refresh, destroy and commands must be PUT; the wrong method
  // answers 405 before the body is read.
  if (s.size() == 4 && (s[3] == "plan" || s[3] == "apply" || s[3] == "refresh" ||
                        s[3] == "destroy" || s[3] == "commands")) {
    const bool post_only = s[3] == "plan";
    if (m != (post_only ? "POST" : "PUT"))
      return Fail(405, "method_not_allowed", post_only ? "use POST" : "use PUT");
    return WorkspaceRun(r, *ws, s[3]);
  }
  // A non-GET request on this path falls through to the final 404 instead of a 405.
  if (Match(s, {"v1", "workspaces", "*", "actions"}, &a) && m == "GET") {
    return Json(200, {{"workspace_name", Str(*ws, "name")},
                      {"workspace_id", id},
                      {"actions", activities.value(id, Value::array())}});
  }
  if (Match(s, {"v1", "workspaces", "*", "actions", "*"}, &a) && m == "GET") {
    Value list = activities.value(id, Value::array());
    // list is a copy, so the pointer FindBy returns stays valid while it is used here.
    if (Value* act = FindBy(list, "action_id", a[1])) return Json(200, *act);
    return NotFound("activity", a[1]);
  }
  // Needs at least six segments and a template of this workspace before the state_store and
  // log_store forms are told apart.
  if (s.size() >= 6 && s[3] == "runtime_data" && m == "GET") {
    const std::string& tid = s[4];
    if (!find_template(tid)) return NotFound("template", tid);
    if (Match(s, {"v1", "workspaces", "*", "runtime_data", "*", "state_store"}, &a))
      return Json(200, StateOf(tid));
    if (Match(s, {"v1", "workspaces", "*", "runtime_data", "*", "log_store"}, &a)) {
      Value list = activities.value(id, Value::array());
      // Activities are stored newest first, so the log names the latest activity, or "none" when
      // there is no activity yet.
      std::string last = list.empty() ? "none" : Str(list.front(), "action_id");
      return Text(support::Sprintf(
          " %s Starting activity %s on template %s\n %s Terraform initialised\n %s Done\n",
          "2024/05/10 14:00:03", last, tid, "2024/05/10 14:00:09", "2024/05/10 14:02:10"));
    }
    if (Match(s, {"v1", "workspaces", "*", "runtime_data", "*", "log_store", "actions", "*"}, &a)) {
      Value list = activities.value(id, Value::array());
      Value* act = FindBy(list, "action_id", a[2]);
      if (!act) return NotFound("activity", a[2]);
      return Text(support::Sprintf(" Activity %s (%s) on template %s\n %s\n", a[2],
                                   Str(*act, "name"), tid, Str(*act, "status")));
    }
  }
  // Only the workspace's first template is read.
  if (Match(s, {"v1", "workspaces", "*", "statefile"}, &a) && m == "GET") {
    auto templates = ws->value("template_data", Value::array());
    if (templates.empty()) return NotFound("state of workspace", id);
    return Json(200, StateOf(Str(templates.front(), "id")));
  }
  if (s.size() == 4 && (s[3] == "resources" || s[3] == "output_values") && m == "GET") {
    Value out = Value::array();
    for (const auto& t : ws->value("template_data", Value::array())) {
      std::string tid = Str(t, "id");
      Value state = StateOf(tid);
      Value entry = {{"id", tid}, {"folder", Str(t, "folder")}, {"type", Str(t, "type")}};
      if (s[3] == "resources") {
        Value resources = Value::array();
        for (const auto& res : state["resources"]) {
          // Only the first instance of each resource is reported.
          const Value& attrs = res["instances"].at(0)["attributes"];
          resources.push_back({{"resource_name", Str(res, "type") + "." + Str(res, "name")},
                               {"resource_type", Str(res, "type")},
                               {"resource_id", Str(attrs, "id")},
                               {"resource_status", "Active"}});
        }
        entry["resources"] = resources;
        entry["related_resources"] = nullptr;
        entry["null_resources"] = nullptr;
        entry["resources_count"] = resources.size();
      } else {
        Value values = Value::array();
        for (auto it = state["outputs"].begin(); it != state["outputs"].end(); ++it)
          values.push_back({{it.key(),
                             {{"sensitive", false},
                              {"type", it.value().value("type", "string")},
                              {"value", it.value()["value"]}}}});
        entry["output_values"] = values;
      }
      out.push_back(entry);
    }
    return Json(200, out);
  }
  if (Match(s, {"v1", "workspaces", "*", "template_data", "*", "template_repo_upload"}, &a)) {
    if (m != "PUT") return Fail(405, "method_not_allowed", "use PUT");
    if (!find_template(a[1])) return NotFound("template", a[1]);
    auto file = UploadedFileName(r);
    if (!file) return BadRequest("the form has no part named \"file\"");
    (*ws)["template_repo"]["has_uploadedgitrepotar"] = true;
    return Json(200, {{"id", a[1]}, {"file_value", *file}, {"has_received_file", true}});
  }
  return Fail(404, "not_found", "no such path: " + r.method + " " + r.path);
}

// The checks run in order: the body must be an object, a commands run needs a list of commands,
// apply and destroy are refused on a frozen workspace, and at least one template is required. For
// example, apply on the seed's network-core answers 409, and plan on empty-draft answers 400.
Response Service::State::WorkspaceRun(const Request& r, Value& ws, const std::string& op) {
  auto body = Body(r);
  if (!body) return BadRequest("the body must be a JSON object");
  if (op == "commands" && !body->value("commands", Value()).is_array())
    return BadRequest("a command batch needs a list of commands");
  if (ws["workspace_status"].value("frozen", false) && (op == "apply" || op == "destroy"))
    return Fail(409, "frozen", "workspace " + Str(ws, "id") + " is frozen");
  auto templates = ws.value("template_data", Value::array());
  if (templates.empty()) return BadRequest("workspace " + Str(ws, "id") + " has no template");

  // The activity id is hashed before Now advances serial, with the workspace id and operation as
  // the salt.
  std::string activity = NewHex(Str(ws, "id") + op, 12);
  std::string now = Now();
  Value run_templates = Value::array();
  for (const auto& t : templates) {
    std::string tid = Str(t, "id");
    // Only apply and destroy change the Terraform states; plan, refresh and commands only record
    // an activity.
    if (op == "apply") Applied(tid, ws);
    if (op == "destroy") Destroyed(tid);
    run_templates.push_back(
        {{"template_id", tid},
         {"template_type", Str(t, "type")},
         {"start_time", now},
         {"end_time", now},
         {"status", "COMPLETED"},
         {"message", ""},
         {"log_url", ""},
         {"log_summary", {{"activity_status", "COMPLETED"}, {"time_taken", 1.5}}}});
  }
  if (op == "apply") ws["status"] = "ACTIVE";
  if (op == "destroy") ws["status"] = "INACTIVE";
  // For example, "apply" becomes "APPLY", while a commands run is recorded as TERRAFORM_COMMANDS.
  std::string name = op == "commands" ? "TERRAFORM_COMMANDS" : support::ToUpper(op);
  Value entry = {{"action_id", activity},
                 {"name", name},
                 {"status", "COMPLETED"},
                 {"message", Value::array()},
                 {"performed_by", "user@example.com"},
                 {"performed_at", now},
                 {"templates", run_templates},
                 {"terraform_commands", op == "commands" ? *body : Value{{"commands", nullptr}}}};
  Value& list = activities[Str(ws, "id")];
  if (!list.is_array()) list = Value::array();
  // Inserted at the front, so the newest activity is always first. The 202 answer carries only the
  // activity id.
  list.insert(list.begin(), entry);
  return Json(202, {{"activityid", activity}});
}

Response Service::State::SharedDatasets(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  if (Match(s, {"v2", "shared_datasets"}, &a)) {
    if (m == "GET") {
      std::string region = Query(r.query).GetOr("region");
      Value found = Value::array();
      for (const auto& d : shared)
        if (region.empty() || Str(d, "location") == region) found.push_back(d);
      // The shared dataset list is filtered by region but not paged.
      return Json(200, {{"count", found.size()}, {"shared_datasets", found}});
    }
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "shared_dataset_name").empty())
      return BadRequest("a shared dataset needs a shared_dataset_name");
    Value d = *body;
    // For example, shared_dataset_name "flags" gives "shared-flags-" followed by 4 hex digits,
    // replacing any id the body sent.
    d["shared_dataset_id"] = "shared-" + Str(*body, "shared_dataset_name") + "-" +
                             NewHex(Str(*body, "shared_dataset_name"), 4);
    d["update_flag"] = false;
    d["created_by"] = "user@example.com";
    d["created_at"] = Now();
    d["state"] = "ACTIVE";
    shared.push_back(d);
    return Json(201, d);
  }
  if (!Match(s, {"v2", "shared_datasets", "*"}, &a))
    return Fail(404, "not_found", "no such path: " + r.path);
  Value* d = FindBy(shared, "shared_dataset_id", a[0]);
  if (!d) return NotFound("shared dataset", a[0]);
  // shared_dataset_id serves as the id here, so DELETE erases the record by that member.
  const Collection datasets{shared,
                            "shared_datasets",
                            {"shared_dataset_id", "created_at", "created_by", "state"},
                            "shared_dataset_id"};
  if (auto answer = RecordAnswer(datasets, r, *d, "PUT")) return *answer;
  return Fail(405, "method_not_allowed", "use GET, PUT or DELETE");
}

Response Service::State::Actions(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  Query q(r.query);
  if (Match(s, {"v2", "actions"}, &a)) {
    if (m == "GET") return ListPage(kActions(), r, ActionLite);
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "name").empty()) return BadRequest("an action needs a name");
    std::string name = Str(*body, "name");
    std::string location = Str(*body, "location").empty() ? "us-south" : Str(*body, "location");
    // A name may be reused in another location, but not in the same one.
    for (const auto& act : actions)
      if (Str(act, "name") == name && Str(act, "location") == location)
        return Fail(409, "conflict", "an action named " + name + " exists in " + location);
    Value act = *body;
    std::string hex = NewHex(name, 8);
    act["location"] = location;
    act["id"] = location + ".ACTION." + name + "." + hex;
    act["crn"] = "crn:v1:korvo:public:vantrel:" + location + ":a/4d1c7e:" + hex + ":action:";
    act["account"] = "4d1c7e";
    act["created_at"] = Now();
    act["created_by"] = "user@example.com";
    act["state"] = {{"status_code", "normal"}, {"status_message", "Action is ready"}};
    // A user_state sent in the body is kept; only a body without one gets the draft state.
    if (!act.contains("user_state")) act["user_state"] = {{"state", "draft"}};
    actions.push_back(act);
    return Json(201, act);
  }
  if (s.size() < 3) return Fail(404, "not_found", "no such path: " + r.path);
  Value* act = FindBy(actions, "id", s[2]);
  if (!act) return NotFound("action", s[2]);
  if (Match(s, {"v2", "actions", "*", "template_repo_upload"}, &a)) {
    if (m != "PUT") return Fail(405, "method_not_allowed", "use PUT");
    auto file = UploadedFileName(r);
    if (!file) return BadRequest("the form has no part named \"file\"");
    // The file name is echoed back without being stored.
    return Json(200, {{"file_value", *file}, {"has_received_file", true}, {"id", a[0]}});
  }
  if (!Match(s, {"v2", "actions", "*"}, &a))
    return Fail(404, "not_found", "no such path: " + r.path);
  // profile=detailed returns the whole record; without it, GET uses the short ActionLite form.
  const bool detailed = q.GetOr("profile") == "detailed";
  if (auto answer = RecordAnswer(kActions(), r, *act, "PATCH", detailed ? Whole : ActionLite))
    return *answer;
  return Fail(405, "method_not_allowed", "use GET, PATCH or DELETE");
}

Response Service::State::Jobs(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  Query q(r.query);
  if (Match(s, {"v2", "jobs"}, &a)) {
    if (m == "GET") {
      std::string resource = q.GetOr("resource"), action_id = q.GetOr("action_id");
      // Both filters are optional and must both match when given, for example resource=action
      // together with action_id set to an action's id.
      return ListPage(kJobs(), r, JobLite, [&](const Value& job) {
        return (resource.empty() || Str(job, "command_object") == resource) &&
               (action_id.empty() || Str(job, "command_object_id") == action_id);
      });
    }
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "command_object") != "action" || Str(*body, "command_name").empty())
      return BadRequest("a job needs command_object \"action\" and a command_name");
    // A job can only be created for an existing action, and it takes its location, resource group
    // and name from that action.
    Value* act = FindBy(actions, "id", Str(*body, "command_object_id"));
    if (!act) return NotFound("action", Str(*body, "command_object_id"));
    Value job = *body;
    std::string name = Str(*act, "name"), now = Now();
    job["id"] = Str(*act, "location") + ".JOB." + name + "." + NewHex(name, 8);
    job["name"] = "ACTION-" + name;
    job["location"] = Str(*act, "location");
    job["resource_group"] = Str(*act, "resource_group");
    job["submitted_at"] = now;
    job["submitted_by"] = "user@example.com";
    job["start_at"] = now;
    job["end_at"] = now;
    job["duration"] = "0s";
    job["status"] = {{"action_job_status",
                      {{"action_name", name},
                       {"status_code", "job_finished"},
                       {"status_message", "Playbook ran"},
                       {"updated_at", now}}}};
    job["data"] = {{"job_type", "action_job"}, {"action_job_data", {{"action_name", name}}}};
    job["updated_at"] = now;
    jobs.push_back(job);
    return Json(201, job);
  }
  if (s.size() < 3) return Fail(404, "not_found", "no such path: " + r.path);
  Value* job = FindBy(jobs, "id", s[2]);
  if (!job) return NotFound("job", s[2]);
  if (Match(s, {"v2", "jobs", "*", "logs"}, &a) && m == "GET") {
    // Both the timestamp prefix and the command header are on unless the query sets them to
    // exactly "false".
    const bool prefix = q.GetOr("log_prefix") != "false", header = q.GetOr("log_cmd") != "false";
    std::string out;
    if (header)
      out += support::Sprintf("Command %s on %s %s\n", Str(*job, "command_name"),
                              Str(*job, "command_object"), Str(*job, "command_object_id"));
    for (const char* line :
         {"PLAY [all] ***", "TASK [Gathering Facts] ***", "ok: [web-1]", "PLAY RECAP ***"})
      out += (prefix ? "2024/05/02 10:00:02 Playbook - " : "") + std::string(line) + "\n";
    return Text(out);
  }
  if (!Match(s, {"v2", "jobs", "*"}, &a)) return Fail(404, "not_found", "no such path: " + r.path);
  // Handled before RecordAnswer, so a PUT only refreshes submitted_at and updated_at.
  if (m == "PUT") {  // relaunches the job
    std::string now = Now();
    (*job)["submitted_at"] = now;
    (*job)["updated_at"] = now;
    return Json(200, *job);
  }
  const bool detailed = q.GetOr("profile") == "detailed";
  // The update method "" matches no request method, so RecordAnswer handles only GET and DELETE
  // for jobs.
  if (auto answer = RecordAnswer(kJobs(), r, *job, "", detailed ? Whole : JobLite)) return *answer;
  return Fail(405, "method_not_allowed", "use GET, PUT or DELETE");
}

Response Service::State::Inventories(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  Query q(r.query);
  if (Match(s, {"v2", "inventories"}, &a)) {
    if (m == "GET") return ListPage(kInventories(), r);
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "name").empty()) return BadRequest("an inventory needs a name");
    Value inv = *body;
    // For example, name "web" gives "inv-web-" followed by 4 hex digits.
    inv["id"] = "inv-" + Str(*body, "name") + "-" + NewHex(Str(*body, "name"), 4);
    inv["created_at"] = Now();
    inv["created_by"] = "user@example.com";
    inventories.push_back(inv);
    return Json(201, inv);
  }
  if (!Match(s, {"v2", "inventories", "*"}, &a))
    return Fail(404, "not_found", "no such path: " + r.path);
  Value* inv = FindBy(inventories, "id", a[0]);
  if (!inv) return NotFound("inventory", a[0]);
  if (auto answer = RecordAnswer(kInventories(), r, *inv, "PUT")) return *answer;
  return Fail(405, "method_not_allowed", "use GET, PUT or DELETE");
}

Response Service::State::ResourceQueries(const Request& r, const Segments& s) {
  Segments a;
  const std::string& m = r.method;
  Query q(r.query);
  if (Match(s, {"v2", "resources_query"}, &a)) {
    if (m == "GET") return ListPage(kQueries(), r);
    if (m != "POST") return Fail(405, "method_not_allowed", "use GET or POST");
    auto body = Body(r);
    if (!body || Str(*body, "name").empty()) return BadRequest("a resource query needs a name");
    Value rq = *body;
    rq["id"] = "rq-" + Str(*body, "name") + "-" + NewHex(Str(*body, "name"), 4);
    rq["created_at"] = Now();
    rq["created_by"] = "user@example.com";
    queries.push_back(rq);
    return Json(201, rq);
  }
  if (!Match(s, {"v2", "resources_query", "*"}, &a))
    return Fail(404, "not_found", "no such path: " + r.path);
  Value* rq = FindBy(queries, "id", a[0]);
  if (!rq) return NotFound("resource query", a[0]);
  // PUT updates the query through RecordAnswer, so only a POST reaches the run below.
  if (auto answer = RecordAnswer(kQueries(), r, *rq, "PUT")) return *answer;
  if (m == "POST") {  // runs the query
    Value response = Value::array();
    for (const auto& query : rq->value("queries", Value::array())) {
      Value entry = Pick(query, {"query_type", "query_condition", "query_select"});
      Value output = Value::array();
      int host = 21;
      for (const auto& field : query.value("query_select", Value::array()))
        output.push_back({{"name", field.is_string() ? field.get<std::string>() : Dump(field)},
                          {"value", "10.0.0." + std::to_string(host++)}});
      entry["query_output"] = output;
      response.push_back(entry);
    }
    return Json(200, {{"response", response}});
  }
  return Fail(405, "method_not_allowed", "use GET, PUT, POST or DELETE");
}

Response Service::State::Kms(const Request& r, const Segments& s) {
  Segments a;
  Query q(r.query);
  if (Match(s, {"v2", "settings", "kms"}, &a)) {
    if (r.method == "GET") {
      std::string location = q.GetOr("location");
      // Every error on these paths uses the list form.
      if (location.empty()) return BadRequest("location is required", true);
      if (Value* found = FindBy(kms_settings, "location", location)) return Json(200, *found);
      return NotFound("KMS settings for location", location, true);
    }
    if (r.method != "PUT") return Fail(405, "method_not_allowed", "use GET or PUT", true);
    auto body = Body(r);
    if (!body || Str(*body, "location").empty()) return BadRequest("location is required", true);
    // PUT replaces the whole record for that location, or appends a new one, and then echoes the
    // body back.
    if (Value* found = FindBy(kms_settings, "location", Str(*body, "location")))
      *found = *body;
    else
      kms_settings.push_back(*body);
    return Json(200, *body);
  }
  if (Match(s, {"v2", "settings", "kms_instances"}, &a)) {
    if (r.method != "GET") return Fail(405, "method_not_allowed", "use GET", true);
    // Both filters are required. The answer always reports a limit of 100 and an offset of 0,
    // however many instances match.
    std::string location = q.GetOr("location"), scheme = q.GetOr("encryption_scheme");
    if (location.empty() || scheme.empty())
      return BadRequest("location and encryption_scheme are required", true);
    Value found = Value::array();
    for (const auto& inst : kms_instances)
      if (Str(inst, "location") == location && Str(inst, "encryption_scheme") == scheme)
        found.push_back(inst);
    return Json(
        200,
        {{"total_count", found.size()}, {"limit", 100}, {"offset", 0}, {"kms_instances", found}});
  }
  return Fail(404, "not_found", "no such path: " + r.path, true);
}

// ---- the service ----

support::Result<FailRule> ParseFailRule(std::string_view text) {
  // Splits on every comma, so the body is rejoined from the fourth field on:
  // "DELETE,/v2/jobs/j,409,a,b" gives the body "a,b". The path must start with "/".
  auto parts = support::Split(text, ",");
  if (parts.size() < 3 || parts[0].empty() || !support::HasPrefix(parts[1], "/"))
    return support::Fail(support::Errorf("--fail %q: want METHOD,PATH,STATUS[,BODY]", text));
  auto status = support::ParseInt(parts[2]);
  if (!status || *status < 100 || *status > 599)
    return support::Fail(support::Errorf("--fail %q: the status must be from 100 to 599", text));
  // The rule's path is matched against the escaped path as it was sent, and its query is not
  // considered.
  FailRule rule{parts[0], parts[1], static_cast<int>(*status), ""};
  for (size_t i = 3; i < parts.size(); ++i) rule.body += (i > 3 ? "," : "") + parts[i];
  return rule;
}

// Values of Authorization, Refresh_token and X-Github-Token are masked, with names compared
// without regard to case. "Bearer abc" becomes "Bearer ***" and any other value becomes "***",
// while an empty value stays empty so its absence still shows. Header names and their order are
// kept.
std::string LogLine(const Request& request) {
  Value headers = Value::array();
  for (const auto& [k, v] : request.headers) {
    std::string value = v;
    if (!v.empty() &&
        (support::EqualFold(k, "Authorization") || support::EqualFold(k, "Refresh_token") ||
         support::EqualFold(k, "X-Github-Token")))
      value = support::HasPrefix(v, "Bearer ") ? "Bearer ***" : "***";
    headers.push_back(Value::array({k, value}));
  }
  Value line = {{"method", request.method},
                {"path", request.path},
                {"query", request.query},
                {"headers", headers},
                {"body", support::SanitizeUtf8(request.body)}};
  return Dump(line);
}

// Starts from the built-in records in SeedState.
Service::Service(ServiceOptions options) : Service(std::move(options), SeedState()) {}

Service::Service(ServiceOptions options, support::json::Value seed)
    : state_(std::make_unique<State>(std::move(options), std::move(seed))) {}

Service::~Service() = default;

Response Service::Handle(const Request& request) {
  std::lock_guard<std::mutex> lock(state_->mu);
  const ServiceOptions& o = state_->options;
  // Logging happens under the lock, so log lines follow the order in which requests are handled.
  if (o.log) o.log(LogLine(request));

  // Fail rules are checked before the path and the token, so a matching rule answers even a
  // request with no Authorization header. The first rule that matches wins.
  for (const FailRule& rule : o.failures) {
    if ((rule.method == "*" || rule.method == request.method) && rule.path == request.path) {
      // The content type follows the rule's body: JSON when it parses, plain text otherwise.
      bool json = support::json::Parse(rule.body).has_value();
      return Response{rule.status, rule.body,
                      json ? "application/json" : "text/plain; charset=utf-8"};
    }
  }

  Segments segs;
  const auto raw_segments = support::Split(request.path, "/");
  for (size_t i = 0; i < raw_segments.size(); ++i) {
    // Only the empty segment before the leading "/" is dropped, so a trailing "/" leaves an empty
    // last segment that no route matches.
    if (i == 0 && raw_segments[i].empty()) continue;  // the path's leading "/"
    auto decoded = Unescape(raw_segments[i]);
    if (!decoded) return BadRequest("malformed escape in the path");
    segs.push_back(*decoded);
  }
  const bool kms = IsKmsPath(segs);
  // Only /v1/version is exempt from the header check.
  const bool needs_auth = !(segs.size() == 2 && segs[0] == "v1" && segs[1] == "version");
  if (needs_auth) {
    std::string auth = request.Header("Authorization");
    if (!request.HasHeader("Authorization") || auth.empty())
      return Fail(401, "not_authorized", "the request has no Authorization header", kms);
    // With no token configured, any non-empty header is accepted. With a token, the KMS paths need
    // "Bearer <token>" and all other paths need the bare token.
    if (!o.token.empty() && auth != (kms ? "Bearer " + o.token : o.token))
      return Fail(401, "not_authorized", "the Authorization header does not hold a valid token",
                  kms);
  }
  return state_->Dispatch(request, segs);
}

}  // namespace standin

#include "commands/workspace_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "commands/app.h"
#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/json.h"
#include "testing/process.h"
#include "utils/flags.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"

namespace vantrel {
namespace {

// Any operation a workspace handler must not call fails the test.
struct Unexpected {
  explicit Unexpected(const char* name) : name(name) {}
  template <class T>
  operator support::Result<T>() const {
    return support::Fail(Fail());
  }
  operator support::Error() const { return Fail(); }
  support::Error Fail() const {
    ADD_FAILURE() << "unexpected call of " << name;
    return support::Error::New("unexpected call");
  }
  const char* name;
};

// The service as the handlers see it: every call is logged as one line of text; the answers
// come from the members.
class FakeAPI : public API {
 public:
  std::vector<std::string> calls;
  std::function<support::Result<WorkspaceResponseList>(int, int, const std::string&)> list;
  support::Result<WorkspaceResponse> workspace = WorkspaceResponse{};
  support::Error delete_error;
  std::optional<WorkspaceCreateRequest> created;
  std::optional<WorkspaceUpdateRequest> updated;

  support::Result<WorkspaceResponse> CreateWorkspace(const WorkspaceCreateRequest& payload,
                                                     const std::string& githubToken) override {
    calls.push_back("CreateWorkspace " + githubToken);
    created = payload;
    return workspace;
  }
  support::Result<WorkspaceResponse> UpdateWorkspace(const std::string& id,
                                                     const WorkspaceUpdateRequest& payload,
                                                     const std::string& githubToken) override {
    calls.push_back("UpdateWorkspace [" + id + "] " + githubToken);
    updated = payload;
    return workspace;
  }
  support::Result<WorkspaceResponseList> ListAllWorkspaces(int limit, int offset,
                                                           const std::string& region) override {
    calls.push_back(support::Sprintf("ListAllWorkspaces %d %d %s", limit, offset, region));
    if (!list) return Unexpected("ListAllWorkspaces");
    return list(limit, offset, region);
  }
  support::Result<WorkspaceResponse> ListWorkspace(const std::string& id) override {
    calls.push_back("ListWorkspace " + id);
    return workspace;
  }
  support::Result<WorkspaceAction> GetAction(const std::string& workspaceID,
                                             const std::string& actionID) override {
    calls.push_back("GetAction " + workspaceID + " " + actionID);
    if (!workspace) return support::Fail(workspace.error());
    return WorkspaceAction{};
  }
  support::Result<WorkspaceActions> ListActions(const std::string& workspaceID) override {
    calls.push_back("ListActions " + workspaceID);
    if (!workspace) return support::Fail(workspace.error());
    return WorkspaceActions{};
  }
  support::Error DeleteWorkspace(const std::string& id) override {
    calls.push_back("DeleteWorkspace " + id);
    return delete_error;
  }
  support::Result<v1::TemplateRepoTarUploadResponse> UploadTarToWorkspace(
      const std::string& workspaceID, const std::string& templateID,
      const std::string& uploadfilepath) override {
    calls.push_back("UploadTarToWorkspace " + workspaceID + " " + templateID + " " + uploadfilepath);
    return v1::TemplateRepoTarUploadResponse{"t1", "file.tar", true};
  }
  void SetReqID(const std::string&) override {}
  void SetServerURL(const std::string&) override {}

  support::Result<ActionResult> Apply(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&) override { return Unexpected("Apply"); }
  support::Result<InventoryResourceRecord> CreateInventory(const InventoryResourceDefinition&) override { return Unexpected("CreateInventory"); }
  support::Result<ResourceQueryRecord> CreateResourceQuery(const ResourceQueryDefinition&) override { return Unexpected("CreateResourceQuery"); }
  support::Result<Action> CreateVantrelAction(const Action&, const std::string&) override { return Unexpected("CreateVantrelAction"); }
  support::Result<Job> CreateVantrelJob(const Job&) override { return Unexpected("CreateVantrelJob"); }
  support::Result<SharedDataSetResponse> CreateSharedData(const SharedDataCreateRequest&) override { return Unexpected("CreateSharedData"); }
  support::Error DeleteInventory(const std::string&) override { return Unexpected("DeleteInventory"); }
  support::Error DeleteResourceQuery(const std::string&) override { return Unexpected("DeleteResourceQuery"); }
  support::Error DeleteVantrelAction(const std::string&) override { return Unexpected("DeleteVantrelAction"); }
  support::Error DeleteVantrelJob(const std::string&) override { return Unexpected("DeleteVantrelJob"); }
  support::Error DeleteSharedData(const std::string&) override { return Unexpected("DeleteSharedData"); }
  support::Result<ActionResult> Destroy(const std::string&, const std::vector<std::string>&) override { return Unexpected("Destroy"); }
  support::Result<vantrelserviceapiv1::KMSSettings> EnableKMS(const KMSSettingsMap&) override { return Unexpected("EnableKMS"); }
  support::Result<std::string> GetActionLogs(const std::string&, const std::string&) override { return Unexpected("GetActionLogs"); }
  support::Result<InventoryResourceRecord> GetInventory(const std::string&, const std::string&) override { return Unexpected("GetInventory"); }
  support::Result<vantrelserviceapiv1::KMSSettings> GetKMSInfo(const std::string&) override { return Unexpected("GetKMSInfo"); }
  support::Result<std::string> GetLogStore(const std::string&) override { return Unexpected("GetLogStore"); }
  support::Result<ResourceQueryRecord> GetResourceQuery(const std::string&, const std::string&) override { return Unexpected("GetResourceQuery"); }
  support::Result<Action> GetVantrelActionDetailed(const std::string&) override { return Unexpected("GetVantrelActionDetailed"); }
  support::Result<ActionLite> GetVantrelActionSummary(const std::string&) override { return Unexpected("GetVantrelActionSummary"); }
  support::Result<Job> GetVantrelJobDetailed(const std::string&) override { return Unexpected("GetVantrelJobDetailed"); }
  support::Result<std::string> GetVantrelJobLogs(const std::string&, bool, bool) override { return Unexpected("GetVantrelJobLogs"); }
  support::Result<JobLite> GetVantrelJobSummary(const std::string&) override { return Unexpected("GetVantrelJobSummary"); }
  support::Result<SharedDataSetResponseList> ListAllSharedDatas(const std::string&) override { return Unexpected("ListAllSharedDatas"); }
  support::Result<vantrelserviceapiv1::KMSDiscovery> ListInstances(const std::string&, const std::string&) override { return Unexpected("ListInstances"); }
  support::Result<InventoryResourceRecordList> ListInventories(int, int, const std::string&) override { return Unexpected("ListInventories"); }
  support::Result<ResourceQueryRecordList> ListResourceQuery(int, int, const std::string&) override { return Unexpected("ListResourceQuery"); }
  support::Result<ActionList> ListVantrelActions(int, int, const std::string&) override { return Unexpected("ListVantrelActions"); }
  support::Result<JobList> ListVantrelJobs(const ListJobReqPayload&) override { return Unexpected("ListVantrelJobs"); }
  support::Result<SharedDataSetResponse> ListSharedData(const std::string&) override { return Unexpected("ListSharedData"); }
  support::Result<std::string> ListStateFile(const std::string&) override { return Unexpected("ListStateFile"); }
  support::Result<std::vector<TemplateResources>> ListStateResources(const std::string&) override { return Unexpected("ListStateResources"); }
  support::Result<OutputValuesList> OutputValues(const std::string&) override { return Unexpected("OutputValues"); }
  support::Result<Action> PatchVantrelAction(const std::string&, const Action&, const std::string&) override { return Unexpected("PatchVantrelAction"); }
  support::Result<ActionResult> Plan(const std::string&, const std::vector<std::string>&) override { return Unexpected("Plan"); }
  support::Result<StateObject> PullStateResources(const std::string&, const std::string&) override { return Unexpected("PullStateResources"); }
  support::Result<ActionResult> Refresh(const std::string&) override { return Unexpected("Refresh"); }
  support::Result<ResourceQueryResponseRecord> RunResourceQuery(const std::string&) override { return Unexpected("RunResourceQuery"); }
  support::Result<TerraformCommandsResponse> RunTerraformCommands(const std::string&, const TerraformCommands&) override { return Unexpected("RunTerraformCommands"); }
  support::Result<InventoryResourceRecord> UpdateInventory(const std::string&, const InventoryResourceDefinition&) override { return Unexpected("UpdateInventory"); }
  support::Result<ResourceQueryRecord> UpdateResourceQuery(const std::string&, const ResourceQueryDefinition&) override { return Unexpected("UpdateResourceQuery"); }
  support::Result<Job> UpdateVantrelJob(const std::string&) override { return Unexpected("UpdateVantrelJob"); }
  support::Result<SharedDataSetResponse> UpdateSharedData(const std::string&, const SharedDataCreateRequest&) override { return Unexpected("UpdateSharedData"); }
  support::Result<v2::TemplateRepoTarUploadResponse> UploadTarToAction(const std::string&, const std::string&) override { return Unexpected("UploadTarToAction"); }
  support::Result<VersionResponse> Version() override { return Unexpected("Version"); }
};

}  // namespace
}  // namespace vantrel

namespace commands {
namespace {

using hostkit::terminal::BufferWriter;
using vantrel::FakeAPI;

const char kUsage[] = "Incorrect usage. Check the command syntax and retry your request.\n";
const char kNoError[] = "";

void ColorsOn(bool on) {
  hostkit::terminal::InitColorSupport(hostkit::MapEnvironment(
      hostkit::MapEnvironment::Vars{{"DODUDAZEZI_DODID", on ? "true" : "false"}}));
}

vantrel::WorkspaceResponse Workspace(int i) {
  vantrel::WorkspaceResponse w;
  w.ID = support::Sprintf("ws-%d", i);
  w.Name = support::Sprintf("name-%d", i);
  return w;
}

// An account of n workspaces that answers pages as the service does.
auto Account(int n) {
  return [n](int limit, int offset, const std::string&) -> support::Result<vantrel::WorkspaceResponseList> {
    vantrel::WorkspaceResponseList page;
    page.Count = n;
    page.Limit = limit;
    page.Offset = offset;
    page.Resources.emplace();
    for (int i = std::max(offset, 0); i < std::min(n, std::max(offset, 0) + limit); ++i)
      page.Resources->push_back(Workspace(i));
    return page;
  };
}

support::Error ServerError() { return support::Error::Make<vantrel::ErrorResponse>("boom", 500); }

class WorkspaceCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    i18n::SetT(*i18n::InitWithLocale("en_US"));
    utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
    ColorsOn(false);
  }

  struct Outcome {
    std::string out, err;
    std::optional<int> exit_code;
  };

  // Runs "vantrel workspace <args>" through the real application, the UI on buffers and the
  // framework's error stream on the UI's error buffer, so the order of both is kept.
  Outcome Run(std::vector<std::string> args, const std::string& input = "") {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    BufferWriter out, err;
    auto ui = hostkit::terminal::NewUI(fds[0], out, err);
    Services services{ui.get(), nullptr, &api};
    auto app = GetApp(services, {WorkspaceCommands(services).GetMetadata()});
    WriterStream err_stream(err);
    app->app.error_stream = &err_stream;
    args.insert(args.begin(), {"vantrel", "workspace"});
    cli::Outcome o = app->Run(args);
    close(fds[0]);
    EXPECT_FALSE(o.error) << o.error.Text();
    return {out.str(), err.str(), o.exit_code};
  }

  std::string Path(const std::string& name, const std::string& content) {
    return dir.Write(name, content);
  }

  FakeAPI api;
  testing_support::TempDir dir;
};

TEST_F(WorkspaceCommandsTest, TreeHasTheThirteenSubcommandsInOrder) {
  cli::Command group = WorkspaceCommands({}).GetMetadata();
  EXPECT_EQ(group.name, "workspace");
  EXPECT_EQ(group.aliases, std::vector<std::string>{"ws"});
  EXPECT_EQ(group.category, "vantrel");
  EXPECT_EQ(group.usage, "kc vantrel workspace");
  EXPECT_TRUE(group.flags.empty());
  struct Row {
    const char* name;
    const char* usage;
    std::vector<std::string> flags;
  } rows[] = {
      {"new", "kc vantrel workspace new --file FILE_NAME --state STATE_FILE_PATH [--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
       {"file, f", "state, s", "github-token, g", "json, j", "output, o"}},
      {"update", "kc vantrel workspace update --id WORKSPACE_ID --file FILE_NAME [--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
       {"id, i", "file, f", "github-token, g", "json, j", "output, o"}},
      {"list", "kc vantrel workspace list [--limit LIMIT] [--offset OFFSET] [--output] [--region] [--json]",
       {"limit, l", "offset, m", "json, j", "output, o", "region, r"}},
      {"get", "kc vantrel workspace get --id WORKSPACE_ID [--output OUTPUT][--json]", {"id, i", "json, j", "output, o"}},
      {"action", "kc vantrel workspace action --id WORKSPACE_ID [--act-id ACTION_ID] [--output OUTPUT][--json]",
       {"id, i", "act-id, a", "json, j", "output, o"}},
      {"delete", "kc vantrel workspace delete --id WORKSPACE_ID [--force]", {"id, i", "force, f"}},
      {"upload", "kc vantrel workspace upload --file FILE_NAME --id WORKSPACE_ID --template TEMPLATE_ID [--output OUTPUT][--json]",
       {"id, i", "template, tid", "file, f", "output, o", "json, j"}},
      {"commands", "kc vantrel workspace commands --id WORKSPACE_ID --file FILE_NAME ", {"id, i", "file, f"}},
      {"taint", "kc vantrel workspace taint --id WORKSPACE_ID  --address ADDRESS [--options OPTIONS]",
       {"id, i", "address, adr", "options, o"}},
      {"untaint", "kc vantrel workspace untaint --id WORKSPACE_ID --options OPTIONS --address ADDRESS",
       {"id, i", "options, o", "address, adr"}},
      {"state", "kc vantrel workspace state", {}},
      {"output", "kc vantrel workspace output --id WORKSPACE_ID [--options OPTIONS] [--name OUTPUT_NAME]",
       {"id, i", "options, o", "name, n"}},
      {"import", "kc vantrel workspace import --id WORKSPACE_ID --options OPTIONS --address ADDRESS --resourceID RESOURCE_ID",
       {"id, i", "options, o", "address, adr", "resourceID, rid"}},
  };
  ASSERT_EQ(group.subcommands.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const cli::Command& c = group.subcommands[i];
    EXPECT_EQ(c.name, rows[i].name);
    EXPECT_EQ(c.usage, rows[i].usage);
    std::vector<std::string> flags;
    for (const cli::Flag& f : c.flags) flags.push_back(f.name);
    EXPECT_EQ(flags, rows[i].flags) << c.name;
    EXPECT_TRUE(c.aliases.empty() && c.category.empty() && !c.description.empty()) << c.name;
    EXPECT_TRUE(c.action && c.on_usage_error) << c.name;
  }
  std::vector<std::string> state;
  for (const cli::Command& c : group.subcommands[10].subcommands) state.push_back(c.name);
  EXPECT_EQ(state, (std::vector<std::string>{"show", "rm", "mv", "list"}));
  EXPECT_EQ(group.subcommands[10].subcommands[0].usage,
            "kc vantrel workspace state show --id WORKSPACE_ID  --address ADDRESS [--options OPTIONS]");
  EXPECT_EQ(group.subcommands[10].subcommands[2].usage,
            "kc vantrel workspace state mv --id WORKSPACE_ID  --source SOURCE --destination DESTINATION");
}

TEST_F(WorkspaceCommandsTest, MissingRequiredFlagIsUsageWithTheCommandHelpAndSendsNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* help_start;
  } cases[] = {
      {{"new"}, "NAME:\n   new - Create an workspace"},
      {{"update", "--id", "w"}, "NAME:\n   update - Update the details"},
      {{"update", "--file", "f"}, "NAME:\n   update - Update the details"},
      {{"get"}, "NAME:\n   get - Get information about an workspace."},
      {{"action", "--act-id", "a"}, "NAME:\n   action - List all or a particular action"},
      {{"delete", "--force"}, "NAME:\n   delete - Delete a workspace"},
      {{"upload", "--id", "w", "--file", "f"}, "NAME:\n   upload - Upload a tar file"},
      {{"list", "--limit", "201"}, "NAME:\n   list - List all existing workspaces"},
  };
  for (const Case& c : cases) {
    auto r = Run(c.args);
    EXPECT_EQ(r.out.rfind(std::string(kUsage) + c.help_start, 0), 0u) << r.out;
    EXPECT_EQ(r.err, kNoError);
    EXPECT_FALSE(r.exit_code) << c.args[0];
  }
  EXPECT_TRUE(api.calls.empty()) << testing::PrintToString(api.calls);
}

TEST_F(WorkspaceCommandsTest, GroupAndBadFlagsShowTheGroupHelp) {
  for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"get", "--bogus"},
                    std::vector<std::string>{"nosuch"}}) {
    auto r = Run(args);
    EXPECT_EQ(r.out.rfind(std::string(kUsage) + "NAME:\n   doduzivevo vantrel workspace - Create and manage workspaces.", 0), 0u)
        << r.out;
    for (const char* sub : {"new", "upload", "commands", "import"})
      EXPECT_NE(r.out.find(std::string("\n   ") + sub + " "), std::string::npos) << sub;
    EXPECT_EQ(r.out.find("bogus"), std::string::npos);
    EXPECT_FALSE(r.exit_code);
  }
  auto r = Run({"state"});
  EXPECT_EQ(r.out.rfind(std::string(kUsage) + "NAME:\n   doduzivevo vantrel workspace state - Advanced state management", 0), 0u)
      << r.out;
  EXPECT_FALSE(r.exit_code);
}

TEST_F(WorkspaceCommandsTest, TerraformOperationsRefuseHonestly) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"taint", "--id", "w", "--address", "a"}, "'vantrel workspace taint' is not available in this build\n"},
      {{"commands", "--id", "w", "--file", "f"}, "'vantrel workspace commands' is not available in this build\n"},
      {{"state", "mv", "--id", "w"}, "'vantrel workspace state mv' is not available in this build\n"},
  };
  for (const Case& c : cases) {
    auto r = Run(c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.exit_code, 1);
  }
  EXPECT_TRUE(api.calls.empty());
}

TEST_F(WorkspaceCommandsTest, ServiceFailureReportThenTheErrorText) {
  api.workspace = support::Fail(ServerError());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"get", "--id", "w"}, "Could not get the workspace information. Please verify that your request is correct. If the problem persists, contact Korvo Cloud support."},
      {{"action", "--id", "w"}, "Could not get the workspace information. Please verify that your request is correct. If the problem persists, contact Korvo Cloud support."},
      {{"action", "--id", "w", "--act-id", "a"}, "Could not get the workspace information. Please verify that your request is correct. If the problem persists, contact Korvo Cloud support."},
  };
  for (const Case& c : cases) {
    auto r = Run(c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("FAILED\n") + c.message + "\n\nStatus Code: \t500\nMessage: \tboom\n\n");
    EXPECT_EQ(r.exit_code, 1);
  }
  EXPECT_EQ(api.calls, (std::vector<std::string>{"ListWorkspace w", "ListActions w", "GetAction w a"}));
}

TEST_F(WorkspaceCommandsTest, GetUpdateActionUploadPassTheirFlags) {
  api.workspace = Workspace(7);
  auto r = Run({"get", "--id", "a/b", "--json=false"});
  EXPECT_EQ(r.out.rfind("{\n  \"id\": \"ws-7\",\n", 0), 0u) << r.out;
  EXPECT_FALSE(r.exit_code);

  const std::string payload = Path("update.json", R"({"name": "renamed"})");
  r = Run({"update", "--id", "", "--file", payload, "-g", "tok"});
  EXPECT_FALSE(r.exit_code) << r.err;
  ASSERT_TRUE(api.updated);
  EXPECT_EQ(api.updated->Name, "renamed");
  EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n");

  EXPECT_FALSE(Run({"action", "--id", "w", "--act-id", ""}).exit_code);
  EXPECT_FALSE(Run({"upload", "--file", "t.tar", "--id", "w", "--template", "t"}).exit_code);
  EXPECT_EQ(api.calls, (std::vector<std::string>{"ListWorkspace a/b", "UpdateWorkspace [] tok",
                                                 "GetAction w ", "UploadTarToWorkspace w t t.tar"}));
}

TEST_F(WorkspaceCommandsTest, CreateReadsStateBeforeDecodingAndSetsTheFirstTemplate) {
  const std::string two_templates = Path("two.json", R"({"name": "n", "type": ["terraform_v0.12"],
      "template_data": [{"type": "terraform_v0.13.1", "init_state_file": "old"},
                        {"type": "terraform_v0.12", "init_state_file": "keep"}]})");
  const std::string state = Path("state.tfstate", "{\"version\": 4}");

  EXPECT_FALSE(Run({"new", "--file", two_templates, "--state", state, "-g", "tok"}).exit_code);
  ASSERT_TRUE(api.created && api.created->TemplateData);
  EXPECT_EQ((*api.created->TemplateData)[0].InitStateFile, "{\"version\": 4}");
  EXPECT_EQ((*api.created->TemplateData)[1].InitStateFile, "keep");

  // Without --state the payload's own state is not sent.
  EXPECT_FALSE(Run({"new", "--file", two_templates}).exit_code);
  EXPECT_EQ((*api.created->TemplateData)[0].InitStateFile, "");

  // An empty template list has no first template: sent as it is.
  api.created.reset();
  EXPECT_FALSE(Run({"new", "--file", Path("empty.json", R"({"template_data": []})"), "--state", state}).exit_code);
  ASSERT_TRUE(api.created && api.created->TemplateData);
  EXPECT_TRUE(api.created->TemplateData->empty());
  EXPECT_EQ(api.calls, (std::vector<std::string>{"CreateWorkspace tok", "CreateWorkspace ", "CreateWorkspace "}));

  // The state file is read first: its failure wins over a payload that is not JSON.
  api.calls.clear();
  auto r = Run({"new", "--file", Path("bad.json", "not json"), "--state", dir.path() + "/missing"});
  EXPECT_EQ(r.err, "FAILED\nCould not read the file\n\nno such file or directory: " + dir.path() + "/missing\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(api.calls.empty());
}

TEST_F(WorkspaceCommandsTest, CreateRefusesAnInvalidTypeWithExitCodeOne) {
  const char* payloads[] = {R"({"type": ["terraform_v0.14"]})",
                            R"({"type": ["terraform_v0.12"], "template_data": [{"type": "terraform_v0.14"}]})"};
  for (const char* payload : payloads) {
    auto r = Run({"new", "--file", Path("p.json", payload)});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "FAILED\nInvalid payload type mentioned. Valid types are 'terraform_v0.11.*', "
              "'terraform_v0.12.*', 'terraform_v0.13.*'.\n\n");
    EXPECT_EQ(r.exit_code, 1);
  }
  EXPECT_TRUE(api.calls.empty());
}

TEST_F(WorkspaceCommandsTest, ListPagesUntilEmptyOrCount) {
  struct Case {
    int accounts;
    std::vector<std::string> args;
    std::vector<std::string> calls;
  } cases[] = {
      {450, {}, {"ListAllWorkspaces 200 -1 ", "ListAllWorkspaces 200 200 ", "ListAllWorkspaces 200 400 "}},
      {400, {}, {"ListAllWorkspaces 200 -1 ", "ListAllWorkspaces 200 200 ", "ListAllWorkspaces 200 400 "}},
      {450, {"--offset", "5", "-r", "eu"}, {"ListAllWorkspaces 200 5 eu", "ListAllWorkspaces 200 205 eu", "ListAllWorkspaces 200 405 eu"}},
      {0, {}, {"ListAllWorkspaces 200 -1 "}},
  };
  for (const Case& c : cases) {
    api.calls.clear();
    api.list = Account(c.accounts);
    auto args = c.args;
    args.insert(args.begin(), {"list", "--json"});
    auto r = Run(args);
    EXPECT_EQ(api.calls, c.calls);
    EXPECT_FALSE(r.exit_code);
    EXPECT_EQ(r.out.find("Listing"), std::string::npos) << c.accounts;
    auto json = support::json::Parse(r.out);
    ASSERT_TRUE(json) << r.out.substr(0, 200);
    const auto& workspaces = (*json)["workspaces"];
    const size_t expected = c.accounts - (c.args.empty() ? 0 : 5);
    if (expected == 0) {
      EXPECT_TRUE(workspaces.is_null());
    } else {
      ASSERT_EQ(workspaces.size(), expected);
      EXPECT_EQ(workspaces.back()["id"], support::Sprintf("ws-%d", c.accounts - 1));
    }
  }
}

TEST_F(WorkspaceCommandsTest, ListStopsWhenTheServiceKeepsAnsweringFullPages) {
  // Reports ever more workspaces: the first count (600) allows ceil(600/200)+1 pages.
  api.list = [](int limit, int offset, const std::string&) -> support::Result<vantrel::WorkspaceResponseList> {
    vantrel::WorkspaceResponseList page;
    page.Offset = std::max(offset, 0);
    page.Count = std::max(offset, 0) + 600;
    page.Resources.emplace();
    for (int i = 0; i < limit; ++i) page.Resources->push_back(Workspace(page.Offset + i));
    return page;
  };
  auto r = Run({"list"});
  EXPECT_EQ(api.calls.size(), 4u);
  EXPECT_FALSE(r.exit_code);
}

TEST_F(WorkspaceCommandsTest, ListFailureOnALaterPagePrintsNothingCollected) {
  api.list = [](int limit, int offset, const std::string& region) -> support::Result<vantrel::WorkspaceResponseList> {
    if (offset == 200) return support::Fail(ServerError());
    return Account(450)(limit, offset, region);
  };
  auto r = Run({"list"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the list of workspaces. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\n"
            "Status Code: \t500\nMessage: \tboom\n\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(api.calls.size(), 2u);
}

TEST_F(WorkspaceCommandsTest, ListWithALimitFetchesOnePageAndShowsWhereToGoNext) {
  api.list = Account(50);
  const std::string next = "Listing [1-10] of [50] (to view next: --offset=10)\n";

  auto r = Run({"list", "--limit", "10"});
  EXPECT_EQ(r.out.substr(r.out.size() - 3 - next.size()), "OK\n" + next);
  EXPECT_NE(r.out.find("ws-9"), std::string::npos);
  EXPECT_EQ(r.out.find("ws-10"), std::string::npos);

  r = Run({"list", "--limit", "10", "--json"});
  const size_t at = r.out.size() - next.size();
  EXPECT_EQ(r.out.substr(at), next);
  auto json = support::json::Parse(r.out.substr(0, at));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["workspaces"].size(), 10u);

  r = Run({"list", "--limit", "10", "--offset", "40"});
  EXPECT_EQ(r.out.find("Listing"), std::string::npos);
  EXPECT_FALSE(Run({"list", "--limit", "200"}).exit_code);
  EXPECT_EQ(api.calls, (std::vector<std::string>{"ListAllWorkspaces 10 -1 ", "ListAllWorkspaces 10 -1 ",
                                                 "ListAllWorkspaces 10 40 ", "ListAllWorkspaces 200 -1 "}));

  ColorsOn(true);
  r = Run({"list", "-l", "10"});
  ColorsOn(false);
  EXPECT_EQ(r.out.substr(r.out.size() - next.size() - 8), "\x1b[1m" + next.substr(0, next.size() - 1) + "\x1b[0m\n");
}

TEST_F(WorkspaceCommandsTest, ListWithLimitZeroSendsNothing) {
  BufferWriter table_out, table_err;
  auto table_ui = hostkit::terminal::NewUI(-1, table_out, table_err);
  utils::PrintWorkspaceListTable(vantrel::WorkspaceResponseList{}, *table_ui);

  auto r = Run({"list", "--limit", "0"});
  EXPECT_EQ(r.out, table_out.str() + "OK\n");
  r = Run({"list", "--limit", "0", "--offset", "3", "-j"});
  EXPECT_EQ(r.out, "{\n  \"offset\": 0,\n  \"limit\": 0,\n  \"count\": 0,\n  \"workspaces\": null\n}\n");
  EXPECT_TRUE(api.calls.empty());
}

TEST_F(WorkspaceCommandsTest, DeleteConfirmation) {
  const std::string question = "Do you really want to delete the workspace w1? [y/N]> ";
  const std::string done = "Successfully deleted the workspace.\nOK\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    bool deleted;
  } cases[] = {
      {{}, "y\n", question + "y\n" + done, true},
      {{}, "YES\n", question + "YES\n" + done, true},
      {{}, "\n", question + "\nABORT\n", false},
      {{}, "no\n", question + "no\nABORT\n", false},
      {{}, "maybe\ny\n", question + "maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question + "y\n" + done, true},
      {{"--force"}, "", done, true},
      {{"-f=false"}, "n\n", question + "n\nABORT\n", false},  // the flag's value decides
  };
  for (const Case& c : cases) {
    api.calls.clear();
    auto args = c.flags;
    args.insert(args.begin(), {"delete", "--id", "w1"});
    auto r = Run(args, c.input);
    EXPECT_EQ(r.out, c.out) << c.input;
    EXPECT_EQ(r.err, kNoError);
    EXPECT_FALSE(r.exit_code);
    EXPECT_EQ(api.calls.size(), c.deleted ? 1u : 0u) << c.input;
  }

  // The end of the input: the read error alone, exit code 1, nothing deleted.
  api.calls.clear();
  auto r = Run({"delete", "--id", "w1"}, "");
  EXPECT_EQ(r.out, question + "\n");  // piped input: the (empty) answer is echoed
  EXPECT_EQ(r.err.rfind("Could not read from input: ", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find("FAILED"), std::string::npos);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(api.calls.empty());

  api.delete_error = ServerError();
  r = Run({"delete", "--id", "w1", "--force"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not delete the workspace. Please verify that your request is correct. If "
            "the problem persists, contact Cloud support.\n\nStatus Code: \t500\nMessage: \tboom\n\n");
  EXPECT_EQ(r.exit_code, 1);

  api.delete_error = {};
  ColorsOn(true);
  r = Run({"delete", "--id", "w1"}, "y\n");
  ColorsOn(false);
  EXPECT_EQ(r.out.rfind("Do you really want to delete the workspace \x1b[36;1mw1\x1b[0m? [y/N]", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\x1b[36;1mSuccessfully deleted the workspace.\x1b[0m\n\x1b[32;1mOK\x1b[0m\n"), std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace commands

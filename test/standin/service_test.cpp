#include "test/standin/service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "test/harness/process.h"
#include "test/standin/seed.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"

namespace standin {
namespace {

using ::testing::HasSubstr;

// Gives the client a fixed language header and an environment lookup that finds nothing for any
// name, so results do not vary with the machine running the tests.
vantrel::ClientEnvironment Env() {
  vantrel::ClientEnvironment env;
  env.lang_header = [] { return "en-US"; };
  env.getenv = [](const char*) { return std::optional<std::string>(); };
  return env;
}

// A workspace id the tests expect the seed to hold; it is read, uploaded to and refreshed below.
const std::string kWebapp = "us-south.workspace.webapp-dev.5f2a91c3";

// The plug-in's own client against the stand-in, both in this process.
class StandinTest : public ::testing::Test {
 protected:
  // May be called more than once: each call replaces the service, the server and the client, while
  // the collected log lines are kept.
  void Start(ServiceOptions options = {}) {
    // Guarded by mu because Handle may run for several connections at once, and the test body
    // reads the log under the same lock.
    options.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mu);
      log.push_back(line);
    };
    service = std::make_unique<Service>(std::move(options));
    // Port 0 lets the system pick a free port; the handler goes through this->service, so it
    // reaches whichever service Start made last.
    auto listening = HttpServer::Listen(0, [this](const Request& r) { return service->Handle(r); });
    ASSERT_TRUE(listening) << listening.error().Text();
    server = std::move(*listening);
    url = "http://127.0.0.1:" + std::to_string(server->port());
    // The client's credential is "tok", the value ChecksTheCredential makes the service require
    // and the one the log test expects never to see unmasked.
    client = std::make_unique<vantrel::Client>(url, "tok", "rt", Env());
  }
  void SetUp() override { Start(); }

  std::mutex mu;
  std::vector<std::string> log;
  // Members are destroyed in reverse order, so the client and the server go before the service
  // that the server's handler calls.
  std::unique_ptr<Service> service;
  std::unique_ptr<HttpServer> server;
  std::string url;
  std::unique_ptr<vantrel::Client> client;
};

// Checks the seed directly, without a server: each collection the service reads is present, and
// there are at least two workspaces.
TEST(SeedTest, HoldsEveryCollection) {
  auto seed = SeedState();
  for (const char* key :
       {"workspaces", "activities", "shared_datasets", "actions", "jobs", "inventories",
        "resource_queries", "kms_settings", "kms_instances", "version"})
    EXPECT_TRUE(seed.contains(key)) << key;
  EXPECT_GE(seed["workspaces"].size(), 2u);
}

TEST_F(StandinTest, WorkspaceLifecycle) {
  auto version = client->Version();
  ASSERT_TRUE(version) << version.error().Text();
  EXPECT_EQ(version->BuildNo, "1024");

  // The seed's workspaces number three: the page holds two of them while Count reports all three.
  auto page = client->ListAllWorkspaces(2, 0, "");
  ASSERT_TRUE(page) << page.error().Text();
  EXPECT_EQ(page->Count.value, 3);
  ASSERT_TRUE(page->Resources);
  EXPECT_EQ(page->Resources->size(), 2u);

  vantrel::WorkspaceCreateRequest create;
  create.Name = "demo";
  // One template entry in the request; the created workspace must echo exactly one back, whose id
  // is used to pull its state below.
  create.TemplateData = vantrel::TemplateData(1);
  auto created = client->CreateWorkspace(create, "");
  ASSERT_TRUE(created) << created.error().Text();
  ASSERT_TRUE(created->TemplateData && created->TemplateData->size() == 1);
  const std::string id = created->ID;
  EXPECT_EQ(client->ListWorkspace(id)->Name, "demo");

  // The apply's activity id must be the first action listed for the workspace, named "APPLY", and
  // must appear in that action's logs.
  auto applied = client->Apply(id, {}, {});
  ASSERT_TRUE(applied) << applied.error().Text();
  auto activities = client->ListActions(id);
  ASSERT_TRUE(activities && activities->Actions);
  EXPECT_EQ(activities->Actions->front().ActionID, applied->ActivityID);
  EXPECT_EQ(activities->Actions->front().Name, "APPLY");
  auto logs = client->GetActionLogs(id, applied->ActivityID);
  ASSERT_TRUE(logs) << logs.error().Text();
  EXPECT_THAT(*logs, HasSubstr(applied->ActivityID));
  auto resources = client->ListStateResources(id);
  ASSERT_TRUE(resources && resources->size() == 1 && (*resources)[0].Resources);
  EXPECT_EQ((*resources)[0].Resources->front()["resource_name"], "korvo_is_vpc.main");
  auto state = client->PullStateResources(id, created->TemplateData->front().ID);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->at("serial"), 1);

  // A successful delete returns no error; the workspace then reads as not found, with the
  // service's code and message rendered as tab-separated lines.
  ASSERT_FALSE(client->DeleteWorkspace(id));
  auto gone = client->ListWorkspace(id);
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(),
            "code:\tnot_found\nmessage:\tworkspace \"" + id + "\" not found\n");
  // Deleting twice is an error the caller can inspect as an ErrorResponse with status 404.
  auto again = client->DeleteWorkspace(id);
  ASSERT_TRUE(again.As<vantrel::ErrorResponse>());
  EXPECT_EQ(again.As<vantrel::ErrorResponse>()->StatusCode, 404);
}

// The seed holds this workspace frozen, so an apply on it is refused.
TEST_F(StandinTest, FrozenWorkspaceRefusesApply) {
  auto r = client->Apply("eu-de.workspace.network-core.81d03b7e", {}, {});
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error().Text(), HasSubstr("is frozen"));
}

TEST_F(StandinTest, ActionsJobsInventoriesAndQueries) {
  // -1 for both numbers, the value the integer flags hold when not given; the seed's two actions
  // are counted.
  auto actions = client->ListVantrelActions(-1, -1, "");
  ASSERT_TRUE(actions && actions->Actions);
  EXPECT_EQ(actions->TotalCount, 2);
  const std::string action_id = "us-south.ACTION.patch-web-servers.3c9e2f10";
  auto summary = client->GetVantrelActionSummary(action_id);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->PlaybookName, "patch.yml");
  auto detailed = client->GetVantrelActionDetailed(action_id);
  ASSERT_TRUE(detailed && detailed->PlaybookNames);
  EXPECT_EQ(detailed->PlaybookNames->size(), 2u);

  // Runs a job on the seeded action; the list filtered by that action then reports two jobs, and
  // the new job's logs begin with the 14 characters compared.
  vantrel::Job job;
  job.CommandObject = "action";
  job.CommandObjectId = action_id;
  job.CommandName = "ansible_playbook_run";
  auto ran = client->CreateVantrelJob(job);
  ASSERT_TRUE(ran) << ran.error().Text();
  vantrel::ListJobReqPayload filter;
  filter.ResourceType = "action";
  filter.ResourceID = action_id;
  auto jobs = client->ListVantrelJobs(filter);
  ASSERT_TRUE(jobs && jobs->Jobs);
  EXPECT_EQ(jobs->TotalCount, 2);
  auto job_logs = client->GetVantrelJobLogs(ran->Id, false, false);
  ASSERT_TRUE(job_logs);
  EXPECT_EQ(job_logs->substr(0, 14), "PLAY [all] ***");

  // Create, update and delete an inventory; while the new one exists the id listing counts three.
  vantrel::InventoryResourceDefinition inv;
  inv.Name = "hosts";
  inv.InventoriesIni = "[all]\nh1\n";
  auto made = client->CreateInventory(inv);
  ASSERT_TRUE(made);
  inv.Description = "changed";
  EXPECT_EQ(client->UpdateInventory(made->Id, inv)->Description, "changed");
  EXPECT_EQ(client->ListInventories(-1, -1, "ids")->Inventories->size(), 3u);
  EXPECT_FALSE(client->DeleteInventory(made->Id));

  auto run = client->RunResourceQuery("rq-db-servers-11aa");
  ASSERT_TRUE(run && run->Response);
  ASSERT_TRUE(run->Response->front().QueryOutput);
  EXPECT_EQ(run->Response->front().QueryOutput->size(), 2u);
  EXPECT_EQ(client->ListResourceQuery(-1, -1, "")->ResourceQueries->size(), 1u);
  EXPECT_EQ(client->ListAllSharedDatas("eu-de")->Count, 1);
}

TEST_F(StandinTest, UploadsAndKms) {
  testing_support::TempDir dir;
  // Built with an explicit length of 8 so the embedded NUL is kept; the constructor from a bare
  // pointer would stop at it and keep only "tar".
  dir.Write("t.tar", std::string("tar\0data", 8));
  // The upload's response names the file by its base name and marks it received.
  auto ws = client->UploadTarToWorkspace(kWebapp, "webapp-tmpl-0b7e", dir.path() + "/t.tar");
  ASSERT_TRUE(ws) << ws.error().Text();
  EXPECT_EQ(ws->FileValue, "t.tar");
  EXPECT_TRUE(ws->HasReceivedFile);
  auto act =
      client->UploadTarToAction("eu-de.ACTION.collect-facts.77d4a0b2", dir.path() + "/t.tar");
  ASSERT_TRUE(act) << act.error().Text();
  EXPECT_EQ(act->Id, "eu-de.ACTION.collect-facts.77d4a0b2");

  auto kms = client->GetKMSInfo("us-south");
  ASSERT_TRUE(kms) << kms.error().Text();
  EXPECT_EQ(kms->EncryptionScheme, "byok");
  // No settings exist for eu-gb until EnableKMS creates them with the given primary key CRN.
  auto missing = client->GetKMSInfo("eu-gb");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "KMS settings for location \"eu-gb\" not found");
  auto enabled =
      client->EnableKMS({{"location", "eu-gb"}, {"scheme", "kyok"}, {"primary_crn", "crn:k"}});
  ASSERT_TRUE(enabled) << enabled.error().Text();
  EXPECT_EQ(client->GetKMSInfo("eu-gb")->PrimaryCrk->KeyCrn, "crn:k");
  auto instances = client->ListInstances("us-south", "byok");
  ASSERT_TRUE(instances && instances->KmsInstances);
  EXPECT_EQ(instances->KmsInstances->front().Keys->size(), 2u);
}

// With a token set, the header must match it exactly ("Bearer tok" on the KMS paths); a different
// credential is refused, but the version path needs none.
TEST_F(StandinTest, ChecksTheCredential) {
  ServiceOptions options;
  options.token = "tok";
  Start(options);
  EXPECT_TRUE(client->ListWorkspace(kWebapp));
  EXPECT_TRUE(client->GetKMSInfo("us-south"));  // "Bearer tok" there

  vantrel::Client wrong(url, "other", "rt", Env());
  auto refused = wrong.ListWorkspace(kWebapp);
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.error().Text(), HasSubstr("not_authorized"));
  EXPECT_TRUE(wrong.Version());  // the version needs no credential

  // Restarting with default options only requires the header to be present; a client with an empty
  // credential is refused for sending none.
  Start();  // presence only
  vantrel::Client none(url, "", "rt", Env());
  auto anonymous = none.ListWorkspace(kWebapp);
  ASSERT_FALSE(anonymous);
  EXPECT_THAT(anonymous.error().Text(), HasSubstr("no Authorization header"));
}

TEST_F(StandinTest, ScriptedFailuresAndTheLog) {
  // The body is everything after the third comma, commas included; the path is matched as sent, so
  // the rule names the escaped "j%2F1" that the client sends for the id "j/1".
  auto rule = ParseFailRule(R"(GET,/v2/jobs/j%2F1,503,{"code":"down","message":"a, b"})");
  ASSERT_TRUE(rule) << rule.error().Text();
  EXPECT_EQ(rule->body, R"({"code":"down","message":"a, b"})");
  ServiceOptions options;
  // The second rule matches any method on the workspace list path and answers with a body that is
  // not JSON.
  options.failures = {*rule, *ParseFailRule("*,/v1/workspaces,500,<html>oops</html>")};
  Start(options);
  auto down = client->GetVantrelJobSummary("j/1");
  ASSERT_FALSE(down);
  // A JSON body with code and message is shown as two tab-separated lines; the HTML body below is
  // shown with its status instead.
  EXPECT_EQ(down.error().Text(), "code:\tdown\nmessage:\ta, b\n");
  auto html = client->ListAllWorkspaces(-1, -1, "");
  ASSERT_FALSE(html);
  EXPECT_EQ(html.error().Text(), "Status Code: \t500\nMessage: \t<html>oops</html>\n");

  // The log then holds three lines because the two refused requests are logged too; the refresh is
  // the third, as SetUp's start sent no request.
  ASSERT_TRUE(client->Refresh(kWebapp));
  std::lock_guard<std::mutex> lock(mu);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_THAT(
      log[2],
      HasSubstr(
          R"("method":"PUT","path":"/v1/workspaces/us-south.workspace.webapp-dev.5f2a91c3/refresh")"));
  // Credential header values appear as "***", and the raw token appears nowhere in the line.
  EXPECT_THAT(log[2], HasSubstr(R"(["Authorization","***"])"));
  EXPECT_THAT(log[2], HasSubstr(R"(["Refresh_token","***"])"));
  EXPECT_THAT(log[2], HasSubstr(R"("body":"{\"action_options\":{}}")"));
  EXPECT_THAT(log[2], ::testing::Not(HasSubstr("\"tok\"")));

  // Each is refused: too few fields, a path without a leading slash, a status of 99, and a status
  // that is not a number.
  for (const char* bad : {"GET", "GET,/x", "GET,x,500", "GET,/x,99", "GET,/x,abc"})
    EXPECT_FALSE(ParseFailRule(bad)) << bad;
}

}  // namespace
}  // namespace standin

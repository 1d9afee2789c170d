// The workspace commands against a stand-in service: usage, failures, output choice, paging,
// delete confirmation, creation with a state file and template upload.
#include <gtest/gtest.h>

#include <algorithm>

#include "test/e2e/host.h"
#include "support/fmt.h"
#include "support/json.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;
using testing_support::TempDir;
using testing_support::VantrelRunner;

const char kGetUsage[] =
    "Incorrect usage. Check the command syntax and retry your request.\n"
    "NAME:\n"
    "   get - Get information about an workspace.\n"
    "\n"
    "USAGE:\n"
    "   kc vantrel workspace get --id WORKSPACE_ID [--output OUTPUT][--json]\n"
    "\n"
    "OPTIONS:\n"
    "   --id value, -i value      ID of the workspace to get.\n"
    "   --json, -j                [Deprecated] Prints the output as JSON. Use --output JSON instead\n"
    "   --output value, -o value  Specify output format, only 'JSON' is supported\n"
    "\n";

const char kWorkspace[] =
    R"({"id":"ws-1","name":"web","description":"d","status":"ACTIVE",)"
    R"("template_data":[{"id":"tpl-1","type":"terraform_v0.12",)"
    R"("variablestore":[{"name":"region","value":"us-south"}]}]})";

std::string Page(int count, int from, int to) {
  support::json::Value page = {{"offset", from}, {"limit", 200}, {"count", count}};
  page["workspaces"] = support::json::Value::array();
  for (int i = from; i < to; ++i)
    page["workspaces"].push_back({{"id", support::Sprintf("ws-%d", i)}, {"name", "n"}});
  return page.dump();
}

int QueryInt(const std::string& query, const std::string& name, int missing) {
  const std::string key = name + "=";
  for (size_t at = 0; at <= query.size();) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    if (query.compare(at, key.size(), key) == 0)
      return std::stoi(query.substr(at + key.size(), end - at - key.size()));
    at = end + 1;
  }
  return missing;
}

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  }

  // A service holding n workspaces that pages as asked.
  void Account(int n, int fail_at_offset = -2) {
    service_.On("GET", "/v1/workspaces", [n, fail_at_offset](const RecordedRequest& r) {
      const int limit = QueryInt(r.raw_query, "limit", 1000);
      const int offset = std::max(QueryInt(r.raw_query, "offset", 0), 0);
      Reply reply;
      if (offset == fail_at_offset) {
        reply.status = 500;
        reply.body = "boom";
        reply.content_type = "text/plain";
      } else {
        reply.body = Page(n, offset, std::min(n, offset + limit));
      }
      return reply;
    });
  }

  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& r : service_.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  RecordingServer service_;
  VantrelRunner run_;
  TempDir files_;
};

TEST_F(WorkspaceTest, MissingIdIsUsageAndSendsNothing) {
  for (const char* word : {"workspace", "ws"}) {
    auto r = run_.Run({word, "get"});
    EXPECT_EQ(r.out, kGetUsage);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
  }
  auto r = run_.Run({"ws", "list", "--limit", "201"});
  EXPECT_EQ(r.out.rfind("Incorrect usage. Check the command syntax and retry your request.\n"
                        "NAME:\n   list - ",
                        0),
            0u);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(WorkspaceTest, ServiceFailureGoesToTheErrorStreamWithExitCodeOne) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 500, "boom", "text/plain");
  auto r = run_.Run({"ws", "get", "--id", "ws-1"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the workspace information. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\n"
            "Status Code: \t500\nMessage: \tboom\n\n");
  EXPECT_EQ(r.exit_code, 1);
}

TEST_F(WorkspaceTest, GetPrintsTheTableInOrderOrJson) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, kWorkspace);
  auto r = run_.Run({"ws", "get", "--id", "ws-1"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  const size_t heading = r.out.find("Template Variables for: tpl-1\n");
  ASSERT_NE(heading, std::string::npos) << r.out;
  EXPECT_LT(r.out.find("ws-1"), heading);
  EXPECT_LT(heading, r.out.find("us-south"));
  EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n");

  for (const char* flag : {"--json=false", "-j"}) {
    r = run_.Run({"ws", "get", "--id", "ws-1", flag});
    EXPECT_EQ(r.out.rfind("{\n  \"id\": \"ws-1\",\n  \"name\": \"web\",\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("OK"), std::string::npos);
  }

  // An id is one path segment, escaped.
  service_.ClearRequests();
  run_.Run({"ws", "get", "--id", "a/b?c"});
  EXPECT_EQ(Targets(), std::vector<std::string>{"GET /v1/workspaces/a%2Fb%3Fc"});
}

TEST_F(WorkspaceTest, ListJoinsPagesOf200) {
  struct Case {
    int accounts;
    std::vector<std::string> targets;
  } cases[] = {
      {450, {"GET /v1/workspaces?limit=200", "GET /v1/workspaces?limit=200&offset=200",
             "GET /v1/workspaces?limit=200&offset=400"}},
      {400, {"GET /v1/workspaces?limit=200", "GET /v1/workspaces?limit=200&offset=200",
             "GET /v1/workspaces?limit=200&offset=400"}},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    Account(c.accounts);
    auto r = run_.Run({"ws", "list"});
    EXPECT_EQ(Targets(), c.targets);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("ws-0 "), std::string::npos);
    EXPECT_NE(r.out.find(support::Sprintf("ws-%d ", c.accounts - 1)), std::string::npos);
    EXPECT_EQ(r.out.find("Listing"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n");
  }
}

TEST_F(WorkspaceTest, ListFailingOnTheSecondPagePrintsNothing) {
  Account(450, 200);
  auto r = run_.Run({"ws", "list"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the list of workspaces. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\n"
            "Status Code: \t500\nMessage: \tboom\n\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(service_.requests().size(), 2u);
}

TEST_F(WorkspaceTest, ListWithALimitAsJsonThenTheListingLine) {
  Account(50);
  auto r = run_.Run({"ws", "list", "--limit", "10", "--json", "--region", "eu de"});
  const std::string next = "Listing [1-10] of [50] (to view next: --offset=10)\n";
  ASSERT_GT(r.out.size(), next.size());
  EXPECT_EQ(r.out.substr(r.out.size() - next.size()), next);
  auto json = support::json::Parse(r.out.substr(0, r.out.size() - next.size()));
  ASSERT_TRUE(json) << r.out;
  EXPECT_EQ((*json)["workspaces"].size(), 10u);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Targets(), std::vector<std::string>{"GET /v1/workspaces?limit=10&region=eu+de"});
}

TEST_F(WorkspaceTest, DeleteAsksFirst) {
  service_.Answer("DELETE", "/v1/workspaces/ws-1", 200, "");
  const std::string question = "Do you really want to delete the workspace ws-1? [y/N]> ";
  const std::string done = "Successfully deleted the workspace.\nOK\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    size_t deletes;
  } cases[] = {
      {{}, "\n", question + "\nABORT\n", 0},
      {{}, "no\n", question + "no\nABORT\n", 0},
      {{}, "maybe\ny\n", question + "maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question + "y\n" + done, 1},
      {{"--force"}, "", done, 1},
      {{"--force=false"}, "n\n", question + "n\nABORT\n", 0},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    auto args = c.flags;
    args.insert(args.begin(), {"ws", "delete", "--id", "ws-1"});
    auto r = run_.Run(args, c.input);
    EXPECT_EQ(r.out, c.out) << c.input;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(service_.requests().size(), c.deletes) << c.input;
  }

  // The end of the input: the read error only, exit code 1.
  service_.ClearRequests();
  auto r = run_.Run({"ws", "delete", "--id", "ws-1"}, "");
  EXPECT_EQ(r.out, question + "\n");
  EXPECT_EQ(r.err.rfind("Could not read from input: ", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find("FAILED"), std::string::npos);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(WorkspaceTest, NewSendsTheStateInTheFirstTemplate) {
  service_.Answer("POST", "/v1/workspaces", 201, kWorkspace);
  const std::string payload = files_.Write(
      "ws.json", R"({"name":"web","type":["terraform_v0.12"],"template_data":[{"type":"terraform_v0.12"}]})");
  const std::string state = files_.Write("s.tfstate", "{\"version\":4}");
  auto r = run_.Run({"ws", "new", "--file", payload, "--state", state, "-g", "gh-1", "-o", "json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\n  \"id\": \"ws-1\"", 0), 0u);
  auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("X-Github-Token"), "gh-1");
  auto body = support::json::Parse(requests[0].body);
  ASSERT_TRUE(body) << requests[0].body;
  EXPECT_EQ((*body)["template_data"][0]["init_state_file"], "{\"version\":4}");

  // The state file is read before the payload is decoded.
  r = run_.Run({"ws", "new", "--file", files_.Write("bad.json", "{"), "--state", files_.path() + "/none"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "FAILED\nCould not read the file\n\nno such file or directory: " + files_.path() + "/none\n");
  EXPECT_EQ(r.exit_code, 1);

  r = run_.Run({"ws", "new", "--file", files_.Write("old.json", R"({"type":["terraform_v0.14"]})")});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nInvalid payload type mentioned. Valid types are 'terraform_v0.11.*', "
            "'terraform_v0.12.*', 'terraform_v0.13.*'.\n\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(service_.requests().size(), 1u);
}

TEST_F(WorkspaceTest, UploadSendsTheTarFile) {
  service_.Answer("PUT", "/v1/workspaces/ws-1/template_data/tpl-1/template_repo_upload", 200,
                  R"({"id":"tpl-1","file_value":"main.tar","has_received_file":true})");
  const std::string tar = files_.Write("main.tar", std::string("tar\0bytes", 9));
  auto r = run_.Run({"ws", "upload", "--id", "ws-1", "--template", "tpl-1", "--file", tar, "--json"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "{\n  \"id\": \"tpl-1\",\n  \"file_value\": \"main.tar\",\n  \"has_received_file\": true\n}\n");
  auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].parts.size(), 1u);
  EXPECT_EQ(requests[0].parts[0].name, "file");
  EXPECT_EQ(requests[0].parts[0].filename, "main.tar");
  EXPECT_EQ(requests[0].parts[0].content, std::string("tar\0bytes", 9));
}

}  // namespace

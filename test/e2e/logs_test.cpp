// The `logs` command's failures: a failed log request is raised and ends the run at the
// program's entry, which writes it to standard output with exit code 1. And a log in an 8-bit
// code page, whose letters may be string introducers to a terminal, loses no more than a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::VantrelRunner;

// A logged-in user's runs against a recording service_.
class LogsTest : public ::testing::Test {
 protected:
  LogsTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  }

  RecordingServer service_;
  VantrelRunner run_;
};

TEST_F(LogsTest, AFailedLogEndsTheRunThroughTheEntry) {
  service_.Answer("GET", "/v1/workspaces/ws-0", 200, R"({"id":"ws-0","template_data":[]})");
  service_.Answer("GET", "/v1/workspaces/bad", 500, "boom", "text/plain");
  struct Case {
    const char* id;
    std::string out;
  } cases[] = {
      {"ws-0", "workspace \"ws-0\" has no template\n"},
      {"bad", "Status Code: \t500\nMessage: \tboom\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    service_.ClearRequests();
    auto r = run_.Run({"logs", "--id", c.id});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(service_.requests().size(), 1u);
    EXPECT_EQ(service_.requests()[0].method + " " + service_.requests()[0].target,
              std::string("GET /v1/workspaces/") + c.id);
  }
}

// A workspace whose first template has no id names no log: the run ends as for a workspace
// without templates, after the one request, and an empty id typed sends nothing at all.
TEST_F(LogsTest, AnIdThatIsEmptyIsNeverAPathSegment) {
  const std::string no_id = "workspace \"w1\" has a template without an id\n";
  struct Case {
    const char* templates;  // the workspace's template_data; nullptr: no request is answered
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {R"([{"name":"t"}])", {"logs", "--id", "w1"}, no_id},
      {R"([{"id":""}])", {"logs", "--id", "w1"}, no_id},
      {R"([{"id":null}])", {"logs", "--id", "w1"}, no_id},
      {"[null]", {"logs", "--id", "w1"}, no_id},
      {R"([{"name":"t"}])", {"logs", "--id", "w1", "--act-id", "a1"}, no_id},
      {R"([{"id":""}])", {"logs", "--id", "w1", "--act-id", "a1"}, no_id},
      {R"([{"id":null}])", {"logs", "--id", "w1", "--act-id", "a1"}, no_id},
      {"[null]", {"logs", "--id", "w1", "--act-id", "a1"}, no_id},
      {nullptr, {"logs", "--id", ""}, "path parameter 'workspace_id' is empty\n"},
      {nullptr, {"logs", "--id", "w1", "--act-id", ""}, "path parameter 'action_id' is empty\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + (c.templates ? c.templates : ""));
    service_.ClearRequests();
    if (c.templates)
      service_.Answer("GET", "/v1/workspaces/w1", 200,
                      std::string(R"({"id":"w1","template_data":)") + c.templates + "}");
    auto r = run_.Run(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 1);
    std::vector<std::string> sent;
    for (const auto& request : service_.requests())
      sent.push_back(request.method + " " + request.target);
    EXPECT_EQ(sent, c.templates ? std::vector<std::string>{"GET /v1/workspaces/w1"}
                                : std::vector<std::string>{});
  }
}

TEST_F(LogsTest, ALetterThatOpensAStringCostsAtMostItsLine) {
  // Windows-1252: 0x9E and 0x9A are letters there, PM and a lone C1 control to a terminal.
  const std::string log =
      "Dob\xfdr\x9e den\r\nDal\x9a\xed \xf8\xe1"
      "dek\r\nNa shledanou";
  const std::string shown =
      "Dob\xfdr\r\nDal\xed \xf8\xe1"
      "dek\r\nNa shledanou\nOK\n";
  e2e::ServeLogs(service_, log);
  const std::vector<std::string> commands[] = {
      {"logs", "--id", "ws-1"},
      {"logs", "--id", "ws-1", "--act-id", "act-1"},
      {"job", "logs", "--id", "job-1"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto r = run_.Run(args);
    EXPECT_EQ(r.out, shown);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST_F(LogsTest, ALetterThatOpensAControlSequenceCostsAtMostItsLine) {
  // 0x9B is a letter of an 8-bit code page and CSI to a terminal; an ESC that ends its line
  // begins nothing on the next.
  service_.Answer("GET", "/v1/workspaces/ws-1", 200,
                  R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", 200,
                  "total\x9b 12 345\n678 90\n11\nKonec\na\x1b\nBob\na\x1b(\r\nBob\n", "text/plain");
  auto r = run_.Run({"logs", "--id", "ws-1"});
  EXPECT_EQ(r.out, "total\n678 90\n11\nKonec\na\nBob\na\r\nBob\n\nOK\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
}

}  // namespace

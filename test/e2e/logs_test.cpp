// The `logs` command's failures: a failed log request is raised and ends the run at the
// program's entry, which writes it to standard output with exit code 1.
#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::VantrelRunner;

TEST(LogsTest, AFailedLogEndsTheRunThroughTheEntry) {
  RecordingServer service;
  VantrelRunner run;
  run.env()["VANTREL_SERVER_URL"] = service.url();
  run.WriteConfig(e2e::LoggedInConfig(3600).dump());
  service.Answer("GET", "/v1/workspaces/ws-0", 200, R"({"id":"ws-0","template_data":[]})");
  service.Answer("GET", "/v1/workspaces/bad", 500, "boom", "text/plain");
  struct Case {
    const char* id;
    std::string out;
  } cases[] = {
      {"ws-0", "workspace \"ws-0\" has no template\n"},
      {"bad", "Status Code: \t500\nMessage: \tboom\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    service.ClearRequests();
    auto r = run.Run({"logs", "--id", c.id});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].method + " " + service.requests()[0].target,
              std::string("GET /v1/workspaces/") + c.id);
  }
}

}  // namespace

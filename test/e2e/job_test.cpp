// The job commands through the program: the host configuration's refresh token travels with a
// job that runs or relaunches. The family's other behaviour is tested in
// commands/job_commands_test.cpp.
#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::VantrelRunner;

TEST(JobTest, TheHostsRefreshTokenTravelsWithTheJob) {
  RecordingServer service;
  VantrelRunner run;
  run.env()["VANTREL_SERVER_URL"] = service.url();
  run.WriteConfig(e2e::LoggedInConfig(3600).dump());
  const char kJob[] = R"({"id":"job-1","command_object":"action","command_object_id":"act-1"})";
  service.Answer("POST", "/v2/jobs", 201, kJob);
  service.Answer("PUT", "/v2/jobs/job-1", 200, kJob);
  for (const auto& args :
       {std::vector<std::string>{"job", "run", "--no-prompt", "--cid", "act-1", "-n", "x"},
        std::vector<std::string>{"job", "update", "-i", "job-1"}}) {
    service.ClearRequests();
    auto r = run.Run(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(service.requests().size(), 1u) << args[1];
    EXPECT_EQ(service.requests()[0].Header("refresh_token"), "refresh-1") << args[1];
  }
}

}  // namespace

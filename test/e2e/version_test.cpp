// The version command against a stand-in service: the table, JSON and output-format paths
// and a failed request.
#include <unistd.h>

#include <gtest/gtest.h>

#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::RecordingServer;
using testing_support::VantrelRunner;

const char kWarning[] =
    "Could not read the response. Please verify that your requested format is correct. If the "
    "problem persists, contact Korvo Cloud support\n";

// Every cell is followed by three blanks; the closing row of the providers table is blank.
const char kTable[] =
    "Template Type   Version   \n"
    "Terraform       terraform_v1.5   \n"
    "Additional terraform Providers   Version   \n"
    "Ansible                          v2.15.9   \n"
    "Korvo Cloud Provider             1.63.0   \n"
    "                                    \n";

// The answer indented, with "<", ">" and "&" as they are; the members of the free-form
// template types in key order.
const char kJson[] =
    "{\n"
    "  \"commitsha\": \"9f2c1e7\",\n"
    "  \"builddate\": \"2024-05-02T10:11:12Z\",\n"
    "  \"buildno\": \"1207\",\n"
    "  \"terraform_version\": \"1.5.7\",\n"
    "  \"terraform_provider_version\": \"1.63.0\",\n"
    "  \"helm_version\": \"3.14.0\",\n"
    "  \"helm_provider_version\": \"2.12.1\",\n"
    "  \"supported_template_types\": [\n"
    "    {\n"
    "      \"ansible\": \"v2.15.9\",\n"
    "      \"korvo_cloud_provider\": \"1.63.0\",\n"
    "      \"note\": \"<&>\",\n"
    "      \"template_name\": \"terraform_v1.5\"\n"
    "    }\n"
    "  ]\n"
    "}\n";

class VersionTest : public ::testing::Test {
 protected:
  VersionTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
    service_.Answer("GET", "/v1/version", 200, e2e::kVersionAnswer);
  }
  RecordingServer service_;
  VantrelRunner run_;
};

TEST_F(VersionTest, OutputPaths) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"version"}, std::string(kTable) + "OK\n"},
      {{"version", "--output", "JSON"}, std::string(kWarning) + kTable + "OK\n"},
      {{"version", "-o="}, std::string(kWarning) + kTable + "OK\n"},
      {{"version", "--output", "json"}, kJson},
      {{"version", "-o=json"}, kJson},
      {{"version", "--json"}, kJson},
      {{"version", "-j=false"}, kJson},  // given at all
      {{"version", "--json", "--output", "table"}, kJson},
  };
  for (const auto& c : cases) {
    auto r = run_.Run(c.args);
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, "") << c.args.back();
    EXPECT_EQ(r.exit_code, 0) << c.args.back();
  }
  // One plain GET per run, without the access token.
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), std::size(cases));
  for (const auto& q : requests) {
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.target, "/v1/version");
    EXPECT_FALSE(q.HasHeader("Authorization"));
    EXPECT_EQ(q.Header("Korvo-Vantrel-RequestOrigin"), "CLI");
    EXPECT_EQ(q.Header("Accept-Language"), "en-US");
  }
}

// Output that does not reach standard output (here a device that takes nothing) fails the run:
// a record cut short in a file must not pass for a whole one.
TEST_F(VersionTest, OutputThatCannotBeWrittenFailsTheRun) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  for (const char* flag : {"--output=table", "--json"}) {
    auto r = testing_support::RunProcess({"/bin/sh", "-c", "exec \"$0\" version \"$1\" >/dev/full",
                                          testing_support::VantrelProgram(), flag},
                                         run_.env());
    EXPECT_EQ(r.out, "") << flag;
    EXPECT_EQ(r.err, "FAILED\nThe output could not be written: No space left on device\n\n")
        << flag;
    EXPECT_EQ(r.exit_code, 1) << flag;
  }
}

TEST_F(VersionTest, FailedRequestEndsWithOne) {
  service_.Answer("GET", "/v1/version", 500, R"({"error":"down for maintenance"})");
  // The service's error object is printed by the framework after the failure report.
  auto r = run_.Run({"version", "--json"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "FAILED\nfailed_fetching_version\n\nerror:\tdown for maintenance\n\n");
  EXPECT_EQ(r.exit_code, 1);
}

}  // namespace

// The inventory and resource-query commands as the process shows them: the fixed error texts
// after the report with exit code 1 and nothing sent, an update that changes only what its
// payload file holds, the query run as a POST without a body, and JSON only for "--output json".
#include <gtest/gtest.h>

#include "support/json.h"
#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RecordingServer;
using testing_support::TempDir;
using testing_support::VantrelRunner;

// Body the service returns for the PUT on rq-1, which the update test causes; its id matches the
// route the fixture registers.
const char kQuery[] = R"({"type":"vsi","name":"vsis","id":"rq-1"})";
// Body the service returns for the run POST; the run test expects this same content back on
// stdout, indented by two spaces, with keys in the order given here.
const char kRun[] =
    R"({"response":[{"query_type":"vsi","query_output":[{"name":"ip","value":"10.0.0.21"}]}]})";

// Each test gets a fresh recording server, runner and temporary directory, so recorded requests
// and written files never carry from one test to the next.
class InventoryTest : public ::testing::Test {
 protected:
  // The URL and the logged-in config are set before any Run, and every route is answered up front,
  // because the process sends its requests while it runs.
  InventoryTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
    service_.Answer("PUT", "/v2/resources_query/rq-1", 200, kQuery);
    service_.Answer("POST", "/v2/resources_query/rq-1", 200, kRun);
    service_.Answer("GET", "/v2/inventories/inv-1", 200, R"({"id":"inv-1","name":"web"})");
  }

  // Flattens the recorded requests, in arrival order, into "METHOD target" strings so a test can
  // compare the whole sequence at once; a single update yields {"PUT /v2/resources_query/rq-1"}.
  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& r : service_.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  RecordingServer service_;
  VantrelRunner run_;
  TempDir files_;
};

// Checks stdout, stderr and the exit code together, and tags each failure with `what` so two cases
// in one test can be told apart.
void Expect(const ProcessResult& r, const std::string& out, const std::string& err, int code,
            const std::string& what) {
  EXPECT_EQ(r.out, out) << what;
  EXPECT_EQ(r.err, err) << what;
  EXPECT_EQ(r.exit_code, code) << what;
}

// Each error is printed as FAILED, a fixed message, a blank line and then the detail, all on
// stderr with exit code 1.
TEST_F(InventoryTest, FixedErrorsFollowTheReportAndSendNothing) {
  const std::string ini = files_.Write("hosts.ini", "[web]\nhost1\n");
  // An empty JSON array holds no query condition, which triggers the second error.
  const std::string empty = files_.Write("empty.json", "[]");
  Expect(run_.Run({"iv", "create", "--inventories-ini", ini, "--resource-query", "rq-1"}), "",
         "FAILED\nPassing inventories-ini and resource-query together cause failure. Please pass "
         "any one of these options\n\nCannot set inventories-ini and resource-query flags "
         "together\n",
         1, "both sources");
  Expect(run_.Run({"rq", "create", "--name", "vsis", "--query-file", empty}), "",
         "FAILED\nCould not find any query from the file path specified. Check that the file "
         "path you entered is complete and contain some query correctly in JSON\n\nNo query "
         "found. Add valid file containing atleast one query condition\n",
         1, "no query");
  // Requests accumulate across both runs, so an empty list shows that neither command reached the
  // service.
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(InventoryTest, UpdateFromAFileChangesOnlyItsKeys) {
  const std::string queries =
      files_.Write("q.json", R"([{"query_type":"vsi","query_select":["ip"]}])");
  const std::string payload = files_.Write("rq.json", R"({"type":"vpc"})");
  // Stdin answers the command's prompts: first the name, then the path of the queries file.
  auto r = run_.Run({"rq", "update", "--id", "rq-1", "--file", payload}, "vsis\n" + queries + "\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // ASSERT rather than EXPECT, so that indexing requests()[0] below is valid.
  ASSERT_EQ(Targets(), std::vector<std::string>{"PUT /v2/resources_query/rq-1"});
  // The body keeps "type" from the payload file, takes "name" and "queries" from the prompted
  // answers, and has no other keys.
  EXPECT_EQ(
      service_.requests()[0].body,
      R"({"type":"vpc","name":"vsis","queries":[{"query_type":"vsi","query_select":["ip"]}]})");
}

TEST_F(InventoryTest, RunIsAPostWithoutABody) {
  auto r = run_.Run({"rq", "run", "--id", "rq-1", "--output", "json"});
  // Only the JSON is printed, with no trailing "OK" line, and stderr stays empty.
  Expect(r,
         "{\n  \"response\": [\n    {\n      \"query_type\": \"vsi\",\n      \"query_output\": [\n"
         "        {\n          \"name\": \"ip\",\n          \"value\": \"10.0.0.21\"\n        }\n"
         "      ]\n    }\n  ]\n}\n",
         "", 0, "run");
  ASSERT_EQ(Targets(), std::vector<std::string>{"POST /v2/resources_query/rq-1"});
  // The run is sent as a POST with an empty body.
  EXPECT_EQ(service_.requests()[0].body, "");
}

TEST_F(InventoryTest, JsonOnlyForOutputJson) {
  // The service answered only id and name, yet the output puts name before id and adds created_at
  // and updated_at with the zero time.
  EXPECT_EQ(
      run_.Run({"iv", "get", "--id", "inv-1", "-o", "json"}).out,
      "{\n  \"name\": \"web\",\n  \"id\": \"inv-1\",\n  \"created_at\": \"0001-01-01T00:00:00Z\",\n"
      "  \"updated_at\": \"0001-01-01T00:00:00Z\"\n}\n");
  auto r = run_.Run({"iv", "get", "--id", "inv-1", "-o", "JSON"});
  // rfind with start position 0 succeeds only at index 0, so this is a prefix check: "JSON" in
  // upper case is not treated as "json".
  EXPECT_EQ(r.out.rfind("Could not read the response. Please verify that your requested format is "
                        "correct. If the problem persists, contact Korvo Cloud support\n",
                        0),
            0u)
      << r.out;
  // After the read-failure message the command still ends with OK and exit code 0.
  EXPECT_TRUE(r.out.ends_with("OK\n")) << r.out;
  EXPECT_EQ(r.exit_code, 0);
}

}  // namespace

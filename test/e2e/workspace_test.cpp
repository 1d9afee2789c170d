// The workspace commands through the program: a usage error ends with exit code 0 and a
// service failure with 1, under the group's name and its alias, and a JSON listing of every
// page stays whole on a full temporary disk and under a file size limit. The family's other
// behaviour is tested in commands/workspace_commands_test.cpp.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "support/fmt.h"
#include "support/json.h"
#include "test/e2e/host.h"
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
    "   --json, -j                [Deprecated] Prints the output as JSON. Use --output JSON "
    "instead\n"
    "   --output value, -o value  Specify output format, only 'JSON' is supported\n"
    "\n";

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  }

  // About 8 MiB cross the loopback into a sanitized program, twice: a loaded machine takes a
  // while, and the bound of a run is there to catch hangs only.
  static constexpr std::chrono::seconds kLongRun{180};

  // A JSON listing of 8,000 workspaces in 40 pages, about 8 MiB, as the program prints it with
  // room for its temporary file; the service goes on answering the pages.
  std::string LongJsonListing() {
    static constexpr int kRecords = 8000;
    service_.On("GET", "/v1/workspaces", [](const RecordedRequest& r) {
      int64_t offset = 0;
      if (size_t at = r.raw_query.find("offset="); at != std::string::npos)
        offset = std::stoll(r.raw_query.substr(at + 7));
      std::string items;
      for (int64_t i = offset; i < std::min<int64_t>(offset + 200, kRecords); ++i)
        items += support::Sprintf(R"(%s{"id":"ws-%d","name":"workspace-%d","description":"%s"})",
                                  items.empty() ? "" : ",", i, i, std::string(900, 'd'));
      return Reply{200,
                   support::Sprintf(R"({"offset":%d,"limit":200,"count":%d,"workspaces":[%s]})",
                                    offset, kRecords, items),
                   "application/json",
                   {}};
    });
    TempDir roomy;
    run_.env()["TMPDIR"] = roomy.path();
    const auto whole = run_.Run({"ws", "list", "--output", "json"}, "", kLongRun);
    EXPECT_EQ(whole.exit_code, 0) << whole.err;
    auto parsed = support::json::Parse(whole.out);
    EXPECT_TRUE(parsed && (*parsed)["workspaces"].size() == size_t{kRecords});
    EXPECT_GT(whole.out.size(), size_t{8} << 20);
    return whole.out;
  }

  RecordingServer service_;
  VantrelRunner run_;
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

// A tmpfs of the given size on a fresh directory while the object lives. Mounting needs root
// (the tests run as root in CI); where it cannot be done, reason() says why.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(size_t bytes) {
    if (::geteuid() != 0) {
      reason_ = "mounting a tmpfs needs root";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                options.c_str()) != 0) {
      reason_ = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  const std::string& path() const { return dir_.path(); }
  const std::string& reason() const { return reason_; }

 private:
  TempDir dir_;  // removed after the file system is gone
  bool mounted_ = false;
  std::string reason_;
};

TEST_F(WorkspaceTest, AJsonListingStaysWholeWhenTheTemporaryDiskFillsUp) {
  SmallTmpfs full(4 << 20);
  if (!full.reason().empty()) GTEST_SKIP() << full.reason();
  // Twice what the disk holds.
  const std::string whole = LongJsonListing();
  ASSERT_FALSE(HasFailure());

  run_.env()["TMPDIR"] = full.path();
  const auto r = run_.Run({"ws", "list", "--output", "json"}, "", kLongRun);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out == whole) << "the listing differs from the one of a roomy disk: "
                              << r.out.substr(0, 300);
}

TEST_F(WorkspaceTest, AJsonListingStaysWholeUnderAFileSizeLimit) {
  const std::string whole = LongJsonListing();
  ASSERT_FALSE(HasFailure());

  // As `ulimit -f 1024` leaves it: the temporary file takes 1 MiB of the 8, the rest is kept in
  // memory.
  TempDir tmp;
  run_.env()["TMPDIR"] = tmp.path();
  run_.LimitFileSize(1 << 20);
  const auto r = run_.Run({"ws", "list", "--output", "json"}, "", kLongRun);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out == whole) << "the listing differs from the one without a limit: "
                              << r.out.substr(0, 300);
}

// A byte order mark before an answer is passed over, as the readers of payloads and of the host's
// files pass over it: a record, a listing page and the version read as without it.
TEST_F(WorkspaceTest, AnAnswerThatOpensWithAByteOrderMarkIsRead) {
  const struct {
    std::vector<std::string> args;
    std::string path, answer;
    std::string shows;  // a value of the answer that the output holds
  } cases[] = {
      {{"ws", "get", "--id", "ws-1"},
       "/v1/workspaces/ws-1",
       R"({"id":"ws-1","name":"one"})",
       "ws-1"},
      {{"ws", "list"},
       "/v1/workspaces",
       R"({"offset":0,"limit":200,"count":1,"workspaces":[{"id":"ws-1","name":"one"}]})",
       "ws-1"},
      {{"ws", "list", "--output", "json"},
       "/v1/workspaces",
       R"({"offset":0,"limit":200,"count":1,"workspaces":[{"id":"ws-1","name":"one"}]})",
       "ws-1"},
      {{"version", "--output", "json"}, "/v1/version", e2e::kVersionAnswer, "9f2c1e7"},
  };
  for (const auto& c : cases) {
    const std::string what = testing::PrintToString(c.args);
    service_.Answer("GET", c.path, 200, c.answer);
    const auto plain = run_.Run(c.args);
    EXPECT_EQ(plain.exit_code, 0) << what << plain.err;
    EXPECT_NE(plain.out.find(c.shows), std::string::npos) << what << plain.out;
    service_.Answer("GET", c.path, 200, "\xEF\xBB\xBF" + c.answer);
    const auto marked = run_.Run(c.args);
    EXPECT_EQ(marked.out, plain.out) << what;
    EXPECT_EQ(marked.err, "") << what;
    EXPECT_EQ(marked.exit_code, 0) << what;
  }
}

}  // namespace

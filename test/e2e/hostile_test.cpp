// The program against a hostile service and hostile input: answers nested without end, endless,
// inflating or trickling, redirects that would carry a body elsewhere or turn a write into a
// read, pagers that lie, control characters meant for the terminal, credentials in the
// address, endless input files and integer edges.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "support/fmt.h"
#include "support/http_client.h"
#include "support/strings.h"
#include "test/e2e/host.h"
#include "test/harness/compression.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;
using testing_support::TempDir;
using testing_support::VantrelRunner;

const char kListFailed[] =
    "FAILED\nCould not get the list of workspaces. Please verify that your request is correct. "
    "If the problem persists, contact Korvo Cloud support.\n\n";
const char kUnreadableJson[] =
    "FAILED\nCould not read the JSON. Check that the information you entered is complete and "
    "formatted correctly in JSON\n\n";
const char kTooDeep[] = "JSON input nested deeper than 1000 levels\n";

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class HostileTest : public ::testing::Test {
 protected:
  HostileTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  }

  void Expect(const ProcessResult& r, const std::string& out, const std::string& err, int code,
              const std::string& what) {
    EXPECT_EQ(r.out, out) << what;
    EXPECT_EQ(r.err, err) << what;
    EXPECT_EQ(r.exit_code, code) << what;
  }

  // `ws list`, as a table and as JSON, against the pages the service answers: each lists
  // ws-0 to ws-(records - 1) once, in order, whole, with exactly `requests` requests, and its
  // JSON's count is records (and its offset json_offset, when given).
  void ExpectEveryRecordListedOnce(int64_t records, size_t requests,
                                   std::optional<int64_t> json_offset = std::nullopt) {
    std::string expected;
    for (int64_t i = 0; i < records; ++i) expected += "ws-" + std::to_string(i) + "\n";
    for (bool json : {false, true}) {
      SCOPED_TRACE(support::Sprintf("json %t", json));
      service_.ClearRequests();
      std::vector<std::string> args = {"ws", "list"};
      if (json) args.push_back("--json");
      const auto r = run_.Run(args);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(service_.requests().size(), requests);
      std::string listed;
      if (json) {
        auto parsed = support::json::Parse(r.out);
        ASSERT_TRUE(parsed) << r.out.substr(0, 300);
        for (const auto& w : (*parsed)["workspaces"]) listed += w["id"].get<std::string>() + "\n";
        EXPECT_EQ((*parsed)["count"], records);
        if (json_offset) {
          EXPECT_EQ((*parsed)["offset"], *json_offset);
        }
        EXPECT_TRUE(r.out.ends_with("\n}\n")) << r.out.substr(r.out.rfind('}'));
      } else {
        for (size_t at = r.out.find("ws-"); at != std::string::npos; at = r.out.find("ws-", at + 1))
          listed += r.out.substr(at, r.out.find(' ', at) - at) + "\n";
        EXPECT_TRUE(r.out.ends_with("\nOK\n")) << r.out.substr(r.out.rfind("ws-"));
      }
      EXPECT_TRUE(listed == expected) << listed.substr(0, 300);
    }
  }

  RecordingServer service_;
  VantrelRunner run_;
  TempDir files_;
};

TEST_F(HostileTest, DeepAnswersAndPayloadsAreDecodingFailures) {
  // An error answer, a success answer and a payload file, each nested far too deep.
  service_.Answer("GET", "/v1/version", 500, "{\"error\":" + Nested(12000) + "}");
  auto r = run_.Run({"version"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("FAILED\n", 0), 0u) << r.err;
  EXPECT_EQ(r.exit_code, 1);

  service_.Answer("GET", "/v1/version", 200, "{\"commitsha\":" + Nested(87000) + "}");
  Expect(run_.Run({"version"}), "", std::string("FAILED\nfailed_fetching_version\n\n") + kTooDeep,
         1, "deep success answer");

  const std::string payload = files_.Write("deep.json", "{\"name\":" + Nested(200000) + "}");
  Expect(run_.Run({"ws", "update", "--id", "ws-1", "--file", payload}), "",
         std::string(kUnreadableJson) + kTooDeep, 1, "deep payload");
  EXPECT_EQ(service_.requests().size(), 2u);
}

TEST_F(HostileTest, AWriteAnsweredWithARedirectIsAFailure) {
  RecordingServer elsewhere;
  elsewhere.Answer("*", "/landing", 200,
                   R"({"id":"ws-1","activityid":"act-1","template_id":"tpl-1"})");
  const std::string tar = files_.Write("t.tar", std::string(512, 'T'));
  const std::string landing = "http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/landing";
  const struct {
    std::vector<std::string> args;
    std::string method, path;
  } writes[] = {
      {{"ws", "delete", "--id", "ws-1", "--force"}, "Delete", "/v1/workspaces/ws-1"},
      {{"apply", "--id", "ws-1", "--force"}, "Put", "/v1/workspaces/ws-1/apply"},
      {{"destroy", "--id", "ws-1", "--force"}, "Put", "/v1/workspaces/ws-1/destroy"},
      {{"plan", "--id", "ws-1"}, "Post", "/v1/workspaces/ws-1/plan"},
      {{"ws", "upload", "--id", "ws-1", "--template", "tpl-1", "--file", tar},
       "Put",
       "/v1/workspaces/ws-1/template_data/tpl-1/template_repo_upload"},
  };
  const int statuses[] = {301, 302, 303};
  // Each kind of redirect, on one write or another.
  for (size_t i = 0; i < std::size(writes); ++i) {
    const auto& w = writes[i];
    const int status = statuses[i % std::size(statuses)];
    const std::string what = std::to_string(status) + " " + w.path;
    // The address carries credentials that no text may show.
    const std::string location =
        "http://alice:s3cret@127.0.0.1:" + std::to_string(elsewhere.port()) + "/landing?token=t0k";
    service_.On("*", w.path, [status, location](const RecordedRequest&) {
      return Reply{status, "", "", {{"Location", location}}};
    });
    auto r = run_.Run(w.args);
    const std::string reason = w.method + " \"" + service_.url() + w.path +
                               "\": the service answered the write with a redirect (" +
                               std::to_string(status) + " " +
                               std::string(support::HttpStatusText(status)) + ") to \"" + landing +
                               "\"; a write is not redirected, so it was not carried out\n";
    EXPECT_EQ(r.out, "") << what;
    EXPECT_EQ(r.err.rfind("FAILED\n", 0), 0u) << what << r.err;
    EXPECT_TRUE(r.err.ends_with("\n\n" + reason)) << what << r.err;
    EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << what;
    EXPECT_EQ(r.err.find("t0k"), std::string::npos) << what;
    EXPECT_EQ(r.exit_code, 1) << what;
  }
  EXPECT_TRUE(elsewhere.requests().empty());
  service_.On("*", "/v1/workspaces/ws-1", [landing](const RecordedRequest&) {
    return Reply{302, "", "", {{"Location", landing}}};
  });
  Expect(
      run_.Run({"ws", "delete", "--id", "ws-1", "--force"}), "",
      "FAILED\nCould not delete the workspace. Please verify that your request is correct. If the "
      "problem persists, contact Cloud support.\n\nDelete \"" +
          service_.url() +
          "/v1/workspaces/ws-1\": the service answered the write with a redirect (302 Found) to "
          "\"" +
          landing + "\"; a write is not redirected, so it was not carried out\n",
      1, "delete");
  // A read still follows, without the credentials.
  auto r = run_.Run({"ws", "get", "--id", "ws-1", "--json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(elsewhere.requests().size(), 1u);
  EXPECT_FALSE(elsewhere.requests()[0].HasHeader("Authorization"));
}

TEST_F(HostileTest, AnAnswerInAContentCodingIsReadAsItsTextOrRefused) {
  const std::string log = "Initializing...\n\x1b[32mApply complete!\x1b[0m Resources: 1 added.\n";
  const std::string record =
      R"({"id":"ws-1","name":"web","status":"ACTIVE","template_data":[{"id":"tpl-1",)"
      R"("variablestore":[{"name":"region","value":"us-south"}]}]})";
  // Every answer in the coding of the moment ("" none), which the requests never ask for: a
  // coding of its content, or of its transfer (then framed in chunks).
  std::string coding;
  bool of_transfer = false;
  auto coded = [&coding, &of_transfer](std::string text) {
    return [&coding, &of_transfer, text](const RecordedRequest& request) {
      EXPECT_FALSE(request.HasHeader("Accept-Encoding")) << request.target;
      if (coding.empty()) return Reply{200, text, "application/json", {}};
      const std::string body = testing_support::Compressed(text);
      if (!of_transfer) return Reply{200, body, "application/json", {{"Content-Encoding", coding}}};
      Reply reply{200, "", "application/json", {{"Transfer-Encoding", coding + ", chunked"}}};
      reply.stream = [body](const testing_support::BodyWriter& write) {
        write(support::Sprintf("%x\r\n", body.size()) + body + "\r\n0\r\n\r\n");
      };
      return reply;
    };
  };
  service_.On("GET", "/v1/workspaces/ws-1", coded(record));
  service_.On("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", coded(log));
  service_.On("GET", "/v2/jobs/job-1/logs", coded(log));
  const std::vector<std::string> logs{"logs", "--id", "ws-1"},
      job_logs{"job", "logs", "--id", "job-1"}, table{"ws", "get", "--id", "ws-1"},
      json{"ws", "get", "--id", "ws-1", "--json"};
  const ProcessResult plain_table = run_.Run(table), plain_json = run_.Run(json);
  ASSERT_EQ(plain_table.exit_code, 0) << plain_table.err;
  ASSERT_EQ(plain_json.exit_code, 0) << plain_json.err;
  ASSERT_NE(plain_json.out.find("\"variablestore\""), std::string::npos) << plain_json.out;

  for (const auto& [name, transfer] :
       {std::pair{"gzip", false}, {"x-gzip", false}, {"gzip", true}}) {
    coding = name;
    of_transfer = transfer;
    const std::string what = coding + (transfer ? " of the transfer" : "");
    const std::string shown =
        "Initializing...\n\x1b[32mApply complete!\x1b[0m Resources: 1 added.\n\nOK\n";
    Expect(run_.Run(logs), shown, "", 0, what + " logs");
    Expect(run_.Run(job_logs), shown, "", 0, what + " job logs");
    Expect(run_.Run(table), plain_table.out, plain_table.err, 0, what + " table");
    Expect(run_.Run(json), plain_json.out, plain_json.err, 0, what + " json");
  }
  of_transfer = false;

  // A coding it cannot read is refused, and nothing of the body is printed.
  coding = "br";
  const std::string url = service_.url();
  const std::string br =
      "the service answered in the content coding \"br\", which this program "
      "cannot read\n";
  Expect(run_.Run(table), "",
         "FAILED\nCould not get the workspace information. Please verify that your request is "
         "correct. If the problem persists, contact Korvo Cloud support.\n\nGet \"" +
             url + "/v1/workspaces/ws-1\": " + br,
         1, "br table");
  Expect(run_.Run(job_logs), "",
         "FAILED\nCould not get the job logs. Please verify that your request is correct. If the "
         "problem persists, contact Korvo Cloud support.\n\nGet \"" +
             url + "/v2/jobs/job-1/logs?log_cmd=false&log_prefix=false\": " + br,
         1, "br job logs");
}

TEST_F(HostileTest, AnswersBeyondTheirBoundAreFailures) {
  const std::string record = R"({"id":"ws-1","name":")" + std::string(64 << 20, 'n') + R"("})";
  service_.Answer("GET", "/v1/version", 200,
                  R"({"commitsha":")" + std::string(64 << 20, 'c') + R"("})");
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, record);
  // A small answer that would inflate far beyond the bound.
  const std::string bomb = testing_support::CompressedZeros((size_t{64} << 20) + 1);
  service_.On("GET", "/v2/settings/kms", [&](const RecordedRequest&) {
    return Reply{200, bomb, "application/json", {{"Content-Encoding", "gzip"}}};
  });
  const std::string url = service_.url();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"version"},
       "FAILED\nfailed_fetching_version\n\nGet \"" + url +
           "/v1/version\": the answer is larger than 64 MiB\n"},
      {{"ws", "get", "--id", "ws-1"},
       "FAILED\nCould not get the workspace information. Please verify that your request is "
       "correct. If the problem "
       "persists, contact Korvo Cloud support.\n\nGet \"" +
           url + "/v1/workspaces/ws-1\": the answer is larger than 64 MiB\n"},
      {{"kms", "info", "--location", "us-south"},
       "FAILED\nCould not get vantrel kms info.\n\nGet \"" + url +
           "/v2/settings/kms?location=us-south\": the answer is larger than 64 MiB\n"},
  };
  for (const auto& c : cases) Expect(run_.Run(c.args), "", c.err, 1, c.args[0]);
}

TEST_F(HostileTest, AStateMayBeLargerThanARecordButNotWithoutEnd) {
  service_.On(
      "GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store", [](const RecordedRequest&) {
        return Reply{200, std::string((size_t{256} << 20) + 1, ' '), "application/json", {}};
      });
  // Over 256 MiB cross the loopback into a sanitized program: on a loaded machine that takes
  // longer than the usual bound of a run, which is there to catch hangs only.
  Expect(run_.Run({"state", "pull", "--id", "ws-1", "--template", "tpl-1"}, "",
                  std::chrono::seconds(180)),
         "",
         "FAILED\nFailed to pull current state\n\nGet \"" + service_.url() +
             "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store\": the answer is larger than 256 "
             "MiB\n",
         1, "state");
}

TEST_F(HostileTest, LongErrorAnswersAreEchoedAsTheirHead) {
  const std::string head(65536, 'e');
  service_.Answer("GET", "/v1/workspaces/ws-1", 500, std::string(70000, 'e'), "text/plain");
  service_.Answer("GET", "/v1/workspaces/ws-2", 404,
                  R"({"message":")" + std::string(70000, 'e') + R"("})");
  service_.Answer("GET", "/v2/settings/kms", 500,
                  R"({"error":")" + std::string(70000, 'e') + R"("})");
  const std::string get_failed =
      "FAILED\nCould not get the workspace information. Please verify that your request is "
      "correct. If the "
      "problem persists, contact Korvo Cloud support.\n\n";
  Expect(run_.Run({"ws", "get", "--id", "ws-1"}), "",
         get_failed + "Status Code: \t500\nMessage: \t" + head + "... (4464 more bytes)\n\n", 1,
         "text");
  Expect(run_.Run({"ws", "get", "--id", "ws-2"}), "",
         get_failed + "message:\t" + std::string(65536 - 9, 'e') + "... (4474 more bytes)\n\n", 1,
         "object");
  Expect(run_.Run({"kms", "info", "--location", "us-south"}), "",
         "FAILED\nCould not get vantrel kms info.\n\n" + head + "... (4464 more bytes)\n", 1,
         "kms");
  Expect(run_.Run({"logs", "--id", "ws-1"}),
         "Status Code: \t500\nMessage: \t" + head + "... (4464 more bytes)\n\n", "", 1, "logs");
}

TEST_F(HostileTest, LogsKeepTheirColoursAndLoseEveryOtherEscape) {
  const std::string log =
      "\x1b[32mgreen\x1b[0m\x1b]0;PWNED\x07 \x1b]52;c;cHduZWQ=\x1b\\done\x1b[2J";
  const std::string shown = "\x1b[32mgreen\x1b[0m done\nOK\n";
  e2e::ServeLogs(service_, log);
  Expect(run_.Run({"logs", "--id", "ws-1"}), shown, "", 0, "logs");
  Expect(run_.Run({"logs", "--id", "ws-1", "--act-id", "act-1"}), shown, "", 0, "activity logs");
  Expect(run_.Run({"job", "logs", "--id", "job-1"}), shown, "", 0, "job logs");
}

TEST_F(HostileTest, LogsLoseTheirEightBitControls) {
  // CSI and OSC as bytes of their own (what a terminal in an 8-bit locale obeys) and in UTF-8,
  // between characters that hold bytes 0x80-0x9F, sent in pieces that split the characters.
  const std::vector<std::string> pieces = {"\x1b[32mA\x1b[0m\x9b",
                                           "2JB\x9d",
                                           "0;T\x07",
                                           "C \xe2",
                                           "\x82",
                                           "\xac \xc4",
                                           "\x9b\xc2",
                                           "\x9b",
                                           "1Kd"};
  const std::string shown =
      "\x1b[32mA\x1b[0mBC \xe2\x82\xac \xc4\x9b"
      "d\nOK\n";
  auto log = [pieces](const RecordedRequest&) {
    Reply reply{200, "", "text/plain", {}};
    reply.stream = [pieces](const testing_support::BodyWriter& write) {
      for (const std::string& piece : pieces) {
        if (!write(piece)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    };
    return reply;
  };
  service_.Answer("GET", "/v1/workspaces/ws-1", 200,
                  R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service_.On("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", log);
  service_.On("GET", "/v2/jobs/job-1/logs", log);
  Expect(run_.Run({"logs", "--id", "ws-1"}), shown, "", 0, "logs");
  Expect(run_.Run({"job", "logs", "--id", "job-1"}), shown, "", 0, "job logs");
}

TEST_F(HostileTest, ALogThatBreaksOffShowsWhatCameThenTheFailure) {
  // The answer announces more than it sends.
  auto broken = [](const RecordedRequest&) {
    Reply reply{200, "", "text/plain", {{"Content-Length", "1000"}}};
    reply.stream = [](const testing_support::BodyWriter& write) { write("first lines"); };
    return reply;
  };
  service_.Answer("GET", "/v1/workspaces/ws-1", 200,
                  R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service_.On("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", broken);
  service_.On("GET", "/v2/jobs/job-1/logs", broken);
  const std::string url = service_.url();
  Expect(run_.Run({"logs", "--id", "ws-1"}),
         "first lines\nGet \"" + url +
             "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store\": transfer closed with 989 "
             "bytes remaining to read\n",
         "", 1, "logs");
  Expect(run_.Run({"job", "logs", "--id", "job-1"}), "first lines\n",
         "FAILED\nCould not get the job logs. Please verify that your request is correct. If the "
         "problem persists, "
         "contact Korvo Cloud support.\n\nGet \"" +
             url +
             "/v2/jobs/job-1/logs?log_cmd=false&log_prefix=false\": "
             "transfer closed with 989 bytes remaining to read\n",
         1, "job logs");
}

TEST_F(HostileTest, UploadsOfEndlessFilesAreRefused) {
  Expect(run_.Run({"ws", "upload", "--id", "ws-1", "--template", "tpl-1", "--file", "/dev/zero"}),
         "",
         "FAILED\nCould not upload the tar file to the workspace. Please verify that your request "
         "is correct. If the "
         "problem persists, contact Korvo Cloud support.\n\nread /dev/zero: file too large\n",
         1, "workspace");
  Expect(run_.Run({"action", "upload", "--id", "act-1", "--file", "/dev/zero"}), "",
         "FAILED\nCould not upload tar to the action. Please verify that your request is correct. "
         "If the problem "
         "persists, contact Cloud support\n\nread /dev/zero: file too large\n",
         1, "action");
  EXPECT_TRUE(service_.requests().empty());
}

// One byte a second, for at most two minutes or until the client has gone.
Reply Trickle(const RecordedRequest&) {
  Reply reply{200, "", "application/json", {}};
  reply.stream = [](const testing_support::BodyWriter& write) {
    for (int i = 0; i < 120 && write(" "); ++i)
      std::this_thread::sleep_for(std::chrono::seconds(1));
  };
  return reply;
}

TEST_F(HostileTest, AnswersThatTrickleAreCutOff) {
  // The KMS settings and the token refresh, side by side: each ends at its overall limit.
  service_.On("GET", "/v2/settings/kms", Trickle);
  RecordingServer identity;
  identity.On("POST", "/identity/token", Trickle);
  VantrelRunner refreshing;
  refreshing.env()["VANTREL_SERVER_URL"] = service_.url();
  refreshing.env()["IAM_ENDPOINT"] = identity.url();
  refreshing.WriteConfig(e2e::LoggedInConfig(-60).dump());
  ProcessResult refreshed;
  std::thread refresh(
      [&] { refreshed = refreshing.Run({"version"}, "", std::chrono::seconds(100)); });
  auto kms = run_.Run({"kms", "info", "--location", "us-south"}, "", std::chrono::seconds(100));
  refresh.join();

  EXPECT_FALSE(kms.timed_out);
  EXPECT_EQ(kms.out, "");
  EXPECT_EQ(kms.err.rfind("FAILED\nCould not get vantrel kms info.\n\nGet \"" + service_.url() +
                              "/v2/settings/kms?location=us-south\": Operation timed out after 30",
                          0),
            0u)
      << kms.err;
  EXPECT_EQ(kms.exit_code, 1);
  EXPECT_FALSE(refreshed.timed_out);
  Expect(refreshed, "",
         "FAILED\nInvalid refresh token. Use `doduzivevo login` to get a new token.\n\n", 1,
         "refresh");
}

// The body one byte a second.
std::function<Reply(const RecordedRequest&)> Slowly(std::string body, std::string type) {
  return [body, type](const RecordedRequest&) {
    Reply reply{200, "", type, {}};
    reply.stream = [body](const testing_support::BodyWriter& write) {
      for (char c : body) {
        if (!write(std::string_view(&c, 1))) return;
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    };
    return reply;
  };
}

TEST_F(HostileTest, DownloadsThatTrickleOnForMoreThanAMinuteArrive) {
  // A log and a state at a byte a second, side by side: slow, but never silent for a minute.
  const std::string log = std::string(62, '.') + "!";
  const std::string state = std::string(50, ' ') + R"({"version":4})";
  service_.Answer("GET", "/v1/workspaces/ws-1", 200,
                  R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service_.On("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", Slowly(log, "text/plain"));
  service_.On("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store",
              Slowly(state, "application/json"));
  VantrelRunner puller;
  puller.env()["VANTREL_SERVER_URL"] = service_.url();
  puller.WriteConfig(e2e::LoggedInConfig(3600).dump());
  ProcessResult pulled;
  std::thread pull([&] {
    pulled = puller.Run({"state", "pull", "--id", "ws-1", "--template", "tpl-1"}, "",
                        std::chrono::seconds(100));
  });
  auto logs = run_.Run({"logs", "--id", "ws-1"}, "", std::chrono::seconds(100));
  pull.join();
  Expect(logs, log + "\nOK\n", "", 0, "logs");
  Expect(pulled, "{\n  \"version\": 4\n}\n", "", 0, "state pull");
}

// A service whose answer to GET /v1/workspaces is built by answer(asked offset).
void Pager(RecordingServer& service, std::function<std::string(int64_t)> answer) {
  service.On("GET", "/v1/workspaces", [answer](const RecordedRequest& r) {
    int64_t offset = 0;
    if (size_t at = r.raw_query.find("offset="); at != std::string::npos)
      offset = std::stoll(r.raw_query.substr(at + 7));
    return Reply{200, answer(offset), "application/json", {}};
  });
}

std::string Page(int64_t count, int64_t offset, int from, int to) {
  std::string items;
  for (int i = from; i < to; ++i)
    items += support::Sprintf("%s{\"id\":\"ws-%d\",\"name\":\"n\"}", items.empty() ? "" : ",", i);
  return support::Sprintf(R"({"offset":%d,"limit":200,"count":%d,"workspaces":[%s]})", offset,
                          count, items);
}

TEST_F(HostileTest, ListingsEndWhenTheServiceLiesAboutItsPages) {
  struct Case {
    const char* name;
    std::function<std::string(int64_t)> answer;
    size_t requests;
    std::string err;
  } cases[] = {
      {"offset ignored", [](int64_t) { return Page(2147483647, 0, 0, 200); }, 2,
       "The service answered the offset 0 when asked for the offset 200.\n"},
      {"offset left out",
       [](int64_t offset) {
         const std::string page = Page(2147483647, offset, offset, offset + 200);
         return offset == 0 ? page : "{" + page.substr(page.find(",\"limit\"") + 1);
       },
       2, "The service answered no offset when asked for the offset 200.\n"},
      {"page repeated", [](int64_t offset) { return Page(2147483647, offset, 0, 200); }, 2,
       "The service answered the same page again at the offset 200.\n"},
      {"empty before the count",
       [](int64_t offset) {
         return offset == 0 ? Page(1000, 0, 0, 200) : Page(1000, offset, 0, 0);
       },
       2, "The service answered an empty page at the offset 200 before its count of 1000.\n"},
      {"two pages by turns",
       [](int64_t offset) {
         const int from = offset / 200 % 2 * 200;
         return Page(2200, offset, from, from + 200);
       },
       3, "The service answered the same page again at the offset 400.\n"},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    Pager(service_, c.answer);
    Expect(run_.Run({"ws", "list"}), "", kListFailed + c.err, 1, c.name);
    EXPECT_EQ(service_.requests().size(), c.requests) << c.name;
  }
}

// A service whose pages hold fewer records than asked for, or whose count grows while the
// listing runs: every record of the last page's count is listed once, in order, as a table and
// as JSON, and nothing follows the listing.
TEST_F(HostileTest, ListingsOfEveryPageListEveryRecordOfTheLastCountOnce) {
  const struct {
    const char* name;
    int first_count, count, cap;  // the first page's count, every later page's; records a page
    size_t requests;
  } cases[] = {
      {"100 a page", 5000, 5000, 100, 50},
      {"199 a page", 5000, 5000, 199, 26},
      {"a count that grows from 1,000 to 1,150, 100 a page", 1000, 1150, 100, 12},
      // Every page is full, so the one at the count is asked for too, and answered empty.
      {"a count that grows from 1,000 to 5,000, 200 a page", 1000, 5000, 200, 26},
  };
  for (const auto& c : cases) {
    Pager(service_, [c](int64_t offset) {
      const int count = offset == 0 ? c.first_count : c.count;
      return Page(count, offset, offset, std::min<int64_t>(offset + c.cap, count));
    });
    SCOPED_TRACE(c.name);
    ExpectEveryRecordListedOnce(c.count, c.requests);
  }
}

// A service that pages honestly but whose count is stale, cached or left out: a listing of every
// page goes on past the count until its pages end, and lists every record once, as a table and
// as JSON, whose count is never below where its records end.
TEST_F(HostileTest, ListingsGoOnPastACountTheirPagesContradict) {
  const struct {
    const char* name;
    int records, cap;
    std::function<std::string(int64_t)> count;  // the count member of the page at an offset
    size_t requests;
  } cases[] = {
      {"a count of 450 on every page", 1000, 200, [](int64_t) { return R"("count":450,)"; }, 6},
      {"a count of 450, 100 a page", 1000, 100, [](int64_t) { return R"("count":450,)"; }, 11},
      {"a count of 999", 5000, 200, [](int64_t) { return R"("count":999,)"; }, 26},
      {"a count of 150", 1000, 200, [](int64_t) { return R"("count":150,)"; }, 6},
      {"no count", 1000, 200, [](int64_t) { return ""; }, 6},
      {"a null count", 1000, 200, [](int64_t) { return R"("count":null,)"; }, 6},
      {"a count of 1,000, 1,000, then 300", 1000, 200,
       [](int64_t offset) { return offset < 400 ? R"("count":1000,)" : R"("count":300,)"; }, 6},
      {"a count of 150 on the first page only", 1000, 200,
       [](int64_t offset) { return offset == 0 ? R"("count":150,)" : R"("count":1000,)"; }, 6},
  };
  for (const auto& c : cases) {
    Pager(service_, [c](int64_t offset) {
      std::string items;
      for (int64_t i = offset; i < std::min<int64_t>(offset + c.cap, c.records); ++i)
        items +=
            support::Sprintf("%s{\"id\":\"ws-%d\",\"name\":\"n\"}", items.empty() ? "" : ",", i);
      return support::Sprintf(R"({"offset":%d,"limit":200,%s"workspaces":[%s]})", offset,
                              c.count(offset), items);
    });
    SCOPED_TRACE(c.name);
    // The last page is the empty one where the records end.
    ExpectEveryRecordListedOnce(c.records, c.requests, c.records);
  }
}

TEST_F(HostileTest, ListingOffsetsGoOutAsTypedAndNeverOverflow) {
  Pager(service_, [](int64_t offset) { return Page(INT64_MAX, offset, 0, 0); });
  auto r = run_.Run({"ws", "list", "--limit", "10", "--offset", "9223372036854775807"});
  EXPECT_EQ(r.out.find("Listing"), std::string::npos) << r.out;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  r = run_.Run({"ws", "list", "--offset", "9223372036854775807"});
  EXPECT_EQ(r.out.find("Listing"), std::string::npos) << r.out;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  service_.Answer("GET", "/v2/actions", 200, R"({"total_count":0,"limit":5,"offset":3000000000})");
  r = run_.Run({"action", "list", "--limit", "5", "--offset", "3000000000"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> targets;
  for (const auto& q : service_.requests()) targets.push_back(q.target);
  EXPECT_EQ(targets,
            (std::vector<std::string>{"/v1/workspaces?limit=10&offset=9223372036854775807",
                                      "/v1/workspaces?limit=200&offset=9223372036854775807",
                                      "/v2/actions?limit=5&offset=3000000000"}));

  // What no 64-bit integer holds is still refused before anything is sent.
  service_.ClearRequests();
  for (const char* family : {"ws", "action"}) {
    r = run_.Run({family, "list", "--offset", "9223372036854775808"});
    EXPECT_EQ(r.exit_code, 0) << family;
    EXPECT_EQ(r.out.rfind(
                  "Incorrect usage. Check the command syntax and retry your request.\nNAME:\n", 0),
              0u)
        << r.out;
    EXPECT_EQ(r.err, "") << family;
  }
  EXPECT_TRUE(service_.requests().empty());
}

TEST_F(HostileTest, ControlCharactersFromTheServiceAreShownNotObeyed) {
  service_.Answer(
      "GET", "/v1/workspaces/ws-1", 200,
      R"({"id":"ws-1","name":"\u001b]0;owned\u0007\u001b[2J","status":"\r\u009b31m",)"
      R"("template_data":[{"id":"tpl\u001b[1m\nvars","variablestore":[{"name":"v","value":"\u001bc"}]}]})");
  auto r = run_.Run({"ws", "get", "--id", "ws-1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\\x0d\\u009b31m"), std::string::npos) << r.out;
  // The heading is one line: the id's line feed too is shown.
  EXPECT_NE(r.out.find("Template Variables for: tpl\\x1b[1m\\x0avars\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\\x1bc"), std::string::npos) << r.out;

  // JSON output escapes them, the C1 controls (U+009B is ESC [ to a terminal) too.
  r = run_.Run({"ws", "get", "--id", "ws-1", "--output", "json"});
  EXPECT_NE(r.out.find(R"("name": "\u001b]0;owned\u0007\u001b[2J")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("status": "\r\u009b31m")"), std::string::npos) << r.out;

  service_.Answer("GET", "/v1/workspaces/ws-2", 500, "\x1b]0;owned\x07 boom\r", "text/plain");
  Expect(run_.Run({"ws", "get", "--id", "ws-2"}), "",
         "FAILED\nCould not get the workspace information. Please verify that your request is "
         "correct. If the problem persists, contact Korvo Cloud support.\n\n"
         "Status Code: \t500\nMessage: \t\\x1b]0;owned\\x07 boom\\x0d\n\n",
         1, "error text");

  // The names of a state list, one a line: no name retitles or clears the terminal, reorders
  // what follows it or starts a line that reads as another name.
  service_.Answer("GET", "/v1/workspaces/ws-1/resources", 200,
                  R"([{"null_resources":[{"resource_name":"r\u001b]0;TITLE\u0007x\u001b[2J"}],)"
                  R"("resources":[{"resource_name":"\u009b1K\u202egpj.exe\nOK"}]}])");
  Expect(run_.Run({"state", "list", "--id", "ws-1"}),
         "r\\x1b]0;TITLE\\x07x\\x1b[2J\n\\u009b1K\\u202egpj.exe\\x0aOK\nOK\n", "", 0, "state list");
}

TEST_F(HostileTest, StatePullKeepsNumbersPastSixtyFourBits) {
  service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store", 200,
                  R"({"version":4,"serial":18446744073709551617,"outputs":{"big":{"value":)"
                  R"([123456789012345678901234567890,-9223372036854775809,1e400]}}})");
  Expect(run_.Run({"state", "pull", "--id", "ws-1", "--template", "tpl-1"}),
         "{\n  \"outputs\": {\n    \"big\": {\n      \"value\": [\n"
         "        123456789012345678901234567890,\n        -9223372036854775809,\n        1e400\n"
         "      ]\n    }\n  },\n  \"serial\": 18446744073709551617,\n  \"version\": 4\n}\n",
         "", 0, "state pull");
}

TEST_F(HostileTest, AnAnswerOfNullIsNoRecord) {
  // A success that holds no record, also behind a byte order mark, is no empty record shown as
  // one: in either format, a failure and nothing on standard output.
  const std::string tar = files_.Write("t.tar", "tar bytes");
  service_.Answer("PUT", "/v1/workspaces/ws-1/template_data/tpl-1/template_repo_upload", 200,
                  "null");
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, "\xEF\xBB\xBF null\n");
  const std::string no_record = "\n\nThe service's answer holds no record.\n";
  const std::string upload_failed =
      "FAILED\nCould not upload the tar file to the workspace. Please verify that your request "
      "is correct. If the problem persists, contact Korvo Cloud support." +
      no_record;
  const std::string get_failed =
      "FAILED\nCould not get the workspace information. Please verify that your request is "
      "correct. If the problem persists, contact Korvo Cloud support." +
      no_record;
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
    std::vector<std::string> upload = {"ws",         "upload", "--id",   "ws-1",
                                       "--template", "tpl-1",  "--file", tar};
    std::vector<std::string> get = {"ws", "get", "--id", "ws-1"};
    upload.insert(upload.end(), format.begin(), format.end());
    get.insert(get.end(), format.begin(), format.end());
    const std::string how = format.empty() ? "table" : "json";
    Expect(run_.Run(upload), "", upload_failed, 1, "upload as " + how);
    Expect(run_.Run(get), "", get_failed, 1, "get as " + how);
  }
}

TEST_F(HostileTest, TablesAndErrorsShowBidirectionalControlsAndTakeCrLfAsLineEnds) {
  // A name that would show reversed, and an INI text written with CR LF line ends.
  service_.Answer(
      "GET", "/v2/inventories/inv-1", 200,
      R"({"name":"web\u202egpj.exe","id":"inv-1","inventories_ini":"[web]\r\nhost1\r\nhost2\u001b[2J\r"})");
  auto r = run_.Run({"inventory", "get", "--id", "inv-1"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Name              web\\u202egpj.exe   \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Inventories INI   [web]   \n                  host1   \n                  "
                       "host2\\x1b[2J\\x0d   \n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("\xe2\x80\xae"), std::string::npos) << r.out;

  service_.Answer("GET", "/v2/inventories/inv-2", 500, "boom \xe2\x81\xa6x\xe2\x81\xa9\r\n",
                  "text/plain");
  r = run_.Run({"inventory", "get", "--id", "inv-2"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Message: \tboom \\u2066x\\u2069\\x0d\n"), std::string::npos) << r.err;
}

TEST_F(HostileTest, AddressCredentialsStayOutOfErrors) {
  run_.env()["VANTREL_SERVER_URL"] = "http://alice:s3cret@127.0.0.1:1";
  auto r = run_.Run({"version"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.find("alice"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Get \"http://127.0.0.1:1/v1/version\": "), std::string::npos) << r.err;
}

TEST_F(HostileTest, EndlessInputFilesAreRefusedAndPipesStillWork) {
  Expect(run_.Run({"ws", "update", "--id", "ws-1", "--file", "/dev/zero"}), "",
         "FAILED\nCould not read the file\n\nread /dev/zero: file too large\n", 1, "/dev/zero");
  const std::string big = files_.path() + "/big.json";
  ASSERT_EQ(::truncate(files_.Write("big.json", "").c_str(), (off_t{64} << 20) + 1), 0);
  Expect(run_.Run({"ws", "update", "--id", "ws-1", "--file", big}), "",
         "FAILED\nCould not read the file\n\nread " + big + ": file too large\n", 1, "large file");
  EXPECT_TRUE(service_.requests().empty());

  // A named pipe, as process substitution gives one.
  service_.Answer("PUT", "/v1/workspaces/ws-1", 200, R"({"id":"ws-1","name":"piped"})");
  const std::string fifo = files_.path() + "/payload";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo) << R"({"name":"piped"})"; });
  auto r = run_.Run({"ws", "update", "--id", "ws-1", "--file", fifo, "--json"});
  writer.join();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(service_.requests().size(), 1u);
  EXPECT_EQ(service_.requests()[0].body.find(R"("name":"piped")") != std::string::npos, true)
      << service_.requests()[0].body;
}

TEST_F(HostileTest, TextsFromTheHostAreShownNotObeyed) {
  // A locale in the host's file, configuration folders and a trace file in its settings, each
  // printed before the terminal UI exists. A path or a locale is one line: a line break in it
  // is shown escaped too, so that it starts no line that reads as the program's own.
  const struct {
    std::string locale, shown;
  } locales[] = {
      {"en_US\x1b]0;pwned\x07\x1b[2J", "en_US\\x1b]0;pwned\\x07\\x1b[2J"},
      {"en_US\nFAILED", "en_US\\x0aFAILED"},
  };
  for (const auto& l : locales) {
    run_.WriteConfig(e2e::LoggedInConfig(3600, l.locale).dump());
    Expect(run_.Run({"version"}), "", "Asset i18n\\locales\\" + l.shown + ".all.json not found\n",
           1, "locale " + l.shown);
  }

  const std::string not_logged_in =
      "You have not logged in. Use `doduzivevo login` to log in to the Cloud server.\n";
  // Each case a folder of its own, whose config.json is a pipe (content empty) or the content.
  const struct {
    std::string what, folder, shown, content, out, err;
  } folders[] = {
      {"controls in a configuration error",
       "/home\x1b[2J\x9b"
       "1K",
       "/home\\x1b[2J\\x9b"
       "1K",
       "", "", "configuration error: read {shown}/config.json: not a regular file\n"},
      {"a line feed in a configuration error", "/home\nFAILED", "/home\\x0aFAILED", "", "",
       "configuration error: read {shown}/config.json: not a regular file\n"},
      {"a line feed in a file left as it was", "/kept\nFAILED", "/kept\\x0aFAILED", "{,}", "",
       "FAILED\n{shown}/config.json: invalid character ',' at line 1, column 2; the file was left "
       "as it was\n\n"},
      {"a line feed in a warning", "/warned\nFAILED", "/warned\\x0aFAILED",
       R"({"HTTPTimeout": "60"})", not_logged_in,
       "Warning: {shown}/config.json: HTTPTimeout at line 1, column 17 is a string where a number "
       "belongs; its default is used.\n"},
  };
  for (const auto& f : folders) {
    const std::string folder = files_.path() + f.folder;
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << f.what;
    if (f.content.empty()) {
      ASSERT_EQ(::mkfifo((folder + "/config.json").c_str(), 0600), 0) << f.what;
    } else {
      std::ofstream(folder + "/config.json") << f.content;
    }
    VantrelRunner elsewhere;
    elsewhere.env()["DODUZIVEVO_CONFIG_HOME"] = folder;
    const std::string shown = files_.path() + f.shown;
    Expect(elsewhere.Run({"version"}), f.out, support::ReplaceAll(f.err, "{shown}", shown), 1,
           f.what);
  }

  run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
  run_.env()["DODUZIVEVO_TRACE"] = files_.path() + "/home\nFAILED/missing\x1b]0;t\x07/trace.log";
  const std::string trace = files_.path() + "/home\\x0aFAILED/missing\\x1b]0;t\\x07/trace.log";
  service_.Answer("GET", "/v1/workspaces/ws-1", 500, "boom", "text/plain");
  auto r = run_.Run({"ws", "get", "--id", "ws-1"});
  const std::string reported = "An error occurred when creating log file '" + trace + "':\nopen " +
                               trace + ": No such file or directory\n\n";
  EXPECT_EQ(r.err.substr(0, reported.size()), reported);
  EXPECT_EQ(r.exit_code, 1);
}

// A standard stream closed by the caller: no file or socket of the run takes its number, so the
// run's output does not go into one. Output meant for a closed standard output fails the run;
// with standard error closed the failure is not shown, and the exit code still says it.
TEST_F(HostileTest, AClosedStandardStreamIsNeverAnotherFile) {
  service_.Answer("GET", "/v1/version", 200, e2e::kVersionAnswer);
  service_.Answer("GET", "/v1/workspaces", 200,
                  R"({"offset":0,"limit":200,"count":1,"workspaces":[{"id":"ws-1"}]})");
  service_.Answer("GET", "/v1/workspaces/ws-1", 200,
                  R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/state_store", 200,
                  R"({"version":4})");
  service_.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", 200, "log",
                  "text/plain");
  service_.Answer("DELETE", "/v1/workspaces/ws-1", 200, "");
  service_.Answer("GET", "/v1/workspaces/bad", 500, "boom", "text/plain");
  // The program through a shell that closes one of its streams; the shell's own are the test's.
  auto closing = [&](const char* redirection, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + redirection,
                                  testing_support::VantrelProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::RunProcess(argv, run_.env());
  };
  const std::string unwritten = "FAILED\nThe output could not be written: Bad file descriptor\n\n";
  const std::vector<std::string> commands[] = {
      {"version"},
      {"version", "--output", "json"},
      {"ws", "list"},
      {"ws", "list", "--output", "json"},
      {"ws", "get", "--id", "ws-1"},
      {"state", "pull", "--id", "ws-1", "--template", "tpl-1"},
      {"logs", "--id", "ws-1"},
      {"ws", "delete", "--id", "ws-1", "-f"},
  };
  for (const std::vector<std::string>& args : commands) {
    const std::string what = testing::PrintToString(args);
    Expect(closing(">&-", args), "", unwritten, 1, "standard output closed: " + what);
    Expect(closing("2>&-", args), run_.Run(args).out, "", 0, "standard error closed: " + what);
  }
  Expect(closing("2>&-", {"ws", "get", "--id", "bad"}), "", "", 1, "a failure unseen");
  Expect(closing(">&- 2>&-", {"version"}), "", "", 1, "both closed");
  // A question read from a closed standard input fails as it always has.
  Expect(closing("<&-", {"ws", "delete", "--id", "ws-1"}),
         "Do you really want to delete the workspace ws-1? [y/N]> \n",
         "Could not read from input: Bad file descriptor\n", 1, "standard input closed");
}

}  // namespace

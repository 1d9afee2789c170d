/*
 * Tests of the client base: requests take copies of the client's state, debug dumps appear only at
 * debug levels, secrets are redacted, and bodies are logged yet still sent and decoded. The
 * fixture's fake transport records each request body and answers with a fixed 200 response, and a
 * recording logger keeps every dumped line for exact comparison. Further cases cover a missing
 * response, a failing request body, retries, a request without a logger and the default retry
 * constants.
 */
#include "objectstorage/client.h"

#include <gtest/gtest.h>

#include "objectstorage/debug_logging.h"
#include "objectstorage/test_support.h"
#include "support/strings.h"

namespace objectstorage {
namespace {

using testing::OneShotReader;
using testing::ReadAllText;
using testing::RecordingLogger;

// A client whose Send list holds a fake transport that answers with `answer`.
struct Fixture {
  std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
  Client client;
  std::vector<std::string> sent_bodies;
  // The response body the fake transport returns on every send.
  std::string answer = "<ok/>";
  std::string decoded;

  explicit Fixture(LogLevelType level) {
    client.ClientInfo.ServiceName = "s3";
    client.ClientInfo.Endpoint = "https://bucket.example.test";
    client.Config.WithLogLevel(level).WithLogger(logger);
    // Pushed before AddDebugHandlers, so the Send list ends as request dump, transport, response
    // dump: three entries.
    client.Handlers.Send.PushBackNamed(
        {"transport", [this](Request& r) {
           // Records what reached the transport, proving a dump did not use up the body.
           sent_bodies.push_back(ReadAllText(*r.HTTPRequest->Body));
           r.HTTPResponse = std::make_shared<HttpResponse>();
           r.HTTPResponse->StatusCode = 200;
           SetHeader(r.HTTPResponse->Header, "X-Amz-Request-Id", "RID");
           // Echoed back so the response dump's redaction can be checked too.
           SetHeader(r.HTTPResponse->Header, "Authorization", "echoed-secret");
           r.HTTPResponse->Body = std::make_shared<OneShotReader>(answer);
         }});
    client.AddDebugHandlers();
  }

  std::shared_ptr<Request> Make(std::string method = "PUT") {
    auto op = std::make_shared<Operation>();
    op->Name = "PutObject";
    op->HTTPMethod = std::move(method);
    // The signature query value must show as [redacted] in the dump.
    op->HTTPPath = "/key?X-Amz-Signature=sigvalue&x-id=PutObject";
    auto r = client.NewRequest(op, nullptr, nullptr);
    // Secret headers whose values must appear in no logged line.
    SetHeader(r->HTTPRequest->Header, "Authorization",
              "AWS4-HMAC-SHA256 Credential=AKID, Signature=topsecret");
    SetHeader(r->HTTPRequest->Header, "X-Amz-Security-Token", "session-secret");
    SetHeader(r->HTTPRequest->Header, "x-amz-server-side-encryption-customer-key",
              "customer-secret");
    return r;
  }
  // Joins every logged line so one search covers all dumps.
  std::string All() const { return support::Join(logger->lines, "\n====\n"); }
};

// The rule lines of a dump; widths such as 29, 38 and 53 are asserted.
std::string Dashes(size_t n) { return std::string(n, '-'); }

TEST(ClientTest, DebugHandlersNeedADebugLevel) {
  // Both levels must leave the handler lists as empty as a client whose level was never set.
  for (LogLevelType level : {LogOff, LogDebugWithRequestErrors & 0xfff}) {
    Client c;
    c.Config.WithLogLevel(level);
    c.AddDebugHandlers();
    EXPECT_TRUE(c.Handlers.IsEmpty()) << level;
  }
  Client unset;
  unset.AddDebugHandlers();
  EXPECT_TRUE(unset.Handlers.IsEmpty());

  Fixture f(LogDebugWithSigning);
  ASSERT_EQ(f.client.Handlers.Send.Len(), 3u);
  EXPECT_EQ(f.client.Handlers.Send.entries().front().Name, "awssdk.client.LogRequest");
  EXPECT_EQ(f.client.Handlers.Send.entries().back().Name, "awssdk.client.LogResponse");
}

TEST(ClientTest, RequestsCopyTheClient) {
  Fixture f(LogDebug);
  auto r = f.Make();
  // Clearing the request's Send list and setting its region must not reach the client: three
  // entries and no region remain.
  r->Handlers.Send.Clear();
  r->Config.WithRegion("eu");
  EXPECT_EQ(f.client.Handlers.Send.Len(), 3u);
  EXPECT_FALSE(f.client.Config.Region);
  EXPECT_EQ(r->ClientInfo.ServiceName, "s3");
  // The URL is the endpoint followed by the operation's HTTPPath.
  EXPECT_EQ(r->HTTPRequest->URL.String(),
            "https://bucket.example.test/key?X-Amz-Signature=sigvalue&x-id=PutObject");
}

TEST(ClientTest, DumpsWithoutBodiesOrSecrets) {
  Fixture f(LogDebugWithSigning);
  auto r = f.Make();
  r->SetStringBody("payload");
  // Runs after the response dump, showing the body is still readable for decoding.
  r->Handlers.Unmarshal.PushBackNamed(
      {"decode", [&](Request& q) { f.decoded = ReadAllText(*q.HTTPResponse->Body); }});
  ASSERT_FALSE(r->Send());
  ASSERT_EQ(f.logger->lines.size(), 2u);
  const std::string& req = f.logger->lines[0];
  EXPECT_TRUE(support::HasPrefix(
      req, "DEBUG: Request s3/PutObject Details:\n---[ REQUEST POST-SIGN ]" + Dashes(29) +
               "\nPUT /key?X-Amz-Signature=[redacted]&x-id=PutObject HTTP/1.1\r\n"
               "Host: bucket.example.test\r\n"))
      << req;
  // Without body logging the headers end with a blank line and then 53 dashes.
  EXPECT_TRUE(support::HasSuffix(req, "\r\n\r\n\n" + Dashes(53))) << req;  // no body
  EXPECT_EQ(
      f.logger->lines[1],
      "DEBUG: Response s3/PutObject Details:\n---[ RESPONSE ]" + Dashes(38) +
          "\nHTTP/1.1 200 OK\r\nAuthorization: [redacted]\r\nX-Amz-Request-Id: RID\r\n\r\n\n" +
          Dashes(53));
  for (const char* secret :
       {"topsecret", "AKID", "session-secret", "customer-secret", "sigvalue", "echoed-secret"})
    EXPECT_EQ(f.All().find(secret), std::string::npos) << secret;
  EXPECT_NE(req.find("Authorization: [redacted]\r\n"), std::string::npos);
  // The header was set in lower case but is dumped in canonical form, still redacted.
  EXPECT_NE(req.find("X-Amz-Server-Side-Encryption-Customer-Key: [redacted]\r\n"),
            std::string::npos);
  EXPECT_EQ(f.sent_bodies, std::vector<std::string>{"payload"});
  EXPECT_EQ(f.decoded, "<ok/>");
}

TEST(ClientTest, BodiesAreLoggedAndStillSent) {
  // At this level bodies are printed, and a third line logs the response body as decoding reads
  // it.
  Fixture f(LogDebugWithHTTPBody);
  auto r = f.Make();
  auto once = std::make_shared<OneShotReader>("streamed bytes");
  // The dump must take a copy, or the transport would get no bytes.
  r->SetReaderBody(std::make_shared<ReaderSeekerCloser>(once));  // cannot be read twice
  r->Handlers.Unmarshal.PushBackNamed({"decode", [&](Request& q) {
                                         char part[3];
                                         // Decoding reads only three bytes, so the logged response
                                         // body is "<ok".
                                         f.decoded.assign(part, q.HTTPResponse->Body->Read(part).n);
                                       }});
  ASSERT_FALSE(r->Send());
  EXPECT_EQ(f.sent_bodies, std::vector<std::string>{"streamed bytes"});
  EXPECT_TRUE(IsReaderSeekable(r->Body.get()));  // replaced by the dump's copy
  ASSERT_EQ(f.logger->lines.size(), 3u);
  // 14 is the length of "streamed bytes".
  EXPECT_NE(f.logger->lines[0].find("Content-Length: 14\r\n\r\nstreamed bytes\n" + Dashes(53)),
            std::string::npos);
  EXPECT_EQ(f.logger->lines[2], "<ok");  // exactly what decoding read
}

TEST(ClientTest, NothingDecodedLogsAnEmptyBody) {
  Fixture f(LogDebugWithHTTPBody);
  auto r = f.Make("GET");
  // No decode handler reads the response, so its logged body is empty.
  ASSERT_FALSE(r->Send());
  ASSERT_EQ(f.logger->lines.size(), 3u);
  EXPECT_EQ(f.logger->lines[2], "");
}

TEST(ClientTest, NoResponseIsReportedOnce) {
  Fixture f(LogDebug);
  f.client.Handlers.Send.Swap("transport",
                              {"transport", [](Request& r) { r.HTTPResponse = nullptr; }});
  auto r = f.Make();
  static_cast<void>(r->Send());  // the stub transport sets no error: the log is what counts here
  ASSERT_EQ(f.logger->lines.size(), 2u);
  EXPECT_EQ(f.logger->lines[1], "DEBUG ERROR: Response s3/PutObject:\n---[ RESPONSE DUMP ERROR ]" +
                                    Dashes(29) + "\nrequest's HTTPResponse is nil\n" + Dashes(53));
  EXPECT_EQ(r->Handlers.Unmarshal.Len(), 0u);
  EXPECT_EQ(r->Handlers.UnmarshalError.Len(), 0u);
}

// Fails to read its bytes.
class FailingReader : public Reader, public Closer {
 public:
  // Every read fails, so the request dump cannot copy the body.
  ReadResult Read(std::span<char>) override { return {0, support::Error::New("disk gone")}; }
  support::Error Close() override { return {}; }
};

TEST(ClientTest, AFailedRequestDumpIsReported) {
  Fixture f(LogDebugWithHTTPBody);
  auto r = f.Make();
  r->HTTPRequest->Body = std::make_shared<FailingReader>();
  // Calls the request dump, the first Send entry, directly without sending.
  f.client.Handlers.Send.entries().front().Fn(*r);
  ASSERT_EQ(f.logger->lines.size(), 1u);
  EXPECT_EQ(f.logger->lines[0], "DEBUG ERROR: Request s3/PutObject:\n---[ REQUEST DUMP ERROR ]" +
                                    Dashes(29) + "\ndisk gone\n" + Dashes(54));
}

TEST(ClientTest, RetriesKeepOneResponseBodyLogger) {
  Fixture f(LogDebug);
  // Clears the error and marks the request retryable until RetryCount reaches 2, giving three
  // attempts.
  f.client.Handlers.Retry.PushBackNamed({"retry", [](Request& r) {
                                           if (r.RetryCount >= 2) return;
                                           ++r.RetryCount;
                                           r.Error = {};
                                           r.Retryable = true;
                                         }});
  // Fails validation on the first two attempts.
  f.client.Handlers.ValidateResponse.PushBackNamed({"fail early", [](Request& r) {
                                                      if (r.RetryCount < 2)
                                                        r.Error = support::Error::New("500");
                                                    }});
  auto r = f.Make();
  ASSERT_FALSE(r->Send());
  int request_dumps = 0;
  for (const auto& l : f.logger->lines) request_dumps += support::HasPrefix(l, "DEBUG: Request ");
  // One request dump per attempt.
  EXPECT_EQ(request_dumps, 3);
  // Three attempts still leave a single body-logger entry in each list.
  EXPECT_EQ(r->Handlers.Unmarshal.Len(), 1u);
  EXPECT_EQ(r->Handlers.UnmarshalError.Len(), 1u);
  EXPECT_EQ(r->Handlers.Unmarshal.entries()[0].Name, kLogResponseBodyHandler);
}

TEST(ClientTest, NoLoggerNoDumps) {
  Fixture f(LogDebugWithHTTPBody);
  auto r = f.Make();
  // Only the request loses its logger: nothing is dumped and no body logger is added.
  r->Config.Logger = nullptr;
  ASSERT_FALSE(r->Send());
  EXPECT_TRUE(f.logger->lines.empty());
  EXPECT_EQ(r->Handlers.Unmarshal.Len(), 0u);
}

// Pins the default retry constants.
TEST(ClientTest, DefaultRetryParameters) {
  EXPECT_EQ(DefaultRetryerMaxNumRetries, 3);
  EXPECT_EQ(DefaultRetryerMinRetryDelay, std::chrono::milliseconds(30));
  EXPECT_EQ(DefaultRetryerMinThrottleDelay, std::chrono::milliseconds(500));
  EXPECT_EQ(DefaultRetryerMaxRetryDelay, std::chrono::seconds(300));
  EXPECT_EQ(DefaultRetryerMaxThrottleDelay, std::chrono::seconds(300));
}

}  // namespace
}  // namespace objectstorage

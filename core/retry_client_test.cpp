/*
 * Tests the default retry check and backoff directly on responses built in memory, then the
 * retrying client end to end against a local RecordingServer. The client's Sleep hook is replaced
 * so that it records each wait instead of sleeping, which lets the tests check the sequence of
 * waits and the final outcome. The last step restores the default sleep.
 */
#include "core/retry_client.h"

#include <gtest/gtest.h>

#include <atomic>

#include "test/harness/recording_server.h"

namespace core {
namespace {

using namespace std::chrono_literals;
using testing_support::RecordingServer;
using testing_support::Reply;

// Builds a response in memory for the policy tests.
support::HttpResponse Answer(int status, std::string status_line = "",
                             support::HeaderList headers = {}) {
  support::HttpResponse r;
  r.status = status;
  r.status_line = std::move(status_line);
  r.headers = std::move(headers);
  return r;
}

TEST(RetryPolicy, DecidesByFailureAndStatus) {
  struct Case {
    int status;
    bool retry;
    std::string error;
  };
  const Case cases[] = {
      {429, true, ""},  {500, true, "Unexpected HTTP status code 500 (500 Internal Server Error)"},
      {501, false, ""}, {503, true, "Unexpected HTTP status code 503 (503 Service Unavailable)"},
      {404, false, ""}, {200, false, ""},
  };
  for (const auto& c : cases) {
    auto r = Answer(
        c.status, std::to_string(c.status) + " " + std::string(support::HttpStatusText(c.status)));
    // With no context and no transport error, only the status decides.
    auto [retry, err] = DoduzIvevoSDKRetryPolicy(nullptr, &r, {});
    EXPECT_EQ(retry, c.retry) << c.status;
    EXPECT_EQ(err.Text(), c.error) << c.status;
  }
  // Running out of redirects is final: there is no retry, and the error is handed back.
  auto [r1, e1] = DoduzIvevoSDKRetryPolicy(
      nullptr, nullptr, support::Error::New("Get \"u\": stopped after 10 redirects"));
  EXPECT_FALSE(r1);
  EXPECT_TRUE(e1);
  // Other transport failures are retried with no error.
  auto [r2, e2] =
      DoduzIvevoSDKRetryPolicy(nullptr, nullptr, support::Error::New("Get \"u\": refused"));
  EXPECT_TRUE(r2);
  EXPECT_FALSE(e2);
  Context ctx;
  ctx.Cancel();
  auto ok = Answer(200);
  // A cancelled context wins over a successful response.
  EXPECT_EQ(DoduzIvevoSDKRetryPolicy(&ctx, &ok, {}).second.Text(), "context canceled");
}

TEST(Backoff, DoublesUpToTheLongestWaitAndHonoursRetryAfter) {
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 0, nullptr), 1s);
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 3, nullptr), 8s);
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 5, nullptr), 30s);
  // 2^1000 seconds is far above 30 s, so it is clamped rather than overflowed.
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 1000, nullptr), 30s);  // no overflow
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, Duration::max(), 200, nullptr), Duration::max());

  // The lowercase name checks that the header is found without regard to case.
  auto after = [](std::string v) { return Answer(429, "", {{"retry-after", std::move(v)}}); };
  auto r = after("40");
  // 40 s exceeds the 30 s maximum yet is returned; the client still waits it because it is under
  // 60 s.
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 0, &r), 40s);  // not limited by the longest wait
  r = after("Fri, 01 Jan 2100 00:00:00 GMT");
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 0, &r), 30s);
  r = after("Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 0, &r), 0s);
  r = after("soon");
  // An unreadable value falls back to 1 s × 2^2.
  EXPECT_EQ(DoduzIvevoSDKBackoffPolicy(1s, 30s, 2, &r), 4s);
}

TEST(RetryableHttpClient, RetriesThenHandsBackTheLastOutcome) {
  RecordingServer server;
  std::atomic<int> calls = 0;
  // The first two calls get 429 with Retry-After 40, and the third gets 200.
  server.On("GET", "/flaky", [&](const auto&) {
    return ++calls < 3 ? Reply{429, "", "text/plain", {{"Retry-After", "40"}}}
                       : Reply{200, "{}", "application/json", {}};
  });
  server.Answer("GET", "/down", 503, "", "text/plain");
  server.Answer("GET", "/gone", 501, "", "text/plain");

  auto client = NewRetryableHTTPClient();
  std::vector<Duration> waits;
  client->Sleep = [&](Duration d, const Context*) {
    waits.push_back(d);
    return true;
  };
  HttpRequest req;
  req.URL = server.url() + "/flaky";
  auto out = client->Do(req);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 200);
  // Each of the two 429 answers asked for 40 s before the third call answered 200.
  EXPECT_EQ(waits, (std::vector<Duration>{40s, 40s}));

  // A service that asks for an hour's pause is not waited for: its answer comes back.
  waits.clear();
  calls = 0;
  server.On("GET", "/later", [&](const auto&) {
    ++calls;
    return Reply{429, "", "text/plain", {{"Retry-After", "3600"}}};
  });
  req.URL = server.url() + "/later";
  out = client->Do(req);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 429);
  EXPECT_TRUE(waits.empty());
  // There is only one call: the 3600 s request exceeds the 60 s cap, so the 429 comes back at
  // once.
  EXPECT_EQ(calls, 1);

  waits.clear();
  req.URL = server.url() + "/down";
  out = client->Do(req);
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().Text(), "Unexpected HTTP status code 503 (503 Service Unavailable)");
  // Four waits doubling from 1 s, after which the fifth 503 returns its error.
  EXPECT_EQ(waits, (std::vector<Duration>{1s, 2s, 4s, 8s}));

  waits.clear();
  req.URL = server.url() + "/gone";
  out = client->Do(req);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 501);
  // 501 is neither retried nor turned into an error.
  EXPECT_TRUE(waits.empty());

  // A cancelled context ends the wait.
  client->Sleep = nullptr;
  req.URL = server.url() + "/down";
  req.Ctx = std::make_shared<Context>();
  req.Ctx->Cancel();
  // The first attempt is still sent; the retry check then sees the cancelled context and returns
  // its error before any sleep.
  out = client->Do(req);
  EXPECT_EQ(out.error().Text(), "context canceled");
}

}  // namespace
}  // namespace core

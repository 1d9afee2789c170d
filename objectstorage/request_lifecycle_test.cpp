/*
 * Drives Request::Send through handler lists that record their names, checking which lists run and
 * in what order for success, for each failing stage and for retries. Recorder installs one
 * recording handler per list plus a fake transport, FailIn and RetryOnce add failures and retry
 * decisions, and MakeRequest builds the request from those lists. Further tests cover debug
 * logging, single building, URL joining at creation, what a retry rebuilds, WillRetry, presigning
 * on a copy, and host sanitising.
 */
#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/request.h"
#include "objectstorage/test_support.h"
#include "support/strings.h"

namespace objectstorage {
namespace {

using testing::MakeRequest;
using testing::ReadAllText;
using testing::RecordingLogger;

// Returns "" for a missing or uncoded error, which is what scenarios expecting success compare
// against.
std::string CodeOf(const support::Error& err) {
  auto* coded = err.As<awserr::Error>();
  return coded ? coded->Code() : "";
}

// Every list records its name in the trail; the fake transport answers 200.
struct Recorder {
  std::vector<std::string> trail;
  Handlers handlers;

  // The recorders are pushed before the transport, so each list logs its name before any later
  // handler. Every attempt's response is a 200 with a one-shot body.
  Recorder() {
    auto record = [this](HandlerList& list, std::string name) {
      list.PushBackNamed({"record", [this, name](Request&) { trail.push_back(name); }});
    };
    record(handlers.Validate, "Validate");
    record(handlers.Build, "Build");
    record(handlers.Sign, "Sign");
    record(handlers.Send, "Send");
    record(handlers.UnmarshalMeta, "UnmarshalMeta");
    record(handlers.ValidateResponse, "ValidateResponse");
    record(handlers.Unmarshal, "Unmarshal");
    record(handlers.UnmarshalError, "UnmarshalError");
    record(handlers.Retry, "Retry");
    record(handlers.AfterRetry, "AfterRetry");
    record(handlers.CompleteAttempt, "CompleteAttempt");
    record(handlers.Complete, "Complete");
    handlers.Send.PushBackNamed({"transport", [](Request& r) {
                                   r.HTTPResponse = std::make_shared<HttpResponse>();
                                   r.HTTPResponse->StatusCode = 200;
                                   r.HTTPResponse->Body =
                                       std::make_shared<testing::OneShotReader>("answer");
                                 }});
  }
  std::string Trail() const { return support::Join(trail, ","); }
};

// Appended at the back, so the failure lands after the list's recorder has already logged the
// list's name.
void FailIn(HandlerList& list) {
  list.PushBackNamed({"fail", [](Request& r) { r.Error = CodedError("Failed", "in a list"); }});
}

// Retry handlers that ask for one more attempt after the first failure.
void RetryOnce(Handlers& h) {
  // Acts only on the first failure. Clearing Error and setting Retryable is what Send's loop needs
  // to try again. RetryCount is 1 from then on, so a second failure is left alone and ends Send.
  h.Retry.PushBackNamed({"retry", [](Request& r) {
                           if (r.RetryCount > 0) return;
                           ++r.RetryCount;
                           r.Error = {};
                           r.Retryable = true;
                         }});
}

// Validate and Build run inside Sign, which is why a failure there skips CompleteAttempt. A
// retried attempt restarts at Sign, because Build has already succeeded.
TEST(RequestLifecycleTest, WhichListsRun) {
  struct Scenario {
    std::string name;
    std::string endpoint;
    std::function<void(Handlers&)> setup;
    std::string want_trail;
    std::string want_code;  // "" when Send succeeds
  };
  const Scenario scenarios[] = {
      {"success", "https://example.test", [](Handlers&) {},
       "Validate,Build,Sign,Send,UnmarshalMeta,ValidateResponse,Unmarshal,CompleteAttempt,Complete",
       ""},
      {"creation error", "https://bad host", [](Handlers&) {}, "Complete", "InvalidEndpointURL"},
      {"validate fails", "https://example.test", [](Handlers& h) { FailIn(h.Validate); },
       "Validate,Complete", "Failed"},
      {"build fails", "https://example.test", [](Handlers& h) { FailIn(h.Build); },
       "Validate,Build,Complete", "Failed"},
      {"sign fails", "https://example.test", [](Handlers& h) { FailIn(h.Sign); },
       "Validate,Build,Sign,Complete", "Failed"},
      {"send fails", "https://example.test", [](Handlers& h) { FailIn(h.Send); },
       "Validate,Build,Sign,Send,CompleteAttempt,Retry,AfterRetry,Complete", "Failed"},
      {"response invalid", "https://example.test", [](Handlers& h) { FailIn(h.ValidateResponse); },
       "Validate,Build,Sign,Send,UnmarshalMeta,ValidateResponse,UnmarshalError,CompleteAttempt,"
       "Retry,AfterRetry,"
       "Complete",
       "Failed"},
      {"unmarshal fails", "https://example.test", [](Handlers& h) { FailIn(h.Unmarshal); },
       "Validate,Build,Sign,Send,UnmarshalMeta,ValidateResponse,Unmarshal,CompleteAttempt,Retry,"
       "AfterRetry,Complete",
       "Failed"},
      {"retried once", "https://example.test",
       [](Handlers& h) {
         // Put in front so that the first attempt fails only while RetryCount is 0, and the second
         // attempt succeeds.
         h.Send.PushFrontNamed({"fail first", [](Request& r) {
                                  if (r.RetryCount == 0)
                                    r.Error = CodedError("Failed", "first attempt");
                                }});
         RetryOnce(h);
       },
       "Validate,Build,Sign,Send,CompleteAttempt,Retry,AfterRetry,"
       "Sign,Send,UnmarshalMeta,ValidateResponse,Unmarshal,CompleteAttempt,Complete",
       ""},
      {"retry clears the error without asking again", "https://example.test",
       [](Handlers& h) {
         // With Retryable never set, Send stops, and because Error was cleared it reports success.
         FailIn(h.Send);
         h.AfterRetry.PushBackNamed({"clear", [](Request& r) { r.Error = {}; }});
       },
       "Validate,Build,Sign,Send,CompleteAttempt,Retry,AfterRetry,Complete", ""},
  };
  for (const auto& s : scenarios) {
    Recorder rec;
    s.setup(rec.handlers);
    auto r = MakeRequest({}, s.endpoint, {}, rec.handlers);
    support::Error err = r->Send();
    EXPECT_EQ(rec.Trail(), s.want_trail) << s.name;
    EXPECT_EQ(CodeOf(err), s.want_code) << s.name << ": " << err.Text();
  }
}

// One failure produces three lines. Build logs "Validate Request", Sign logs "Build Request" and
// Send logs "Sign Request", each with the same error text.
TEST(RequestLifecycleTest, FailedValidationLogsEachStage) {
  Recorder rec;
  FailIn(rec.handlers.Validate);
  auto logger = std::make_shared<RecordingLogger>();
  Config cfg;
  cfg.WithLogLevel(LogDebugWithRequestErrors).WithLogger(logger);
  Operation op;
  op.Name = "PutObject";
  auto r = MakeRequest(op, "https://example.test", cfg, rec.handlers);
  EXPECT_TRUE(r->Send());
  const std::string tail = "s3/PutObject failed, not retrying, error Failed: in a list";
  EXPECT_EQ(logger->lines, (std::vector<std::string>{"DEBUG: Validate Request " + tail,
                                                     "DEBUG: Build Request " + tail,
                                                     "DEBUG: Sign Request " + tail}));
  EXPECT_FALSE(r->built());
}

// The second Build skips both lists and returns the Error set by hand.
TEST(RequestLifecycleTest, BuildRunsOnce) {
  Recorder rec;
  auto r = MakeRequest({}, "https://example.test", {}, rec.handlers);
  EXPECT_FALSE(r->Build());
  r->Error = support::Error::New("kept");
  EXPECT_EQ(r->Build().Text(), "kept");
  EXPECT_EQ(rec.Trail(), "Validate,Build");
}

// The strings are joined unchanged, so the endpoint's trailing slash and the path's leading slash
// give "//key".
TEST(RequestLifecycleTest, CreationJoinsEndpointAndPathAsTheyAre) {
  Operation op;
  op.HTTPPath = "/key?acl";
  auto r = MakeRequest(op, "https://example.test/");
  EXPECT_EQ(r->HTTPRequest->Method, "POST");
  EXPECT_EQ(r->HTTPRequest->URL.path, "//key");
  EXPECT_EQ(r->HTTPRequest->URL.raw_query, "acl");
  EXPECT_FALSE(r->Error);

  auto bad = MakeRequest({}, "https://bad host");
  EXPECT_EQ(CodeOf(bad->Error), "InvalidEndpointURL");
  EXPECT_TRUE(support::HasPrefix(bad->Error.Text(),
                                 "InvalidEndpointURL: invalid endpoint uri\ncaused by: "));
  // The parse failure leaves the URL empty.
  EXPECT_EQ(bad->HTTPRequest->URL.String(), "");
}

// Only the first attempt fails. PrepareRetry gives the second attempt a new HttpRequest that keeps
// X-Kept, and a new reader that starts at BodyStart 2, so both sends read "payload". Only the
// failed answer is closed. RetryOnce raised RetryCount before PrepareRetry, so the log says
// attempt 1.
TEST(RequestLifecycleTest, ARetryGetsANewHttpRequestAndReadsThePayloadAgain) {
  Recorder rec;
  std::vector<std::shared_ptr<HttpRequest>> sent;
  std::vector<std::string> bodies;
  std::vector<std::shared_ptr<testing::OneShotReader>> answers;
  rec.handlers.Send.Clear();
  rec.handlers.Send.PushBackNamed({"transport", [&](Request& r) {
                                     sent.push_back(r.HTTPRequest);
                                     bodies.push_back(ReadAllText(*r.HTTPRequest->Body));
                                     answers.push_back(
                                         std::make_shared<testing::OneShotReader>("x"));
                                     r.HTTPResponse = std::make_shared<HttpResponse>();
                                     r.HTTPResponse->Body = answers.back();
                                     if (r.RetryCount == 0)
                                       r.Error = CodedError("RequestError", "reset");
                                   }});
  RetryOnce(rec.handlers);
  auto logger = std::make_shared<RecordingLogger>();
  Config cfg;
  cfg.WithLogLevel(LogDebugWithRequestRetries).WithLogger(logger);
  Operation op;
  op.Name = "PutObject";
  op.HTTPMethod = "PUT";
  auto r = MakeRequest(op, "https://example.test", cfg, rec.handlers);
  auto payload = std::make_shared<BytesReader>("xxpayload");
  ASSERT_TRUE(payload->Seek(2, SeekStart));
  r->SetReaderBody(payload);
  SetHeader(r->HTTPRequest->Header, "X-Kept", "1");

  EXPECT_FALSE(r->Send());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0], sent[1]);
  EXPECT_EQ(bodies, (std::vector<std::string>{"payload", "payload"}));
  EXPECT_EQ(GetHeader(sent[1]->Header, "X-Kept"), "1");
  EXPECT_TRUE(answers[0]->closed);
  EXPECT_FALSE(answers[1]->closed);
  EXPECT_EQ(logger->lines,
            std::vector<std::string>{"DEBUG: Retrying Request s3/PutObject, attempt 1"});
}

// On the first attempt CompleteAttempt clears Error after SendAttempt has returned it. Send
// therefore runs the retry lists, finds no error and Retryable set, and tries again. The second
// failure is not forgiven.
TEST(RequestLifecycleTest, CompleteAttemptChangesWhatSendSeesNotWhatTheAttemptReturned) {
  Recorder rec;
  FailIn(rec.handlers.Send);
  int attempts = 0;
  rec.handlers.CompleteAttempt.PushBackNamed({"forgive", [&](Request& r) {
                                                if (++attempts == 1) {
                                                  r.Error = {};
                                                  r.Retryable = true;
                                                }
                                              }});
  auto r = MakeRequest({}, "https://example.test", {}, rec.handlers);
  EXPECT_EQ(CodeOf(r->Send()), "Failed");
  EXPECT_EQ(attempts, 2);  // the first failure was forgiven, so Send tried again
}

TEST(RequestLifecycleTest, WillRetry) {
  auto r = MakeRequest();
  r->Error = support::Error::New("x");
  r->Retryable = true;
  // The no-op retryer allows 0 retries, so RetryCount 0 is not below the limit.
  EXPECT_FALSE(r->WillRetry());  // the no-op retryer allows no retries

  struct Three : NoOpRetryer {
    int MaxRetries() const override { return 3; }
  };
  Operation put;
  put.HTTPMethod = "PUT";
  auto q = MakeRequest(put, "https://example.test", {}, {}, std::make_shared<Three>());
  q->Error = support::Error::New("x");
  q->Retryable = true;
  EXPECT_TRUE(q->WillRetry());
  q->RetryCount = 3;
  EXPECT_FALSE(q->WillRetry());
  q->RetryCount = 0;
  // The stream becomes the HTTP layer's body, so that body is not NoBody. Body is then replaced by
  // a reader that the test expects IsReaderSeekable to reject.
  q->SetStreamingBody(std::make_shared<testing::OneShotReader>("once"));
  q->Body = std::make_shared<testing::OneShotReader>("once");
  EXPECT_FALSE(q->WillRetry());  // the payload cannot be sent again
}

// The Sign handler writes the expiry into the query, records signed header values and appends a
// Send handler. Each of these would show up on the source if the copy were not separate.
TEST(RequestLifecycleTest, PresignSignsACopy) {
  Handlers h;
  h.Sign.PushBackNamed(
      {"presign", [](Request& r) {
         r.HTTPRequest->URL.raw_query =
             "X-Amz-Expires=" +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(r.ExpireTime).count());
         SetHeader(r.SignedHeaderVals, "Host", "example.test");
         SetHeader(r.SignedHeaderVals, "Hoisted", r.NotHoist ? "no" : "yes");
         r.Handlers.Send.PushBack([](Request&) {});
       }});
  Operation op;
  op.HTTPMethod = "GET";
  auto r = MakeRequest(op, "https://example.test", {}, h);
  r->NotHoist = true;
  auto op_before = r->Operation;

  // Zero and negative durations are rejected before ExpireTime is set, and on a copy in any case,
  // so the source stays at zero.
  EXPECT_EQ(CodeOf(r->Presign(std::chrono::seconds(0)).error()), "InvalidPresignExpireError");
  EXPECT_EQ(r->Presign(std::chrono::seconds(-1)).error().Text(),
            "InvalidPresignExpireError: presigned URL requires an expire duration greater than 0");
  EXPECT_EQ(r->ExpireTime, Duration::zero());

  auto url = r->Presign(std::chrono::seconds(60));
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, "https://example.test?X-Amz-Expires=60");
  auto signed_req = r->PresignRequest(std::chrono::seconds(30));
  ASSERT_TRUE(signed_req);
  EXPECT_EQ(GetHeader(signed_req->SignedHeaders, "Hoisted"), "no");  // keeps the caller's NotHoist
  // The copy signs an HTTP request of its own: nothing of the source moved.
  EXPECT_EQ(r->HTTPRequest->URL.raw_query, "");
  EXPECT_TRUE(r->HTTPRequest->Header.empty());
  EXPECT_TRUE(r->NotHoist);
  EXPECT_EQ(r->ExpireTime, Duration::zero());
  EXPECT_EQ(r->Operation, op_before);
  EXPECT_EQ(r->Handlers.Send.Len(), 0u);

  // An error from BeforePresignFn is returned as it is, not wrapped.
  Operation refusing = op;
  refusing.BeforePresignFn = [](Request&) { return support::Error::New("not here"); };
  auto q = MakeRequest(refusing, "https://example.test", {}, h);
  EXPECT_EQ(q->Presign(std::chrono::seconds(1)).error().Text(), "not here");
}

// Host changes only when a default port is found for the scheme. The URL authority is never
// rewritten.
TEST(RequestLifecycleTest, SanitizeHostForHeader) {
  struct Case {
    std::string url_host, override_host, scheme, want;
  } cases[] = {
      {"h:443", "", "https", "h"},      {"h:80", "", "HTTP", "h"},
      {"h:443", "", "http", ""},        {"h:8080", "", "https", ""},
      {"h", "", "https", ""},           {"[a::b]:443", "", "https", "a::b"},
      {"[a::b]", "", "https", ""},      {"a::b", "", "https", ""},
      {"h:443", "set", "https", "set"},  // only the override is looked at when it is set
      {"h", "o:443", "https", "o"},
  };
  for (const auto& c : cases) {
    HttpRequest r;
    r.URL.scheme = c.scheme;
    r.URL.authority = c.url_host;
    r.Host = c.override_host;
    SanitizeHostForHeader(r);
    EXPECT_EQ(r.Host, c.want) << c.url_host << " " << c.override_host;
    EXPECT_EQ(r.URL.authority, c.url_host);
  }
}

}  // namespace
}  // namespace objectstorage

/*
 * Table tests for the retry classifiers. Each case puts an error and an optional HTTP status on a
 * fresh request and checks all three request-level answers at once. Further tests cover the
 * request's own code lists and the error-only throttle and expiry checks.
 */
#include "objectstorage/retry.h"

#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/net_errors.h"
#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

// Builds a coded error with a fixed message and an optional cause, so cases can nest codes.
support::Error Coded(std::string code, support::Error cause = {}) {
  return CodedError(std::move(code), "message", std::move(cause));
}
support::Error Plain(std::string text) { return support::Error::New(std::move(text)); }
// Builds a net operation error over a plain inner error, with the given temporary flag.
support::Error Net(std::string op, std::string inner, bool temporary) {
  return support::Error::Make<NetOpError>(std::move(op), "tcp 10.0.0.1:443",
                                          Plain(std::move(inner)), temporary);
}
// Builds a URL error over the given inner error, for the URL branch of the retry check.
support::Error Url(support::Error inner) {
  return support::Error::Make<UrlError>("Get", "https://example.test/", std::move(inner));
}

struct Case {
  const char* name;
  support::Error err;
  int status;  // 0: no response
  bool retryable, throttle, expired;
};

TEST(RetryTest, Classification) {
  // Some paths traced through the code. "502" throttles by status but is not retryable, since
  // "Unlisted" has no cause. "serialization over throttling" is neither: a throttle cause does not
  // make its parent retryable, and only the top code is checked for throttling. "net reset by
  // peer" is retryable through the reset text although it is not temporary. "url over cancelled"
  // falls through to the cancel text inside.
  const Case cases[] = {
      {"no error, no response", {}, 0, false, false, false},
      {"500 without error", {}, 500, true, false, false},
      {"501 with unlisted code", Coded("Unlisted"), 501, false, false, false},
      {"429", {}, 429, false, true, false},
      {"502", Coded("Unlisted"), 502, false, true, false},
      {"503", {}, 503, false, true, false},
      {"504", {}, 504, false, true, false},
      {"500 with throttle code", Coded("Throttling"), 500, true, true, false},
      {"canceled wrapping retryable", Coded("RequestCanceled", Coded("RequestTimeout")), 0, false,
       false, false},
      {"serialization over timeout", Coded("SerializationError", Coded("RequestTimeout")), 0, true,
       false, false},
      {"read error over expired", Coded("ReadError", Coded("ExpiredToken")), 0, true, false, false},
      {"serialization over throttling", Coded("SerializationError", Coded("Throttling")), 0, false,
       false, false},
      {"serialization over temporary", Coded("SerializationError", Net("read", "timeout", true)), 0,
       true, false, false},
      {"serialization over broken pipe", Coded("SerializationError", Plain("write: broken pipe")),
       0, true, false, false},
      {"request error alone", Coded("RequestError"), 0, true, false, false},
      {"request error over unretryable", Coded("RequestError", Coded("Unlisted")), 0, false, false,
       false},
      {"unlisted alone", Coded("Unlisted"), 0, false, false, false},
      {"unlisted over plain", Coded("Unlisted", Plain("something odd")), 0, true, false, false},
      {"expired token", Coded("ExpiredTokenException"), 0, true, false, true},
      {"throttling exception", Coded("ThrottlingException"), 0, false, true, false},
      {"plain read reset", Plain("read: connection reset"), 0, true, false, false},
      {"net read reset not temporary", Net("read", "read: connection reset", false), 0, false,
       false, false},
      {"net reset by peer not temporary", Net("read", "connection reset by peer", false), 0, true,
       false, false},
      {"url connection refused", Url(Plain("dial tcp: connection refused")), 0, true, false, false},
      {"url over cancelled", Url(Plain(kRequestCanceledText)), 0, false, false, false},
      {"dial not temporary", Net("dial", "no route", false), 0, true, false, false},
      {"plain cancelled", Plain(kRequestCanceledText), 0, false, false, false},
      {"plain cancelled waiting", Plain(kRequestCanceledWaitingText), 0, false, false, false},
      {"timeout value", ErrResponseTimeout(), 0, true, false, false},
  };
  for (const auto& c : cases) {
    auto r = testing::MakeRequest();
    r->Error = c.err;
    // A response is attached only for a nonzero status, so a status of 0 exercises the no-response
    // path.
    if (c.status) {
      r->HTTPResponse = std::make_shared<HttpResponse>();
      r->HTTPResponse->StatusCode = c.status;
    }
    EXPECT_EQ(IsErrorRetryable(*r), c.retryable) << c.name;
    EXPECT_EQ(IsErrorThrottle(*r), c.throttle) << c.name;
    EXPECT_EQ(IsErrorExpired(*r), c.expired) << c.name;
  }
}

// The request's lists match only coded errors, and each list affects only its own classifier:
// "Custom" is retryable but not throttling.
TEST(RetryTest, RequestCodeLists) {
  auto r = testing::MakeRequest();
  r->RetryErrorCodes = {"Custom"};
  r->ThrottleErrorCodes = {"Slow"};
  EXPECT_FALSE(IsErrorRetryable(*r));  // no error: the lists do not matter
  r->Error = Coded("Custom");
  EXPECT_TRUE(IsErrorRetryable(*r));
  EXPECT_FALSE(IsErrorThrottle(*r));
  r->Error = Coded("Slow");
  EXPECT_TRUE(IsErrorThrottle(*r));
  r->Error = Plain("Custom");  // not a coded error
  EXPECT_FALSE(IsErrorThrottle(*r));
}

// Covers the error-only checks. An empty or plain error is never a throttle, and the timeout
// value's text is its code, a colon and its message.
TEST(RetryTest, PackageTests) {
  EXPECT_FALSE(IsErrorThrottle(support::Error()));
  EXPECT_FALSE(IsErrorThrottle(Plain("Throttling")));
  EXPECT_TRUE(IsErrorThrottle(Coded("EC2ThrottledException")));
  EXPECT_FALSE(IsErrorThrottle(Coded("throttling")));  // case counts
  EXPECT_TRUE(IsErrorExpiredCreds(Coded("RequestExpired")));
  EXPECT_EQ(ErrResponseTimeout().Text(),
            "ResponseTimeout: read on body has reached the timeout limit");
}

}  // namespace
}  // namespace objectstorage

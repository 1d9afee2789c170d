/*
 * Checks the request helpers that sit outside sending. These are User-Agent building and the
 * handler that appends a name and version, replacing the context, which also replaces the HTTP
 * request, and the presence tests on Params, Data and ExpireTime. Options are applied in order,
 * and the no-op retryer's defaults are checked too.
 */
#include "objectstorage/request.h"

#include <gtest/gtest.h>

#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

// Only the first existing value is kept, with the text appended after a space. A missing or blank
// value gives just the text.
TEST(RequestTest, AddToUserAgent) {
  struct Case {
    std::vector<std::string> before;
    std::string want;
  } cases[] = {
      {{}, "text"},
      {{""}, "text"},
      {{"base/1"}, "base/1 text"},
      {{"first", "second"}, "first text"},
  };
  for (const auto& c : cases) {
    auto r = testing::MakeRequest();
    if (!c.before.empty()) r->HTTPRequest->Header["User-Agent"] = c.before;
    AddToUserAgent(*r, "text");
    EXPECT_EQ(r->HTTPRequest->Header["User-Agent"], std::vector<std::string>{c.want});
  }
}

// Each call appends another "name/version". The extra items are added in parentheses, joined by ";
// ".
TEST(RequestTest, UserAgentHandler) {
  auto plain = MakeAddToUserAgentHandler("name", "1.0");
  auto extra = MakeAddToUserAgentHandler("name", "1.0", {"a", "b"});
  auto r = testing::MakeRequest();
  plain(*r);
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "User-Agent"), "name/1.0");
  plain(*r);
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "User-Agent"), "name/1.0 name/1.0");
  extra(*r);
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "User-Agent"), "name/1.0 name/1.0 name/1.0 (a; b)");
}

// SetContext installs a new HTTP request carrying the context. The previous one keeps Background,
// and the URL is carried over.
TEST(RequestTest, Context) {
  auto r = testing::MakeRequest();
  EXPECT_EQ(r->Context(), Context::Background());
  auto before = r->HTTPRequest;
  auto ctx = Context::WithCancel();
  r->SetContext(ctx);
  EXPECT_EQ(r->Context(), ctx);
  EXPECT_NE(r->HTTPRequest, before);
  EXPECT_EQ(r->HTTPRequest->Ctx, ctx);
  EXPECT_EQ(before->Ctx, Context::Background());
  EXPECT_EQ(r->HTTPRequest->URL.String(), before->URL.String());
}

TEST(RequestDeathTest, NullContextEndsTheProgram) {
  auto r = testing::MakeRequest();
  EXPECT_DEATH(r->SetContext(nullptr), "context cannot be nil");
}

TEST(RequestTest, FieldTestsAndNoOpRetryer) {
  auto r = testing::MakeRequest();
  EXPECT_FALSE(r->ParamsFilled());
  EXPECT_FALSE(r->DataFilled());
  EXPECT_FALSE(r->IsPresigned());
  r->Params = std::make_shared<int>(1);
  EXPECT_TRUE(r->ParamsFilled());
  r->ApplyOptions({[](Request& q) { q.ExpireTime = std::chrono::seconds(1); },
                   [](Request& q) { q.RequestID = "second"; }});
  EXPECT_TRUE(r->IsPresigned());
  EXPECT_EQ(r->RequestID, "second");

  // The no-op retryer allows no retries and no delay, and refuses to retry even when there is an
  // error.
  EXPECT_EQ(r->MaxRetries(), 0);
  EXPECT_EQ(r->RetryRules(), Duration::zero());
  r->Error = support::Error::New("x");
  EXPECT_FALSE(r->ShouldRetry());
}

}  // namespace
}  // namespace objectstorage

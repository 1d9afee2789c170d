/*
 * Tests the User-Agent handler, the status-code pattern and reseeding of the shared random source.
 */
#include "objectstorage/core_handlers.h"

#include <re2/re2.h>

#include <gtest/gtest.h>

#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

TEST(CoreHandlersTest, UserAgentNamesTheBuild) {
  const NamedHandler& h = SDKVersionUserAgentHandler();
  EXPECT_EQ(h.Name, "core.SDKVersionUserAgentHandler");
  auto r = testing::MakeRequest();
  // The existing value is kept and the product token is appended after a space.
  SetHeader(r->HTTPRequest->Header, "User-Agent", "app/2");
  h.Fn(*r);
  std::string want = "app/2 korvo-oxbin-sdk-go/1.6.1 (" + std::string(RuntimeVersion()) + "; " +
                     std::string(BuildOS()) + "; " + std::string(BuildArch()) + ")";
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "User-Agent"), want);
#if defined(__linux__) && defined(__x86_64__)
  EXPECT_EQ(BuildOS(), "linux");
  EXPECT_EQ(BuildArch(), "amd64");
#endif
  EXPECT_FALSE(RuntimeVersion().empty());
}

TEST(CoreHandlersTest, StatusCodePattern) {
  std::string code;
  EXPECT_TRUE(re2::RE2::PartialMatch("404 Not Found", StatusCodePattern(), &code));
  EXPECT_EQ(code, "404");
  // The pattern is anchored, so digits after the first character do not match.
  EXPECT_FALSE(re2::RE2::PartialMatch("x404", StatusCodePattern()));
}

TEST(CoreHandlersTest, SeededRandIsReproducibleAfterSeed) {
  // This reseeds the process-wide source, so later draws in this process follow seed 42.
  sdkrand::Seed(42);
  int64_t a = sdkrand::Int63();
  int64_t b = sdkrand::Int63();
  sdkrand::Seed(42);
  EXPECT_EQ(sdkrand::Int63(), a);
  EXPECT_EQ(sdkrand::Int63(), b);
  EXPECT_GE(a, 0);
}

}  // namespace
}  // namespace objectstorage

/*
 * Checks that add100Continue replaces the Expect header only for lengths from 2 MiB on, and only
 * when not disabled. A preset Expect value shows whether the header was replaced or left alone.
 */
#include "objectstorage/s3/continue_100.h"

#include <gtest/gtest.h>

#include "objectstorage/s3/test_support.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3 {
namespace {

TEST(Add100ContinueTest, AsksFromTwoMebibytesOn) {
  struct Case {
    int64_t length;
    bool disabled;
    std::string want;
  };
  const Case cases[] = {
      {2097152, false, "100-Continue"},
      {2097152 * 4, false, "100-Continue"},
      {2097151, false, ""},
      {-1, false, ""},
      {0, false, ""},
      {2097152, true, ""},
  };
  for (const auto& c : cases) {
    Config cfg;
    if (c.disabled) cfg.WithS3Disable100Continue(true);
    auto r = testing::MakeRequest(testing::Op("PutObject", "PUT"), "https://s3.example.test", cfg);
    r->HTTPRequest->ContentLength = c.length;
    // Preset values make an untouched header visible as the old pair rather than as an empty
    // entry.
    r->HTTPRequest->Header["Expect"] = {"old", "values"};
    add100Continue(*r);
    const auto want = c.want.empty() ? std::vector<std::string>{"old", "values"}
                                     : std::vector<std::string>{c.want};
    EXPECT_EQ(r->HTTPRequest->Header["Expect"], want) << c.length << " " << c.disabled;
  }
}

}  // namespace
}  // namespace objectstorage::s3

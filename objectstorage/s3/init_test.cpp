/*
 * Calls Init and then checks each value the S3 package leaves to first use. The three patterns
 * must compile and match as described, and the SSE error must have its text. The accelerate list
 * must hold its three names, and both hooks must point to the default functions.
 */
#include "objectstorage/s3/init.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <string>

#include "objectstorage/s3/bucket_host.h"
#include "objectstorage/s3/hooks.h"
#include "objectstorage/s3/patterns.h"
#include "objectstorage/s3/sse_keys.h"

namespace objectstorage::s3 {
namespace {

// Start-up makes nothing; what it leaves to first use must be right when it is first read.
TEST(InitTest, EveryStartUpValueIsRight) {
  Init();
  for (const re2::RE2* re : {&reBucketLocation(), &reDomain(), &reIPAddress()})
    EXPECT_TRUE(re->ok()) << re->pattern() << ": " << re->error();

  std::string region;
  EXPECT_TRUE(RE2::PartialMatch("<LocationConstraint>eu-west-1</LocationConstraint>",
                                reBucketLocation(), &region));
  EXPECT_EQ(region, "eu-west-1");
  // An empty element has no region, because the capture needs at least one character.
  EXPECT_FALSE(RE2::PartialMatch("<LocationConstraint/>", reBucketLocation()));

  // The length limits are 3 and 63, and the trailing newline fails because $ is the end of the
  // text. The IP pattern checks only for four dot-separated digit groups, so a dotted quad also
  // counts as a domain.
  struct Case {
    std::string text;
    bool domain, ip;
  } cases[] = {
      {"abc", true, false},
      {"ab", false, false},
      {std::string(63, 'a'), true, false},
      {std::string(64, 'a'), false, false},
      {"a.b-c", true, false},
      {"-ab", false, false},
      {"ab-", false, false},
      {"Abc", false, false},
      {"abc\n", false, false},
      {"192.168.5.4", true, true},
      {"1.2.3", true, false},
      {"1.2.3.4.5", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RE2::PartialMatch(c.text, reDomain()), c.domain) << c.text;
    EXPECT_EQ(RE2::PartialMatch(c.text, reIPAddress()), c.ip) << c.text;
  }

  EXPECT_EQ(errSSERequiresSSL().Text(), "ConfigError: cannot send SSE keys over HTTP.");
  EXPECT_EQ(accelerateOpBlacklist().names,
            (std::vector<std::string_view>{"ListBuckets", "CreateBucket", "DeleteBucket"}));
  EXPECT_EQ(initClient, &defaultInitClientFn);
  EXPECT_EQ(initRequest, &defaultInitRequestFn);
}

}  // namespace
}  // namespace objectstorage::s3

#include "objectstorage/s3/init.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include "objectstorage/protocol/rand_reader.h"
#include "objectstorage/s3/bucket_host.h"
#include "objectstorage/s3/hooks.h"
#include "objectstorage/s3/patterns.h"
#include "objectstorage/s3/sse_keys.h"

namespace objectstorage::s3 {
namespace {

std::vector<const void*> Identities() {
  return {&reBucketLocation(), &reDomain(), &reIPAddress(), errSSERequiresSSL().As<support::ErrorInfo>(),
          &accelerateOpBlacklist(), &protocol::RandReader()};
}

TEST(InitTest, EveryStartUpValueExistsOnce) {
  Init();
  EXPECT_TRUE(reBucketLocation().ok());
  EXPECT_TRUE(reDomain().ok());
  EXPECT_TRUE(reIPAddress().ok());
  EXPECT_EQ(errSSERequiresSSL().Text(), "ConfigError: cannot send SSE keys over HTTP.");
  EXPECT_EQ(initClient, &defaultInitClientFn);
  EXPECT_EQ(initRequest, &defaultInitRequestFn);
  const auto before = Identities();
  Init();
  EXPECT_EQ(Identities(), before);
}

}  // namespace
}  // namespace objectstorage::s3

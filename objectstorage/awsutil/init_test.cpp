#include "objectstorage/awsutil/init.h"

#include <gtest/gtest.h>

#include "objectstorage/awsutil/jsonutil.h"
#include "objectstorage/awsutil/path_walk.h"

namespace objectstorage::awsutil {
namespace {

TEST(AwsutilInitTest, MakesEveryValueOnce) {
  Init();
  ASSERT_TRUE(IndexRe().ok());
  EXPECT_EQ(IndexRe().pattern(), R"((.+)\[(-?\d+)?\]$)");
  EXPECT_EQ(jsonutil::timeType().kind, Kind::Time);
  EXPECT_EQ(jsonutil::byteSliceType().kind, Kind::ByteList);

  const std::vector<const void*> before = {&IndexRe(), &jsonutil::timeType(), &jsonutil::byteSliceType()};
  Init();
  EXPECT_EQ((std::vector<const void*>{&IndexRe(), &jsonutil::timeType(), &jsonutil::byteSliceType()}), before);
}

}  // namespace
}  // namespace objectstorage::awsutil

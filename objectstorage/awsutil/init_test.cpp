#include "objectstorage/awsutil/init.h"

#include <gtest/gtest.h>

#include <string>

#include "objectstorage/awsutil/jsonutil_test_support.h"
#include "objectstorage/awsutil/path_walk.h"

namespace objectstorage::awsutil {
namespace {

// Start-up makes nothing; what it leaves to first use must be right when it is first read.
TEST(AwsutilInitTest, TheIndexPatternAndTypeDescriptionsAreRight) {
  Init();
  ASSERT_TRUE(IndexRe().ok()) << IndexRe().error();
  EXPECT_EQ(IndexRe().pattern(), R"((.+)\[(-?\d+)?\]$)");
  EXPECT_EQ(IndexRe().NumberOfCapturingGroups(), 2);
  // The path walk reads a component as its name and optional index.
  struct Case {
    std::string text;
    bool matches;
    std::string name, index;
  } cases[] = {
      {"Refs[3]", true, "Refs", "3"}, {"Refs[-1]", true, "Refs", "-1"},
      {"Refs[]", true, "Refs", ""},   {"A[1][2]", true, "A[1]", "2"},
      {"Refs", false, "", ""},        {"Refs[x]", false, "", ""},
      {"[1]", false, "", ""},         {"Refs[1]x", false, "", ""},
      {"Refs[1]\n", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string name, index;
    EXPECT_EQ(RE2::PartialMatch(c.text, IndexRe(), &name, &index), c.matches) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
  }

  EXPECT_EQ(jsonutil::timeType().kind, Kind::Time);
  EXPECT_EQ(jsonutil::byteSliceType().kind, Kind::ByteList);
}

}  // namespace
}  // namespace objectstorage::awsutil

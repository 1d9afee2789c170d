/*
 * Tests ARN splitting and printing, and which ARNs ParseAccessPointARN accepts and with what error
 * it refuses the rest.
 */
#include "objectstorage/s3/arn.h"

#include <gtest/gtest.h>

namespace objectstorage::s3 {
namespace {

TEST(ARNTest, ParsesAndPrintsItsFields) {
  auto arn = ParseARN("arn:aws:s3:us-west-2:123456789012:accesspoint:name:extra");
  ASSERT_TRUE(arn);
  EXPECT_EQ(arn->Partition, "aws");
  EXPECT_EQ(arn->Service, "s3");
  EXPECT_EQ(arn->Region, "us-west-2");
  EXPECT_EQ(arn->AccountID, "123456789012");
  // The resource keeps both extra colons, and printing restores the input.
  EXPECT_EQ(arn->Resource, "accesspoint:name:extra");
  EXPECT_EQ(arn->String(), "arn:aws:s3:us-west-2:123456789012:accesspoint:name:extra");
  // An empty ARN prints as the prefix followed by four separators.
  EXPECT_EQ(ARN{}.String(), "arn:::::");

  EXPECT_EQ(ParseARN("urn:aws:s3:r:a:x").error().Text(), "arn: invalid prefix");
  EXPECT_EQ(ParseARN("arn:aws:s3:r").error().Text(), "arn: not enough sections");
  EXPECT_TRUE(IsARN("arn:aws:s3:::bucket"));
  EXPECT_FALSE(IsARN("arn:aws:s3::bucket"));
  EXPECT_FALSE(IsARN("my-bucket"));
}

TEST(AccessPointARNTest, AcceptsOnlyAnAccessPointWithRegionAndAccount) {
  for (const char* text : {"arn:aws:s3:us-west-2:123456789012:accesspoint/ap",
                           "arn:aws:s3:us-west-2:123456789012:accesspoint:ap"}) {
    auto res = ParseAccessPointARN(text);
    ASSERT_TRUE(res) << text;
    // The result is typed as a Resource; the cast checks its concrete type.
    const auto* ap = dynamic_cast<const AccessPointARN*>(res->get());
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->AccessPointName, "ap");
    // Both separator forms print back unchanged, since the raw resource is kept.
    EXPECT_EQ((*res)->String(), text);
    EXPECT_EQ((*res)->GetARN().AccountID, "123456789012");
  }
  struct Case {
    const char* text;
    const char* want;
  };
  // No separator and a trailing "/" both leave an empty name. A parse failure's text passes
  // through unchanged.
  const Case cases[] = {
      {"arn:aws:s3:us-west-2:123456789012:bucket/b", "unknown resource type"},
      {"arn:aws:s3::123456789012:accesspoint/ap", "region not set"},
      {"arn:aws:s3:us-west-2::accesspoint/ap", "account-id not set"},
      {"arn:aws:s3:us-west-2:123456789012:accesspoint", "resource-id not set"},
      {"arn:aws:s3:us-west-2:123456789012:accesspoint/", "resource-id not set"},
      {"arn:aws:s3:us-west-2:123456789012:accesspoint/ap/object", "sub resource not supported"},
      {"arn:aws", "arn: not enough sections"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseAccessPointARN(c.text).error().Text(), c.want) << c.text;
}

}  // namespace
}  // namespace objectstorage::s3

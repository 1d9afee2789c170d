/*
 * Tests HostPrefixBuilder: placeholder filling, prefixing of both the URL host and the override,
 * unfilled placeholders, a null label function, and the configuration switch that turns prefixes
 * off.
 */
#include "objectstorage/protocol/host_prefix.h"

#include <gtest/gtest.h>

#include "objectstorage/protocol/url_host.h"
#include "objectstorage/test_support.h"

namespace objectstorage::protocol {
namespace {

// Used by several tests. Both placeholders have labels, so the prefix becomes "ap-123.".
const HostPrefixBuilder kAccessPoint{
    "{accesspoint}-{accountID}.", [] {
      return std::map<std::string, std::string>{{"accesspoint", "ap"}, {"accountID", "123"}};
    }};

TEST(HostPrefixBuilderTest, FillsLabelsAndPrefixesBothHosts) {
  auto r = testing::MakeRequest({}, "https://user@s3.example.test:8443/p");
  r->HTTPRequest->Host = "override.test";
  kAccessPoint.Build(*r);
  // User info and port survive because only the host part after '@' is replaced.
  EXPECT_EQ(r->HTTPRequest->URL.String(), "https://user@ap-123.s3.example.test:8443/p");
  EXPECT_EQ(r->HTTPRequest->Host, "ap-123.override.test");
}

TEST(HostPrefixBuilderTest, KeepsUnfilledPlaceholdersAndAnEmptyOverride) {
  auto r = testing::MakeRequest({}, "https://s3.example.test");
  // Only "a" has a label, so "{b}" stays literally in the host. The empty override stays empty.
  HostPrefixBuilder{"{a}-{b}.",
                    [] {
                      return std::map<std::string, std::string>{{"a", "x"}};
                    }}
      .Build(*r);
  EXPECT_EQ(UrlHostPart(r->HTTPRequest->URL), "x-{b}.s3.example.test");
  EXPECT_EQ(r->HTTPRequest->Host, "");

  auto bare = testing::MakeRequest({}, "https://s3.example.test");
  // A null label function leaves every placeholder unfilled but still applies the prefix.
  HostPrefixBuilder{"{a}.", nullptr}.Build(*bare);
  EXPECT_EQ(UrlHostPart(bare->HTTPRequest->URL), "{a}.s3.example.test");
}

TEST(HostPrefixBuilderTest, DisabledPrefixChangesNeitherHost) {
  Config cfg;
  cfg.WithDisableEndpointHostPrefix(true);
  auto r = testing::MakeRequest({}, "https://s3.example.test", cfg);
  r->HTTPRequest->Host = "override.test";
  kAccessPoint.Build(*r);
  EXPECT_EQ(UrlHostPart(r->HTTPRequest->URL), "s3.example.test");
  EXPECT_EQ(r->HTTPRequest->Host, "override.test");

  // An explicit "no" applies the prefix.
  cfg.WithDisableEndpointHostPrefix(false);
  auto on = testing::MakeRequest({}, "https://s3.example.test", cfg);
  kAccessPoint.Build(*on);
  EXPECT_EQ(UrlHostPart(on->HTTPRequest->URL), "ap-123.s3.example.test");
}

}  // namespace
}  // namespace objectstorage::protocol

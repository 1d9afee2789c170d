/*
 * Tests the configuration record: layering by set fields, carrying of shared handles and
 * callbacks, setters whose field names differ, the bitwise and numeric log-level checks, and the
 * texts of the two error values.
 */
#include "objectstorage/config.h"

#include <gtest/gtest.h>

#include "objectstorage/credentials.h"

namespace objectstorage {
namespace {

TEST(ConfigTest, MergeCopiesOnlyWhatIsSet) {
  Config dst;
  dst.WithRegion("eu").WithDisableSSL(true).WithEndpoint("e").WithS3UsEast1RegionalEndpoint(
      endpoints::RegionalS3UsEast1Endpoint);
  // A snapshot to show that merging unset records changes nothing.
  Config before = dst;

  Config nothing_set;
  // Both a null pointer and a record with nothing set must leave every field as it was.
  dst.MergeIn({nullptr, &nothing_set});
  EXPECT_EQ(dst.Region, before.Region);
  EXPECT_EQ(dst.DisableSSL, before.DisableSSL);
  EXPECT_EQ(dst.S3UsEast1RegionalEndpoint, endpoints::RegionalS3UsEast1Endpoint);

  Config region_only;
  region_only.WithRegion("us");
  Config ssl_false;
  ssl_false.WithDisableSSL(false);
  // region_only overrides Region but, having no Endpoint, keeps "e"; ssl_false then replaces the
  // set true with false.
  dst.MergeIn({&region_only, &ssl_false});
  EXPECT_EQ(dst.Region, "us");
  EXPECT_EQ(dst.Endpoint, "e");
  // Set is not the same as true: a false replaces a true.
  EXPECT_EQ(dst.DisableSSL, std::optional<bool>(false));

  Config first, second;
  first.WithRegion("one");
  second.WithRegion("two");
  dst.MergeIn({&first, &second});
  EXPECT_EQ(dst.Region, "two");
}

TEST(ConfigTest, MergeCarriesReferencesAndCallbacks) {
  auto creds = Credentials::NewStatic("a", "b", "");
  int slept = 0;
  Config src;
  src.WithCredentials(creds)
      .WithSleepDelay([&](std::chrono::nanoseconds) { ++slept; })
      .WithLogLevel(LogDebug);
  // LowerCaseHeaderMaps and Retryer have no With setter, so they are set directly.
  src.LowerCaseHeaderMaps = true;
  // Any object serves as retryer; the check below is that dst holds the same pointer.
  src.Retryer = std::make_shared<int>(1);
  Config dst;
  dst.MergeIn({&src});
  EXPECT_EQ(dst.Credentials, creds);
  EXPECT_EQ(dst.Retryer, src.Retryer);
  EXPECT_EQ(dst.LowerCaseHeaderMaps, std::optional<bool>(true));
  EXPECT_EQ(dst.LogLevel.Value(), LogDebug);
  // dst holds a copy of the callback, which still captures slept by reference, so the call counts
  // in this frame.
  dst.SleepDelay(std::chrono::nanoseconds(1));
  EXPECT_EQ(slept, 1);
}

TEST(ConfigTest, CopyLayersAndLeavesTheSourceAlone) {
  Config src;
  src.WithRegion("eu").WithMaxRetries(UseServiceDefaultRetries);
  Config over;
  over.WithEndpoint("https://x");
  Config copy = src.Copy({&over});
  EXPECT_EQ(copy.Region, "eu");
  // UseServiceDefaultRetries is -1; being set, it survives the copy like any other value.
  EXPECT_EQ(copy.MaxRetries, -1);
  EXPECT_EQ(copy.Endpoint, "https://x");
  // Changing the copy, and the Endpoint layered into it, must leave src alone.
  copy.WithRegion("us");
  EXPECT_EQ(src.Region, "eu");
  EXPECT_FALSE(src.Endpoint);
}

TEST(ConfigTest, SettersWithOtherNames) {
  Config c;
  c.WithEndpointDiscovery(true);
  EXPECT_EQ(c.EnableEndpointDiscovery, std::optional<bool>(true));
  EXPECT_FALSE(BoolValue(c.DisableSSL));
  EXPECT_EQ(StringValue(c.Region), "");
}

TEST(ConfigTest, LogLevelTests) {
  struct Case {
    std::optional<LogLevelType> level;
    LogLevelType arg;
    bool matches, at_least;
  } cases[] = {
      {std::nullopt, LogDebug, false, false},
      {LogDebug, LogDebug, true, true},
      {LogDebug, LogDebugWithHTTPBody, false, false},
      {LogDebugWithHTTPBody | LogDebugWithSigning, LogDebugWithHTTPBody, true, true},
      {LogDebugWithHTTPBody | LogDebugWithSigning, LogDebugWithSigning, true, true},
      // AtLeast compares numbers, not bits.
      {LogDebugWithSigning, LogDebugWithHTTPBody, false, false},
      {LogDebugWithRequestErrors, LogDebugWithHTTPBody, false, true},
  };
  for (const auto& c : cases) {
    LogLevel l{c.level};
    EXPECT_EQ(l.Matches(c.arg), c.matches) << std::hex << l.Value() << " " << c.arg;
    EXPECT_EQ(l.AtLeast(c.arg), c.at_least) << std::hex << l.Value() << " " << c.arg;
  }
  EXPECT_EQ(LogLevel{}.Value(), LogOff);
  EXPECT_EQ(LogDebugWithEventStreamBody, 0x1010u);
  EXPECT_EQ(LogDebugWithRequestRetries, 0x1004u);
}

TEST(ConfigTest, ErrorValues) {
  EXPECT_EQ(ErrMissingRegion().Text(), "MissingRegion: could not find region configuration");
  EXPECT_EQ(ErrMissingEndpoint().Text(),
            "MissingEndpoint: 'Endpoint' configuration is required for this service");
}

}  // namespace
}  // namespace objectstorage

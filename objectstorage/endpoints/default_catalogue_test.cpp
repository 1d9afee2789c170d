/*
 * Checks the expanded default catalogue against the rule tables it comes from and against the
 * resolver that reads it. The count test walks DefaultPartitions() in its fixed order and compares
 * each partition's regions, services and endpoint records with expected totals. The rules test
 * rereads every row of the three rule tables and requires each named service and region to exist
 * in the partitions the row names. The resolution tests look partitions up with Find, run
 * EndpointFor with option functions and compare the URL, partition, signing region, signing name
 * and signing method. All of them share the one vector that DefaultPartitions() builds on first
 * use.
 */
#include "objectstorage/endpoints/default_catalogue.h"

#include <gtest/gtest.h>

#include "objectstorage/endpoints/default_rules.h"
#include "objectstorage/endpoints/endpoint_errors.h"
#include "support/strings.h"

namespace objectstorage::endpoints {
namespace {

// Linear search by ID over the cached partitions; an unknown ID throws, so a mistyped ID fails the
// test with a message.
const partition& Find(std::string_view id) {
  for (const auto& p : DefaultPartitions())
    if (p.ID == id) return p;
  throw std::runtime_error("no partition " + std::string(id));
}

// True for a record with no content at all, which is what a region listed by a region rule but
// named by no entry rule expands to.
bool IsEmpty(const endpoint& e) {
  return e.Hostname.empty() && e.Protocols.empty() && e.SignatureVersions.empty() &&
         e.CredentialScope.Region.empty() && e.CredentialScope.Service.empty() &&
         e.SSLCommonName.empty() && e.DualStackHostname.empty() && e.HasDualStack == boxedBoolUnset;
}

TEST(DefaultCatalogueTest, HasTheCountsOfEachPartition) {
  struct Case {
    std::string id, name;
    size_t regions, services, endpoints, empty;
  };
  // Rows follow the order of kPartitions, so cases[i] pairs with DefaultPartitions()[i]. In the
  // first row, 2145 records less 1924 empty ones leaves 221 records that carry content.
  const Case cases[] = {
      {"aws", "AWS Standard", 18, 169, 2145, 1924},
      {"aws-cn", "AWS China", 2, 68, 120, 106},
      {"aws-us-gov", "AWS GovCloud (US)", 2, 88, 172, 131},
      {"aws-iso", "AWS ISO (US)", 1, 43, 44, 29},
      {"aws-iso-b", "AWS ISOB (US)", 1, 33, 34, 29},
  };
  const auto& all = DefaultPartitions();
  ASSERT_EQ(all.size(), 5u);
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& p = all[i];
    const auto& c = cases[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(p.ID, c.id);
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.Regions->size(), c.regions);
    EXPECT_EQ(p.Services->size(), c.services);
    size_t endpoints = 0, empty = 0;
    for (const auto& [id, s] : *p.Services) {
      endpoints += s.Endpoints.size();
      for (const auto& [key, e] : s.Endpoints) empty += IsEmpty(e);
    }
    EXPECT_EQ(endpoints, c.endpoints);
    EXPECT_EQ(empty, c.empty);
    EXPECT_EQ(p.Defaults.Hostname, "{service}.{region}.{dnsSuffix}");
    // "eu-west-2" passes the first partition's pattern, while "us-gov-west-1" would not, since \w+
    // cannot cross the hyphen after "gov".
    for (const auto& [code, r] : *p.Regions) EXPECT_TRUE(p.RegionRegex.MatchString(code)) << code;
  }
  // Standard and GovCloud share one DNS suffix while China has its own; the resolution tests reuse
  // the same suffix for aws-us-gov on this basis.
  EXPECT_EQ(Find("aws").DNSSuffix, Find("aws-us-gov").DNSSuffix);
  EXPECT_NE(Find("aws").DNSSuffix, Find("aws-cn").DNSSuffix);
  // The vector is built once and the same one is handed back on every call.
  EXPECT_EQ(&DefaultPartitions(), &DefaultPartitions());
}

// Splits on single blanks and drops empty pieces, so doubled blanks add nothing and Words("") is
// empty.
std::vector<std::string> Words(std::string_view list) {
  std::vector<std::string> out;
  for (auto& w : support::Split(list, " "))
    if (!w.empty()) out.push_back(std::move(w));
  return out;
}

// Every rule names services and regions that its partitions hold, so that a typo in the
// tables cannot silently drop an entry.
TEST(DefaultCatalogueTest, RulesNameOnlyWhatExists) {
  auto check = [](std::string_view partitions, std::string_view services,
                  std::string_view regions) {
    for (const auto& p : DefaultPartitions()) {
      // Padding the list and the ID with blanks makes the search match whole words: " aws " is not
      // found in " aws-cn aws-iso ".
      if ((" " + std::string(partitions) + " ").find(" " + p.ID + " ") == std::string::npos)
        continue;
      for (const auto& s : Words(services))
        EXPECT_TRUE(p.Services->contains(s)) << p.ID << " " << s;
      // "*" stands for every region the service lists, so there is no name to check.
      if (regions == "*") continue;
      for (const auto& r : Words(regions)) EXPECT_TRUE(p.Regions->contains(r)) << p.ID << " " << r;
    }
  };
  for (const auto& r : rules::kRegionRules) check(r.partitions, r.services, r.regions);
  // Service rules name no regions; the empty text makes Words yield nothing, so only the services
  // are checked.
  for (const auto& r : rules::kServiceRules) check(r.partitions, r.services, "");
  for (const auto& r : rules::kEntryRules) check(r.partitions, r.services, r.regions);
}

struct Want {
  std::string url, signing_region, signing_name, method;
};

// On failure the error text is printed before the test stops; the returned partition ID must equal
// the one asked for.
void ExpectResolves(std::string_view partition_id, std::string service, std::string region,
                    std::vector<Option> opts, const Want& want) {
  SCOPED_TRACE(std::string(partition_id) + " " + service + " " + region);
  const auto got = EndpointFor(Find(partition_id), service, region, opts);
  ASSERT_TRUE(got.has_value()) << got.error().Text();
  EXPECT_EQ(got->URL, want.url);
  EXPECT_EQ(got->PartitionID, partition_id);
  EXPECT_EQ(got->SigningRegion, want.signing_region);
  EXPECT_EQ(got->SigningName, want.signing_name);
  EXPECT_EQ(got->SigningMethod, want.method);
}

// Options are functions that set flags on an Options record before resolution.
const Option kStrict = [](Options& o) { o.StrictMatching = true; };
const Option kDualStack = [](Options& o) { o.UseDualStack = true; };

TEST(DefaultCatalogueTest, ResolvesTheSpecialEntries) {
  // The expected standard suffix, also used for aws-us-gov because the two partitions share it.
  const std::string aws = "cloud.example.com";
  // us-west-2 is among the regions of the s3 entry rule listing "s3 s3v4", so it signs with "s3";
  // eu-west-2 is not, so it takes the service default "s3v4" and the default hostname.
  ExpectResolves("aws", "s3", "us-west-2", {},
                 {"https://s3.us-west-2." + aws, "us-west-2", "s3", "s3"});
  ExpectResolves("aws", "s3", "eu-west-2", {},
                 {"https://s3.eu-west-2." + aws, "eu-west-2", "s3", "s3v4"});
  // The s3 default dualStackHost replaces the hostname; the signing values stay the same.
  ExpectResolves("aws", "s3", "eu-west-2", {kDualStack},
                 {"https://s3.dualstack.eu-west-2." + aws, "eu-west-2", "s3", "s3v4"});
  // Without the option, us-east-1 resolves to the global host exactly as the legacy setting does.
  ExpectResolves("aws", "s3", "us-east-1", {}, {"https://s3." + aws, "us-east-1", "s3", "s3"});
  ExpectResolves("aws", "s3", "us-east-1",
                 {[](Options& o) { o.S3UsEast1RegionalEndpoint = LegacyS3UsEast1Endpoint; }},
                 {"https://s3." + aws, "us-east-1", "s3", "s3"});
  ExpectResolves("aws", "s3", "us-east-1",
                 {[](Options& o) { o.S3UsEast1RegionalEndpoint = RegionalS3UsEast1Endpoint; }},
                 {"https://s3.us-east-1." + aws, "us-east-1", "s3", "s3"});
  // iam is not regionalized and its "$partition-global" became "aws-global", so an empty region
  // and us-west-2 both land on that entry and sign for its credential region.
  ExpectResolves("aws", "iam", "", {}, {"https://iam." + aws, "us-east-1", "iam", "v4"});
  ExpectResolves("aws", "iam", "us-west-2", {}, {"https://iam." + aws, "us-east-1", "iam", "v4"});
  // The aws-cn-global host "$service.$region.$dnsSuffix" had $region filled with its credential
  // region cn-north-1 at expansion.
  ExpectResolves("aws-cn", "iam", "", {},
                 {"https://iam.cn-north-1.cloud.example.com.cn", "cn-north-1", "iam", "v4"});
  // Without a credential region, ec2metadata signs for its key "aws-global".
  for (const auto& p : DefaultPartitions())
    ExpectResolves(p.ID, "ec2metadata", "", {},
                   {"http://169.254.169.254/latest", "aws-global", "ec2metadata", "v4"});
  ExpectResolves("aws", "sdb", "us-east-1", {}, {"https://sdb." + aws, "us-east-1", "sdb", "v2"});
  ExpectResolves("aws", "dynamodb", "local", {},
                 {"http://localhost:8000", "us-east-1", "dynamodb", "v4"});
  ExpectResolves("aws-us-gov", "kms", "ProdFips", {},
                 {"https://kms-fips.us-gov-west-1." + aws, "us-gov-west-1", "kms", "v4"});
  // The key "$region-fips" expanded to "us-east-1-fips"; the signing name comes from the service's
  // credentialService "dynamodb".
  ExpectResolves("aws", "streams.dynamodb", "us-east-1-fips", {},
                 {"https://dynamodb-fips.us-east-1." + aws, "us-east-1", "dynamodb", "v4"});
  // A service's own defaults win over the partition's.
  ExpectResolves("aws-us-gov", "application-autoscaling", "us-gov-east-1", {},
                 {"https://autoscaling.us-gov-east-1." + aws, "us-gov-east-1",
                  "application-autoscaling", "v4"});
  // mturk-requester is not regionalized and has no partition endpoint, so resolution never
  // reaches its "sandbox" entry and falls back on the defaults.
  EXPECT_EQ(Find("aws").Services->at("mturk-requester").Endpoints.at("sandbox").Hostname,
            "mturk-requester-sandbox.us-east-1." + aws);
  // The defaults fill {region} with the requested key, so "sandbox" is also the signing region.
  ExpectResolves("aws", "mturk-requester", "sandbox", {},
                 {"https://mturk-requester.sandbox." + aws, "sandbox", "mturk-requester", "v4"});
  // A region the catalogue does not list resolves through the defaults unless matching is strict.
  ExpectResolves("aws", "ec2", "us-east-9", {},
                 {"https://ec2.us-east-9." + aws, "us-east-9", "ec2", "v4"});
  ExpectResolves("aws", "foo", "eu-west-1", {[](Options& o) { o.ResolveUnknownService = true; }},
                 {"https://foo.eu-west-1." + aws, "eu-west-1", "foo", "v4"});
}

TEST(DefaultCatalogueTest, StrictMatchingListsTheKnownKeys) {
  // A kOnly rule limits appsync in aws-cn to cn-north-1, so a strict lookup elsewhere fails and
  // Known holds just that key.
  const auto appsync = EndpointFor(Find("aws-cn"), "appsync", "cn-northwest-1", {kStrict});
  ASSERT_FALSE(appsync.has_value());
  const auto* err = appsync.error().As<UnknownEndpointError>();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Known, std::vector<std::string>{"cn-north-1"});

  // The four known keys are the two regions plus the "$region-fips" entries expanded over kGov2.
  const auto dynamodb = EndpointFor(Find("aws-us-gov"), "dynamodb", "us-gov-north-1", {kStrict});
  ASSERT_FALSE(dynamodb.has_value());
  EXPECT_EQ(dynamodb.error().Text(),
            "UnknownEndpointError: could not resolve endpoint\n"
            "\tpartition: \"aws-us-gov\", service: \"dynamodb\", region: \"us-gov-north-1\", "
            "known: [us-gov-east-1 us-gov-east-1-fips us-gov-west-1 us-gov-west-1-fips]");

  EXPECT_FALSE(EndpointFor(Find("aws"), "ec2", "us-east-9", {kStrict}).has_value());
  // Strict matching also rejects a region other than the partition endpoint of a non-regionalized
  // service.
  EXPECT_FALSE(EndpointFor(Find("aws"), "iam", "us-west-2", {kStrict}).has_value());
}

TEST(DefaultCatalogueTest, ListsViewsInPartitionOrder) {
  // The second call must leave the list unchanged.
  Init();
  Init();
  const auto list = DefaultPartitionList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].ID(), "aws");
  EXPECT_EQ(list[4].ID(), "aws-iso-b");
  EXPECT_EQ(list[1].Regions().at("cn-northwest-1").Description(), "China (Ningxia)");
  EXPECT_EQ(list[0].Services().at("s3").Endpoints().size(), 20u);  // 18 regions, global, external
}

}  // namespace
}  // namespace objectstorage::endpoints

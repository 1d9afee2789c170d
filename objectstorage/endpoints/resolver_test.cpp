/*
 * Exercises endpoint resolution against a small hand-built partition. One table covers successful
 * cases over each service shape and option; other tests cover the scheme and signer priorities,
 * the two error types with their texts and key lists, AddScheme, option ordering, the JSON
 * readers, and the views over a partition record. Each test builds its own partition, so no state
 * passes between tests.
 */
#include "objectstorage/endpoints/resolver.h"

#include <gtest/gtest.h>

#include "objectstorage/endpoints/endpoint_errors.h"
#include "objectstorage/endpoints/views.h"

namespace objectstorage::endpoints {
namespace {

// Builds an endpoint with only a hostname and, optionally, a credential-scope region; every other
// field stays empty so that merged defaults fill it.
endpoint Host(std::string host, std::string cred_region = "") {
  endpoint e;
  e.Hostname = std::move(host);
  e.CredentialScope.Region = std::move(cred_region);
  return e;
}

// A small partition with one service of each shape the resolution distinguishes.
partition Fixture() {
  partition p;
  p.ID = "aws";
  p.DNSSuffix = "example.test";
  // Services without their own hostname expand this template; for example, kinesis in us-west-2
  // becomes kinesis.us-west-2.example.test.
  p.Defaults.Hostname = "{service}.{region}.{dnsSuffix}";
  p.Defaults.Protocols = {"https"};
  p.Defaults.SignatureVersions = {"v4"};
  auto regions = std::make_shared<regionMap>();
  (*regions)["us-east-1"].Description = "East";
  (*regions)["us-west-2"].Description = "West";
  p.Regions = regions;

  auto services = std::make_shared<serviceMap>();
  service& iam = (*services)["iam"];
  iam.PartitionEndpoint = "aws-global";
  // Explicitly non-regionalized, so any region of iam resolves through the aws-global entry,
  // signed for us-east-1.
  iam.IsRegionalized = boxedFalse;
  iam.Endpoints["aws-global"] = Host("iam.example.test", "us-east-1");

  service& s3 = (*services)["s3"];
  s3.PartitionEndpoint = "aws-global";
  s3.IsRegionalized = boxedTrue;
  // These defaults override the partition's. The s3v4 signer matches no priority entry, so it is
  // used as the first one offered.
  s3.Defaults.Protocols = {"http", "https"};
  s3.Defaults.SignatureVersions = {"s3v4"};
  s3.Defaults.HasDualStack = boxedTrue;
  s3.Defaults.DualStackHostname = "{service}.dualstack.{region}.{dnsSuffix}";
  s3.Endpoints["aws-global"] = Host("s3.example.test", "us-east-1");
  s3.Endpoints["us-east-1"] = Host("s3.us-east-1.example.test");
  s3.Endpoints["us-west-2"] = Host("s3.us-west-2.example.test");
  // Overrides the s3 defaults for this region only. Neither "s3" nor "s3v4" is in the priority
  // list, so the first, "s3", wins.
  s3.Endpoints["us-west-2"].SignatureVersions = {"s3", "s3v4"};

  service& kinesis = (*services)["kinesis"];
  // An entry with no fields: it exists so the region counts as found, while every value comes from
  // the defaults.
  kinesis.Endpoints["us-east-1"];
  kinesis.Endpoints["fips-us-east-1"] = Host("kinesis-fips.us-east-1.example.test", "us-east-1");
  // Setting the credential-scope service makes it the signing name, so SigningNameDerived is false
  // for this key only.
  kinesis.Endpoints["fips-us-east-1"].CredentialScope.Service = "kinesis-signer";

  service& twice = (*services)["twice"];
  // Repeats a placeholder to show that only its first occurrence is replaced.
  twice.Defaults.Hostname = "{region}.{region}.{dnsSuffix}";
  twice.Endpoints["us-east-1"];
  p.Services = services;
  return p;
}

const Option kStrict = [](Options& o) { o.StrictMatching = true; };

TEST(EndpointForTest, ResolvesEachShape) {
  const partition p = Fixture();
  const Option dual = [](Options& o) { o.UseDualStack = true; };
  const Option regional = [](Options& o) {
    o.S3UsEast1RegionalEndpoint = RegionalS3UsEast1Endpoint;
  };
  const Option unknown = [](Options& o) { o.ResolveUnknownService = true; };
  const Option plain = [](Options& o) { o.DisableSSL = true; };
  struct Case {
    std::string service, region;
    std::vector<Option> opts;
    std::string url, signing_region, signing_name, method;
    bool derived;
  };
  // The second iam row resolves although us-west-2 is not its key, because matching is not strict.
  // The eu-west-2 rows of s3 have no entry and use defaults only. The dual-stack row fills the s3
  // dual-stack template with the signing region.
  const Case cases[] = {
      // An empty region of a legacy empty-region service goes to its partition endpoint.
      {"iam", "", {}, "https://iam.example.test", "us-east-1", "iam", "v4", true},
      // A non-regionalized service always answers with its partition endpoint.
      {"iam", "us-west-2", {}, "https://iam.example.test", "us-east-1", "iam", "v4", true},
      // s3 in us-east-1 is global unless the regional option says otherwise.
      {"s3", "us-east-1", {}, "https://s3.example.test", "us-east-1", "s3", "s3v4", true},
      {"s3",
       "us-east-1",
       {regional},
       "https://s3.us-east-1.example.test",
       "us-east-1",
       "s3",
       "s3v4",
       true},
      {"s3", "us-west-2", {}, "https://s3.us-west-2.example.test", "us-west-2", "s3", "s3", true},
      {"s3", "eu-west-2", {}, "https://s3.eu-west-2.example.test", "eu-west-2", "s3", "s3v4", true},
      {"s3",
       "eu-west-2",
       {dual},
       "https://s3.dualstack.eu-west-2.example.test",
       "eu-west-2",
       "s3",
       "s3v4",
       true},
      {"s3",
       "eu-west-2",
       {plain},
       "http://s3.eu-west-2.example.test",
       "eu-west-2",
       "s3",
       "s3v4",
       true},
      // Dual stack changes nothing on a service without it.
      {"kinesis",
       "us-east-1",
       {dual},
       "https://kinesis.us-east-1.example.test",
       "us-east-1",
       "kinesis",
       "v4",
       true},
      {"kinesis",
       "fips-us-east-1",
       {},
       "https://kinesis-fips.us-east-1.example.test",
       "us-east-1",
       "kinesis-signer",
       "v4",
       false},
      {"foo",
       "eu-west-1",
       {unknown},
       "https://foo.eu-west-1.example.test",
       "eu-west-1",
       "foo",
       "v4",
       true},
      // Each placeholder is replaced once.
      {"twice",
       "us-east-1",
       {},
       "https://us-east-1.{region}.example.test",
       "us-east-1",
       "twice",
       "v4",
       true},
  };
  for (const auto& c : cases) {
    // Labels any failure with the case's service and region, since the rows have no names.
    SCOPED_TRACE(c.service + " " + c.region);
    const auto got = EndpointFor(p, c.service, c.region, c.opts);
    // Stops this case with the error text rather than dereferencing an empty result.
    ASSERT_TRUE(got.has_value()) << got.error().Text();
    EXPECT_EQ(got->URL, c.url);
    EXPECT_EQ(got->PartitionID, "aws");
    EXPECT_EQ(got->SigningRegion, c.signing_region);
    EXPECT_EQ(got->SigningName, c.signing_name);
    EXPECT_EQ(got->SigningNameDerived, c.derived);
    EXPECT_EQ(got->SigningMethod, c.method);
  }
}

// Each case builds a bare partition with no defaults, so the endpoint's own lists alone decide.
// {"http"} gives http, {"v2","v4"} gives v4 by priority, empty lists give https and v4, and
// unrecognised values fall back to the first one offered.
TEST(EndpointForTest, ProtocolAndSignerPriorities) {
  struct Case {
    std::vector<std::string> protocols, signers;
    std::string scheme, method;
  };
  const Case cases[] = {
      {{"http", "https"}, {"s3", "s3v4"}, "https", "s3"},
      {{"http"}, {"v2", "v4"}, "http", "v4"},
      {{}, {"s3v4"}, "https", "s3v4"},
      {{"ftp", "gopher"}, {}, "ftp", "v4"},
  };
  for (const auto& c : cases) {
    partition p;
    p.ID = "p";
    auto services = std::make_shared<serviceMap>();
    // The region key "r" exists, so the lookup finds it without a regions map or a DNS suffix.
    endpoint& e = (*services)["svc"].Endpoints["r"];
    e.Hostname = "h";
    e.Protocols = c.protocols;
    e.SignatureVersions = c.signers;
    p.Services = services;
    const auto got = EndpointFor(p, "svc", "r");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->URL, c.scheme + "://h");
    EXPECT_EQ(got->SigningMethod, c.method);
  }
}

TEST(EndpointForTest, ReportsUnknownServicesAndEndpoints) {
  const partition p = Fixture();
  // When the call unexpectedly succeeds, the failed expectation is recorded and an empty error is
  // returned.
  auto failure = [&](std::string service, std::string region, std::vector<Option> opts) {
    auto got = EndpointFor(p, service, region, opts);
    EXPECT_FALSE(got.has_value());
    return got.has_value() ? support::Error() : got.error();
  };

  // An empty service identifier is refused outright; the known list holds every service key in
  // sorted order.
  const auto empty = failure("", "us-east-1", {});
  const auto* service_err = empty.As<UnknownServiceError>();
  ASSERT_NE(service_err, nullptr);
  EXPECT_EQ(service_err->Code(), "UnknownServiceError");
  EXPECT_EQ(service_err->Known, (std::vector<std::string>{"iam", "kinesis", "s3", "twice"}));
  EXPECT_EQ(empty.Text(),
            "UnknownServiceError: could not resolve endpoint for unknown service\n"
            "\tpartition: \"aws\", service: \"\", known: [iam kinesis s3 twice]");

  // The unknown service is let through, but strict matching rejects its region. Since that service
  // has no endpoints, the text carries no known list.
  const auto strict_unknown =
      failure("foo", "eu-west-1", {[](Options& o) { o.ResolveUnknownService = true; }, kStrict});
  const auto* endpoint_err = strict_unknown.As<UnknownEndpointError>();
  ASSERT_NE(endpoint_err, nullptr);
  EXPECT_TRUE(endpoint_err->Known.empty());
  EXPECT_EQ(strict_unknown.Text(),
            "UnknownEndpointError: could not resolve endpoint\n"
            "\tpartition: \"aws\", service: \"foo\", region: \"eu-west-1\"");

  // A regionalized service needs a region; a non-regionalized one matches only its key.
  const auto no_region = failure("kinesis", "", {});
  ASSERT_NE(no_region.As<UnknownEndpointError>(), nullptr);
  EXPECT_EQ(no_region.As<UnknownEndpointError>()->Region, "");
  EXPECT_EQ(no_region.Text(),
            "UnknownEndpointError: could not resolve endpoint\n"
            "\tpartition: \"aws\", service: \"kinesis\", region: \"\", known: [fips-us-east-1 "
            "us-east-1]");
  // Under strict matching, iam matches only the region that names its partition endpoint:
  // us-west-2 fails and lists aws-global, while aws-global itself resolves.
  const auto iam_strict = failure("iam", "us-west-2", {kStrict});
  ASSERT_NE(iam_strict.As<UnknownEndpointError>(), nullptr);
  EXPECT_EQ(iam_strict.As<UnknownEndpointError>()->Known, std::vector<std::string>{"aws-global"});
  EXPECT_TRUE(EndpointFor(p, "iam", "aws-global", {kStrict}).has_value());

  // Quotes in the identifiers are escaped.
  EXPECT_NE(failure("a\"b", "x", {}).Text().find("service: \"a\\\"b\""), std::string::npos);
}

TEST(AddSchemeTest, AddsASchemeOnlyWhenThereIsNone) {
  struct Case {
    std::string in;
    bool disable_ssl;
    std::string want;
  };
  // Any text before the first colon counts as a scheme. "host:8080" lacks the "//", "://host" has
  // nothing before the colon, and an empty input gets just the scheme.
  const Case cases[] = {
      {"https://host", false, "https://host"},   {"custom+x://host", true, "custom+x://host"},
      {"host:8080", false, "https://host:8080"}, {"host", true, "http://host"},
      {"://host", false, "https://://host"},     {"", false, "https://"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddScheme(c.in, c.disable_ssl), c.want) << c.in;
}

TEST(OptionsTest, StringsAndOrder) {
  EXPECT_EQ(String(UnsetS3UsEast1Endpoint), "");
  EXPECT_EQ(String(LegacyS3UsEast1Endpoint), "legacy");
  EXPECT_EQ(String(RegionalS3UsEast1Endpoint), "regional");
  // Values outside the three named ones format as "unknown".
  EXPECT_EQ(String(static_cast<S3UsEast1RegionalEndpoint>(7)), "unknown");

  Options o;
  // Options apply in order: the second toggles the first one's true back to false.
  o.Set(
      {[](Options& x) { x.DisableSSL = true; }, [](Options& x) { x.DisableSSL = !x.DisableSSL; }});
  EXPECT_FALSE(o.DisableSSL);
}

TEST(JsonReadersTest, BoxedBoolAndRegionRegex) {
  boxedBool b;
  // Case variants such as "True" are accepted.
  EXPECT_FALSE(b.UnmarshalJSON("True"));
  EXPECT_EQ(b, boxedTrue);
  EXPECT_FALSE(b.UnmarshalJSON("0"));
  EXPECT_EQ(b, boxedFalse);
  const auto yes = b.UnmarshalJSON("yes");
  EXPECT_EQ(yes.Text(), "ParseBool: parsing \"yes\": invalid syntax");
  // A quoted token is not a boolean; it returns an error and leaves the earlier false in place.
  EXPECT_TRUE(b.UnmarshalJSON("\"true\""));
  EXPECT_EQ(b, boxedFalse);

  regionRegex r;
  // JSON unescaping turns the doubled backslashes into single ones, giving ^us\-\w+\-\d+$, which
  // is anchored at both ends.
  EXPECT_FALSE(r.UnmarshalJSON(R"("^us\\-\\w+\\-\\d+$")"));
  EXPECT_TRUE(r.MatchString("us-east-1"));
  EXPECT_FALSE(r.MatchString("eu-west-1"));
  // A token without a leading quote is refused before parsing.
  EXPECT_EQ(r.UnmarshalJSON("12").Text(), "unable to strip quotes from regex, invalid syntax");
  EXPECT_TRUE(r.Regexp);  // unchanged by a token that is not a string
  // A pattern that fails to compile clears the earlier regex.
  const auto bad = r.UnmarshalJSON(R"("(unclosed")");
  EXPECT_EQ(bad.Text().rfind("unable to unmarshal region regex, ", 0), 0u) << bad.Text();
  EXPECT_FALSE(r.Regexp);
}

TEST(ViewsTest, ShareThePartitionRecord) {
  const Partition view(Fixture());
  EXPECT_EQ(view.ID(), "aws");
  EXPECT_EQ(view.DNSSuffix(), "example.test");
  const auto regions = view.Regions();
  // Only the two regions of the regions map are expected, not endpoint keys such as aws-global or
  // fips-us-east-1.
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions.at("us-west-2").Description(), "West");
  // us-east-1 keys kinesis, s3 and twice; iam has only its global key.
  EXPECT_EQ(regions.at("us-east-1").Services().size(), 3u);

  const auto services = view.Services();
  const auto kinesis = services.at("kinesis");
  EXPECT_EQ(kinesis.Regions().size(), 1u);  // fips-us-east-1 is not a region
  const auto keys = kinesis.Endpoints();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys.at("fips-us-east-1").ServiceID(), "kinesis");
  // The fips key resolves through its own entry and its explicit hostname.
  EXPECT_EQ(keys.at("fips-us-east-1").ResolveEndpoint()->URL,
            "https://kinesis-fips.us-east-1.example.test");
  EXPECT_EQ(regions.at("us-west-2").ResolveEndpoint("s3")->URL,
            "https://s3.us-west-2.example.test");
  // us-west-2 has no kinesis entry, so the expected URL is the partition template filled with that
  // region.
  EXPECT_EQ(kinesis.ResolveEndpoint("us-west-2")->URL, "https://kinesis.us-west-2.example.test");

  const Resolver& resolver = view;
  // Called through the Resolver interface, iam with an empty region still reaches its aws-global
  // entry.
  EXPECT_EQ(resolver.EndpointFor("iam", "")->URL, "https://iam.example.test");
}

}  // namespace
}  // namespace objectstorage::endpoints

/*
 * Tests the S3 endpoint Build handler on both its paths: bucket names placed into the host or the
 * path by the configured style, and access-point ARNs resolved through a stub resolver. Each test
 * builds a request with NewS3Request, runs the handler through Handle, and compares the URL and
 * the error text. The access-point tests share a fixture whose resolver records the regions and
 * options it was asked for. They can therefore check what the handler passed on, as well as what
 * it produced.
 */
#include "objectstorage/s3/endpoint.h"

#include <gtest/gtest.h>

#include "objectstorage/endpoints/awserr.h"
#include "objectstorage/s3/bucket_host.h"
#include "objectstorage/s3/records.h"
#include "objectstorage/s3/sse_keys.h"
#include "objectstorage/test_support.h"
#include "objectstorage/validation_errors.h"

namespace objectstorage::s3 {
namespace {

// A parameter record whose bucket may be an access-point ARN.
struct Params : Record, bucketGetter, endpointARNGetter, sseCustomerKeyGetter {
  // The bucket parameter, also read as the ARN text. sseKey feeds the customer-key getter and is
  // empty unless a test passes one.
  std::string bucket;
  std::string sseKey;
  explicit Params(std::string b, std::string key = {})
      : bucket(std::move(b)), sseKey(std::move(key)) {}
  std::string getBucket() const override { return bucket; }
  // Any ARN-shaped bucket takes the ARN path, so a well-formed ARN of an unsupported resource type
  // fails in parsing.
  bool hasEndpointARN() const override { return IsARN(bucket); }
  support::Result<std::shared_ptr<const Resource>> getEndpointARN() const override {
    // Only access-point ARNs parse. Other resource types come back as the failure the handler
    // wraps in InvalidARNError.
    return ParseAccessPointARN(bucket);
  }
  std::string getSSECustomerKey() const override { return sseKey; }
};

// A record with a bucket but no ARN support.
struct BucketOnly : Record, bucketGetter {
  // A constant non-empty bucket and no endpointARNGetter, so only the bucket-name path is
  // possible.
  std::string getBucket() const override { return "bucket"; }
};

// An ARN resource of another kind.
struct OtherResource : Resource {
  // An outpost resource in the client's own partition and region. It passes both checks and
  // reaches the access-point type check.
  ARN arn{"aws", "s3", "us-west-2", "123456789012", "outpost/op-1"};
  const ARN& GetARN() const override { return arn; }
  std::string String() const override { return arn.String(); }
};
struct OtherParams : Record, endpointARNGetter {
  // Always claims an ARN and always returns the same non-access-point resource.
  bool hasEndpointARN() const override { return true; }
  support::Result<std::shared_ptr<const Resource>> getEndpointARN() const override {
    return std::make_shared<const OtherResource>();
  }
};

// Answers with a fixed endpoint (or failure) and records what it was asked.
struct StubResolver : endpoints::Resolver {
  // The host returned to the handler. Tests replace it to steer the access point's host and
  // scheme.
  std::string url = "s3.us-west-2.amazonaws.com";
  bool fail = false;
  // Mutable because EndpointFor is const. regions collects every region asked for, in order.
  mutable std::vector<std::string> regions;
  mutable endpoints::Options opts;
  support::Result<endpoints::ResolvedEndpoint> EndpointFor(
      std::string_view service, std::string_view region,
      const std::vector<endpoints::Option>& o) const override {
    EXPECT_EQ(service, "s3");
    regions.emplace_back(region);
    // Reset on each call, so opts holds only the options of the latest call.
    opts = {};
    opts.Set(o);
    // The failure text becomes the cause in the handler's ConfigurationError.
    if (fail) return support::Fail("no such region");
    endpoints::ResolvedEndpoint e;
    e.URL = url;
    // A distinct signing name shows whether the handler copied the resolved one into ClientInfo.
    e.SigningName = "s3-signed";
    e.SigningRegion = std::string(region);
    return e;
  }
};

// Handle's report: the URL text and the full error text, empty when there is none.
struct Outcome {
  std::string url;
  std::string error;  // the full text, empty when none
};

// Builds a GET request whose default path holds both placeholders, which the URL shows escaped as
// %7BBucket%7D and %7BKey+%7D. ClientInfo gets partition aws and region us-west-2 for the ARN
// checks. A null params leaves Params unset.
std::shared_ptr<Request> NewS3Request(std::string op, std::string endpoint, const Config& cfg,
                                      std::shared_ptr<Record> params,
                                      std::string path = "/{Bucket}/{Key+}") {
  Operation o;
  o.Name = std::move(op);
  o.HTTPMethod = "GET";
  o.HTTPPath = std::move(path);
  auto r = testing::MakeRequest(std::move(o), std::move(endpoint), cfg);
  r->ClientInfo.PartitionID = "aws";
  r->ClientInfo.SigningRegion = "us-west-2";
  // Stored through HoldRecord so the handler's HeldAs lookups can find the getters.
  if (params) r->Params = HoldRecord(std::move(params));
  return r;
}

// Reads both results whether or not the handler failed, so failing cases also show the URL they
// left.
Outcome Handle(Request& r) {
  endpointHandler(r);
  return {r.HTTPRequest->URL.String(), r.Error.Text()};
}

// Only true flags are set, so the others stay unset rather than explicitly false.
Config WithFlags(bool pathStyle, bool accelerate, std::string region = "us-west-2") {
  Config cfg;
  cfg.WithRegion(std::move(region));
  if (pathStyle) cfg.WithS3ForcePathStyle(true);
  if (accelerate) cfg.WithS3UseAccelerate(true);
  return cfg;
}

TEST(BucketEndpointTest, ChoosesTheHostForm) {
  const std::string aws = "https://s3.us-west-2.amazonaws.com";
  // The longest name that still moves into the host. A 64-character name stays in the path in the
  // next test.
  const std::string b63(63, 'b');
  struct Case {
    std::string name, op, endpoint, bucket;
    bool pathStyle, accelerate;
    Outcome want;
  };
  // Accelerate overrides path style and the GetBucketLocation exclusion. ListBuckets is
  // blacklisted, so it falls back to virtual-host style. On an error the URL stays as built:
  // "s3.com" has only two labels, and a dotted name on https cannot be accelerated. An empty
  // bucket changes nothing and sets no error.
  const Case cases[] = {
      {"virtual host",
       "GetObject",
       aws,
       "bucket",
       false,
       false,
       {"https://bucket.s3.us-west-2.amazonaws.com/%7BKey+%7D", ""}},
      {"dotted on https",
       "GetObject",
       aws,
       "my.bucket",
       false,
       false,
       {aws + "/%7BBucket%7D/%7BKey+%7D", ""}},
      {"dotted on http",
       "GetObject",
       "http://s3.us-west-2.amazonaws.com",
       "my.bucket",
       false,
       false,
       {"http://my.bucket.s3.us-west-2.amazonaws.com/%7BKey+%7D", ""}},
      {"3 characters",
       "GetObject",
       aws,
       "abc",
       false,
       false,
       {"https://abc.s3.us-west-2.amazonaws.com/%7BKey+%7D", ""}},
      {"63 characters",
       "GetObject",
       aws,
       b63,
       false,
       false,
       {"https://" + b63 + ".s3.us-west-2.amazonaws.com/%7BKey+%7D", ""}},
      {"path style",
       "GetObject",
       aws,
       "bucket",
       true,
       false,
       {aws + "/%7BBucket%7D/%7BKey+%7D", ""}},
      {"bucket location",
       "GetBucketLocation",
       aws,
       "bucket",
       false,
       false,
       {aws + "/%7BBucket%7D/%7BKey+%7D", ""}},
      {"bucket location accelerated",
       "GetBucketLocation",
       aws,
       "bucket",
       false,
       true,
       {"https://bucket.s3-accelerate.amazonaws.com/%7BKey+%7D", ""}},
      {"accelerate",
       "GetObject",
       aws,
       "bucket",
       false,
       true,
       {"https://bucket.s3-accelerate.amazonaws.com/%7BKey+%7D", ""}},
      {"accelerate dual-stack",
       "GetObject",
       "https://s3.dualstack.us-west-2.amazonaws.com",
       "bucket",
       false,
       true,
       {"https://bucket.s3-accelerate.dualstack.amazonaws.com/%7BKey+%7D", ""}},
      {"accelerate s3- label",
       "GetObject",
       "https://s3-us-west-2.amazonaws.com",
       "bucket",
       false,
       true,
       {"https://bucket.s3-accelerate.amazonaws.com/%7BKey+%7D", ""}},
      {"accelerate keeps the last label",
       "GetObject",
       "https://s3.example.us-west-2",
       "bucket",
       false,
       true,
       {"https://bucket.s3-accelerate.example.us-west-2/%7BKey+%7D", ""}},
      {"accelerate other first label",
       "GetObject",
       "https://objects.us-west-2.example.test",
       "bucket",
       false,
       true,
       {"https://bucket.objects.example.test/%7BKey+%7D", ""}},
      {"accelerate blacklisted",
       "ListBuckets",
       aws,
       "bucket",
       false,
       true,
       {"https://bucket.s3.us-west-2.amazonaws.com/%7BKey+%7D", ""}},
      {"accelerate two labels",
       "GetObject",
       "https://s3.com",
       "bucket",
       false,
       true,
       {"https://s3.com/%7BBucket%7D/%7BKey+%7D",
        "InvalidParameterExecption: unable to update endpoint host for S3 accelerate, hostname "
        "invalid, s3.com"}},
      {"accelerate dotted on https",
       "GetObject",
       aws,
       "my.bucket",
       false,
       true,
       {aws + "/%7BBucket%7D/%7BKey+%7D",
        "InvalidParameterException: bucket name my.bucket is not compatible with S3 Accelerate"}},
      {"empty bucket", "GetObject", aws, "", false, false, {aws + "/%7BBucket%7D/%7BKey+%7D", ""}},
  };
  // Every case gets a fresh request and config, so no setting carries over.
  for (const auto& c : cases) {
    auto r = NewS3Request(c.op, c.endpoint, WithFlags(c.pathStyle, c.accelerate),
                          std::make_shared<Params>(c.bucket));
    const Outcome got = Handle(*r);
    EXPECT_EQ(got.url, c.want.url) << c.name;
    EXPECT_EQ(got.error, c.want.error) << c.name;
  }
}

TEST(BucketEndpointTest, NamesThatDoNotFitAHostStayInThePath) {
  // Rejected names: two and 64 characters, an IP address, a doubled dot, a leading or trailing
  // hyphen or dot, an uppercase letter, an underscore, and a trailing newline.
  const std::string kept[] = {"ab",          std::string(64, 'b'),
                              "192.168.1.1", "a..b",
                              "-ab",         "ab-",
                              ".ab",         "ab.",
                              "Abc",         "a_b",
                              "bucket\n"};
  for (const auto& bucket : kept) {
    EXPECT_FALSE(dnsCompatibleBucketName(bucket)) << bucket;
    // The http endpoint keeps the https dot rule out of play, so the DNS check alone decides. A
    // rejected name stays in the path with no error.
    auto r =
        NewS3Request("GetObject", "http://s3.example.test", {}, std::make_shared<Params>(bucket));
    EXPECT_EQ(Handle(*r).url, "http://s3.example.test/%7BBucket%7D/%7BKey+%7D") << bucket;
    EXPECT_FALSE(r->Error) << bucket;
  }
  // Dotted names and labels that start with digits pass, as long as the whole name is not an IP
  // address.
  for (const std::string bucket : {"abc", "a.b.c", "1.2.3.bucket", "a-b"})
    EXPECT_TRUE(dnsCompatibleBucketName(bucket)) << bucket;
}

TEST(BucketEndpointTest, PathOfOnlyTheBucketBecomesTheRoot) {
  auto r = NewS3Request("ListObjects", "https://s3.example.test", {},
                        std::make_shared<Params>("bucket"), "/{Bucket}");
  // Removing the only placeholder leaves an empty path, which becomes the root.
  EXPECT_EQ(Handle(*r).url, "https://bucket.s3.example.test/");
  // The placeholder written with its braces, as a caller may set the path directly.
  auto direct = NewS3Request("ListObjects", "https://s3.example.test", {},
                             std::make_shared<Params>("bucket"), "");
  // Raw-brace placeholders are removed wherever they occur, so only "/x" remains.
  direct->HTTPRequest->URL.path = "/{Bucket}/x/{Bucket}";
  EXPECT_EQ(Handle(*direct).url, "https://bucket.s3.example.test/x");
}

TEST(BucketEndpointTest, RecordsWithoutABucketLeaveTheRequestAlone) {
  // No params: neither getter is found, and the URL keeps its placeholders.
  auto none = NewS3Request("GetObject", "https://s3.example.test", {}, nullptr);
  EXPECT_EQ(Handle(*none).url, "https://s3.example.test/%7BBucket%7D/%7BKey+%7D");
  // Something stored without HoldRecord is not asked for anything.
  auto untyped = NewS3Request("GetObject", "https://s3.example.test", {}, nullptr);
  // Not held through HoldRecord, so no getter is found even though the text is a valid bucket
  // name.
  untyped->Params = std::make_shared<std::string>("bucket");
  EXPECT_EQ(Handle(*untyped).url, "https://s3.example.test/%7BBucket%7D/%7BKey+%7D");
  // A record with only bucketGetter skips the ARN checks and goes straight to the bucket-name
  // path.
  auto bucketOnly =
      NewS3Request("GetObject", "https://s3.example.test", {}, std::make_shared<BucketOnly>());
  EXPECT_EQ(Handle(*bucketOnly).url, "https://bucket.s3.example.test/%7BKey+%7D");
}

TEST(BucketEndpointTest, AcceleratedPathStyleLogsAndAccelerates) {
  auto logger = std::make_shared<testing::RecordingLogger>();
  Config cfg = WithFlags(true, true);
  cfg.WithLogger(logger);  // no log level: the message is written anyway
  auto r = NewS3Request("GetObject", "https://s3.us-west-2.amazonaws.com", cfg,
                        std::make_shared<Params>("bucket"));
  // Same URL as plain accelerate: the forced path style had no effect beyond the single log line.
  EXPECT_EQ(Handle(*r).url, "https://bucket.s3-accelerate.amazonaws.com/%7BKey+%7D");
  EXPECT_EQ(logger->lines,
            std::vector<std::string>{"ERROR: aws.Config.S3UseAccelerate is not compatible with "
                                     "aws.Config.S3ForcePathStyle, ignoring S3ForcePathStyle."});
}

// In partition aws and region us-west-2, so it passes the client's partition and region checks by
// default.
constexpr const char* kARN = "arn:aws:s3:us-west-2:123456789012:accesspoint/myendpoint";

struct AccessPointFixture : ::testing::Test {
  // Shared with the config so tests can inspect the calls the handler made.
  std::shared_ptr<StubResolver> resolver = std::make_shared<StubResolver>();
  Config cfg;
  // Every test starts with the client region and the stub resolver. Tests add their settings
  // before calling Make.
  void SetUp() override { cfg.WithRegion("us-west-2").WithEndpointResolver(resolver); }
  // Builds a GetObject request from the fixture's current config, by default for the fixture ARN
  // with no customer key.
  std::shared_ptr<Request> Make(std::string bucket = kARN, std::string key = {}) {
    return NewS3Request("GetObject", "https://s3.us-west-2.amazonaws.com", cfg,
                        std::make_shared<Params>(std::move(bucket), std::move(key)));
  }
};

TEST_F(AccessPointFixture, BuildsTheAccessPointHost) {
  // Dual stack is expected to reach the resolver, the legacy us-east-1 setting to arrive as
  // regional, and the host-prefix flag to read false afterwards.
  cfg.WithDisableEndpointHostPrefix(true).WithUseDualStack(true).WithS3UsEast1RegionalEndpoint(
      endpoints::LegacyS3UsEast1Endpoint);
  auto r = Make();
  EXPECT_EQ(Handle(*r).error, "");
  // The expected host puts the access point name and account, joined by a hyphen, in front of the
  // resolved host, whose "s3" label reads "s3-accesspoint".
  EXPECT_EQ(r->HTTPRequest->URL.String(),
            "https://myendpoint-123456789012.s3-accesspoint.us-west-2.amazonaws.com/%7BKey+%7D");
  // Signing name and region are expected from the resolved endpoint.
  EXPECT_EQ(r->ClientInfo.SigningName, "s3-signed");
  EXPECT_EQ(r->ClientInfo.SigningRegion, "us-west-2");
  EXPECT_EQ(r->Config.DisableEndpointHostPrefix, std::optional<bool>(false));
  EXPECT_EQ(resolver->regions, std::vector<std::string>{"us-west-2"});
  EXPECT_TRUE(resolver->opts.UseDualStack);
  EXPECT_FALSE(resolver->opts.DisableSSL);
  EXPECT_EQ(resolver->opts.S3UsEast1RegionalEndpoint, endpoints::RegionalS3UsEast1Endpoint);
}

TEST_F(AccessPointFixture, HostsThatDoNotBeginWithS3OnlyGetThePrefix) {
  // A resolved host without an "s3" first label keeps its labels unchanged.
  resolver->url = "objects.example.test";
  // Disabling SSL is expected both in the resolver options and as an http scheme.
  cfg.WithDisableSSL(true);
  auto r = Make();
  EXPECT_EQ(Handle(*r).url, "http://myendpoint-123456789012.objects.example.test/%7BKey+%7D");
  EXPECT_TRUE(resolver->opts.DisableSSL);
}

TEST_F(AccessPointFixture, RegionRules) {
  // A mismatched region fails unless the ARN's region is allowed, which it then resolves.
  auto other = Make("arn:aws:s3:eu-west-1:123456789012:accesspoint/ap");
  EXPECT_EQ(Handle(*other).error,
            "ConfigurationError: client region does not match provided ARN region\n\tARN: "
            "arn:aws:s3:eu-west-1:123456789012:accesspoint/ap, client partition: aws, client "
            "region: us-west-2");
  // With ARN regions allowed, the region check is skipped and the resolver is asked for the ARN's
  // region instead of the client's.
  cfg.WithS3UseARNRegion(true);
  auto allowed = Make("arn:aws:s3:eu-west-1:123456789012:accesspoint/ap");
  EXPECT_EQ(Handle(*allowed).error, "");
  EXPECT_EQ(resolver->regions, std::vector<std::string>{"eu-west-1"});

  // The partition must match whatever the region setting.
  auto partition = Make("arn:aws-cn:s3:us-west-2:123456789012:accesspoint/ap");
  EXPECT_EQ(Handle(*partition).error,
            "ConfigurationError: client partition does not match provided ARN partition\n\tARN: "
            "arn:aws-cn:s3:us-west-2:123456789012:accesspoint/ap, client partition: aws, client "
            "region: us-west-2");
}

TEST_F(AccessPointFixture, FIPSRegionsResolveTheConfiguredRegion) {
  // Both FIPS spellings are expected to reach the resolver exactly as configured.
  for (const std::string region : {"fips-us-west-2", "us-west-2-fips"}) {
    resolver->regions.clear();
    cfg.WithRegion(region);
    auto r = Make();
    EXPECT_EQ(Handle(*r).error, "") << region;
    EXPECT_EQ(resolver->regions, std::vector<std::string>{region});
  }
  // A FIPS client that allows ARN regions is expected to reject an ARN from another region.
  cfg.WithRegion("fips-us-west-2").WithS3UseARNRegion(true);
  auto cross = Make("arn:aws:s3:eu-west-1:123456789012:accesspoint/ap");
  EXPECT_EQ(Handle(*cross).error,
            "ConfigurationError: client configured for FIPS with cross-region enabled but is "
            "supported with "
            "cross-region resource ARN\n\tARN: arn:aws:s3:eu-west-1:123456789012:accesspoint/ap, "
            "client partition: "
            "aws, client region: fips-us-west-2");
}

TEST_F(AccessPointFixture, Failures) {
  struct Case {
    std::string name;
    // Changes the fixture before the request is built.
    std::function<void(AccessPointFixture&)> setup;
    std::string bucket;
    std::string want;
  };
  const Case cases[] = {
      {"custom endpoint", [](auto& f) { f.cfg.WithEndpoint("https://custom.test"); }, kARN,
       "InvalidARNError: resource ARN not supported with custom client endpoints\n\tARN: " +
           std::string(kARN)},
      {"accelerate", [](auto& f) { f.cfg.WithS3UseAccelerate(true); }, kARN,
       "ConfigurationError: client configured for S3 Accelerate but is supported with resource "
       "ARN\n\tARN: " +
           std::string(kARN) + ", client partition: aws, client region: us-west-2"},
      {"resolver fails", [](auto& f) { f.resolver->fail = true; }, kARN,
       "ConfigurationError: endpoint resolver failed to find an endpoint for the provided ARN "
       "region\n\tARN: " +
           std::string(kARN) +
           ", client partition: aws, client region: us-west-2\ncaused by: no such region"},
      {"no resolver", [](auto& f) { f.cfg.EndpointResolver = nullptr; }, kARN,
       "ConfigurationError: endpoint resolver failed to find an endpoint for the provided ARN "
       "region\n\tARN: " +
           std::string(kARN) +
           ", client partition: aws, client region: us-west-2\ncaused by: no endpoint resolver "
           "configured"},
      {"unparsable ARN", [](auto&) {}, "arn:aws:s3:us-west-2:123456789012:bucket/b",
       "InvalidARNError: invalid ARN\ncaused by: unknown resource type"},
  };
  // Every case rebuilds the config and resets the resolver, because the setup functions change
  // shared fixture state.
  for (const auto& c : cases) {
    SetUp();
    cfg = {};
    cfg.WithRegion("us-west-2").WithEndpointResolver(resolver);
    resolver->fail = false;
    resolver->regions.clear();
    c.setup(*this);
    auto r = Make(c.bucket);
    EXPECT_EQ(Handle(*r).error, c.want) << c.name;
  }
  // An empty custom endpoint counts as none.
  cfg = {};
  cfg.WithRegion("us-west-2").WithEndpointResolver(resolver).WithEndpoint("");
  EXPECT_EQ(Handle(*Make()).error, "");

  // Not an access point: the partition and region checks pass, and the type check fails with the
  // ARN text attached.
  auto other = NewS3Request("GetObject", "https://s3.us-west-2.amazonaws.com", cfg,
                            std::make_shared<OtherParams>());
  EXPECT_EQ(Handle(*other).error,
            "InvalidARNError: invalid ARN\n\tARN: arn:aws:s3:us-west-2:123456789012:outpost/op-1");
}

TEST_F(AccessPointFixture, UnparsableEndpointLeavesNoURL) {
  // The space makes the resolved URL unparsable.
  resolver->url = "https://bad host";
  auto r = Make();
  const Outcome got = Handle(*r);
  // Unlike the other failures, the request is left with no URL at all.
  EXPECT_EQ(got.url, "");
  const auto* coded = r->Error.As<awserr::Error>();
  ASSERT_NE(coded, nullptr);
  EXPECT_EQ(coded->Code(), "SerializationError");
  EXPECT_EQ(coded->Message(), "failed to parse endpoint URL");
  // The parse failure is kept as the original error.
  EXPECT_TRUE(coded->OrigErr());
}

TEST_F(AccessPointFixture, BadAccessPointNameFailsHostValidation) {
  // The underscore makes the host label built from name and account invalid.
  auto r = Make("arn:aws:s3:us-west-2:123456789012:accesspoint/my_endpoint");
  Handle(*r);
  const auto* arnErr = r->Error.As<awserr::Error>();
  ASSERT_NE(arnErr, nullptr);
  EXPECT_EQ(arnErr->Code(), "InvalidARNError");
  EXPECT_EQ(arnErr->Message(), "invalid ARN");
  // The cause lists one invalid parameter naming the pattern, the built label and the operation.
  const auto cause = arnErr->OrigErr();
  const auto* params = cause.As<ErrInvalidParams>();
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(params->Len(), 1u);
  EXPECT_EQ(params->Errs()[0]->Message(),
            "format [a-zA-Z0-9-]{1,63}, my_endpoint-123456789012, GetObject.endpoint host label.");
}

TEST_F(AccessPointFixture, CustomerKeyNeverGoesOutOnAPlainHTTPAccessPoint) {
  // The client's endpoint is https, so the Validate list let the key pass.
  resolver->url = "http://s3.us-west-2.amazonaws.com";
  auto r = Make(kARN, "secret-key");
  // Run first, as the Validate list would, to show the key passes at that stage.
  validateSSERequiresSSL(*r);
  ASSERT_FALSE(r->Error);
  // The handler resolves the http access point, and its final check then rejects the key.
  Handle(*r);
  EXPECT_EQ(r->Error.Text(), "ConfigError: cannot send SSE keys over HTTP.");

  // With an https resolved endpoint the key goes through and no error is set.
  resolver->url = "https://s3.us-west-2.amazonaws.com";
  auto tls = Make(kARN, "secret-key");
  EXPECT_EQ(Handle(*tls).error, "");
}

}  // namespace
}  // namespace objectstorage::s3

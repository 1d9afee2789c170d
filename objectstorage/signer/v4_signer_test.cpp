#include "objectstorage/signer/v4_signer.h"

#include <gtest/gtest.h>

#include <functional>

#include "objectstorage/coded_error.h"
#include "objectstorage/test_support.h"
#include "support/strings.h"

namespace objectstorage::v4 {
namespace {

using namespace std::chrono_literals;

TimePoint At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

HttpRequest Get(const std::string& url) {
  HttpRequest r;
  r.URL = *core::Url::Parse(url);
  return r;
}

std::string Query(const HttpRequest& r) { return r.URL.raw_query; }

// Fails every retrieval.
class FailingProvider : public Provider {
 public:
  bool IsExpired() override { return true; }
  std::pair<Value, support::Error> Retrieve() override {
    return {Value{}, CodedError("NoCreds", "none here")};
  }
};

TEST(V4SignerTest, SignsThePublishedGetExample) {
  auto signer = NewSigner(
      Credentials::NewStatic("AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""));
  auto r = Get("https://example.com/");
  auto got = signer.Sign(r, nullptr, "service", "us-east-1", At(2015, 8, 30, 12, 36));
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Date"), "20150830T123600Z");
  EXPECT_EQ(GetHeader(r.Header, "Authorization"),
            "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
            "SignedHeaders=host;x-amz-date, "
            "Signature=33399fd3d4a9d6104710c7c04005f7c959f8b1f8bf41b823587ed36b079e453f");
  // A service other than s3 and glacier gets no payload header.
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Content-Sha256"), "");
  EXPECT_EQ(*got, (Header{{"x-amz-date", {"20150830T123600Z"}}}));
}

TEST(V4SignerTest, PresignsThePublishedBucketExample) {
  auto signer = NewSigner(Credentials::NewStatic("AKIAIOSFODNN7EXAMPLE",
                                                 "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", ""));
  auto r = Get("https://examplebucket.example.com/test.txt");
  auto got = signer.Presign(r, nullptr, "s3", "us-east-1", 86400s, At(2013, 5, 24));
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(Query(r),
            "X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%"
            "2Fus-east-1%2Fs3%2F"
            "aws4_request&X-Amz-Date=20130524T000000Z&X-Amz-Expires=86400&X-Amz-SignedHeaders=host"
            "&X-Amz-Signature=c8781b30afd50be5ca670c2aa0c58955e0b3e6f16552d9f6ccad898fb83b626d");
  // S3 presigning signs UNSIGNED-PAYLOAD and adds no payload header.
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Content-Sha256"), "");
  EXPECT_TRUE(got->empty());
}

TEST(V4SignerTest, ScopeExpiryAndPayloadDigests) {
  auto creds = Credentials::NewStatic("AKID", "SECRET", "");
  struct Case {
    std::string name;
    std::string service;
    std::string region;
    Duration expire;  // positive: presign
    Header headers;
    std::string want_credential;  // scope in the Authorization header or the query
    std::string want_expires;
    std::string want_payload_header;
  };
  const Case cases[] = {
      {"unset region", "svc", "", 0s, {}, "AKID/20200101//svc/aws4_request", "", ""},
      {"90.5 s truncated", "svc", "r", 90500ms, {}, "AKID/20200101/r/svc/aws4_request", "90", ""},
      {"s3 empty body gets the empty digest",
       "s3",
       "r",
       0s,
       {},
       "AKID/20200101/r/s3/aws4_request",
       "",
       std::string(kEmptyStringSHA256)},
      {"glacier too",
       "glacier",
       "",
       0s,
       {},
       "AKID/20200101//glacier/aws4_request",
       "",
       std::string(kEmptyStringSHA256)},
      {"precomputed digest kept in presigning",
       "s3",
       "r",
       60s,
       {{"X-Amz-Content-Sha256", {"abc"}}},
       "AKID/20200101/r/s3/aws4_request",
       "60",
       "abc"},
  };
  for (const auto& c : cases) {
    auto r = Get("https://h/");
    r.Header = c.headers;
    auto signer = NewSigner(creds);
    auto got = c.expire > 0s
                   ? signer.Presign(r, nullptr, c.service, c.region, c.expire, At(2020, 1, 1))
                   : signer.Sign(r, nullptr, c.service, c.region, At(2020, 1, 1));
    ASSERT_TRUE(got) << c.name;
    if (c.expire > 0s) {
      EXPECT_EQ(support::QueryUnescape(
                    support::Split(support::Split(Query(r), "X-Amz-Credential=")[1], "&")[0]),
                c.want_credential)
          << c.name;
      EXPECT_NE(Query(r).find("X-Amz-Expires=" + c.want_expires + "&"), std::string::npos)
          << c.name;
      EXPECT_EQ(GetHeader(r.Header, "Authorization"), "") << c.name;
    } else {
      EXPECT_TRUE(support::HasPrefix(GetHeader(r.Header, "Authorization"),
                                     "AWS4-HMAC-SHA256 Credential=" + c.want_credential + ", "))
          << c.name;
      EXPECT_EQ(Query(r), "") << c.name;
    }
    EXPECT_EQ(GetHeader(r.Header, "X-Amz-Content-Sha256"), c.want_payload_header) << c.name;
  }
}

TEST(V4SignerTest, BodyIsHashedFromItsPositionWhichIsRestored) {
  auto body = std::make_shared<BytesReader>("xxhello");
  ASSERT_TRUE(body->Seek(2, SeekStart));
  auto r = Get("https://h/");
  ASSERT_TRUE(
      NewSigner(Credentials::NewStatic("A", "S", "")).Sign(r, body, "s3", "r", At(2020, 1, 1)));
  // SHA-256 of "hello".
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Content-Sha256"),
            "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");
  EXPECT_EQ(*body->Seek(0, SeekCurrent), 2);
}

TEST(V4SignerTest, BodyFailures) {
  auto signer = NewSigner(Credentials::NewStatic("A", "S", ""));
  auto r = Get("https://h/");
  auto got =
      signer.Sign(r, std::make_shared<testing::OneShotReader>("x"), "s3", "r", At(2020, 1, 1));
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(),
            "cannot use unseekable request body objectstorage::testing::OneShotReader, for signed "
            "request with body");
  // The steps before the digest stay applied.
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Date"), "20200101T000000Z");
  EXPECT_EQ(GetHeader(r.Header, "Authorization"), "");

  auto broken =
      signer.Sign(r, std::make_shared<testing::BrokenSeeker>(), "s3", "r", At(2020, 1, 1));
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().Text(), "seek failed");

  // An unseekable body is fine with an unsigned payload.
  auto unsigned_signer = signer;
  unsigned_signer.UnsignedPayload = true;
  auto r2 = Get("https://h/");
  auto one_shot = std::make_shared<testing::OneShotReader>("x");
  ASSERT_TRUE(unsigned_signer.Sign(r2, one_shot, "svc", "r", At(2020, 1, 1)));
  EXPECT_EQ(GetHeader(r2.Header, "X-Amz-Content-Sha256"), kUnsignedPayload);
  EXPECT_EQ(r2.Body, one_shot);  // it can close: used unchanged
}

TEST(V4SignerTest, BodyOverwrite) {
  class PlainReader : public Reader, public Seeker {
   public:
    ReadResult Read(std::span<char>) override { return {0, Eof()}; }
    support::Result<int64_t> Seek(int64_t, int) override { return 0; }
  };
  auto plain = std::make_shared<PlainReader>();
  auto signer = NewSigner(Credentials::NewStatic("A", "S", ""));

  auto r = Get("https://h/");
  ASSERT_TRUE(signer.Sign(r, plain, "s3", "r", At(2020, 1, 1)));
  auto* wrapped = dynamic_cast<ReaderSeekerCloser*>(r.Body.get());
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->wrapped(), plain);
  EXPECT_FALSE(wrapped->Close());

  auto presigned = Get("https://h/");
  presigned.Body = NoBody();
  ASSERT_TRUE(signer.Presign(presigned, plain, "s3", "r", 60s, At(2020, 1, 1)));
  EXPECT_EQ(presigned.Body, NoBody());

  auto kept = Get("https://h/");
  kept.Body = NoBody();
  signer.DisableRequestBodyOverwrite = true;
  ASSERT_TRUE(signer.Sign(kept, plain, "s3", "r", At(2020, 1, 1)));
  EXPECT_EQ(kept.Body, NoBody());
}

TEST(V4SignerTest, SessionTokens) {
  auto with_token = NewSigner(Credentials::NewStatic("A", "S", "TOKEN"));
  auto without = NewSigner(Credentials::NewStatic("A", "S", ""));

  auto signed_req = Get("https://h/");
  ASSERT_TRUE(with_token.Sign(signed_req, nullptr, "svc", "r", At(2020, 1, 1)));
  EXPECT_EQ(GetHeader(signed_req.Header, "X-Amz-Security-Token"), "TOKEN");
  EXPECT_NE(GetHeader(signed_req.Header, "Authorization")
                .find("SignedHeaders=host;x-amz-date;x-amz-security-token,"),
            std::string::npos);

  auto plain = Get("https://h/");
  ASSERT_TRUE(without.Sign(plain, nullptr, "svc", "r", At(2020, 1, 1)));
  EXPECT_EQ(plain.Header.count("X-Amz-Security-Token"), 0u);

  auto presigned = Get("https://h/?X-Amz-Security-Token=old&z=1");
  ASSERT_TRUE(without.Presign(presigned, nullptr, "svc", "r", 60s, At(2020, 1, 1)));
  EXPECT_EQ(Query(presigned).find("Security-Token"), std::string::npos);
  EXPECT_NE(Query(presigned).find("&z=1&X-Amz-Signature="), std::string::npos);
}

TEST(V4SignerTest, PresignedQueryIsTheCanonicalQueryThenTheSignature) {
  auto signer = NewSigner(Credentials::NewStatic("A", "S", "T"));
  auto r = Get("https://h/k?b=x y&a=2&a=1");  // a space in the raw query: decoded as is
  r.Header = {
      {"X-Amz-Foo", {"hoisted"}}, {"X-Amz-Acl", {"private"}}, {"Content-Type", {"text/plain"}}};
  ASSERT_TRUE(signer.Presign(r, nullptr, "svc", "r", 60s, At(2020, 1, 1)));
  std::string q = Query(r);
  auto sig_at = q.find("&X-Amz-Signature=");
  ASSERT_NE(sig_at, std::string::npos);
  EXPECT_EQ(
      q.substr(0, sig_at),
      "X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=A%2F20200101%2Fr%2Fsvc%2Faws4_request"
      "&X-Amz-Date=20200101T000000Z&X-Amz-Expires=60&X-Amz-Foo=hoisted&X-Amz-Security-Token=T"
      "&X-Amz-SignedHeaders=content-type%3Bhost%3Bx-amz-acl&a=1&a=2&b=x%20y");
  std::string sig = q.substr(sig_at + 17);
  EXPECT_EQ(sig.size(), 64u);
  EXPECT_EQ(sig.find_first_not_of("0123456789abcdef"), std::string::npos);

  // With hoisting off the header stays a signed header.
  auto not_hoisted = Get("https://h/k");
  not_hoisted.Header = {{"X-Amz-Foo", {"v"}}};
  signer.DisableHeaderHoisting = true;
  ASSERT_TRUE(signer.Presign(not_hoisted, nullptr, "svc", "r", 60s, At(2020, 1, 1)));
  EXPECT_NE(Query(not_hoisted).find("X-Amz-SignedHeaders=host%3Bx-amz-foo&"), std::string::npos);
}

TEST(V4SignerTest, SigningAgainUsesTheClocksNow) {
  auto signer = NewSigner(Credentials::NewStatic("A", "S", ""));
  signer.currentTimeFn = [] { return At(2021, 6, 1, 10); };

  auto r = Get("https://h/");
  r.Header = {{"Authorization", {"earlier"}}};
  ASSERT_TRUE(signer.Sign(r, nullptr, "svc", "r", At(2020, 1, 1)));
  EXPECT_EQ(GetHeader(r.Header, "X-Amz-Date"), "20210601T100000Z");
  EXPECT_NE(GetHeader(r.Header, "Authorization").find("/20210601/r/svc/"), std::string::npos);

  // Presigning a presigned URL first drops the earlier presign values.
  auto p = Get("https://h/");
  ASSERT_TRUE(signer.Presign(p, nullptr, "svc", "r", 60s, At(2020, 1, 1)));
  std::string first = Query(p);
  ASSERT_TRUE(signer.Presign(p, nullptr, "svc", "r", 120s, At(2020, 1, 1)));
  std::string second = Query(p);
  EXPECT_NE(second.find("X-Amz-Date=20210601T100000Z"), std::string::npos);
  EXPECT_NE(second.find("X-Amz-Expires=120&"), std::string::npos);
  EXPECT_EQ(support::Split(second, "X-Amz-Signature").size(), 2u);
  EXPECT_EQ(support::Split(second, "X-Amz-Algorithm").size(), 2u);
}

TEST(V4SignerTest, CredentialFailureTouchesNoHeader) {
  auto signer = NewSigner(Credentials::New(std::make_shared<FailingProvider>()));
  auto r = Get("https://h:443/");
  auto got = signer.Sign(r, nullptr, "svc", "r", At(2020, 1, 1));
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(), "NoCreds: none here");
  EXPECT_TRUE(r.Header.empty());

  auto none = NewSigner(nullptr).Sign(r, nullptr, "svc", "r", At(2020, 1, 1));
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "MissingCredentials: no credentials to sign the request with");
}

TEST(V4SignerTest, DefaultPortMovesTheHostIntoTheOverride) {
  auto r = Get("https://h:443/");
  ASSERT_TRUE(
      NewSigner(Credentials::NewStatic("A", "S", "")).Sign(r, nullptr, "svc", "r", At(2020, 1, 1)));
  EXPECT_EQ(r.Host, "h");
}

// The debug message: written only with both debug and signing bits, and never with a secret.
TEST(V4SignerTest, DebugMessageHoldsNoSecret) {
  const std::string secret = "SECRETKEY", token = "SESSIONTOKEN", customer_key = "CUSTOMERKEY";
  for (LogLevelType level : {LogDebug, LogDebugWithSigning}) {
    for (bool presign : {false, true}) {
      auto logger = std::make_shared<testing::RecordingLogger>();
      auto signer = NewSigner(Credentials::NewStatic("AKID", secret, token), {[&](Signer& s) {
                                s.Debug = level;
                                s.Logger = logger;
                              }});
      auto r = Get("https://h/a?q=1");
      r.Header = {{"X-Amz-Server-Side-Encryption-Customer-Key", {customer_key}},
                  {"X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key", {customer_key}}};
      auto got = presign ? signer.Presign(r, nullptr, "s3", "r", 60s, At(2020, 1, 1))
                         : signer.Sign(r, nullptr, "s3", "r", At(2020, 1, 1));
      ASSERT_TRUE(got);
      if (level == LogDebug) {
        EXPECT_TRUE(logger->lines.empty());
        continue;
      }
      ASSERT_EQ(logger->lines.size(), 1u);
      const std::string& msg = logger->lines[0];
      std::string signature =
          presign ? Query(r).substr(Query(r).find("X-Amz-Signature=") + 16)
                  : support::Split(GetHeader(r.Header, "Authorization"), "Signature=")[1];
      ASSERT_EQ(signature.size(), 64u);
      for (const auto& s : {secret, token, customer_key, signature})
        EXPECT_EQ(msg.find(s), std::string::npos) << s;

      auto lines = support::Split(msg, "\n");
      EXPECT_EQ(lines.front(), "DEBUG: Request Signature:");
      EXPECT_EQ(lines[1], "---[ CANONICAL STRING  ]-----------------------------");
      EXPECT_EQ(lines.back(), std::string(53, '-'));
      if (presign) {
        EXPECT_NE(msg.find("&X-Amz-Security-Token=&"), std::string::npos);
        EXPECT_EQ(lines[lines.size() - 3], "---[ SIGNED URL ]------------------------------------");
        EXPECT_TRUE(support::HasSuffix(lines[lines.size() - 2], "&X-Amz-Signature="));
      } else {
        EXPECT_NE(msg.find("\nx-amz-security-token:\n"), std::string::npos);
      }
      EXPECT_NE(msg.find("\nx-amz-server-side-encryption-customer-key:\n"), std::string::npos);
      EXPECT_NE(
          msg.find("---[ STRING TO SIGN ]--------------------------------\nAWS4-HMAC-SHA256\n"),
          std::string::npos);
    }
  }
}

// The pipeline handler on a client request.
struct PipelineFixture {
  std::shared_ptr<Request> r = testing::MakeRequest(Operation{"Op", "GET", "/k", nullptr, nullptr});
  TimePoint now = At(2022, 3, 4, 5, 6, 7);
  void Sign() {
    SignSDKRequestWithCurrentTime(*r, [this] { return now; });
  }
};

TEST(V4SignRequestHandlerTest, SignsWithClientMetadata) {
  PipelineFixture f;
  f.r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
  f.r->Config.Region = "eu";
  f.r->ClientInfo.SigningName = "";  // falls back to the service name "s3"
  f.Sign();
  ASSERT_FALSE(f.r->Error) << f.r->Error.Text();
  EXPECT_TRUE(support::HasPrefix(GetHeader(f.r->HTTPRequest->Header, "Authorization"),
                                 "AWS4-HMAC-SHA256 Credential=AKID/20220304/eu/s3/aws4_request, "
                                 "SignedHeaders=host;x-amz-content-sha256;x-amz-date, Signature="));
  EXPECT_EQ(f.r->LastSignedAt, f.now);
  EXPECT_EQ(f.r->SignedHeaderVals.count("x-amz-date"), 1u);

  f.r->ClientInfo.SigningRegion = "signing-region";
  f.r->ClientInfo.SigningName = "other";
  f.Sign();
  EXPECT_NE(GetHeader(f.r->HTTPRequest->Header, "Authorization")
                .find("/signing-region/other/aws4_request"),
            std::string::npos);
}

TEST(V4SignRequestHandlerTest, AnonymousCredentialsChangeNothing) {
  PipelineFixture f;
  f.r->Config.Credentials = AnonymousCredentials();
  f.r->SignedHeaderVals = {{"x", {"y"}}};
  f.Sign();
  EXPECT_FALSE(f.r->Error);
  EXPECT_TRUE(f.r->HTTPRequest->Header.empty());
  EXPECT_EQ(f.r->SignedHeaderVals, (Header{{"x", {"y"}}}));
  EXPECT_EQ(f.r->LastSignedAt, TimePoint{});
}

TEST(V4SignRequestHandlerTest, FailureGoesIntoTheRequest) {
  PipelineFixture f;
  f.r->Config.Credentials = Credentials::New(std::make_shared<FailingProvider>());
  f.r->SignedHeaderVals = {{"x", {"y"}}};
  f.Sign();
  EXPECT_EQ(f.r->Error.Text(), "NoCreds: none here");
  EXPECT_TRUE(f.r->SignedHeaderVals.empty());
  EXPECT_EQ(f.r->LastSignedAt, TimePoint{});
}

TEST(V4SignRequestHandlerTest, PresignsThroughTheRequest) {
  PipelineFixture f;
  f.r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
  f.r->Config.Region = "eu";
  f.r->Handlers.Sign.PushBackNamed(SignRequestHandler());
  EXPECT_EQ(SignRequestHandler().Name, "v4.SignRequestHandler");
  auto url = f.r->Presign(15min);
  ASSERT_TRUE(url) << url.error().Text();
  EXPECT_TRUE(support::HasPrefix(*url, "https://example.test/k?X-Amz-Algorithm=AWS4-HMAC-SHA256&"));
  EXPECT_NE(url->find("&X-Amz-Expires=900&X-Amz-SignedHeaders=host&X-Amz-Signature="),
            std::string::npos);
  EXPECT_EQ(GetHeader(f.r->HTTPRequest->Header, "Authorization"), "");
}

TEST(V4SignRequestHandlerTest, SignsTheRequestBodyAndKeepsIt) {
  PipelineFixture f;
  f.r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
  f.r->SetStringBody("hello");
  auto body = f.r->HTTPRequest->Body;
  f.Sign();
  ASSERT_FALSE(f.r->Error);
  EXPECT_EQ(GetHeader(f.r->HTTPRequest->Header, "X-Amz-Content-Sha256"),
            "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");
  EXPECT_EQ(f.r->HTTPRequest->Body, body);
  EXPECT_EQ(testing::ReadAllText(*f.r->HTTPRequest->Body), "hello");
}

// The request's offset reader can always seek; whether the digest can be computed is decided
// by the payload under it, and a streaming payload by itself, since that is what is sent.
TEST(V4SignRequestHandlerTest, APayloadThatCannotSeekIsNeverSignedAsEmpty) {
  const std::string unseekable =
      "cannot use unseekable request body objectstorage::testing::OneShotReader, for signed "
      "request with body";
  const std::string hello_sha = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";
  using SetBody = std::function<void(Request&)>;
  const SetBody wrapped_one_shot = [](Request& r) {
    r.SetReaderBody(
        std::make_shared<ReaderSeekerCloser>(std::make_shared<testing::OneShotReader>("hello")));
  };
  const SetBody wrapped_bytes = [](Request& r) {
    r.SetReaderBody(std::make_shared<ReaderSeekerCloser>(std::make_shared<BytesReader>("hello")));
  };
  const SetBody streamed_one_shot = [](Request& r) {
    r.SetStreamingBody(std::make_shared<testing::OneShotReader>("hello"));
  };
  const SetBody streamed_bytes = [](Request& r) {
    r.SetStreamingBody(std::make_shared<BytesReader>("hello"));
  };
  struct Case {
    std::string name;
    SetBody set_body;
    std::string service = "s3";
    Duration expire{};
    bool unsigned_payload = false;
    std::string precomputed{};
    std::string want_error{}, want_digest_header{};
  };
  const Case cases[] = {
      {.name = "wrapped one-shot reader", .set_body = wrapped_one_shot, .want_error = unseekable},
      {.name = "streamed one-shot reader", .set_body = streamed_one_shot, .want_error = unseekable},
      {.name = "another service",
       .set_body = wrapped_one_shot,
       .service = "svc",
       .want_error = unseekable},
      {.name = "wrapped seekable reader",
       .set_body = wrapped_bytes,
       .want_digest_header = hello_sha},
      {.name = "streamed seekable reader",
       .set_body = streamed_bytes,
       .want_digest_header = hello_sha},
      {.name = "unsigned payload",
       .set_body = streamed_one_shot,
       .unsigned_payload = true,
       .want_digest_header = std::string(kUnsignedPayload)},
      {.name = "digest already computed",
       .set_body = streamed_one_shot,
       .precomputed = hello_sha,
       .want_digest_header = hello_sha},
      {.name = "S3 presigning", .set_body = streamed_one_shot, .expire = 1min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = testing::MakeRequest(Operation{"PutObject", "PUT", "/k", nullptr, nullptr});
    r->ClientInfo.ServiceName = c.service;
    r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
    c.set_body(*r);
    ASSERT_FALSE(r->Error) << r->Error.Text();
    r->ExpireTime = c.expire;
    if (!c.precomputed.empty())
      SetHeader(r->HTTPRequest->Header, "X-Amz-Content-Sha256", c.precomputed);
    r->SignedHeaderVals = {{"x", {"y"}}};
    std::vector<SignerOption> options;
    if (c.unsigned_payload) options.push_back([](Signer& v4) { v4.UnsignedPayload = true; });
    SignSDKRequestWithCurrentTime(
        *r, [] { return At(2022, 3, 4); }, options);

    EXPECT_EQ(r->Error.Text(), c.want_error);
    EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "X-Amz-Content-Sha256"), c.want_digest_header);
    if (!c.want_error.empty()) {
      EXPECT_TRUE(r->SignedHeaderVals.empty());
      EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "Authorization"), "");
    } else if (c.expire > Duration::zero()) {
      EXPECT_NE(r->HTTPRequest->URL.raw_query.find("&X-Amz-Signature="), std::string::npos);
    } else {
      EXPECT_NE(GetHeader(r->HTTPRequest->Header, "Authorization"), "");
    }
  }

  // Through Send, the failure ends the call before anything goes out.
  auto r = testing::MakeRequest(Operation{"PutObject", "PUT", "/k", nullptr, nullptr});
  r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
  r->SetStreamingBody(std::make_shared<testing::OneShotReader>("hello"));
  r->Handlers.Sign.PushBackNamed(SignRequestHandler());
  bool sent = false;
  r->Handlers.Send.PushBack([&sent](Request&) { sent = true; });
  EXPECT_EQ(r->Send().Text(), unseekable);
  EXPECT_FALSE(sent);
}

TEST(V4SignRequestHandlerTest, DebugNeedsTheSigningBit) {
  for (LogLevelType level : {LogDebug, LogDebugWithSigning}) {
    PipelineFixture f;
    auto logger = std::make_shared<testing::RecordingLogger>();
    f.r->Config.Credentials = Credentials::NewStatic("AKID", "S", "");
    f.r->Config.LogLevel.level = level;
    f.r->Config.Logger = logger;
    f.Sign();
    EXPECT_EQ(logger->lines.size(), level == LogDebug ? 0u : 1u);
  }
}

}  // namespace
}  // namespace objectstorage::v4

/*
 * Tests the body digest handlers against a "hello world" PutObject body. The tests check which
 * headers each handler sets or leaves, that the body position is restored, and how the unseekable,
 * failing, presigned and disabled cases end. Helper readers count reads or fail every read to make
 * those paths visible.
 */
#include "objectstorage/s3/body_checksums.h"

#include <gtest/gtest.h>

#include "objectstorage/s3/test_support.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3 {
namespace {

// The expected digests of the "hello world" body: MD5 in base64 and SHA-256 in hex.
constexpr const char* kHelloMD5 = "XrY7u+Ae7tCTyyK7j1rNww==";
constexpr const char* kHelloSHA256 =
    "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9";

// Seekable, but every read fails.
class FailingReader : public Reader, public Seeker {
 public:
  ReadResult Read(std::span<char>) override { return {0, support::Error::New("read failed")}; }
  // Seeking always succeeds, so any failure can only come from Read.
  support::Result<int64_t> Seek(int64_t, int) override { return 0; }
};

// Counts its reads, so a test can see that the body was not read.
class CountingReader : public BytesReader {
 public:
  using BytesReader::BytesReader;
  ReadResult Read(std::span<char> buf) override {
    ++reads;
    return BytesReader::Read(buf);
  }
  int reads = 0;
};

// Makes a PUT request for "PutObject" with the given body and config.
std::shared_ptr<Request> Upload(std::shared_ptr<Reader> body, Config cfg = {}) {
  auto r = testing::MakeRequest(testing::Op("PutObject", "PUT"), "https://s3.example.test", cfg);
  r->Body = std::move(body);
  return r;
}

std::string Header(Request& r, const char* name) { return GetHeader(r.HTTPRequest->Header, name); }

TEST(ContentMD5Test, ReplacesTheHeaderAndRestoresThePosition) {
  auto body = std::make_shared<BytesReader>("hello world");
  auto r = Upload(body);
  // The header is set as "Content-MD5" but read back under "Content-Md5" as a single value, so the
  // handler's set replaces it rather than adding a second one.
  SetHeader(r->HTTPRequest->Header, "Content-MD5", "caller's");
  contentMD5(*r);
  EXPECT_EQ(r->HTTPRequest->Header["Content-Md5"], std::vector<std::string>{kHelloMD5});
  // Reading the whole text again shows the body was sought back to its start.
  EXPECT_EQ(testing::ReadAllText(*body), "hello world");

  // A body read in part is digested from where it stands, and returns there.
  auto partly = std::make_shared<BytesReader>("hello world");
  ASSERT_TRUE(partly->Seek(6, SeekStart));
  auto p = Upload(partly);
  contentMD5(*p);
  EXPECT_EQ(Header(*p, "Content-Md5"), "fXkwN6B2AYZXSwKC8vQ15w==");  // of "world"
  EXPECT_EQ(testing::ReadAllText(*partly), "world");
}

TEST(ContentMD5Test, UnseekableBodiesAreLoggedAndSentWithoutTheHeader) {
  // Without a logger, the unseekable case is silent and leaves no error.
  auto quiet = Upload(std::make_shared<testing::OneShotReader>("x"));
  contentMD5(*quiet);
  EXPECT_FALSE(quiet->Error);
  EXPECT_EQ(Header(*quiet, "Content-Md5"), "");

  auto logger = std::make_shared<testing::RecordingLogger>();
  Config cfg;
  cfg.WithLogger(logger);
  auto logged = Upload(std::make_shared<testing::OneShotReader>("x"), cfg);
  contentMD5(*logged);
  EXPECT_EQ(logger->lines, std::vector<std::string>{
                               "Unable to compute Content-MD5 for unseekable body, S3.PutObject"});

  // This body is seekable but unreadable, so this case does end in an error, with the cause's text
  // after "caused by:".
  auto failing = Upload(std::make_shared<FailingReader>());
  contentMD5(*failing);
  EXPECT_EQ(failing->Error.Text(),
            "ContentMD5: failed to compute body MD5\ncaused by: read failed");
}

TEST(ComputeBodyHashesTest, DigestsOnlyWhatTheCallerLeftEmpty) {
  struct Case {
    std::string name, md5Before, shaBefore, md5Want, shaWant;
    int readsWant;  // 0: the body was never read
  };
  const Case cases[] = {
      {"both", "", "", kHelloMD5, kHelloSHA256, 1},
      {"md5 set", "caller-md5", "", "caller-md5", kHelloSHA256, 1},
      {"sha set", "", "caller-sha", kHelloMD5, "caller-sha", 1},
      {"both set", "caller-md5", "caller-sha", "caller-md5", "caller-sha", 0},
  };
  for (const auto& c : cases) {
    auto body = std::make_shared<CountingReader>("hello world");
    auto r = Upload(body);
    if (!c.md5Before.empty()) SetHeader(r->HTTPRequest->Header, "Content-MD5", c.md5Before);
    if (!c.shaBefore.empty())
      SetHeader(r->HTTPRequest->Header, "X-Amz-Content-Sha256", c.shaBefore);
    // The count is reset after setup so only the handler's reads count; with both headers set, the
    // handler reads nothing.
    body->reads = 0;
    computeBodyHashes(*r);
    EXPECT_EQ(r->HTTPRequest->Header["Content-Md5"], std::vector<std::string>{c.md5Want}) << c.name;
    EXPECT_EQ(r->HTTPRequest->Header["X-Amz-Content-Sha256"], std::vector<std::string>{c.shaWant})
        << c.name;
    EXPECT_EQ(body->reads > 0, c.readsWant > 0) << c.name;
    // Every case leaves the body at its start.
    EXPECT_EQ(testing::ReadAllText(*body), "hello world") << c.name;
  }
  // The length constants match the real encodings.
  EXPECT_EQ(std::string(kHelloMD5).size(), md5Base64EncLen);
  EXPECT_EQ(std::string(kHelloSHA256).size(), sha256HexEncLen);
}

TEST(ComputeBodyHashesTest, SkipsPresignedDisabledFailedAndUnseekable) {
  Config off;
  off.WithS3DisableContentMD5Validation(true);
  auto disabled = Upload(std::make_shared<BytesReader>("x"), off);
  auto presigned = Upload(std::make_shared<BytesReader>("x"));
  // This request is given an expire time to stand as the presigned case.
  presigned->ExpireTime = std::chrono::minutes(5);
  auto failed = Upload(std::make_shared<BytesReader>("x"));
  failed->Error = support::Error::New("earlier");
  auto unseekable = Upload(std::make_shared<testing::OneShotReader>("x"));
  for (auto* r : {disabled.get(), presigned.get(), failed.get(), unseekable.get()}) {
    computeBodyHashes(*r);
    EXPECT_EQ(Header(*r, "Content-Md5"), "");
    EXPECT_EQ(Header(*r, "X-Amz-Content-Sha256"), "");
  }
  // The earlier error is left as it was.
  EXPECT_EQ(failed->Error.Text(), "earlier");

  // A read failure records an error and sets no header.
  auto broken = Upload(std::make_shared<FailingReader>());
  computeBodyHashes(*broken);
  EXPECT_EQ(broken->Error.Text(),
            "BodyHashError: failed to compute body hashes\ncaused by: read failed");
  EXPECT_EQ(Header(*broken, "Content-Md5"), "");
}

TEST(CopySeekableBodyTest, ReportsSeekFailures) {
  // The opening seek fails, so nothing is read and n stays 0.
  testing::BrokenSeeker broken;
  auto got = copySeekableBody([](std::string_view) {}, broken);
  EXPECT_EQ(got.n, 0);
  EXPECT_EQ(got.err.Text(), "seek failed");

  BytesReader bytes("abc");
  std::string sink;
  // A plain seekable reader is copied whole: three bytes.
  auto ok = copySeekableBody([&](std::string_view b) { sink += b; }, bytes);
  EXPECT_EQ(ok.n, 3);
  EXPECT_FALSE(ok.err);
  EXPECT_EQ(sink, "abc");
}

}  // namespace
}  // namespace objectstorage::s3

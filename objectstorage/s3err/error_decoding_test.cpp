/*
 * Runs unmarshalError and copyMultipartStatusOKUnmarhsalError on requests whose answer status and
 * body each test scripts. It then checks the RequestFailure left in the request's Error and what
 * became of the body. RecordingBody tells whether a body was read to its end before it was closed,
 * and EndlessBody shows that the decoder and the drain both stop at their bounds. The copy checks
 * also read the body left behind, which must start again at its first byte.
 */
#include "objectstorage/s3err/error_decoding.h"

#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/s3err/request_failure.h"
#include "objectstorage/s3err/xml_error.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3err {
namespace {

// An answer body that records every read and the close, and can fail after its bytes.
class RecordingBody : public Reader, public Closer {
 public:
  // When fail_with_ is set, it takes the place of the end-of-stream result, so the body hands out
  // all its bytes and then fails instead of ending.
  explicit RecordingBody(std::string data, support::Error fail_with = {})
      : inner_(std::move(data)), fail_with_(std::move(fail_with)) {}
  ReadResult Read(std::span<char> buf) override {
    if (closed) return {0, support::Error::New("read after close")};
    ReadResult got = inner_.Read(buf);
    // The swap comes before the end is marked, so a body that fails never counts as reached_end.
    if (IsEof(got.err) && fail_with_) got.err = fail_with_;
    if (IsEof(got.err)) reached_end = true;
    return got;
  }
  support::Error Close() override {
    closed = true;
    // This is taken at close time and is true only when a read had already hit the end, which
    // tells a drained-then-closed body from one closed early.
    closed_after_end = reached_end;
    return {};
  }
  bool reached_end = false;
  bool closed = false;
  bool closed_after_end = false;

 private:
  BytesReader inner_;
  support::Error fail_with_;
};

// The test keeps its own pointer to the body because the copy check may put an in-memory body in
// the answer's place.
struct Answer {
  std::shared_ptr<Request> r;
  std::shared_ptr<RecordingBody> body;

  Answer(int status, std::string body_text, Config cfg = {}, support::Error fail_with = {}) {
    r = testing::MakeRequest({}, "https://example.test", std::move(cfg));
    r->RequestID = "req-7";
    r->HTTPResponse = std::make_shared<HttpResponse>();
    r->HTTPResponse->StatusCode = status;
    body = std::make_shared<RecordingBody>(std::move(body_text), std::move(fail_with));
    r->HTTPResponse->Body = body;
  }
  const awserr::RequestFailure* Failure() const { return r->Error.As<awserr::RequestFailure>(); }
};

struct FailureCase {
  const char* name;
  int status;
  std::string body;
  std::string code, message;
  // When true, the failure must carry a cause, and that cause must be an UnmarshalError.
  bool caused;
};

TEST(UnmarshalErrorTest, FailedAnswersBecomeRequestFailures) {
  // A document without a code is named after the status: 404 gives the message "Not Found" and the
  // code "NotFound" with its spaces removed, while 599 has no reason phrase and so gives both
  // empty. Another root or plain text becomes a SerializationError.
  const FailureCase cases[] = {
      {"document", 403, "<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>",
       "AccessDenied", "Access Denied", false},
      {"document with bytes after it", 409,
       "<Error><Code>A</Code><Message>B</Message></Error>\n<more/>", "A", "B", false},
      {"404 without body", 404, "", "NotFound", "Not Found", false},
      {"503 without body", 503, "", "ServiceUnavailable", "Service Unavailable", false},
      {"comment only", 500, "<!-- busy -->", "InternalServerError", "Internal Server Error", false},
      {"document without a code", 400, "<Error><Message>ignored</Message></Error>", "BadRequest",
       "Bad Request", false},
      {"status without a reason phrase", 599, "", "", "", false},
      {"other root", 500, "<Fault/>", "SerializationError", "failed to unmarshal error message",
       true},
      {"no XML", 502, "Bad Gateway from the proxy", "SerializationError",
       "failed to unmarshal error message", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer a(c.status, c.body);
    unmarshalError(*a.r);
    const auto* f = a.Failure();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Code(), c.code);
    EXPECT_EQ(f->Message(), c.message);
    EXPECT_EQ(f->StatusCode(), c.status);
    EXPECT_EQ(f->RequestID(), "req-7");
    EXPECT_EQ(bool(f->OrigErr()), c.caused);
    if (c.caused) {
      const auto* cause = f->OrigErr().As<awserr::UnmarshalError>();
      ASSERT_NE(cause, nullptr);
      EXPECT_EQ(cause->Code(), "UnmarshalError");
      // The cause's text holds a dump of the bytes whose printable column opens with '|', so
      // "<Fault/>" must show up there as "|<Fault/>".
      EXPECT_NE(f->OrigErr().Text().find("|" + c.body.substr(0, 8)), std::string::npos);
    }
    // Drained, then closed.
    EXPECT_TRUE(a.body->closed_after_end);
  }
}

TEST(UnmarshalErrorTest, DocumentFailureText) {
  Answer a(404, "<Error><Code>NoSuchBucket</Code><Message>none here</Message></Error>");
  unmarshalError(*a.r);
  // The request is never wrapped here, so the status line ends at the request id and carries no
  // host id.
  EXPECT_EQ(a.r->Error.Text(), "NoSuchBucket: none here\n\tstatus code: 404, request id: req-7");
}

TEST(UnmarshalErrorTest, MovedBucketNamesTheRegions) {
  Config cfg;
  cfg.Region = "eu-west-1";
  cfg.Endpoint = "https://s3.test";
  // The document in this 301 body is never decoded: the code and message come from the status and
  // the region alone.
  Answer with_header(301, "<Error><Code>PermanentRedirect</Code></Error>", cfg);
  // The header is set in another letter case than the one the decoder asks for, and it must still
  // be found.
  SetHeader(with_header.r->HTTPResponse->Header, "X-Amz-Bucket-Region", "us-east-2");
  unmarshalError(*with_header.r);
  const auto* f = with_header.Failure();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Code(), "BucketRegionError");
  EXPECT_EQ(
      f->Message(),
      "incorrect region, the bucket is not in 'eu-west-1' region at endpoint 'https://s3.test', "
      "bucket is in 'us-east-2' region");
  EXPECT_EQ(f->StatusCode(), 301);
  EXPECT_FALSE(f->OrigErr());
  EXPECT_TRUE(with_header.body->closed_after_end);

  // With no region, no endpoint and no header, both names print as '' and no ", bucket is in" part
  // follows.
  Answer bare(301, "");
  unmarshalError(*bare.r);
  EXPECT_EQ(bare.Failure()->Message(),
            "incorrect region, the bucket is not in '' region at endpoint ''");
}

TEST(UnmarshalErrorTest, AnswerWithoutBody) {
  Answer a(404, "");
  // A null body skips the document decoder, so the code comes from the 404 status.
  a.r->HTTPResponse->Body = nullptr;
  unmarshalError(*a.r);
  ASSERT_NE(a.Failure(), nullptr);
  EXPECT_EQ(a.Failure()->Code(), "NotFound");
}

// Never ends: the decoder and the drain must both give up on it.
class EndlessBody : public Reader, public Closer {
 public:
  // Each read fills the whole buffer and reports no error, so only a byte bound can end the
  // reading.
  ReadResult Read(std::span<char> buf) override {
    std::fill(buf.begin(), buf.end(), 'x');
    read += buf.size();
    return {buf.size(), {}};
  }
  support::Error Close() override {
    closed = true;
    return {};
  }
  size_t read = 0;
  bool closed = false;
};

TEST(UnmarshalErrorTest, AnEndlessBodyIsReadOnlySoFarThenClosed) {
  Answer a(500, "");
  auto endless = std::make_shared<EndlessBody>();
  a.r->HTTPResponse->Body = endless;
  unmarshalError(*a.r);
  ASSERT_NE(a.Failure(), nullptr);
  EXPECT_EQ(a.Failure()->Code(), "SerializationError");
  EXPECT_TRUE(endless->closed);
  // The decoder stops once it holds more than kMaxErrorDocumentBytes, and the drain stops after
  // kMaxDrainBytes; each overshoots by at most one 4096-byte read, which the 8192 allows for.
  EXPECT_LE(endless->read, kMaxErrorDocumentBytes + kMaxDrainBytes + 8192);
}

TEST(CopyMultipartCheckTest, AnOrdinaryResultPassesAndIsReadAgain) {
  const std::string result = "<CopyObjectResult><ETag>\"e\"</ETag></CopyObjectResult>";
  Answer a(200, result);
  // The result's root is not "Error", so the decoder's SerializationError is dropped and the
  // status stays 200.
  copyMultipartStatusOKUnmarhsalError(*a.r);
  EXPECT_FALSE(a.r->Error);
  EXPECT_EQ(a.r->HTTPResponse->StatusCode, 200);
  EXPECT_EQ(testing::ReadAllText(*a.r->HTTPResponse->Body), result);
  // Closing the in-memory body does nothing: it can still be rewound and read.
  EXPECT_FALSE(dynamic_cast<Closer&>(*a.r->HTTPResponse->Body).Close());
  ASSERT_TRUE(dynamic_cast<Seeker&>(*a.r->HTTPResponse->Body).Seek(0, SeekStart));
  EXPECT_EQ(testing::ReadAllText(*a.r->HTTPResponse->Body), result);
}

TEST(CopyMultipartCheckTest, AnErrorDocumentFailsTheAnswer) {
  const std::string doc = "<Error><Code>InternalError</Code><Message>try again</Message></Error>";
  Answer a(200, doc);
  SetHeader(a.r->HTTPResponse->Header, "X-Amz-Id-2", "host-1");
  copyMultipartStatusOKUnmarhsalError(*a.r);
  const auto* f = a.Failure();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Code(), "InternalError");
  EXPECT_EQ(f->Message(), "try again");
  // The failure keeps the status the answer had when it was decoded, 200, while the answer itself
  // is changed to 503.
  EXPECT_EQ(f->StatusCode(), 200);
  EXPECT_EQ(a.r->HTTPResponse->StatusCode, 503);
  // The decoder drained this body, yet it reads whole here because the check rewound its in-memory
  // copy.
  EXPECT_EQ(testing::ReadAllText(*a.r->HTTPResponse->Body), doc);

  RequestFailureWrapperHandler().Fn(*a.r);
  EXPECT_EQ(a.r->Error.Text(),
            "InternalError: try again\n\tstatus code: 200, request id: req-7, host id: host-1");
}

TEST(CopyMultipartCheckTest, AnEmptyBodyPassesUnchanged) {
  Answer a(200, "");
  copyMultipartStatusOKUnmarhsalError(*a.r);
  EXPECT_FALSE(a.r->Error);
  EXPECT_EQ(a.r->HTTPResponse->StatusCode, 200);
  EXPECT_EQ(testing::ReadAllText(*a.r->HTTPResponse->Body), "");
}

TEST(CopyMultipartCheckTest, AnUnreadableBodyIsASerializationError) {
  // The body gives its bytes and then "connection reset" instead of an end, so reading it into
  // memory fails.
  Answer a(200, "<CopyObjectResult>", {}, support::Error::New("connection reset"));
  copyMultipartStatusOKUnmarhsalError(*a.r);
  const auto* f = a.Failure();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Code(), "SerializationError");
  EXPECT_EQ(f->Message(), "unable to read response body");
  EXPECT_EQ(f->OrigErr().Text(), "connection reset");
  EXPECT_EQ(f->StatusCode(), 200);
  EXPECT_EQ(a.r->HTTPResponse->StatusCode, 200);
  // The body stays the answer's own, where the read stopped.
  EXPECT_EQ(a.r->HTTPResponse->Body, a.body);

  // One byte over the bound of 16 << 20, which is 16777216, is enough to fail the read into
  // memory.
  Answer huge(200, std::string(kMaxCheckedBodyBytes + 1, ' '));
  copyMultipartStatusOKUnmarhsalError(*huge.r);
  ASSERT_NE(huge.Failure(), nullptr);
  EXPECT_EQ(huge.Failure()->OrigErr().Text(), "response body exceeds 16777216 bytes");
}

}  // namespace
}  // namespace objectstorage::s3err

/*
 * Tests how a request turns its payload into what the HTTP layer sends. They cover the reset cycle
 * that closes the previous offset reader and reads again from BodyStart, the start offset taken
 * from the reader's position, and the methods that get no body when the length is unknown. They
 * also cover streaming bodies passed through unchanged, how errors nest, what closing an
 * OffsetReader does and does not do, and header canonicalisation in CopyHttpRequest.
 */
#include <gtest/gtest.h>

#include "objectstorage/offset_reader.h"
#include "objectstorage/request.h"
#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

using testing::MakeRequest;
using testing::ReadAllText;

// Builds an Operation that sets nothing but the HTTP method, so a case can vary only the method
// NextRequestBody checks.
Operation Method(std::string m) {
  Operation op;
  op.HTTPMethod = std::move(m);
  return op;
}

// The empty payload has length 0, so NextRequestBody hands NoBody to the HTTP layer. It still
// stores the offset reader it built, which is why GetBody returns a reader that reads "".
TEST(RequestBodyTest, NewRequestHasNoBody) {
  auto r = MakeRequest();
  EXPECT_EQ(r->HTTPRequest->Body, NoBody());
  EXPECT_EQ(r->BodyStart, 0);
  ASSERT_TRUE(r->GetBody());
  EXPECT_EQ(ReadAllText(*r->GetBody()), "");
}

// Both readers sit over one BytesReader. The reset works only because NextRequestBody seeks a
// fresh OffsetReader back to BodyStart, so "abc" can be read a second time.
TEST(RequestBodyTest, EachResetReadsAgainAndClosesThePreviousReader) {
  auto r = MakeRequest();
  r->SetStringBody("abc");
  auto first = r->HTTPRequest->Body;
  EXPECT_EQ(ReadAllText(*first), "abc");
  r->ResetBody();
  EXPECT_NE(r->HTTPRequest->Body, first);
  EXPECT_EQ(ReadAllText(*r->HTTPRequest->Body), "abc");
  char b[1];
  EXPECT_TRUE(IsEof(first->Read(b).err));
  // The HTTP layer's callback hands out a fresh body too.
  auto again = r->HTTPRequest->GetBody();
  ASSERT_TRUE(again);
  EXPECT_EQ(ReadAllText(**again), "abc");
}

// BodyStart is the reader's position at the moment it is set, not 0. Seeking "012345" to 2 gives
// BodyStart 2, and every fresh reader yields "2345".
TEST(RequestBodyTest, StartOffsetIsKept) {
  auto r = MakeRequest();
  auto payload = std::make_shared<BytesReader>("012345");
  ASSERT_TRUE(payload->Seek(2, SeekStart));
  r->SetReaderBody(payload);
  EXPECT_EQ(r->BodyStart, 2);
  EXPECT_EQ(ReadAllText(*r->HTTPRequest->Body), "2345");
  r->ResetBody();
  EXPECT_EQ(ReadAllText(*r->HTTPRequest->Body), "2345");

  // Seeked to its end, "01" has nothing past BodyStart 2, so the length is 0 and the HTTP layer
  // gets NoBody.
  auto at_end = std::make_shared<BytesReader>("01");
  ASSERT_TRUE(at_end->Seek(0, SeekEnd));
  r->SetReaderBody(at_end);
  EXPECT_EQ(r->HTTPRequest->Body, NoBody());
}

// The OneShotReader behind ReaderSeekerCloser has an unknown length. Only the exact uppercase GET,
// HEAD and DELETE then send NoBody, because the comparison is case-sensitive and "get" and "" keep
// the body.
TEST(RequestBodyTest, UnknownLengthByMethod) {
  struct Case {
    std::string method;
    bool no_body;
  } cases[] = {{"GET", true},  {"HEAD", true}, {"DELETE", true},
               {"PUT", false}, {"get", false}, {"", false}};
  for (const auto& c : cases) {
    auto r = MakeRequest(Method(c.method));
    r->SetReaderBody(
        std::make_shared<ReaderSeekerCloser>(std::make_shared<testing::OneShotReader>("data")));
    EXPECT_FALSE(r->Error) << c.method;
    EXPECT_EQ(r->HTTPRequest->Body == NoBody(), c.no_body) << c.method;
  }
}

// NextRequestBody returns streaming_body_ itself before touching safe_body_. The HTTP layer gets
// the same stream on every reset, and GetBody keeps returning the reader from before.
TEST(RequestBodyTest, StreamingBodyIsHandedOverAsItIs) {
  auto r = MakeRequest(Method("PUT"));
  auto before = r->GetBody();
  auto stream = std::make_shared<testing::OneShotReader>("stream");
  r->SetStreamingBody(stream);
  EXPECT_EQ(r->HTTPRequest->Body, stream);
  r->ResetBody();
  EXPECT_EQ(r->HTTPRequest->Body, stream);
  EXPECT_EQ(r->GetBody(), before);
}

// SetReaderBody stores the new Body and then returns on the failed Seek without calling ResetBody,
// so the HTTP layer still holds the previous "abc" reader.
TEST(RequestBodyTest, FailedSeekKeepsThePreviousBody) {
  auto r = MakeRequest();
  r->SetStringBody("abc");
  auto previous = r->HTTPRequest->Body;
  auto broken = std::make_shared<testing::BrokenSeeker>();
  r->SetReaderBody(broken);
  EXPECT_EQ(
      r->Error.Text(),
      "SerializationError: failed to determine start of request body\ncaused by: seek failed");
  EXPECT_EQ(r->Body, broken);
  EXPECT_EQ(r->HTTPRequest->Body, previous);
}

// Assigning Body directly skips the start-offset Seek. The failure therefore surfaces in
// OffsetReader::New and is wrapped twice, once by NextRequestBody and once by ResetBody.
TEST(RequestBodyTest, FailedResetNestsItsCauses) {
  auto r = MakeRequest();
  r->Body = std::make_shared<testing::BrokenSeeker>();
  r->ResetBody();
  EXPECT_EQ(r->Error.Text(),
            "SerializationError: failed to reset request body\n"
            "caused by: SerializationError: failed to get next request body reader\n"
            "caused by: seek failed");
}

// Reading two bytes from offset 1 leaves the payload at 3, and Close does not move it. Seek still
// moves the payload to the absolute position 5, yet Read reports EOF although "f" remains, because
// the reader is closed. CloseAndCopy(0) reads the whole payload from 0.
TEST(RequestBodyTest, ClosingAnOffsetReaderLeavesThePayload) {
  auto payload = std::make_shared<BytesReader>("abcdef");
  auto reader = OffsetReader::New(payload, 1).value();
  char b[2];
  EXPECT_EQ(reader->Read(b).n, 2u);
  EXPECT_FALSE(reader->Close());
  EXPECT_EQ(payload->Seek(0, SeekCurrent).value(), 3);
  EXPECT_EQ(reader->Seek(5, SeekStart).value(), 5);  // seeking still moves the payload
  EXPECT_EQ(payload->Seek(0, SeekCurrent).value(), 5);
  EXPECT_TRUE(IsEof(reader->Read(b).err));
  auto copy = reader->CloseAndCopy(0).value();
  EXPECT_EQ(ReadAllText(*copy), "abcdef");
}

// CopyHttpRequest re-adds every header through AddHeader. A lower-case name comes back canonical
// with its values in order, the body is the one passed in, and the copy's header map is separate
// from the source's.
TEST(RequestBodyTest, HttpRequestCopyCanonicalisesHeaders) {
  HttpRequest src;
  src.Header["x-amz-meta"] = {"1", "2"};
  src.Header["Accept"] = {"a"};
  src.Host = "override";
  src.URL = core::Url::Parse("https://h/p?q=1").value();
  src.Body = NoBody();
  auto copy = CopyHttpRequest(src, nullptr);
  EXPECT_EQ(copy->Header["X-Amz-Meta"], (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(copy->Header.count("x-amz-meta"), 0u);
  EXPECT_EQ(copy->Host, "override");
  EXPECT_EQ(copy->URL.String(), "https://h/p?q=1");
  EXPECT_EQ(copy->Body, nullptr);
  copy->Header["Accept"].push_back("b");
  EXPECT_EQ(src.Header["Accept"].size(), 1u);
}

}  // namespace
}  // namespace objectstorage

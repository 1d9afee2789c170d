/*
 * Checks that the S3 request failure repeats the wrapped failure's fields and adds the host id to
 * its text. It also checks that the wrapper handler changes only errors that are request failures.
 */
#include "objectstorage/s3err/request_failure.h"

#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/test_support.h"

namespace objectstorage::s3err {
namespace {

// Every failure here is "NoSuchKey" / "gone" with status 404 and request id "req-1"; only the
// cause varies.
std::shared_ptr<const awserr::RequestFailure> Failure(support::Error cause = {}) {
  return awserr::NewRequestFailure(awserr::New("NoSuchKey", "gone", std::move(cause)), 404,
                                   "req-1");
}

TEST(S3RequestFailureTest, PassesTheFailureThroughAndAddsTheHostId) {
  auto f = NewRequestFailure(Failure(), "host-9");
  EXPECT_EQ(f->Code(), "NoSuchKey");
  EXPECT_EQ(f->Message(), "gone");
  EXPECT_FALSE(f->OrigErr());
  EXPECT_EQ(f->StatusCode(), 404);
  EXPECT_EQ(f->RequestID(), "req-1");
  EXPECT_EQ(f->HostID(), "host-9");
  EXPECT_EQ(f->Text(), "NoSuchKey: gone\n\tstatus code: 404, request id: req-1, host id: host-9");
  EXPECT_EQ(f->String(), f->Text());

  // An empty host id still prints "host id: ", and a cause follows on its own "caused by:" line.
  auto caused = NewRequestFailure(Failure(support::Error::New("broken pipe")), "");
  EXPECT_EQ(
      caused->Text(),
      "NoSuchKey: gone\n\tstatus code: 404, request id: req-1, host id: \ncaused by: broken pipe");
}

struct Wrapped {
  std::shared_ptr<Request> r = testing::MakeRequest();
  void Run() { RequestFailureWrapperHandler().Fn(*r); }
};

TEST(S3RequestFailureTest, WrapperAddsTheAnswersHostId) {
  EXPECT_EQ(RequestFailureWrapperHandler().Name, "awssdk.s3.errorHandler");

  Wrapped w;
  w.r->HTTPResponse = std::make_shared<HttpResponse>();
  // The header is set in lower case, while the handler asks for "X-Amz-Id-2".
  SetHeader(w.r->HTTPResponse->Header, "x-amz-id-2", "abc/def=");
  w.r->Error = support::Error(Failure());
  w.Run();
  const auto* f = w.r->Error.As<RequestFailure>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->HostID(), "abc/def=");
  EXPECT_EQ(f->Code(), "NoSuchKey");
  // The wrapped value still reads as the general request failure.
  EXPECT_NE(w.r->Error.As<awserr::RequestFailure>(), nullptr);
  const std::string text = w.r->Error.Text();
  EXPECT_EQ(text, "NoSuchKey: gone\n\tstatus code: 404, request id: req-1, host id: abc/def=");

  // Wrapping again keeps the text; a new host id replaces the old one.
  w.Run();
  // The second run wraps the wrapper and reads the same header again, so the text is unchanged.
  EXPECT_EQ(w.r->Error.Text(), text);
  SetHeader(w.r->HTTPResponse->Header, "X-Amz-Id-2", "other");
  w.Run();
  EXPECT_EQ(w.r->Error.As<RequestFailure>()->HostID(), "other");
}

TEST(S3RequestFailureTest, WrapperLeavesOtherErrorsAlone) {
  Wrapped none;
  none.Run();
  EXPECT_FALSE(none.r->Error);

  Wrapped coded;
  // A coded error that is not a request failure keeps its own type and text.
  coded.r->Error = CodedError("SerializationError", "not a failure of the answer");
  coded.Run();
  EXPECT_EQ(coded.r->Error.As<RequestFailure>(), nullptr);
  EXPECT_EQ(coded.r->Error.Text(), "SerializationError: not a failure of the answer");

  // No answer at all: the host id is empty.
  Wrapped no_answer;
  // No HTTPResponse is set on this request.
  no_answer.r->Error = support::Error(Failure());
  no_answer.Run();
  ASSERT_NE(no_answer.r->Error.As<RequestFailure>(), nullptr);
  EXPECT_EQ(no_answer.r->Error.As<RequestFailure>()->HostID(), "");
}

}  // namespace
}  // namespace objectstorage::s3err

/*
 * Tests the coded error values: how SprintError adds the extra and cause lines, how New and
 * NewBatchError keep their causes, and how OrigErr folds several causes into one. It also checks
 * that a request failure adds its status line and that an unmarshal error's hex dump keeps its
 * columns aligned.
 */
#include "objectstorage/endpoints/awserr.h"

#include <gtest/gtest.h>

namespace objectstorage::awserr {
namespace {

// An uncoded error with only a text.
support::Error Plain(std::string text) { return support::Error::New(std::move(text)); }

TEST(SprintErrorTest, AddsExtraAndCauseLines) {
  struct Case {
    std::string extra;
    support::Error cause;
    std::string want;
  };
  const Case cases[] = {
      {"", {}, "C: M"},
      {"x", {}, "C: M\n\tx"},
      {"", Plain("boom"), "C: M\ncaused by: boom"},
      {"x", Plain("boom"), "C: M\n\tx\ncaused by: boom"},
  };
  for (const auto& c : cases) EXPECT_EQ(SprintError("C", "M", c.extra, c.cause), c.want);
  // Even with every part empty, the separator between code and message remains.
  EXPECT_EQ(SprintError("", "", "", {}), ": ");
}

// Even without a cause, New's value is a BatchedErrors, with an empty list.
TEST(NewTest, KeepsItsSingleCause) {
  const auto bare = New("C", "M");
  EXPECT_FALSE(bare->OrigErr());
  EXPECT_EQ(bare->Text(), "C: M");
  EXPECT_EQ(bare->String(), "C: M");
  const auto* batch = dynamic_cast<const BatchedErrors*>(bare.get());
  ASSERT_NE(batch, nullptr);
  EXPECT_TRUE(batch->OrigErrs().empty());

  const auto cause = Plain("inner");
  const auto wrapped = New("C", "M", cause);
  const auto wrapped_orig = wrapped->OrigErr();
  // The ErrorInfo pointers are compared, so the cause is the same object that was passed in.
  EXPECT_EQ(wrapped_orig.As<support::ErrorInfo>(), cause.As<support::ErrorInfo>());
  ASSERT_EQ(dynamic_cast<const BatchedErrors&>(*wrapped).OrigErrs().size(), 1u);
  EXPECT_EQ(wrapped->Text(), "C: M\ncaused by: inner");
  // A coded error is also a plain error with the same text.
  EXPECT_EQ(support::Error(wrapped).Text(), wrapped->Text());
}

// Two uncoded causes fold into a new "BatchedErrors" holding both. A coded first cause lends its
// code and message instead, its own cause "lost" is dropped, and "two" and "three" remain.
TEST(NewBatchErrorTest, OrigErrFollowsTheFirstCause) {
  const auto plain = NewBatchError("C", "M", {Plain("one"), Plain("two")});
  EXPECT_EQ(plain->Text(), "C: M\ncaused by: one\ntwo");
  const auto plain_orig = plain->OrigErr();
  const auto* orig = plain_orig.As<BatchedErrors>();
  ASSERT_NE(orig, nullptr);
  EXPECT_EQ(orig->Code(), "BatchedErrors");
  EXPECT_EQ(orig->Message(), "multiple errors occurred");
  EXPECT_EQ(orig->OrigErrs().size(), 2u);

  const auto coded = NewBatchError(
      "C", "M", {support::Error(New("C1", "M1", Plain("lost"))), Plain("two"), Plain("three")});
  const auto coded_orig = coded->OrigErr();
  const auto* first = coded_orig.As<BatchedErrors>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Code(), "C1");
  EXPECT_EQ(first->Message(), "M1");
  ASSERT_EQ(first->OrigErrs().size(), 2u);
  EXPECT_EQ(first->OrigErrs()[0].Text(), "two");
  EXPECT_EQ(first->Text(), "C1: M1\ncaused by: two\nthree");

  // An empty list gives a text with no "caused by" line.
  EXPECT_EQ(NewBatchError("C", "M", {})->Text(), "C: M");
}

TEST(RequestFailureTest, AddsStatusAndRequestId) {
  // An empty request id is still written after "request id: ".
  const auto failure = NewRequestFailure(New("C", "M"), 200, "");
  EXPECT_EQ(failure->Text(), "C: M\n\tstatus code: 200, request id: ");
  EXPECT_EQ(failure->StatusCode(), 200);
  EXPECT_EQ(failure->Code(), "C");

  const auto caused = NewRequestFailure(New("C", "M", Plain("net")), 503, "abc-1");
  EXPECT_EQ(caused->Text(), "C: M\n\tstatus code: 503, request id: abc-1\ncaused by: net");
  EXPECT_EQ(caused->RequestID(), "abc-1");
  // Its causes are the inner batch's when the inner error is one.
  const auto* batch = dynamic_cast<const BatchedErrors*>(caused.get());
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->OrigErrs().size(), 1u);
  EXPECT_EQ(batch->OrigErrs()[0].Text(), "net");
}

// No bytes means no dump line. Seventeen bytes take two lines, and the '|' of the short line must
// sit in the same column as that of the full one.
TEST(UnmarshalErrorTest, DumpsTheBytes) {
  EXPECT_EQ(NewUnmarshalError({}, "bad", "")->Text(), "UnmarshalError: bad");

  const auto err = NewUnmarshalError(Plain("eof"), "bad", std::string("ABCDEFGHIJKLMNO\x7fQ", 17));
  const std::string line1 =
      "00000000  41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 7f  |ABCDEFGHIJKLMNO.|\n";
  // 48 spaces: one after "51", three for each of the 15 missing bytes, and the two group gaps.
  const std::string line2 = "00000010  51" + std::string(48, ' ') + "|Q|\n";
  EXPECT_EQ(err->Text(), "UnmarshalError: bad\n\t" + line1 + line2 + "\ncaused by: eof");
  EXPECT_EQ(line1.find('|'), line2.find('|'));
  EXPECT_EQ(err->Bytes().size(), 17u);

  // 0x00 prints as '.', while space (32) and '~' (126), the ends of the printable range, print as
  // themselves. Three bytes leave 42 spaces after "7e".
  const auto nul = NewUnmarshalError({}, "m", std::string("\0 ~", 3));
  EXPECT_EQ(nul->Text(),
            "UnmarshalError: m\n\t00000000  00 20 7e" + std::string(42, ' ') + "|. ~|\n");
}

}  // namespace
}  // namespace objectstorage::awserr

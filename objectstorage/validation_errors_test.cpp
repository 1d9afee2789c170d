/*
 * Checks how an invalid-parameter error's path is built through nested collections and that adding
 * an error replaces its context. It also checks the exact text of a collection with zero and with
 * two errors. Finally, it checks that the batch from OrigErr and the collection seen as an error
 * value carry the same code, message and error objects.
 */
#include "objectstorage/validation_errors.h"

#include <gtest/gtest.h>

namespace objectstorage {
namespace {

TEST(ErrInvalidParamTest, FieldPathPutsTheOutermostFirst) {
  auto bare = NewErrParamFormat("C", "fmt", "v");
  EXPECT_EQ(bare->Field(), "C");
  EXPECT_EQ(bare->Message(), "format fmt, v, C.");
  EXPECT_EQ(bare->Text(), "ParamFormatInvalidError: format fmt, v, C.");
  EXPECT_FALSE(bare->OrigErr());

  // Nested with B in an inner check, then with A in an outer one, under context Op.
  ErrInvalidParams inner("Inner");
  inner.Add(NewErrParamFormat("C", "fmt", "v"));
  ErrInvalidParams middle("Middle");
  // AddNested gives the error context Middle and nested path B; the next AddNested makes the
  // context Op and the path A.B.
  middle.AddNested("B", inner);
  ErrInvalidParams outer("Op");
  outer.AddNested("A", middle);
  ASSERT_EQ(outer.Len(), 1u);
  EXPECT_EQ(outer.Errs()[0]->Field(), "Op.A.B.C");
  EXPECT_EQ(outer.Errs()[0]->Message(), "format fmt, v, Op.A.B.C.");
  // The errors are shared with the nested collection, not copied.
  EXPECT_EQ(outer.Errs()[0], inner.Errs()[0]);
}

TEST(ErrInvalidParamTest, AddReplacesAnEarlierContext) {
  auto err = NewErrParamMaxLen("F", 255, "host");
  err->SetContext("Old");
  ErrInvalidParams params("New");
  params.Add(err);
  // Add set the context to New, so Old is gone from the path.
  EXPECT_EQ(err->Field(), "New.F");
  EXPECT_EQ(err->MaxLen(), 255);
  EXPECT_EQ(err->Code(), "ParamMaxLenError");
  EXPECT_EQ(err->Message(), "maximum size of 255, host, New.F.");

  // An empty context leaves no leading full stop.
  ErrInvalidParams unnamed;
  unnamed.Add(err);
  // The same shared error was given the empty context of unnamed.
  EXPECT_EQ(err->Field(), "F");
}

TEST(ErrInvalidParamsTest, TextHasOneLinePerErrorEachEndingInALineBreak) {
  ErrInvalidParams empty("Op");
  EXPECT_EQ(empty.Len(), 0u);
  EXPECT_EQ(empty.Code(), "InvalidParameter");
  EXPECT_EQ(empty.Message(), "0 validation error(s) found.");
  EXPECT_EQ(empty.Text(), "InvalidParameter: 0 validation error(s) found.\n");

  ErrInvalidParams two("Op");
  two.Add(NewErrParamFormat("label", "[a-z]", "x_y"));
  two.Add(NewErrParamMaxLen("host", 3, "abcd"));
  // The lines follow the order of Add, each with the error's message and its Op-prefixed path.
  EXPECT_EQ(two.Text(),
            "InvalidParameter: 2 validation error(s) found.\n"
            "- format [a-z], x_y, Op.label.\n"
            "- maximum size of 3, abcd, Op.host.\n");
}

TEST(ErrInvalidParamsTest, OrigErrIsABatchOfTheSameErrors) {
  ErrInvalidParams one("Op");
  one.Add(NewErrParamFormat("f", "x", "y"));
  const auto orig = one.OrigErr();
  const auto* batch = orig.As<awserr::BatchedErrors>();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->Code(), "InvalidParameter");
  EXPECT_EQ(batch->Message(), "1 validation error(s) found.");
  const auto wrapped = batch->OrigErrs();
  ASSERT_EQ(wrapped.size(), 1u);
  // The batch holds the very same error objects as the collection.
  EXPECT_EQ(wrapped[0].As<ErrInvalidParam>(), one.Errs()[0].get());

  // Handed out as an error value, the collection reads the same through every view.
  const support::Error as_error(std::make_shared<const ErrInvalidParams>(one));
  EXPECT_EQ(as_error.Text(), one.Text());
  ASSERT_NE(as_error.As<awserr::Error>(), nullptr);
  EXPECT_EQ(as_error.As<awserr::Error>()->Code(), "InvalidParameter");
}

}  // namespace
}  // namespace objectstorage

/*
 * Tests for CopyOf on the shared test records. They check that copies are deep where they should
 * be: changes to the copy must not reach the source. They also check that streams and dynamic
 * values are shared, that unset and empty containers are told apart and kept so, and that the Any
 * overload dies on a value that is not a reference or refers to a stream.
 */
#include "objectstorage/awsutil/copy.h"

#include <gtest/gtest.h>

#include "objectstorage/awsutil/records_test_support.h"

namespace objectstorage::awsutil {
namespace {

using testing::Bytes;
using testing::Inner;
using testing::Outer;

// Both overloads are run with an unset source. Each must still give a set result that holds a zero
// value.
TEST(CopyOfTest, UnsetReferenceGivesAZeroValue) {
  auto copy = CopyOf(std::shared_ptr<Outer>());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name, "");
  EXPECT_FALSE(copy->Child);

  Any any = CopyOf(Any::Of(std::shared_ptr<Inner>()));
  auto* held = any.As<std::shared_ptr<Inner>>();
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(*held);
  EXPECT_FALSE((*held)->B);
}

TEST(CopyOfTest, CopiesDeeplyAndSharesStreamsAndDynamicValues) {
  auto src = std::make_shared<Outer>();
  src->Name = "n";
  src->Count = 4;
  src->Marker = "m";
  src->Child = std::make_shared<Inner>(Inner{"b", 1});
  // Capacity is reserved both before and after the assignment so that the source's capacity is
  // known, and the copy is checked against it.
  src->Items.reserve(5);
  src->Items = {Inner{"i", std::nullopt}};
  src->Items.reserve(5);
  src->Refs = {std::make_shared<Inner>(Inner{"r", 2}), nullptr};
  // Tags is set to an empty list, which the copy must keep apart from an unset one.
  src->Tags.emplace();  // empty, not unset
  src->Blob = {1, 2};
  src->Table = std::map<std::string, Inner>{{"k", Inner{"v", 3}}};
  auto shared_record = std::make_shared<Inner>(Inner{"d", 0});
  src->Extra = Any::Of(shared_record);
  src->When =
      std::make_shared<support::Time>(support::Time::FromCivil(2024, 1, 2, 3, 4, 5, 6, 3600));
  src->Body = std::make_shared<Bytes>();
  // secret is a hidden field, so the copy is expected to leave it at its zero value.
  src->secret = "s";

  auto dst = CopyOf(src);
  ASSERT_TRUE(dst);
  ASSERT_NE(dst, src);
  EXPECT_EQ(dst->Name, "n");
  EXPECT_EQ(dst->Count, 4);
  EXPECT_EQ(dst->Marker, "m");
  ASSERT_TRUE(dst->Child);
  EXPECT_NE(dst->Child, src->Child);  // a record through a reference is new
  EXPECT_EQ(dst->Child->B, "b");
  ASSERT_EQ(dst->Items.size(), 1u);
  EXPECT_EQ(dst->Items.capacity(), src->Items.capacity());
  EXPECT_EQ(dst->Items[0].B, "i");
  ASSERT_EQ(dst->Refs.size(), 2u);
  EXPECT_NE(dst->Refs[0], src->Refs[0]);
  EXPECT_EQ(dst->Refs[0]->N, 2);
  EXPECT_FALSE(dst->Refs[1]);
  ASSERT_TRUE(dst->Tags);
  EXPECT_TRUE(dst->Tags->empty());
  EXPECT_EQ(dst->Blob, src->Blob);
  ASSERT_TRUE(dst->Table);
  EXPECT_EQ(dst->Table->at("k").B, "v");
  EXPECT_EQ(*dst->Extra.As<std::shared_ptr<Inner>>(),
            shared_record);  // what a dynamic value holds is shared
  ASSERT_TRUE(dst->When);
  // The time value is copied into a new object, one that compares equal and keeps the same offset.
  EXPECT_NE(dst->When, src->When);
  EXPECT_EQ(*dst->When, *src->When);
  EXPECT_EQ(dst->When->offset_seconds, 3600);
  EXPECT_EQ(dst->Body, src->Body);  // streams are shared
  EXPECT_EQ(dst->secret, "");       // hidden fields are not copied

  // Every changed part of the copy is a place the copy made for itself, so the source must keep
  // its old values.
  dst->Child->B = "changed";
  dst->Items[0].B = "changed";
  dst->Refs[0]->N = 9;
  dst->Table->at("k").B = "changed";
  EXPECT_EQ(src->Child->B, "b");
  EXPECT_EQ(src->Items[0].B, "i");
  EXPECT_EQ(src->Refs[0]->N, 2);
  EXPECT_EQ(src->Table->at("k").B, "v");
}

TEST(CopyOfTest, UnsetListsAndMapsStayUnset) {
  auto src = std::make_shared<Outer>();
  auto dst = CopyOf(src);
  EXPECT_FALSE(dst->Tags);
  EXPECT_FALSE(dst->Table);
  EXPECT_TRUE(dst->Items.empty());

  src->Table.emplace();
  dst = CopyOf(src);
  ASSERT_TRUE(dst->Table);
  EXPECT_TRUE(dst->Table->empty());
}

// A stream held inside a dynamic value is shared just like one held through a reference.
TEST(CopyOfTest, ADynamicValueHoldingAStreamIsShared) {
  auto src = std::make_shared<Outer>();
  auto body = std::make_shared<Bytes>();
  src->Extra = Any::Of(body);
  auto dst = CopyOf(src);
  EXPECT_EQ(*dst->Extra.As<std::shared_ptr<Bytes>>(), body);
}

TEST(CopyOfDeathTest, OnlyAReferenceToANonStreamCanBeCopied) {
  // The threadsafe style runs each death check in a freshly started copy of the test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(CopyOf(Any::Of(std::string("x"))), "not a reference");
  EXPECT_DEATH(CopyOf(Any::Of(std::make_shared<Bytes>())), "reference to a stream");
}

}  // namespace
}  // namespace objectstorage::awsutil

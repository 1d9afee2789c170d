/*
 * Tests for SetValueAtPath and ValuesAtPath on small records. The records cover a nested
 * reference, a list of records, an optional, a list of references and a map. They check that
 * missing records are made and that stores through references work. They check clearing, the
 * effect of list brackets and "||" alternatives, and the death on a type mismatch. For reading,
 * they check which results come back as none, as one value or as several, and that those values
 * point into the record itself.
 */
#include "objectstorage/awsutil/path_value.h"

#include <gtest/gtest.h>

#include "objectstorage/awsutil/query.h"

namespace objectstorage::awsutil {
namespace {

struct Leaf {
  std::shared_ptr<std::string> B;
  static constexpr auto RecordFields() { return std::array{AWSUTIL_FIELD(Leaf, B)}; }
};

struct Other {
  int Z = 0;
  static constexpr auto RecordFields() { return std::array{AWSUTIL_FIELD(Other, Z)}; }
};

struct Page {
  std::shared_ptr<Leaf> R;
  std::vector<Leaf> A;
  std::shared_ptr<Other> X;
  std::optional<std::string> C;
  std::vector<std::shared_ptr<std::string>> Refs;
  std::map<std::string, int> M;
  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(Page, R), AWSUTIL_FIELD(Page, A),    AWSUTIL_FIELD(Page, X),
                      AWSUTIL_FIELD(Page, C), AWSUTIL_FIELD(Page, Refs), AWSUTIL_FIELD(Page, M)};
  }
};

TEST(SetValueAtPathTest, CreatesTheMissingRecords) {
  auto p = std::make_shared<Page>();
  // R and R->B both start unset, so the walk has to make each of them before the string can be
  // stored.
  SetValueAtPath(Any::Of(p), "R.B", Any::Of(std::string("tok")));
  ASSERT_TRUE(p->R);
  ASSERT_TRUE(p->R->B);
  EXPECT_EQ(*p->R->B, "tok");

  // A reference stores what it refers to.
  SetValueAtPath(Any::Of(p), "c", Any::Of(std::make_shared<std::string>("ref")));
  EXPECT_EQ(p->C, "ref");
}

TEST(SetValueAtPathTest, NothingClearsTheReference) {
  auto p = std::make_shared<Page>();
  p->R = std::make_shared<Leaf>(Leaf{std::make_shared<std::string>("old")});
  // Passing nothing clears B itself; the record R that holds it is left in place.
  SetValueAtPath(Any::Of(p), "R.B", Any());
  ASSERT_TRUE(p->R);
  EXPECT_FALSE(p->R->B);

  // Still makes the intermediate records.
  auto q = std::make_shared<Page>();
  SetValueAtPath(Any::Of(q), "R.B", Any());
  ASSERT_TRUE(q->R);
  EXPECT_FALSE(q->R->B);
}

TEST(SetValueAtPathTest, AnUnsetReferenceStoresTheZeroValue) {
  auto p = std::make_shared<Page>();
  // An unset reference as the value stores the zero value: B is made and set to the empty string.
  SetValueAtPath(Any::Of(p), "R.B", Any::Of(std::shared_ptr<std::string>()));
  ASSERT_TRUE(p->R && p->R->B);
  EXPECT_EQ(*p->R->B, "");
}

TEST(SetValueAtPathTest, EveryElementOrOnlyTheFirstToClear) {
  auto p = std::make_shared<Page>();
  p->A.resize(3);
  // With an empty bracket every element is selected, and each B is made before it is stored into.
  SetValueAtPath(Any::Of(p), "A[].B", Any::Of(std::string("v")));
  for (const auto& leaf : p->A) EXPECT_EQ(leaf.B ? *leaf.B : "<unset>", "v");

  // When clearing, the walk returns at the first reference it clears, so only A[0].B is reset.
  SetValueAtPath(Any::Of(p), "A[].B", Any());
  EXPECT_FALSE(p->A[0].B);
  EXPECT_TRUE(p->A[1].B);
  EXPECT_TRUE(p->A[2].B);
}

TEST(SetValueAtPathTest, AFailedAlternativeKeepsWhatItMade) {
  auto p = std::make_shared<Page>();
  // The first alternative makes X before failing on Other's missing B. The second one then stores
  // into C.
  SetValueAtPath(Any::Of(p), "X.B || C", Any::Of(std::string("v")));
  EXPECT_TRUE(p->X);  // made on the way, though Other has no field B
  EXPECT_EQ(p->C, "v");
}

TEST(SetValueAtPathDeathTest, AValueOfAnotherTypeEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto p = std::make_shared<Page>();
  // An int given for the string place C must end the program with this message.
  EXPECT_DEATH(SetValueAtPath(Any::Of(p), "C", Any::Of(42)), "not of the type of the place");
}

TEST(ValuesAtPathTest, ResultsToValues) {
  auto p = std::make_shared<Page>();
  p->C = "c";
  p->Refs = {std::make_shared<std::string>("1"), std::make_shared<std::string>("2"),
             std::make_shared<std::string>("3")};
  const Any root = Any::Of(p);

  // Each of these gives no values: Missing names no field, R is unset, M is an empty map and A is
  // an empty list.
  for (const char* empty : {"Missing", "R", "M", "A"}) {
    auto got = ValuesAtPath(root, empty);
    ASSERT_TRUE(got) << empty;
    EXPECT_TRUE(got->empty()) << empty;
  }

  auto one = ValuesAtPath(root, "C");
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 1u);
  // The returned value is the place of C inside p, not a copy of it.
  EXPECT_EQ((*one)[0].get(), &p->C);  // the reference itself, not a copy

  auto three = ValuesAtPath(root, "Refs");
  ASSERT_TRUE(three);
  ASSERT_EQ(three->size(), 3u);
  // Each element of Refs comes back as its own value, pointing at the slot in p->Refs.
  EXPECT_EQ((*three)[2].As<std::shared_ptr<std::string>>(), &p->Refs[2]);

  p->M["k"] = 1;
  auto map = ValuesAtPath(root, "M");
  ASSERT_TRUE(map);
  // A map that is not empty counts as a single value, not one per entry.
  EXPECT_EQ(map->size(), 1u);

  // An unterminated bracket fails as a syntax error of the query, not as an empty result.
  auto bad = ValuesAtPath(root, "C[");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().As<QuerySyntaxError>(), nullptr);
}

TEST(ValuesAtPathTest, ValuesOutliveTheCallersHandle) {
  auto p = std::make_shared<Page>();
  p->C = "kept";
  auto got = ValuesAtPath(Any::Of(p), "C");
  // After p's handle is dropped, the record must still be kept alive by the values.
  p.reset();
  ASSERT_TRUE(got && got->size() == 1);
  EXPECT_EQ(**(*got)[0].As<std::optional<std::string>>(), "kept");
}

}  // namespace
}  // namespace objectstorage::awsutil

/*
 * Table and case tests for WalkPath and its index pattern on a Tree sample. They compare the
 * addresses the selected places point at with addresses in the sample. This covers indexing from
 * either end, clamped indexes, trimming, empty components, alternatives, letter case, ambiguous
 * names and unset containers. Further tests cover the star over hidden fields, creating and
 * clearing references, and how the pattern splits names from brackets.
 */
#include "objectstorage/awsutil/path_walk.h"

#include <gtest/gtest.h>

namespace objectstorage::awsutil {
namespace {

struct Leaf {
  std::shared_ptr<std::string> B;
  std::string C;
  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(Leaf, B), AWSUTIL_FIELD(Leaf, C)};
  }
};

struct Tree {
  std::vector<Leaf> A;
  std::shared_ptr<Leaf> R;
  std::optional<std::vector<int>> L;
  std::string C;
  std::string Dup;
  std::string dup;
  std::string hidden;
  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(Tree, A),     AWSUTIL_FIELD(Tree, R),
                      AWSUTIL_FIELD(Tree, L),     AWSUTIL_FIELD(Tree, C),
                      AWSUTIL_FIELD(Tree, Dup),   AWSUTIL_FIELD(Tree, dup),
                      AWSUTIL_FIELD(Tree, hidden)};
  }
};

// The middle element's B and R's B are left unset, so paths through them show how unset references
// drop out.
std::shared_ptr<Tree> Sample() {
  auto t = std::make_shared<Tree>();
  t->A = {Leaf{std::make_shared<std::string>("b0"), "c0"}, Leaf{nullptr, "c1"},
          Leaf{std::make_shared<std::string>("b2"), "c2"}};
  t->R = std::make_shared<Leaf>(Leaf{nullptr, "rc"});
  return t;
}

// Places are compared by the address their value holds, which shows whether the walk reached the
// record's own storage.
std::vector<const void*> Addresses(const std::vector<Place>& places) {
  std::vector<const void*> out;
  for (const auto& p : places) out.push_back(p.value.get());
  return out;
}

TEST(PathWalkTest, SelectsPlaces) {
  auto t = Sample();
  const struct {
    const char* path;
    WalkOptions opt;
    std::vector<const void*> want;
  } cases[] = {
      {"A[1]", {}, {&t->A[1]}},
      {"A[-1]", {}, {&t->A[2]}},
      {"A[3]", {}, {}},
      {"A[-4]", {}, {}},
      {"A[99999999999]", {}, {}},
      {"A[-99999999999]", {}, {}},
      {"A[4294967297]", {}, {}},                          // clamped, not wrapped round to 1
      {"A[].B", {}, {t->A[0].B.get(), t->A[2].B.get()}},  // an unset B contributes nothing
      {"A[].C", {}, {&t->A[0].C, &t->A[1].C, &t->A[2].C}},
      {"R.C", {}, {&t->R->C}},
      {" R . C ", {}, {&t->R->C}},
      {"R.B", {}, {}},
      {"R..C", {}, {}},
      {"R.", {}, {}},
      {".", {}, {}},
      {"", {}, {}},
      {"A[1][2]", {}, {}},  // names the field "A[1]"
      {"A[x]", {}, {}},
      {"[0]", {}, {}},
      {"Missing || C", {}, {&t->C}},
      {"C || R.C", {}, {&t->C}},
      {"c", {}, {&t->C}},  // letter case does not matter by default
      {"c", {.case_sensitive = true}, {}},
      {"r.C", {.case_sensitive = true}, {}},
      {"c || C", {.case_sensitive = true}, {&t->C}},
      {"dup", {}, {}},  // Dup and dup both match: neither is selected
      {"Dup", {.case_sensitive = true}, {&t->Dup}},
      {"L", {}, {}},  // an unset list is dropped unless paths are created
      {"L", {.create_path = true}, {&t->L}},
      {"C.X", {}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Addresses(WalkPath(Any::Of(t), c.path, c.opt)), c.want) << c.path;
}

// The star keeps the unset list L and drops the unset reference R. Of the fields listed, only the
// ones with lower-case names come back read-only.
TEST(PathWalkTest, StarSelectsEveryFieldHiddenOnesReadOnly) {
  Tree t;  // R unset: dropped; L unset: kept
  auto got = WalkPath(Any::View(t), "*", {});
  EXPECT_EQ(Addresses(got),
            (std::vector<const void*>{&t.A, &t.L, &t.C, &t.Dup, &t.dup, &t.hidden}));
  ASSERT_EQ(got.size(), 6u);
  EXPECT_TRUE(got[2].settable);
  EXPECT_FALSE(got[4].settable);
  EXPECT_FALSE(got[5].settable);
}

TEST(PathWalkTest, CreatesAndClearsReferences) {
  Tree t;
  // Both R and its B start unset and are made by the walk.
  auto made = WalkPath(Any::View(t), "R.B", {.create_path = true});
  ASSERT_TRUE(t.R);
  ASSERT_TRUE(t.R->B);
  EXPECT_EQ(Addresses(made), (std::vector<const void*>{t.R->B.get()}));

  // The cleared place is the reference field itself, &t.R->B, not a target, since none is left.
  auto cleared = WalkPath(Any::View(t), "R.B", {.create_path = true, .nil_term = true});
  EXPECT_FALSE(t.R->B);
  EXPECT_EQ(Addresses(cleared), (std::vector<const void*>{&t.R->B}));
}

// The longest name wins, so in "A[1][2]" only the last bracket counts as the index. A name must be
// present, and the bracket must come last.
TEST(PathWalkTest, IndexPatternTakesTheLongestName) {
  std::string name, index;
  ASSERT_TRUE(RE2::PartialMatch("A[1][2]", IndexRe(), &name, &index));
  EXPECT_EQ(name, "A[1]");
  EXPECT_EQ(index, "2");
  ASSERT_TRUE(RE2::PartialMatch("A[]", IndexRe(), &name, &index));
  EXPECT_EQ(name, "A");
  EXPECT_EQ(index, "");
  EXPECT_FALSE(RE2::PartialMatch("A[0]B", IndexRe()));
  EXPECT_FALSE(RE2::PartialMatch("[0]", IndexRe()));
}

}  // namespace
}  // namespace objectstorage::awsutil

/*
 * Runs queries against a sample record from the shared test support and compares a compact
 * rendering of each result. It also checks that results point into the queried record, exercises
 * flattening of nested lists, and confirms that malformed expressions come back as
 * QuerySyntaxError values carrying the expression.
 */
#include "objectstorage/awsutil/query.h"

#include <gtest/gtest.h>

#include "objectstorage/awsutil/records_test_support.h"
#include "support/strings.h"

namespace objectstorage::awsutil {
namespace {

using testing::Inner;
using testing::Outer;

// A short form of a query result: null, unset, a plain value, {} for a record, [..] for lists.
std::string Show(const Any& a) {
  if (!a.has_value()) return "null";
  // Projection results are checked first, so their elements are shown instead of only a list
  // length.
  if (auto* list = a.As<std::vector<Any>>()) {
    std::vector<std::string> parts;
    for (const Any& e : *list) parts.push_back(Show(e));
    return "[" + support::Join(parts, ",") + "]";
  }
  const Type& t = *a.type();
  switch (t.kind) {
    case Kind::Reference: {
      const auto& ref = static_cast<const ReferenceType&>(t);
      void* target = ref.Target(a.get());
      // A reference shows as & plus its target, or as unset. This lets the cases tell a reference
      // field apart from a followed value.
      return target ? "&" + Show(a.Inner(ref.Elem(), target)) : "unset";
    }
    case Kind::Plain: {
      const auto& plain = static_cast<const PlainType&>(t);
      return plain.scalar == Scalar::Text ? "'" + plain.Format(a.get()) + "'"
                                          : plain.Format(a.get());
    }
    case Kind::Record:
      return "{}";
    case Kind::List:
    case Kind::ByteList:
      return "list" + std::to_string(static_cast<const ListType&>(t).Len(a.get()));
    case Kind::Map:
      return "map" + std::to_string(static_cast<const MapType&>(t).Len(a.get()));
    default:
      return "other";
  }
}

// The second Items element has no B and the third no N, and the second Refs entry is null, so
// projections over them show dropped values.
std::shared_ptr<Outer> Sample() {
  auto o = std::make_shared<Outer>();
  o->Name = "n";
  o->Child = std::make_shared<Inner>();
  o->Child->B = "x";
  o->Items = {Inner{"a", 1}, Inner{std::nullopt, 2}, Inner{"c", std::nullopt}};
  o->Refs = {std::make_shared<Inner>(Inner{"r", std::nullopt}), nullptr};
  o->Blob = {7, 8};
  o->Table.emplace();
  o->Extra = Any::Of(std::string("held"));
  return o;
}

TEST(QueryTest, Evaluates) {
  const auto root = Any::Of(Sample());
  // Huge indexes read as null, because the lexer clamps 4294967297 to the int32 maximum instead of
  // wrapping it to 1. "Name && Count" gives 0 because numbers are always truthy, and in "*.B" only
  // Child contributes a B.
  const struct {
    const char* expr;
    const char* want;
  } cases[] = {
      {"Name", "'n'"},
      {"name", "'n'"},  // the first letter is upper-cased
      {"\"name\"", "'n'"},
      {" Name ", "'n'"},
      {"secret", "null"},  // Secret: no such field
      {"Missing", "null"},
      {"Marker", "unset"},
      {"Extra", "'held'"},  // a dynamic value reads as what it holds
      {"Child.B", "&'x'"},
      {"Child.N", "unset"},
      {"Marker.B", "null"},
      {"Items[0].B", "&'a'"},
      {"Items[-1].B", "&'c'"},
      {"Items[3]", "null"},
      {"Items[-4]", "null"},
      {"Items[99999999999]", "null"},
      {"Items[-99999999999]", "null"},
      {"Items[4294967297]", "null"},
      {"Items[].B", "[&'a',&'c']"},  // unset references read as null and are left out
      {"Items[*].N", "[&1,&2]"},
      {"Items[*]", "[{},{},{}]"},
      {"Refs[].B", "[&'r']"},
      {"Child.*", "[&'x']"},
      {"*.B", "[&'x']"},
      {"Blob[1]", "8"},
      {"Tags", "list0"},
      {"Tags[0]", "null"},
      {"Flag || Name", "'n'"},
      {"Name || Flag", "'n'"},
      {"Flag && Name", "false"},
      {"Name && Count", "0"},
      {"Marker || Child.B", "&'x'"},
      {"Items[].B || Name", "[&'a',&'c']"},
      {"!Flag", "true"},
      {"!Name", "false"},
      {"!Child", "false"},  // a record is never false
      {"!Table", "true"},   // an empty map is
      {"!Marker", "true"},
      {"!Tags", "true"},
      {"!Count", "false"},
      {"!(Flag || Name)", "false"},
      {"!Flag && Name", "'n'"},
      {"(Child).B", "&'x'"},
      {"Items[]", "[{},{},{}]"},
      {"[0]", "null"},
  };
  for (const auto& c : cases) {
    auto got = Search(c.expr, root);
    // A parse failure stops the loop and prints the error text.
    ASSERT_TRUE(got) << c.expr << ": " << got.error().Text();
    EXPECT_EQ(Show(*got), c.want) << c.expr;
  }
}

TEST(QueryTest, YieldsTheRecordsOwnValues) {
  auto o = Sample();
  auto got = Search("Marker", Any::Of(o));
  ASSERT_TRUE(got);
  // The unset reference comes back as the field itself: the result's address is that of o->Marker.
  EXPECT_EQ(got->get(), &o->Marker);
  got = Search("Refs[0]", Any::View(*o));
  ASSERT_TRUE(got);
  // The same holds for a list element reached through a non-owning view.
  EXPECT_EQ(got->get(), &o->Refs[0]);
}

TEST(QueryTest, NestedListsFlatten) {
  struct Nest {
    std::vector<std::vector<int>> L;
    // A record local to the test, reflected with the same field macro as the shared ones.
    static constexpr auto RecordFields() { return std::array{AWSUTIL_FIELD(Nest, L)}; }
  };
  Nest n{{{1, 2}, {3}}};
  auto got = Search("L[]", Any::View(n));
  ASSERT_TRUE(got);
  // "L[]" splices each inner list into one list, one level deep.
  EXPECT_EQ(Show(*got), "[1,2,3]");
  got = Search("L[*][0]", Any::View(n));
  ASSERT_TRUE(got);
  // The [0] after [*] belongs to the projection, so it takes the first element of each inner list.
  EXPECT_EQ(Show(*got), "[1,3]");
}

TEST(QueryTest, SyntaxErrorsAreValues) {
  const char* bad[] = {
      "",       "Name.",  ".Name",      "Name[",   "Name[x]", "Name[0:1]", "Name | Count",
      "A == B", "\"open", "Name Count", "(Name",   "Name)",   "A.[B]",     "`1`",
      "A.1",    "!",      "A ||",       "\"\\q\"", "A != B",  "A[?B]",     "{A: B}"};
  for (const char* expr : bad) {
    auto got = Search(expr, Any::Of(Sample()));
    // Each bad expression comes back as a failed result, never as a value.
    ASSERT_FALSE(got) << expr;
    auto* err = got.error().As<QuerySyntaxError>();
    ASSERT_NE(err, nullptr) << expr;
    EXPECT_TRUE(got.error().Text().starts_with("SyntaxError: ")) << got.error().Text();
    EXPECT_EQ(err->expression(), expr);
  }
  // 300 parentheses pass the depth bound of 128 before the name is reached.
  std::string deep(300, '(');
  auto got = Search(deep + "Name" + std::string(300, ')'), Any::Of(Sample()));
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(), "SyntaxError: expression nests too deeply");
}

}  // namespace
}  // namespace objectstorage::awsutil

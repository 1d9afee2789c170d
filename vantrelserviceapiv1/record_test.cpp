/*
 * Checks that one field list yields a record's members, setters, Headers and field table. Three
 * fixtures are built from local lists: an option record with query and body lines, a model with
 * one flagless and one kRequired line, and an option record with no fields. Rows copies each table
 * row into a comparable, printable Row, so whole tables can be compared in list order. Two
 * requires-checks test at compile time which records get setters and Headers.
 */
#include "vantrelserviceapiv1/record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vantrelserviceapiv1 {
namespace {

// Flags are combined with | and written without core:: because the generated Fields() brings
// core::FieldFlag into scope with using enum.
#define FIXTURE_LOOKUP_OPTIONS(F)                                         \
  F(std::optional<std::string>, Location, "location", kQuery | kRequired) \
  F(std::optional<int64_t>, Limit, "limit", kQuery)                       \
  F(std::optional<std::vector<std::string>>, Tags, "tags", kBody)
struct LookupOptions {
  VANTREL_OPTION_RECORD(LookupOptions, FIXTURE_LOOKUP_OPTIONS)
};

// The Total line carries no flags; the test below expects its row to come out as kOptional.
#define FIXTURE_PAGE(F)                           \
  F(std::optional<int64_t>, Total, "total_count") \
  F(std::optional<int64_t>, Limit, "limit", kRequired)
struct Page {
  VANTREL_MODEL_RECORD(Page, FIXTURE_PAGE)
};

struct NoFieldsOptions {
  VANTREL_OPTION_RECORD(NoFieldsOptions, VANTREL_NO_FIELDS)
};

struct Row {
  std::string_view name, key;
  unsigned flags;
  bool operator==(const Row&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.name << " " << r.key << " " << r.flags;
  }
};

template <class T>
constexpr bool kHasLimitSetter = requires(T t) {
  t.SetLimit(1);
};
template <class T>
constexpr bool kHasHeaders = requires(T t) {
  t.Headers;
};

template <class T>
std::vector<Row> Rows() {
  std::vector<Row> rows;
  // The callback returns true for every field, and the tests expect every row back in list order.
  core::ForEachField<T>([&](const auto& f) {
    rows.push_back({f.name, f.key, f.flags});
    return true;
  });
  return rows;
}

// The one list gives the members, a setter for each and Headers, and the table rows in list
// order; Headers is sent as it is and has no row.
TEST(RecordTest, AnOptionRecordIsItsList) {
  static_assert(std::is_same_v<decltype(LookupOptions::Location), std::optional<std::string>>);
  static_assert(std::is_same_v<decltype(LookupOptions{}.SetTags({}).SetLimit(1)), LookupOptions&>);

  LookupOptions o;
  o.SetLocation("us-south").SetLimit(5).SetTags({"a", "b"}).SetHeaders({{"X-Trace", "1"}});
  EXPECT_EQ(o.Location, "us-south");
  EXPECT_EQ(o.Limit, 5);
  EXPECT_EQ(o.Tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.Headers.at("X-Trace"), "1");

  EXPECT_EQ(LookupOptions::Fields().type_name, "vantrelserviceapiv1.LookupOptions");
  EXPECT_EQ(Rows<LookupOptions>(),
            (std::vector<Row>{{"Location", "location", core::kQuery | core::kRequired},
                              {"Limit", "limit", core::kQuery},
                              {"Tags", "tags", core::kBody}}));

  // With no lines the table is empty, yet Headers and SetHeaders still exist.
  EXPECT_TRUE(Rows<NoFieldsOptions>().empty());
  NoFieldsOptions none;
  none.SetHeaders({{"X-Trace", "2"}});
  EXPECT_EQ(none.Headers.size(), 1u);
}

// A model has the members and the table only; a line without flags is an optional member.
TEST(RecordTest, AModelHasNoSetters) {
  static_assert(kHasLimitSetter<LookupOptions> && !kHasLimitSetter<Page>);
  static_assert(kHasHeaders<LookupOptions> && !kHasHeaders<Page>);
  EXPECT_EQ(Rows<Page>(), (std::vector<Row>{{"Total", "total_count", core::kOptional},
                                            {"Limit", "limit", core::kRequired}}));
}

}  // namespace
}  // namespace vantrelserviceapiv1

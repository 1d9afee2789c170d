/*
 * Tests the JSON writer on fixture models: which members appear, in what order, and that a
 * non-finite number makes ToJson fail.
 */
#include "core/json_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

struct Item {
  std::optional<std::string> Name;
  static constexpr auto Fields() {
    return Table("fixture.Item", VANTREL_FIELD(Item, Name, "name"));
  }
};

struct Listing {
  std::optional<int64_t> Total;
  std::optional<int64_t> Limit;
  std::optional<std::string> Note;
  std::optional<std::vector<Item>> Items;
  std::optional<Item> First;
  std::optional<DateTime> At;
  support::json::Value Extra;
  static constexpr auto Fields() {
    using T = Listing;
    return Table("fixture.Listing", VANTREL_FIELD(T, Total, "total"),
                 VANTREL_FIELD(T, Limit, "limit", kRequired), VANTREL_FIELD(T, Note, "note"),
                 VANTREL_FIELD(T, Items, "items"), VANTREL_FIELD(T, First, "first"),
                 VANTREL_FIELD(T, At, "at"), VANTREL_FIELD(T, Extra, "extra"));
  }
};

TEST(ToJson, ModelsWriteSetMembersInFieldOrder) {
  Listing l;
  // With nothing set, only the required Limit is written, as null. The unset optionals and the
  // null Extra are left out.
  EXPECT_EQ(*ToJson(l), R"({"limit":null})");

  l.Note = "";                    // set, even empty
  l.Items = std::vector<Item>{};  // an empty list is left out
  l.First = Item{};
  l.At = *ParseDateTime("2021-03-04T05:06:07.123456+01:00");
  l.Total = 0;
  l.Extra = support::json::Value::parse(R"({"b":1,"a":"<&>"})");
  // Items is left out though set, because it is empty. At is shifted to UTC (05:06 at +01:00
  // becomes 04:06Z) with its fraction kept to three digits. Extra's keys come out in name order
  // with "<&>" escaped.
  EXPECT_EQ(*ToJson(l),
            R"({"total":0,"limit":null,"note":"","first":{},"at":"2021-03-04T04:06:07.123Z",)"
            R"("extra":{"a":"\u003c\u0026\u003e","b":1}})");
}

TEST(ToJson, NonFiniteNumbersAreAnError) {
  std::vector<double> v = {1.5, std::numeric_limits<double>::infinity()};
  // Infinity has no JSON form, so the writer's error becomes a failed result.
  EXPECT_FALSE(ToJson(v));
}

}  // namespace
}  // namespace core

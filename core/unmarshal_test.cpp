/*
 * Tests model decoding against two fixture models: Key, with one text field, and Page, with
 * numbers, text, a nested Key, a list of Keys, a date-time and a free-form value. The cases cover
 * exact int64 parsing and its error texts, absent versus null members, lists that fail midway,
 * errors wrapped once per layer, and both map shapes.
 */
#include "core/unmarshal.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct Key {
  std::optional<std::string> Name;
  static constexpr auto Fields() { return Table("fixture.Key", VANTREL_FIELD(Key, Name, "name")); }
};
// Adapts the table decoder to the ModelUnmarshaller<Key> signature that the list and map overloads
// take.
support::Error UnmarshalKey(const RawObject* m, std::optional<Key>* result) {
  return UnmarshalFromTable(m, result);
}

struct Page {
  std::optional<int64_t> Count;
  std::optional<double> Ratio;
  std::optional<std::string> Label;
  std::optional<Key> Main;
  std::optional<std::vector<Key>> Keys;
  std::optional<DateTime> At;
  support::json::Value Extra;
  static constexpr auto Fields() {
    using T = Page;
    return Table("fixture.Page", VANTREL_FIELD(T, Count, "count"), VANTREL_FIELD(T, Ratio, "ratio"),
                 VANTREL_FIELD(T, Label, "label"), VANTREL_FIELD(T, Main, "main"),
                 VANTREL_FIELD(T, Keys, "keys"), VANTREL_FIELD(T, At, "at"),
                 VANTREL_FIELD(T, Extra, "extra"));
  }
};

// A parse or conversion failure is reported as a non-fatal expectation, and the possibly empty
// object is still returned.
RawObject Raw(const char* json) {
  RawObject raw;
  auto err = ReadJson(*support::json::Parse(json), raw);
  EXPECT_FALSE(err) << err.Text();
  return raw;
}

TEST(UnmarshalPrimitive, NumbersAndNulls) {
  struct Case {
    const char* json;
    bool ok;
  };
  // Forms with a fraction or exponent are rejected even when their value is integral (3.0, 1e2,
  // -0.0), while -0 is accepted. The int64 minimum passes, but its negation (2^63) fails. Quoted
  // digits, a 30-digit value and 1e400 all fail.
  const Case ints[] = {{R"({"n":3})", true},
                       {R"({"n":-9223372036854775808})", true},
                       {R"({"n":3.0})", false},
                       {R"({"n":1e2})", false},
                       {R"({"n":9223372036854775808})", false},
                       {R"({"n":"3"})", false},
                       {R"({"n":-0})", true},
                       {R"({"n":-0.0})", false},
                       {R"({"n":123456789012345678901234567890})", false},
                       {R"({"n":1e400})", false}};
  for (const auto& c : ints) {
    std::optional<int64_t> n;
    auto raw = Raw(c.json);
    EXPECT_EQ(!UnmarshalPrimitive(&raw, "n", &n), c.ok) << c.json;
  }
  // The message names 1e2 by its value, 100.0, not as it was written.
  auto raw = Raw(R"({"n":1e2})");
  std::optional<int64_t> n;
  EXPECT_EQ(
      UnmarshalPrimitive(&raw, "n", &n).Text(),
      "error unmarshalling property 'n': cannot unmarshal number 100.0 into a value of type int64");
  raw = Raw(R"({"n":123456789012345678901234567890})");
  EXPECT_EQ(UnmarshalPrimitive(&raw, "n", &n).Text(),
            "error unmarshalling property 'n': cannot unmarshal number "
            "123456789012345678901234567890 into a value of type int64");
  // A number of millions of digits is named by its first 40.
  raw = Raw((R"({"n":-)" + std::string(5'000'000, '9') + "}").c_str());
  // The 5,000,000-digit number appears as its sign, its first 40 digits, "..." and the digit
  // count.
  EXPECT_EQ(UnmarshalPrimitive(&raw, "n", &n).Text(),
            "error unmarshalling property 'n': cannot unmarshal number -" + std::string(40, '9') +
                "... (5000000 digits) into a value of type int64");

  std::optional<double> f;
  // An integer is accepted into a double: 3 becomes 3.0.
  raw = Raw(R"({"f":3})");
  ASSERT_FALSE(UnmarshalPrimitive(&raw, "f", &f));
  EXPECT_EQ(*f, 3.0);

  // null clears, absent leaves as it was.
  std::optional<std::string> s = "kept";
  raw = Raw(R"({"other":1})");
  EXPECT_FALSE(UnmarshalPrimitive(&raw, "s", &s));
  EXPECT_EQ(s, "kept");
  raw = Raw(R"({"s":null})");
  EXPECT_FALSE(UnmarshalPrimitive(&raw, "s", &s));
  EXPECT_FALSE(s);

  // The name is required even though the object does hold a member with the empty key.
  raw = Raw(R"({"":"x"})");
  EXPECT_EQ(UnmarshalPrimitive(&raw, "", &s).Text(), "the 'propertyName' parameter is required");
}

TEST(UnmarshalModel, AbsentNullAndEmpty) {
  std::optional<Page> page;
  // A null raw object with an empty property counts as found but has no source, so page is reset
  // and no decoder runs.
  EXPECT_FALSE(UnmarshalModel<Page>(nullptr, "", &page, UnmarshalFromTable<Page>));
  EXPECT_FALSE(page);

  auto raw = Raw("{}");
  // An empty object still yields a model, with every field unset and Extra a JSON null.
  EXPECT_FALSE(UnmarshalModel(&raw, "", &page, UnmarshalFromTable<Page>));
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->Count || page->Main || page->Keys || !page->Extra.is_null());

  // An absent single model clears the field; an absent list leaves it as it was.
  std::optional<Key> main = Key{"old"};
  std::optional<std::vector<Key>> keys = std::vector<Key>{{"old"}};
  // Member treats null like absence, so the list overload returns before touching keys, while the
  // single-model overload has already reset main.
  raw = Raw(R"({"main":null})");
  EXPECT_FALSE(UnmarshalModel(&raw, "main", &main, UnmarshalKey));
  EXPECT_FALSE(main);
  EXPECT_FALSE(UnmarshalModel(&raw, "keys", &keys, UnmarshalKey));
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->size(), 1u);
  raw = Raw(R"({"keys":[]})");
  // An empty array replaces the old one-element list with an empty vector.
  EXPECT_FALSE(UnmarshalModel(&raw, "keys", &keys, UnmarshalKey));
  EXPECT_TRUE(keys && keys->empty());
}

TEST(UnmarshalModel, ListsKeepWhatDecodedBeforeAFailure) {
  // The first object decodes and the null becomes a default Key. The string then fails conversion
  // to RawObject, so decoding stops with two elements kept and the last object is never read.
  auto raw = Raw(R"({"keys":[{"name":"a"},null,"x",{"name":"d"}]})");
  std::optional<std::vector<Key>> keys;
  EXPECT_EQ(UnmarshalModel(&raw, "keys", &keys, UnmarshalKey).Text(),
            "error unmarshalling property 'keys' as list of fixture.Key: "
            "cannot unmarshal string into a value of type core.RawObject");
  ASSERT_EQ(keys->size(), 2u);
  EXPECT_EQ((*keys)[0].Name, "a");
  EXPECT_FALSE((*keys)[1].Name);

  // An object where a list belongs: wrapped once.
  raw = Raw(R"({"keys":{"name":"a"}})");
  // The member fails to read as RawList before any element is decoded, so only the list layer's
  // prefix appears.
  EXPECT_EQ(UnmarshalModel(&raw, "keys", &keys, UnmarshalKey).Text(),
            "error unmarshalling property 'keys' as list of fixture.Key: "
            "cannot unmarshal object into a value of type core.RawList");

  // The wrong kind of input for the shape.
  EXPECT_EQ(UnmarshalModel(&raw, "", &keys, UnmarshalKey).Text(),
            "error unmarshalling list of fixture.Key: expected 'rawInput' to be a core.RawList but "
            "was core.RawObject");
  // The RawList overload takes an empty property and rebuilds the vector, so the earlier two
  // elements are replaced by the one decoded here.
  RawList list = {support::json::Value::parse(R"({"name":"z"})")};
  EXPECT_FALSE(UnmarshalModel(&list, "", &keys, UnmarshalKey));
  EXPECT_EQ(keys->size(), 1u);
}

TEST(UnmarshalModel, NestedErrorsNameEachLayer) {
  auto raw = Raw(R"({"main":{"name":5}})");
  std::optional<Page> page = Page{};
  EXPECT_EQ(
      UnmarshalModel(&raw, "", &page, UnmarshalFromTable<Page>).Text(),
      "error unmarshalling fixture.Page: error unmarshalling property 'main' as fixture.Key: "
      "error unmarshalling property 'name': cannot unmarshal number 5 into a value of type string");
  // The existing comment's claim is shown by page being unset after the failure, even though it
  // held a Page beforehand.
  EXPECT_FALSE(page);  // cleared before decoding; a failed decoder stores nothing

  raw = Raw(R"({"main":"text"})");
  EXPECT_EQ(UnmarshalModel(&raw, "", &page, UnmarshalFromTable<Page>).Text(),
            "error unmarshalling fixture.Page: error unmarshalling property 'main' as fixture.Key: "
            "cannot unmarshal string into a value of type core.RawObject");

  // A time without seconds is accepted and printed with seconds and milliseconds; the free-form
  // member keeps its JSON, inner null included.
  raw = Raw(R"({"at":"2021-03-04T05:06Z","extra":[1,{"a":null}],"ratio":0.5})");
  ASSERT_FALSE(UnmarshalModel(&raw, "", &page, UnmarshalFromTable<Page>));
  EXPECT_EQ(FormatDateTime(*page->At), "2021-03-04T05:06:00.000Z");
  EXPECT_EQ(page->Extra.dump(), R"([1,{"a":null}])");
}

TEST(UnmarshalModel, Maps) {
  // In the plain map, the null entry "b" becomes a default Key, giving size 2; in the map of
  // lists, the null entry is skipped instead.
  auto raw = Raw(R"({"m":{"a":{"name":"x"},"b":null}, "l":{"a":[{"name":"y"}],"b":null}})");
  std::optional<std::map<std::string, Key>> map;
  ASSERT_FALSE(UnmarshalModel(&raw, "m", &map, UnmarshalKey));
  EXPECT_EQ(map->size(), 2u);
  EXPECT_EQ(map->at("a").Name, "x");
  std::optional<std::map<std::string, std::vector<Key>>> lists;
  ASSERT_FALSE(UnmarshalModel(&raw, "l", &lists, UnmarshalKey));
  EXPECT_EQ(lists->size(), 1u);  // the null entry is skipped
  EXPECT_EQ(lists->at("a").at(0).Name, "y");
}

}  // namespace
}  // namespace core

/*
 * Checks the printer's exact text against record types from the shared test support. It covers the
 * empty and set forms of a location record and a table of single values across the kinds. It also
 * covers a nested record whose unset and non-public fields must disappear, and a stream seen
 * through a record field versus one held in a dynamic value.
 */
#include "objectstorage/awsutil/prettify.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "objectstorage/awsutil/records_test_support.h"

namespace objectstorage::awsutil {
namespace {

using testing::Bytes;
using testing::Inner;
using testing::Location;
using testing::Outer;

// Formats the pointer with snprintf rather than the printer's to_chars, so the test compares two
// separate routes to the same hex text.
std::string Hex(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return buf;
}

TEST(PrettifyTest, BucketLocationForms) {
  Location loc;
  // The only field is unset and skipped, leaving the empty record form.
  EXPECT_EQ(Prettify(loc), "{\n\n}");
  loc.LocationConstraint = std::make_shared<std::string>("us-south");
  EXPECT_EQ(Prettify(loc), "{\n  LocationConstraint: \"us-south\"\n}");
  // One element stays inline, but the record inside is printed at indent 2. Its field therefore
  // sits at four spaces and its brace closes at two.
  EXPECT_EQ(Prettify(std::vector<std::shared_ptr<Location>>{std::make_shared<Location>(loc)}),
            "[{\n    LocationConstraint: \"us-south\"\n  }]");
}

TEST(PrettifyTest, Values) {
  const struct {
    const char* name;
    Any value;
    std::string want;
  } cases[] = {
      {"nothing", Any(), "<invalid value>"},
      {"unset reference", Any::Of(std::shared_ptr<std::string>()), "<invalid value>"},
      {"reference to empty text", Any::Of(std::make_shared<std::string>()), "\"\""},
      {"escaped text", Any::Of(std::string("a\n\"b")), "\"a\\n\\\"b\""},
      {"number", Any::Of(int64_t{-7}), "-7"},
      {"truth", Any::Of(true), "true"},
      {"empty list", Any::Of(std::vector<int>{}), "[]"},
      {"three stay on a line", Any::Of(std::vector<int>{1, 2, 3}), "[1,2,3]"},
      {"four take lines", Any::Of(std::vector<int>{1, 2, 3, 4}), "[\n  1,\n  2,\n  3,\n  4\n]"},
      {"unset list", Any::Of(std::optional<std::vector<int>>()), "[]"},
      {"empty bytes", Any::Of(std::vector<uint8_t>{}), "<binary> len 0"},
      {"unset bytes", Any::Of(std::optional<std::vector<uint8_t>>()), "<binary> len 0"},
      {"five bytes", Any::Of(std::vector<uint8_t>{1, 2, 3, 4, 5}), "<binary> len 5"},
      {"empty map", Any::Of(std::map<std::string, int>{}), "{\n\n}"},
      {"map", Any::Of(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{\n  a: 1,\n  b: 2\n}"},
      {"whole second", Any::Of(support::Time::FromCivil(2024, 3, 5, 7, 8, 9, 0, 0)),
       "2024-03-05 07:08:09 +0000 UTC"},
      {"fraction and zone",
       Any::Of(support::Time::FromCivil(2024, 3, 5, 7, 8, 9, 120000000, -(7 * 3600 + 1800))),
       "2024-03-05 07:08:09.12 -0730 -0730"},
      {"stream record", Any::Of(std::make_shared<Bytes>()), "<buffer>"},
  };
  // Each case's name is attached to its failure message, since the whole table runs in one test.
  for (const auto& c : cases) EXPECT_EQ(Prettify(c.value), c.want) << c.name;
}

TEST(PrettifyTest, RecordFieldsAndNesting) {
  Outer o;
  // Unset fields such as Child, Tags and Table drop out of the default record. The empty dynamic
  // Extra prints as <nil>.
  EXPECT_EQ(Prettify(o),
            "{\n  Name: \"\",\n  Count: 0,\n  Flag: false,\n  Items: [],\n  Refs: [],\n"
            "  Blob: <binary> len 0,\n  Extra: <nil>\n}");

  o.Name = "n";
  o.Child = std::make_shared<Inner>();
  o.Child->B = "x";
  o.Items = {Inner{}};
  o.Tags.emplace();
  // Emplacing Tags and Table makes them set, so both now print, even though Tags is empty.
  o.Table.emplace();
  (*o.Table)["k"].N = 3;
  o.Extra = Any::Of(std::string("q\""));
  // secret is not public, so it never appears in the expected text.
  o.secret = "never shown";
  EXPECT_EQ(Prettify(o),
            "{\n"
            "  Name: \"n\",\n"
            "  Count: 0,\n"
            "  Flag: false,\n"
            "  Child: {\n"
            "    B: \"x\"\n"
            "  },\n"
            "  Items: [{\n"
            "\n"
            "    }],\n"
            "  Refs: [],\n"
            "  Tags: [],\n"
            "  Blob: <binary> len 0,\n"
            "  Table: {\n"
            "    k: {\n"
            "      N: 3\n"
            "    }\n"
            "  },\n"
            "  Extra: \"q\\\"\"\n"
            "}");
}

TEST(PrettifyTest, StreamsShowTheirAddressOnlyInDynamicValues) {
  auto body = std::make_shared<Bytes>();
  Outer o;
  o.Body = body;
  o.Extra = Any::Of(body);
  const std::string text = Prettify(o);
  // Body is followed to its stream and printed as <buffer>. The same stream held in a dynamic
  // value is shown with its address instead.
  EXPECT_NE(text.find("  Extra: buffer(" + Hex(body.get()) + "),\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Body: <buffer>\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace objectstorage::awsutil

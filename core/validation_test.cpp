/*
 * Tests the struct validator, the JSON MIME type checks, slice conversion and home directory
 * lookup. Fixture records list their fields in a static Fields() table, whose flags mark which
 * fields are required. ValidateStruct walks that table in declaration order and reports each unset
 * required field under a dotted key path. It also descends into a nested record, but only when
 * that record is set.
 */
#include "core/validation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace core {
namespace {

// Nested fixture: SourceType is required and Ref is optional; LookupOptions carries it as From.
struct Source {
  std::optional<std::string> SourceType;
  std::optional<std::string> Ref;
  static constexpr auto Fields() {
    return Table("fixture.Source", VANTREL_FIELD(Source, SourceType, "source_type", kRequired),
                 VANTREL_FIELD(Source, Ref, "ref"));
  }
};

struct LookupOptions {
  std::optional<std::string> Location;
  std::optional<int64_t> Limit;
  std::optional<std::string> Scheme;
  std::optional<Source> From;
  static constexpr auto Fields() {
    using T = LookupOptions;
    // The order of entries here is the order in which missing fields are reported, so Location
    // comes before Scheme; kQuery and kBody combine with kRequired by bitwise or.
    return Table("fixture.LookupOptions",
                 VANTREL_FIELD(T, Location, "location", kQuery | kRequired),
                 VANTREL_FIELD(T, Limit, "limit", kQuery),
                 VANTREL_FIELD(T, Scheme, "scheme", kQuery | kRequired),
                 VANTREL_FIELD(T, From, "from", kBody));
  }
};

TEST(ValidateStruct, RequiredFieldsInFieldOrder) {
  // A null pointer yields one "cannot be nil" text naming the argument, instead of the per-field
  // list.
  EXPECT_EQ(ValidateStruct<LookupOptions>(nullptr, "lookupOptions").Text(),
            "lookupOptions cannot be nil");

  LookupOptions o;
  EXPECT_EQ(ValidateStruct(&o, "lookupOptions").Text(),
            "lookupOptions failed validation:\n"
            "Key: 'LookupOptions.Location' Error:Field validation for 'Location' failed on the "
            "'required' tag\n"
            "Key: 'LookupOptions.Scheme' Error:Field validation for 'Scheme' failed on the "
            "'required' tag");

  // Required only means the optional holds a value, so an empty string counts as present.
  o.Location = "";  // set, even empty, passes
  o.Scheme = "byok";
  // With both required fields set, the returned error is empty and converts to false.
  EXPECT_FALSE(ValidateStruct(&o, "lookupOptions"));

  // A carried record is checked too; an unset one is not.
  o.From = Source{};
  // The nested key path joins the outer type, the field and the inner field with dots.
  EXPECT_EQ(ValidateStruct(&o, "lookupOptions").Text(),
            "lookupOptions failed validation:\n"
            "Key: 'LookupOptions.From.SourceType' Error:Field validation for 'SourceType' failed "
            "on the 'required' tag");
}

TEST(MimeTypes, JsonAndJsonPatch) {
  // Matching ignores letter case and anything after a semicolon, and merge-patch+json counts as
  // JSON.
  for (const char* yes : {"application/json", "APPLICATION/JSON; charset=utf-8",
                          "application/merge-patch+json", "Application/Json;"})
    EXPECT_TRUE(IsJSONMimeType(yes)) << yes;
  // Leading blanks and trailing newlines are not trimmed, and json-patch+json is excluded here
  // because it has its own check below.
  for (const char* no : {"", "application/jsonx", "text/json", "application/json-patch+json",
                         " application/json", "application/json\n"})
    EXPECT_FALSE(IsJSONMimeType(no)) << no;
  EXPECT_TRUE(IsJSONPatchMimeType("application/json-patch+json; q=1"));
  EXPECT_FALSE(IsJSONPatchMimeType("application/json"));
}

TEST(ConvertSlice, TextsNumbersAndBlanks) {
  const std::vector<std::string>* none = nullptr;
  EXPECT_EQ(ConvertSlice(none).error().Text(), "The 'slice' parameter cannot be nil");

  std::vector<std::string> texts = {"a", "b"};
  EXPECT_EQ(*ConvertSlice(&texts), (std::vector<std::string>{"a", "b"}));
  std::vector<int64_t> numbers = {1, 2};
  EXPECT_EQ(*ConvertSlice(&numbers), (std::vector<std::string>{"1", "2"}));
  std::vector<std::string> blank = {"a b"};
  // A single element containing a blank turns the whole result into one JSON array text rather
  // than one entry per element.
  EXPECT_EQ(*ConvertSlice(&blank), (std::vector<std::string>{"[\"a b\"]"}));
  std::vector<std::string> special = {"x<y", ""};
  // An empty element becomes a quoted empty string, while "<" is passed through unescaped.
  EXPECT_EQ(*ConvertSlice(&special), (std::vector<std::string>{"x<y", "\"\""}));
  std::vector<std::string> empty;
  // An empty vector gives an empty result, not an error.
  EXPECT_TRUE(ConvertSlice(&empty)->empty());
}

TEST(UserHomeDir, DriveAndPathElseProfile) {
  // With HOMEDRIVE and HOMEPATH unset, USERPROFILE is used; once both are set, their concatenation
  // takes precedence over it.
  unsetenv("HOMEDRIVE");
  unsetenv("HOMEPATH");
  setenv("USERPROFILE", "/profile", 1);
  EXPECT_EQ(UserHomeDir(), "/profile");
  setenv("HOMEDRIVE", "C:", 1);
  setenv("HOMEPATH", "\\Users\\x", 1);
  EXPECT_EQ(UserHomeDir(), "C:\\Users\\x");
}

}  // namespace
}  // namespace core

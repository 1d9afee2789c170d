#include "support/json_spool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/fmt.h"

namespace support::json {
namespace {

struct Item {
  std::string name;
  double score = 0;
  std::optional<std::vector<std::string>> tags;
  Value extra;
  static constexpr auto JsonFields() {
    return Fields("Item", Field("name", &Item::name), Field("score", &Item::score, kOmitEmpty),
                  Field("tags", &Item::tags), Field("extra", &Item::extra, kOmitEmpty));
  }
};

// The list sits between other members, so that what follows it is written after the splice.
struct Listing {
  int32_t offset = 0;
  std::optional<std::vector<Item>> items;
  std::string note;
  std::optional<std::vector<Item>> omitted;
  static constexpr auto JsonFields() {
    return Fields("Listing", Field("offset", &Listing::offset), Field("items", &Listing::items),
                  Field("note", &Listing::note), Field("omitted", &Listing::omitted, kOmitEmpty));
  }
};

std::vector<Item> Items(int n, size_t filler = 3) {
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) {
    Item item{Sprintf("item-%d <\"%s\">\n", i, std::string(filler, 'x')), i * 0.5, std::nullopt,
              nullptr};
    if (i % 3 == 0) item.tags = std::vector<std::string>{"a", "b&c"};
    if (i % 4 == 1) item.extra = Value::parse(R"({"z":1,"a":[{"k":null},[]],"m":{}})");
    items.push_back(std::move(item));
  }
  return items;
}

// The text of the record with the list spooled in, page by page.
Result<std::string> Spooled(Listing record, std::vector<Item> items, const WriteOptions& options,
                            size_t page = 7) {
  Spool spool(options);
  for (size_t i = 0; i < items.size(); i += page)
    spool.AddAll(
        std::vector<Item>(items.begin() + i, items.begin() + std::min(items.size(), i + page)));
  record.items.reset();
  std::string out;
  if (Error err = EncodeWithSpool(record, &Listing::items, spool, options,
                                  [&out](std::string_view piece) { out.append(piece); }))
    return Fail(err);
  return out;
}

WriteOptions Options(bool html, std::string indent, std::string prefix) {
  WriteOptions o;
  o.escape_html = html;
  o.indent = std::move(indent);
  o.prefix = std::move(prefix);
  return o;
}

TEST(JsonSpoolTest, TheSplicedTextIsTheWholeRecordsText) {
  const WriteOptions options[] = {Options(true, "", ""), Options(false, "  ", ""),
                                  Options(true, "\t", "> "), Options(false, "", "#")};
  for (int n : {1, 2, 40}) {
    for (const WriteOptions& o : options) {
      Listing whole{.offset = 3, .items = Items(n), .note = "end", .omitted = std::nullopt};
      auto text = Spooled(whole, *whole.items, o);
      ASSERT_TRUE(text) << text.error().Text();
      EXPECT_EQ(*text, Encode(whole, o))
          << n << " indent '" << o.indent << "' prefix '" << o.prefix << "'";
    }
  }
}

TEST(JsonSpoolTest, AListLongerThanOnePieceIsCopiedWhole) {
  // Well over the writer's 64 KiB pieces, so that line breaks fall on both sides of a piece's end.
  Listing whole{.offset = 0, .items = Items(3000, 61), .note = "", .omitted = std::nullopt};
  const WriteOptions o = Options(false, "  ", "");
  auto text = Spooled(whole, *whole.items, o, 200);
  ASSERT_TRUE(text);
  ASSERT_GT(text->size(), 4u * 64 * 1024);
  EXPECT_EQ(*text, Encode(whole, o));
}

TEST(JsonSpoolTest, AnEmptySpoolLeavesTheRecordsOwnValue) {
  const WriteOptions o = Options(false, "  ", "");
  Listing unset{.offset = 1, .items = std::nullopt, .note = "n", .omitted = std::nullopt};
  auto text = Spooled(unset, {}, o);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\n  \"offset\": 1,\n  \"items\": null,\n  \"note\": \"n\"\n}");

  // Spliced into an omitted-when-empty member: left out while nothing was added.
  Spool spool(o);
  std::string out;
  ASSERT_FALSE(EncodeWithSpool(unset, &Listing::omitted, spool, o,
                               [&out](std::string_view p) { out.append(p); }));
  EXPECT_EQ(out, Encode(unset, o));
  spool.Add(Items(1)[0]);
  out.clear();
  ASSERT_FALSE(EncodeWithSpool(unset, &Listing::omitted, spool, o,
                               [&out](std::string_view p) { out.append(p); }));
  Listing with = unset;
  with.omitted = Items(1);
  EXPECT_EQ(out, Encode(with, o));
}

TEST(JsonSpoolTest, AnElementThatCannotBeEncodedWritesNothing) {
  std::vector<Item> items = Items(5);
  items[3].score = std::nan("");
  Listing record;
  auto text = Spooled(record, items, Options(false, "  ", ""));
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().Text(), "json: unsupported value: NaN");
}

TEST(JsonSpoolTest, WithoutATemporaryFileTheTextIsKeptInMemory) {
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", "/nonexistent-directory-of-the-spool-test", 1);
  Listing whole{.offset = 0, .items = Items(300, 200), .note = "", .omitted = std::nullopt};
  auto text = Spooled(whole, *whole.items, Options(false, "  ", ""));
  if (before)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_TRUE(text) << text.error().Text();
  EXPECT_EQ(*text, Encode(whole, Options(false, "  ", "")));
}

}  // namespace
}  // namespace support::json

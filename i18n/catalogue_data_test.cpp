// Checks the plug-in's stored catalogues as the build embedded them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "hostkit/i18n/message_shape.h"
#include "i18n/i18n.h"

namespace i18n {
namespace {

struct Entry {
  std::string id, text;
};

std::vector<Entry> Load(std::string_view locale) {
  auto bytes = Asset("i18n/locales/" + std::string(locale) + ".all.json");
  if (!bytes) return {};
  auto parsed = support::json::Parse(*bytes);
  if (!parsed || !parsed->is_array()) return {};
  std::vector<Entry> entries;
  for (const auto& item : *parsed) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string() ||
        !item.contains("translation") || !item["translation"].is_string())
      return {};
    entries.push_back({item["id"], item["translation"]});
  }
  return entries;
}

std::vector<std::string> DistinctIds(const std::vector<Entry>& entries) {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const Entry& e : entries)
    if (seen.insert(e.id).second) ids.push_back(e.id);
  return ids;
}

std::set<std::string> Repeated(const std::vector<Entry>& entries) {
  std::map<std::string, int> count;
  for (const Entry& e : entries) ++count[e.id];
  std::set<std::string> out;
  for (const auto& [id, n] : count)
    if (n > 1) out.insert(id);
  return out;
}

TEST(CatalogueDataTest, EnglishHoldsAllIdsInCatalogueOrder) {
  const std::vector<Entry> english = Load("en_US");
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(english.size(), 384u);
  const std::vector<std::string> ids = DistinctIds(english);
  ASSERT_EQ(ids.size(), 381u);
  EXPECT_EQ(ids[0], "help_name");
  EXPECT_EQ(ids[258], "required_flags_for_get_job_logs_not_passed");
  EXPECT_EQ(ids[259], "confirm_delete_shared_dataset");
  EXPECT_EQ(ids[260], "Run one or more terraform commands");
  EXPECT_EQ(ids[380], "Log Store URL");
  EXPECT_EQ(
      Repeated(english),
      (std::set<std::string>{"info_command_description", "no_action_found",
                             "Missing required field(name) or pass complete payload in file"}));

  std::vector<std::string> info;
  int enter_ids = 0;
  for (const Entry& e : english) {
    EXPECT_FALSE(e.text.empty()) << e.id;
    if (e.id == "info_command_description") info.push_back(e.text);
    if (e.id.starts_with("Enter ")) {
      ++enter_ids;
      EXPECT_EQ(e.text, e.id);
    }
  }
  EXPECT_EQ(info, (std::vector<std::string>{
                      "Show information about the CLI and Korvo Cloud Vantrel service.",
                      "doduzivevo vantrel kms info."}));
  EXPECT_EQ(enter_ids, 13);
}

TEST(CatalogueDataTest, TranslationsKeepTheIdsVerbsAndFieldsOfEnglish) {
  const std::vector<Entry> english = Load("en_US");
  ASSERT_FALSE(english.empty());
  const std::vector<std::string> all_ids = DistinctIds(english);
  ASSERT_GE(all_ids.size(), 260u);
  const std::vector<std::string> first_ids(all_ids.begin(), all_ids.begin() + 260);
  std::map<std::string, std::vector<std::string>> english_texts;
  for (const Entry& e : english) english_texts[e.id].push_back(e.text);

  for (std::string_view locale : SupportedLocales) {
    if (locale == "en_US") continue;
    SCOPED_TRACE(std::string(locale));
    const std::vector<Entry> entries = Load(locale);
    if (entries.empty()) {
      ADD_FAILURE() << "missing or unreadable";
      continue;
    }
    EXPECT_EQ(entries.size(), 262u);
    EXPECT_EQ(DistinctIds(entries), first_ids);
    EXPECT_EQ(Repeated(entries),
              (std::set<std::string>{"info_command_description", "no_action_found"}));
    std::map<std::string, size_t> occurrence;
    for (const Entry& e : entries) {
      auto it = english_texts.find(e.id);
      if (it == english_texts.end()) continue;  // reported by the id check above
      const std::string& source = it->second[std::min(occurrence[e.id]++, it->second.size() - 1)];
      EXPECT_FALSE(e.text.empty()) << e.id;
      EXPECT_EQ(hostkit::i18n::FormatVerbs(e.text), hostkit::i18n::FormatVerbs(source))
          << e.id << ": " << e.text;
      EXPECT_EQ(hostkit::i18n::TemplateFields(e.text), hostkit::i18n::TemplateFields(source))
          << e.id << ": " << e.text;
    }
  }
}

TEST(CatalogueDataTest, EveryStoredFileLoads) {
  ASSERT_FALSE(AssetNames().empty());
  std::vector<std::string> names = AssetNames();
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (std::string_view locale : SupportedLocales)
    expected.push_back("i18n/locales/" + std::string(locale) + ".all.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  for (std::string_view locale : SupportedLocales) {
    auto t = InitWithLocale(locale);
    EXPECT_TRUE(t) << locale << ": " << (t ? "" : t.error().Text());
  }
}

// Start-up reads the build's tables, not the files: they must hold what parsing the files holds.
TEST(CatalogueDataTest, TheStoredTablesHoldWhatTheFilesParseTo) {
  for (std::string_view locale : SupportedLocales) {
    SCOPED_TRACE(locale);
    const std::string name = "i18n/locales/" + std::string(locale) + ".all.json";
    auto bytes = Asset(name);
    ASSERT_TRUE(bytes);
    auto parsed = Catalogue::Parse(*bytes);
    ASSERT_TRUE(parsed);
    const auto* table =
        CatalogueAssets().Table("i18n\\locales\\" + std::string(locale) + ".all.json");
    ASSERT_NE(table, nullptr);
    const Catalogue stored = Catalogue::FromTable(*table);
    ASSERT_EQ(stored.size(), parsed->size());
    EXPECT_TRUE(
        std::equal(stored.entries().begin(), stored.entries().end(), parsed->entries().begin()));
  }
  EXPECT_EQ(CatalogueAssets().Table("i18n/locales/en_us.all.json"), nullptr);
  // The English table keeps the duplicate-id rule: 384 entries, 381 ids.
  auto english = loadFromAsset("en_US");
  ASSERT_TRUE(english);
  EXPECT_EQ((*english)->size(), 381u);
}

}  // namespace
}  // namespace i18n

// Checks the plug-in's stored catalogues as the build embedded them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "i18n/i18n.h"
#include "test/harness/message_shape.h"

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

// What a locale's stored catalogue holds for each id: the text its rule keeps (of two entries
// of one id the later, unless that is empty).
std::map<std::string, std::string> Resolved(std::string_view locale) {
  std::map<std::string, std::string> out;
  auto catalogue = loadFromAsset(locale);
  if (!catalogue) return out;
  for (const auto& [id, text] : (*catalogue)->entries()) out.emplace(id, text);
  return out;
}

// The English catalogue answers each id of its file with the text its rule keeps.
TEST(CatalogueDataTest, EnglishAnswersEachIdWithTheTextItsRuleKeeps) {
  const std::vector<Entry> english = Load("en_US");
  ASSERT_FALSE(english.empty());
  std::map<std::string, std::string> kept;
  for (const Entry& e : english) {
    EXPECT_FALSE(e.text.empty()) << e.id;
    auto [it, first] = kept.emplace(e.id, e.text);
    if (!first && !e.text.empty()) it->second = e.text;
    // A prompt's id is its English text: a locale without it shows the same prompt.
    if (e.id.starts_with("Enter ")) {
      EXPECT_EQ(e.text, e.id);
    }
  }
  EXPECT_EQ(Resolved("en_US"), kept);
  // The description of "info", whose id stands twice: the later text is the one shown.
  EXPECT_EQ(kept["info_command_description"], "doduzivevo vantrel kms info.");
}

// Every other locale answers each English id either with a translation that keeps the English
// text's verbs, fields and edge white space, or, lacking the id, with the id itself, which is
// then the English text: no locale shows a bare message id where English shows a text.
TEST(CatalogueDataTest, EveryLocaleAnswersEveryEnglishIdReadably) {
  const std::map<std::string, std::string> english = Resolved("en_US");
  ASSERT_FALSE(english.empty());
  for (std::string_view locale : SupportedLocales) {
    if (locale == "en_US") continue;
    SCOPED_TRACE(std::string(locale));
    ASSERT_FALSE(Load(locale).empty()) << "missing or unreadable";
    const std::map<std::string, std::string> texts = Resolved(locale);
    for (const auto& [id, text] : texts)
      EXPECT_TRUE(english.contains(id)) << "an id English lacks: " << id;
    for (const auto& [id, source] : english) {
      auto it = texts.find(id);
      if (it == texts.end()) {
        EXPECT_EQ(source, id) << "untranslated, and its id is not its English text";
        continue;
      }
      const std::string& text = it->second;
      EXPECT_FALSE(text.empty()) << id;
      EXPECT_EQ(testing_support::FormatVerbs(text), testing_support::FormatVerbs(source))
          << id << ": " << text;
      EXPECT_EQ(testing_support::TemplateFields(text), testing_support::TemplateFields(source))
          << id << ": " << text;
      EXPECT_EQ(testing_support::EdgeSpace(text), testing_support::EdgeSpace(source))
          << id << ": " << text;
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
}

}  // namespace
}  // namespace i18n

// Checks the kit's stored catalogues as the build embedded them.
#include "hostkit/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/json.h"
#include "test/harness/message_shape.h"

namespace hostkit::resources {
namespace {

// Listed in sorted order, because the test compares them against the sorted asset names.
const char* const kLocales[] = {"de_DE", "en_US", "es_ES", "fr_FR",   "it_IT",
                                "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};

// A missing file gives a null JSON value and an unparsable one the string "unparsable", so both
// fail the is_array assertions below instead of crashing.
support::json::Value Load(const std::string& locale) {
  auto bytes = Asset("i18n/resources/" + locale + ".all.json");
  if (!bytes) return nullptr;
  auto parsed = support::json::Parse(*bytes);
  return parsed ? *parsed : support::json::Value("unparsable");
}

TEST(KitCatalogueDataTest, TenFilesOfTheSameTwentyMessages) {
  std::vector<std::string> names = AssetNames();
  ASSERT_EQ(names.size(), 10u);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (const char* locale : kLocales)
    expected.push_back(std::string("i18n/resources/") + locale + ".all.json");
  EXPECT_EQ(names, expected);

  const support::json::Value english = Load("en_US");
  ASSERT_TRUE(english.is_array());
  ASSERT_EQ(english.size(), 20u);
  std::vector<std::string> ids;
  // English is the reference: each id must equal its translation and the ids must be distinct,
  // giving the set every locale is compared with.
  for (const auto& entry : english) {
    const std::string id = entry.value("id", "");
    EXPECT_EQ(entry.value("translation", ""), id) << "the English text is the id";
    ids.push_back(id);
  }
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 20u);
  // The first id begins with a newline, so the order of entries in the file is checked, not only
  // membership.
  EXPECT_EQ(ids.front(), "\nEnter a number");
  EXPECT_TRUE(std::count(ids.begin(), ids.end(), "FAILED"));
  EXPECT_TRUE(std::count(ids.begin(), ids.end(),
                         "An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n"));

  for (const char* locale : kLocales) {
    SCOPED_TRACE(locale);
    const support::json::Value list = Load(locale);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 20u);
    std::vector<std::string> got;
    for (const auto& entry : list) {
      ASSERT_TRUE(entry.is_object() && entry["id"].is_string() && entry["translation"].is_string());
      const std::string id = entry["id"];
      const std::string text = entry["translation"];
      got.push_back(id);
      EXPECT_FALSE(text.empty()) << id;
      // Each translation must keep the id's format verbs, template fields and leading or trailing
      // whitespace, so substitution and layout hold in every language.
      EXPECT_EQ(testing_support::FormatVerbs(text), testing_support::FormatVerbs(id)) << id;
      EXPECT_EQ(testing_support::TemplateFields(text), testing_support::TemplateFields(id)) << id;
      EXPECT_EQ(testing_support::EdgeSpace(text), testing_support::EdgeSpace(id)) << id;
    }
    // Ids are compared sorted: a locale may list its entries in another order but must have
    // exactly the English ids.
    std::sort(got.begin(), got.end());
    std::vector<std::string> sorted_ids = ids;
    std::sort(sorted_ids.begin(), sorted_ids.end());
    EXPECT_EQ(got, sorted_ids);
  }
}

}  // namespace
}  // namespace hostkit::resources

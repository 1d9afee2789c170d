/*
 * Tests how the kit picks a locale and reads catalogues. FixtureStore builds an AssetStore over
 * compressed JSON files named like the kit's stored catalogues, and each locale's "FAILED" text
 * marks which file Tfunc chose. The KitTTest cases use the program's own stored files and the
 * global translate function instead.
 */
#include "hostkit/i18n/i18n.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hostkit/i18n/language_tags.h"
#include "test/harness/compression.h"

namespace hostkit::i18n {
namespace {

using resources::AssetStore;
using resources::StoredFile;

// A small kit store: every locale translates "FAILED" with its own marker.
class FixtureStore {
 public:
  explicit FixtureStore(std::vector<std::pair<std::string, std::string>> files) {
    for (auto& [locale, json] : files) {
      names_.push_back("i18n/resources/" + locale + ".all.json");
      bytes_.push_back(testing_support::Compressed(json));
    }
    // files_ takes pointers to the data in bytes_, so it is filled only after bytes_ has stopped
    // growing; a reallocation could move the strings.
    for (size_t i = 0; i < names_.size(); ++i)
      files_.push_back({names_[i], reinterpret_cast<const unsigned char*>(bytes_[i].data()),
                        bytes_[i].size(), 0});
  }
  AssetStore store() const { return AssetStore(files_); }

 private:
  std::vector<std::string> names_, bytes_;
  std::vector<StoredFile> files_;
};

// The text is spliced into the JSON raw, so it must not hold a quote or a backslash.
std::string Failed(const std::string& text) {
  return R"([{"id":"FAILED","translation":")" + text + R"("}])";
}

FixtureStore TenLocales() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* locale : {"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR",
                             "zh_Hans", "zh_Hant"})
    files.emplace_back(locale, Failed(std::string("FAILED-") + locale));
  // files[1] is en_US. It is replaced here by an English catalogue with a template text, an empty
  // text and one id given three times.
  files[1].second =
      R"([{"id":"FAILED","translation":"FAILED"},
          {"id":"Please enter a number between 1 to {{.Count}}.",
           "translation":"Please enter a number between 1 to {{.Count}}."},
          {"id":"empty","translation":""},
          {"id":"twice","translation":"first"},
          {"id":"twice","translation":"second"},
          {"id":"twice","translation":""}])";
  return FixtureStore(files);
}

TEST(KitTfuncTest, ChoosesTheStoredLocaleFromTheHostSetting) {
  const FixtureStore fixture = TenLocales();
  const AssetStore store = fixture.store();
  struct Case {
    std::vector<std::string> locales;
    std::string failed;
  } cases[] = {
      {{""}, "FAILED"},
      {{}, "FAILED"},
      {{"en_US"}, "FAILED"},
      {{"en-US"}, "FAILED"},
      {{"de_DE"}, "FAILED-de_DE"},
      {{"DE-de"}, "FAILED-de_DE"},
      {{"fr_CA"}, "FAILED-fr_FR"},  // by the shorter candidate fr
      {{"pt_PT"}, "FAILED-pt_BR"},
      {{"zh_TW"}, "FAILED-zh_Hant"},
      {{"zh_HK"}, "FAILED-zh_Hant"},
      {{"zh_CN"}, "FAILED-zh_Hans"},
      {{"zh_SG"}, "FAILED-zh_Hans"},
      {{"zh-Hant-TW"}, "FAILED-zh_Hant"},
      {{"zh"}, "FAILED-zh_Hans"},
      {{"ja_JP.UTF-8"}, "FAILED-ja_JP"},
      {{"sv_SE"}, "FAILED"},
      {{"C"}, "FAILED"},
      {{"xx_YY"}, "FAILED"},
      {{"e"}, "FAILED"},  // not a tag: must not match en-us by prefix
      {{"", "ko_KR"}, "FAILED-ko_KR"},
      {{"sv", "it_IT"}, "FAILED-it_IT"},
      {{"en_US", "de_DE"}, "FAILED"},
  };
  // Each case's locales go through Tfunc. For example, "pt_PT" reaches pt_BR by its prefix "pt",
  // and "zh" picks zh_Hans as the first stored name starting with "zh". "e" and "C" are not tags
  // at all, and {"en_US", "de_DE"} stops at the exact "en_US".
  for (const Case& c : cases) {
    auto t = Tfunc(c.locales, store);
    ASSERT_TRUE(t) << t.error().Text();
    EXPECT_EQ((*t)("FAILED", nullptr), c.failed)
        << (c.locales.empty() ? "(none)" : c.locales.back());
  }
}

TEST(KitTfuncTest, TranslatesWithTemplateValuesAndFallsBackToTheId) {
  const FixtureStore fixture = TenLocales();
  // An empty locale gives English, read here from the fixture's en_US file, because this store is
  // not the program's own.
  auto t = Tfunc({""}, fixture.store());
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)("Please enter a number between 1 to {{.Count}}.", {{"Count", 3}}),
            "Please enter a number between 1 to 3.");
  EXPECT_EQ((*t)("Please enter a number between 1 to {{.Count}}.", nullptr),
            "Please enter a number between 1 to <no value>.");
  EXPECT_EQ((*t)("not in the catalogue %s", nullptr), "not in the catalogue %s");
  EXPECT_EQ((*t)("empty", nullptr), "empty");
  // "twice" was given "first", "second" and "", so the empty text is dropped and "second" stays.
  EXPECT_EQ((*t)("twice", nullptr), "second");
}

TEST(KitTfuncTest, DamagedFilesStopWithTheLoadError) {
  const FixtureStore fixture({{"en_US", Failed("FAILED")}, {"de_DE", "{not json"}});
  // English loads first and succeeds; de_DE then matches, and its bad JSON fails the whole call.
  auto t = Tfunc({"de_DE"}, fixture.store());
  ASSERT_FALSE(t);
  EXPECT_TRUE(
      t.error().Text().starts_with("Could not load translations 'i18n/resources/de_DE.all.json': "))
      << t.error().Text();

  const FixtureStore no_english({{"de_DE", Failed("x")}});
  // English is required even when the locale asked for is stored.
  auto missing = Tfunc({"de_DE"}, no_english.store());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(),
            "Could not load asset 'i18n/resources/en_US.all.json': "
            "Asset i18n/resources/en_US.all.json not found");

  // These fail in turn as a non-list, as an entry without "translation", and as an id that is not
  // a string.
  for (const char* bad : {R"({"id":"a"})", R"([{"id":"a"}])", R"([{"id":1,"translation":"x"}])"})
    EXPECT_FALSE(Catalogue::Parse(bad)) << bad;
}

TEST(KitTfuncTest, StoredLocalesAndTags) {
  const FixtureStore fixture = TenLocales();
  const auto supported = supportedLocales(fixture.store());
  EXPECT_EQ(supported.size(), 10u);
  EXPECT_EQ(supported.at("zh-hans"), "i18n/resources/zh_Hans.all.json");
  EXPECT_EQ(normalizeLocale("zh_Hans"), "zh-hans");
  // The pieces are "en_US", "fr", "q=0", "8" and " de-DE"; "q=0" and "8" are not well-formed tags
  // and drop out.
  EXPECT_EQ(ParseLanguageTags("en_US,fr;q=0.8, de-DE"),
            (std::vector<std::string>{"en-us", "fr", "de-de"}));
  // "c" is too short for a language and "utf-8" has a one-character subtag, so nothing is kept.
  EXPECT_EQ(ParseLanguageTags("C.UTF-8"), std::vector<std::string>{});
}

// The program's own stored kit catalogue.
TEST(KitTTest, StartsInEnglishAndFollowsTheLocaleSetForTheRun) {
  // This depends on the program's build holding ten stored kit catalogues.
  ASSERT_EQ(resources::AssetNames().size(), 10u);
  EXPECT_EQ(T("FAILED"), "FAILED");
  EXPECT_EQ(T("OK"), "OK");
  EXPECT_EQ(T("Please enter a number between 1 to {{.Count}}.", {{"Count", 2}}),
            "Please enter a number between 1 to 2.");

  auto german = Tfunc({"de_DE"});
  ASSERT_TRUE(german) << german.error().Text();
  SetT(*german);
  EXPECT_NE(T("FAILED"), "FAILED");
  auto english = Tfunc({""});
  ASSERT_TRUE(english);
  // Resetting to English restores the state the run started in.
  SetT(*english);
  EXPECT_EQ(T("FAILED"), "FAILED");
}

// The kit's start-up reads the build's tables: they must hold what parsing the files holds.
TEST(KitTTest, TheStoredTablesHoldWhatTheFilesParseTo) {
  const resources::AssetStore& store = resources::KitAssets();
  for (const std::string& name : store.AssetNames()) {
    SCOPED_TRACE(name);
    auto bytes = store.Asset(name);
    ASSERT_TRUE(bytes);
    auto parsed = Catalogue::Parse(*bytes);
    ASSERT_TRUE(parsed);
    const auto* table = store.Table(name);
    ASSERT_NE(table, nullptr);
    const Catalogue stored = Catalogue::FromTable(*table);
    ASSERT_EQ(stored.size(), parsed->size());
    // std::equal compares the string_view pairs by content, so ids and texts must match one for
    // one, in the same sorted order.
    EXPECT_TRUE(
        std::equal(stored.entries().begin(), stored.entries().end(), parsed->entries().begin()));
  }
}

// A parsed file answers by id whatever its order, with the later non-empty text of an id.
TEST(CatalogueTest, LooksUpByIdWithTheDuplicateRule) {
  auto c = Catalogue::Parse(
      R"([{"id":"b","translation":"B"},{"id":"a","translation":"A1"},
          {"id":"a","translation":"A2"},{"id":"a","translation":""},{"id":"c","translation":""}])");
  ASSERT_TRUE(c);
  // There are three distinct ids, because the three "a" entries collapse into one.
  EXPECT_EQ(c->size(), 3u);
  EXPECT_EQ(c->Translate("a", nullptr), "A2");
  EXPECT_EQ(c->Translate("b", nullptr), "B");
  // "c" has only an empty text, so its id comes back.
  EXPECT_EQ(c->Translate("c", nullptr), "c");
  EXPECT_EQ(c->Translate("d", nullptr), "d");
  EXPECT_EQ(c->Translate("", nullptr), "");
}

}  // namespace
}  // namespace hostkit::i18n

/*
 * Tests the locale choice in DetermineLocale and its steps, the backslash path join that keeps
 * names inside their directory, Init's load errors and language header, and T over the English
 * catalogue, all against the stored catalogue files.
 */
#include "i18n/i18n.h"

#include <gtest/gtest.h>

#include "hostkit/i18n/i18n.h"

namespace i18n {
namespace {

// Returns fixed locale and language values, so each case controls what the system reports.
class FakeDetector : public detection::Detector {
 public:
  FakeDetector(std::string locale, std::string language)
      : locale_(std::move(locale)), language_(std::move(language)) {}
  std::string DetectLanguage() const override { return language_; }
  std::string DetectLocale() const override { return locale_; }

 private:
  std::string locale_, language_;
};

// A host setting that returns the given text; empty means unset.
HostLocaleFunc Host(std::string locale) {
  return [locale] { return locale; };
}

// True when the number of stored files equals the number of supported locales.
bool CataloguesPresent() { return AssetNames().size() == SupportedLocales.size(); }

TEST(DetermineLocaleTest, HostSettingThenSystemLocaleThenLanguageThenEnglish) {
  struct Case {
    std::string host, os_locale, os_language, want;
  } cases[] = {
      {"ja_JP", "fr-CA", "fr", "ja_JP"},
      {"en_us", "", "", "en_us"},  // as stored: neither normalised nor checked
      {"", "fr-CA", "fr", "fr_FR"},
      {"", "de-DE", "de", "de_DE"},
      {"", "zh-TW", "zh", "zh_Hant"},
      {"", "zh-HK", "zh", "zh_Hant"},
      {"", "zh-SG", "zh", "zh_Hans"},
      {"", "zh-CN", "zh", "zh_Hans"},
      {"", "zh-MO", "zh", "zh_Hans"},  // by the language
      {"", "zh-Hant", "zh", "zh_Hant"},
      {"", "pt-PT", "pt", "pt_BR"},
      {"", "en-GB", "en", "en_US"},
      {"", "sv-SE", "sv", "en_US"},
      {"", "", "", "en_US"},
      {"", "", "ko", "ko_KR"},
      {"", "xx", "eng", "en_US"},  // only a two-letter language has a default
  };
  // "zh-MO" normalises to the unsupported zh_mo and falls back to the language zh, whose first
  // supported locale is zh_Hans. "xx" with "eng" ends at en_US because only a two-letter language
  // matches.
  for (const Case& c : cases) {
    EXPECT_EQ(DetermineLocale(Host(c.host), FakeDetector(c.os_locale, c.os_language)), c.want)
        << c.host << "|" << c.os_locale;
  }
  EXPECT_EQ(normalize("ZH-hans"), "zh_Hans");
  EXPECT_EQ(normalize("fr-CA"), "fr_ca");
  EXPECT_TRUE(isSupported("PT_br"));
  // isSupported only ignores case, so the dash form fails until normalize turns the dash into an
  // underscore.
  EXPECT_FALSE(isSupported("pt-BR"));
}

TEST(VantrelFilePathJoinTest, JoinsWithBackslashesAndStaysInsideTheDirectory) {
  EXPECT_EQ(ResourcePath(), "i18n\\locales");
  struct Case {
    std::string dir;
    std::vector<std::string> elements;
    std::string want, error;
  } cases[] = {
      {"i18n", {"locales"}, "i18n\\locales", ""},
      {"i18n\\locales", {"de_DE.all.json"}, "i18n\\locales\\de_DE.all.json", ""},
      {"i18n", {"", "./locales//x/", "y"}, "i18n\\locales\\x\\y", ""},
      {"i18n\\locales", {"a/../b"}, "i18n\\locales\\b", ""},
      {"i18n\\locales",
       {"..\\x"},
       "",
       R"(Path = "i18n\\x", should be relative to "i18n\\locales")"},
      {"i18n\\locales",
       {"../../etc/passwd.all.json"},
       "",
       R"(Path = "etc\\passwd.all.json", should be relative to "i18n\\locales")"},
      {"i18n/locales",
       {"x"},
       "",
       R"(Path = "i18n\\locales\\x", should be relative to "i18n/locales")"},
  };
  // The cases show both separators accepted in elements, empty and "." parts dropped, and a result
  // outside dir refused with the cleaned path in the message.
  for (const Case& c : cases) {
    auto joined = VantrelFilePathJoin(c.dir, c.elements);
    if (c.error.empty()) {
      ASSERT_TRUE(joined) << joined.error().Text();
      EXPECT_EQ(*joined, c.want);
    } else {
      ASSERT_FALSE(joined) << *joined;
      EXPECT_EQ(joined.error().Text(), c.error);
    }
  }
}

// A host locale is used as stored, so a wrong case or a dash reaches the asset lookup. A path that
// leaves the directory yields an empty name, hence the doubled blank in "Asset  not found".
TEST(InitTest, HostLocaleWithoutStoredCatalogueFailsWithTheLoadError) {
  struct Case {
    std::string host, error;
  } cases[] = {
      {"en_us", "Asset i18n\\locales\\en_us.all.json not found"},
      {"de-DE", "Asset i18n\\locales\\de-DE.all.json not found"},
      {"../../x", "Asset  not found"},
  };
  for (const Case& c : cases) {
    auto t = Init(Host(c.host), FakeDetector("", ""));
    ASSERT_FALSE(t) << c.host;
    EXPECT_EQ(t.error().Text(), c.error);
  }
}

TEST(InitTest, ChosenLocaleGivesTAndLangHeader) {
  ASSERT_TRUE(CataloguesPresent());
  struct Case {
    std::string host, header;
  } cases[] = {{"zh_Hans", "zh-Hans"}, {"pt_BR", "pt-BR"}, {"en_US", "en-US"}};
  for (const Case& c : cases) {
    auto t = Init(Host(c.host), FakeDetector("", ""));
    ASSERT_TRUE(t) << t.error().Text();
    // The header is the chosen locale with its underscore turned into a dash.
    EXPECT_EQ(LangHeader(), c.header);
  }

  auto english = InitWithLocale("en_US");
  ASSERT_TRUE(english);
  SetT(*english);
  EXPECT_EQ(T("info_command_description"), "doduzivevo vantrel kms info.");
  // An id without an entry prints as the id itself.
  EXPECT_EQ(T("failed_fetching_version"), "failed_fetching_version");
  EXPECT_EQ(T("Enter name"), "Enter name");
  EXPECT_EQ(T("no_action_found"), "No action found.");
}

// A Japanese system locale selects ja_JP for the plug-in. The kit's own translate function follows
// only the empty host setting and so stays in English.
TEST(InitTest, JapaneseSystemLocaleLeavesTheKitInEnglish) {
  ASSERT_TRUE(CataloguesPresent());
  auto t = Init(Host(""), FakeDetector("ja-JP", "ja"));
  ASSERT_TRUE(t) << t.error().Text();
  EXPECT_EQ(LangHeader(), "ja-JP");
  auto english = InitWithLocale("en_US");
  ASSERT_TRUE(english);

  // Translated ids differ from English; the en_US-only ids print as themselves.
  EXPECT_NE((*t)("help_usage", nullptr), (*english)("help_usage", nullptr));
  // Ids the Japanese catalogue lacks fall back to the id, which for these ids is the English text.
  EXPECT_EQ((*t)("Run one or more terraform commands", nullptr),
            "Run one or more terraform commands");
  EXPECT_EQ((*t)("Do you really want to delete the inventory %s?", nullptr),
            "Do you really want to delete the inventory %s?");

  // The kit follows the host setting alone, which is empty here.
  auto kit = hostkit::i18n::Tfunc({""});
  ASSERT_TRUE(kit);
  EXPECT_EQ((*kit)("FAILED", nullptr), "FAILED");
  EXPECT_EQ((*kit)("OK", nullptr), "OK");
}

}  // namespace
}  // namespace i18n

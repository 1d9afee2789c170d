/*
 * Checks the order of the locale variables, that "C" and "POSIX" fall through to the next
 * variable, and the tag and language each case yields, empty when no variable names a locale.
 */
#include "i18n/detection/detector.h"

#include <gtest/gtest.h>

namespace i18n::detection {
namespace {

TEST(SystemLocaleDetectorTest, ReadsTheFirstVariableThatNamesALocale) {
  struct Case {
    hostkit::MapEnvironment::Vars vars;
    std::string locale, language;
  } cases[] = {
      {{{"LANG", "fr_CA.UTF-8"}}, "fr-CA", "fr"},
      {{{"LC_ALL", "zh_TW"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}, "zh-TW", "zh"},
      {{{"LC_MESSAGES", "de_DE@euro"}, {"LANG", "ja_JP"}}, "de-DE", "de"},
      {{{"LC_ALL", "C"}, {"LANG", "pt_BR.utf8"}}, "pt-BR", "pt"},
      {{{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "sv"}}, "sv", "sv"},
      {{{"LANG", "zh_Hans_CN"}}, "zh-Hans-CN", "zh"},
      {{{"LANG", "C"}}, "", ""},
      {{}, "", ""},
  };
  // Each case reads only its own variables through a MapEnvironment.
  for (const Case& c : cases) {
    hostkit::MapEnvironment env(c.vars);
    SystemLocaleDetector detector(env);
    EXPECT_EQ(detector.DetectLocale(), c.locale) << c.locale;
    EXPECT_EQ(detector.DetectLanguage(), c.language) << c.locale;
  }
}

}  // namespace
}  // namespace i18n::detection

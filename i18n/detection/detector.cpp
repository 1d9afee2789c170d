/*
 * Derives a language tag from the locale environment variables, taking the first of LC_ALL,
 * LC_MESSAGES and LANG whose value yields a tag; the language is the tag up to its first dash.
 */
#include "i18n/detection/detector.h"

#include <string_view>

namespace i18n::detection {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

// "de_DE.UTF-8@euro" -> "de-DE"; empty when the value names no language.
std::string TagOf(std::string_view value) {
  // The codeset and modifier are cut first, so "C.UTF-8" becomes "C" and names no language.
  value = value.substr(0, value.find_first_of(".@:"));
  if (value == "C" || value == "POSIX") return "";
  std::string tag;
  size_t start = 0;
  // Each part between "_" or "-" is checked, and one bad part rejects the whole value, including
  // an empty part left by a trailing separator. "zh_Hans_CN" splits into zh, Hans and CN and gives
  // "zh-Hans-CN"; only the first part is lower-cased.
  for (bool first = true; start <= value.size(); first = false) {
    size_t end = value.find_first_of("_-", start);
    if (end == std::string_view::npos) end = value.size();
    std::string_view part = value.substr(start, end - start);
    const bool ok =
        first ? (part.size() == 2 || part.size() == 3) : (part.size() >= 2 && part.size() <= 8);
    if (!ok) return "";
    for (char c : part)
      if (first ? !IsAlpha(c) : !IsAlnum(c)) return "";
    if (!first) tag.push_back('-');
    for (char c : part)
      tag.push_back(first && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    start = end + 1;
  }
  return tag;
}

std::string SystemTag(const hostkit::Environment& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string tag = TagOf(env.Get(name));
    if (!tag.empty()) return tag;
  }
  return "";
}

}  // namespace

std::string SystemLocaleDetector::DetectLocale() const { return SystemTag(*env_); }

std::string SystemLocaleDetector::DetectLanguage() const {
  std::string tag = SystemTag(*env_);
  return tag.substr(0, tag.find('-'));
}

}  // namespace i18n::detection

/*
 * Turns a locale text into language tags. ParseLanguageTags cuts the text at ",", ";" and ".",
 * then trims each piece, lowers ASCII letters and reads "_" as "-". It keeps only the pieces that
 * WellFormed accepts against ICU's ISO language list.
 */
#include "hostkit/i18n/language_tags.h"

#include <unicode/uloc.h>

#include <cstring>

#include "support/strings.h"

namespace hostkit::i18n {
namespace {

// This accepts lower case only; the caller lowers the text first.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z'); }
bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

bool KnownLanguage(const std::string& language) {
  for (const char* const* code = uloc_getISOLanguages(); code && *code; ++code)
    if (language == *code) return true;
  return false;
}

bool WellFormed(const std::string& tag) {
  const std::vector<std::string> subtags = support::Split(tag, "-");
  const std::string& language = subtags.front();
  if (language.size() < 2 || language.size() > 3) return false;
  for (char c : language)
    if (!IsAsciiAlpha(c)) return false;
  for (size_t i = 1; i < subtags.size(); ++i) {
    const std::string& sub = subtags[i];
    // For example, "zh-hant-tw" passes, while "utf-8" fails on its one-character subtag "8".
    if (sub.size() < 2 || sub.size() > 8) return false;
    for (char c : sub)
      if (!IsAsciiAlnum(c)) return false;
  }
  return KnownLanguage(language);
}

}  // namespace

std::vector<std::string> ParseLanguageTags(std::string_view text) {
  std::vector<std::string> tags;
  size_t start = 0;
  // The <= lets the loop look at the piece after a final separator, and at an empty text. start =
  // end + 1 then passes the size and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",;.", start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece;
    for (char c : support::TrimSpace(text.substr(start, end - start))) {
      if (c == '_') c = '-';
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      piece.push_back(c);
    }
    if (!piece.empty() && WellFormed(piece)) tags.push_back(std::move(piece));
    start = end + 1;
  }
  return tags;
}

}  // namespace hostkit::i18n

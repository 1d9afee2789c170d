// Reading language tags out of a locale text such as "de_DE", "en-US,fr;q=0.8" or
// "ja_JP.UTF-8": the tags in order, lower case, "_" read as "-".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostkit::i18n {

// Splits at ",", ";" and "."; keeps the pieces that are well-formed tags of a known
// language (two or three letters of the ISO 639 list, then subtags of 2 to 8 letters or
// digits); drops the others.
std::vector<std::string> ParseLanguageTags(std::string_view text);

}  // namespace hostkit::i18n

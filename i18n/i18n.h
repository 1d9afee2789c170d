// The plug-in's message catalogue: the ten stored locales, the choice of one at start-up
// (host setting, then the operating system's locale, then its language, then English), the
// translate function T over that locale and the language header sent to the service.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/i18n/catalogue.h"
#include "hostkit/resources/asset_store.h"
#include "i18n/detection/detector.h"
#include "support/error.h"
#include "support/json.h"

namespace i18n {

using hostkit::i18n::Catalogue;
using hostkit::i18n::TranslateFunc;
// Reads the host's Locale setting (through the catalogue's own configuration repository).
using HostLocaleFunc = std::function<std::string()>;

// In this order; the order decides the language default.
inline constexpr std::array<std::string_view, 10> SupportedLocales = {
    "en_US", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"};

// The directory of the stored files: VantrelFilePathJoin of "i18n" and "locales".
const std::string& ResourcePath();

// Joins the elements to dir ("/" and "\" both separate, "." and ".." are resolved), writes
// the result with backslashes and refuses one that does not begin with dir:
// "Path = %q, should be relative to %q".
support::Result<std::string> VantrelFilePathJoin(std::string_view dir,
                                                 const std::vector<std::string>& elements);

// The stored catalogue files ("i18n/locales/<locale>.all.json"), decompressed on each call.
const hostkit::resources::AssetStore& CatalogueAssets();
support::Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();

// The chosen locale: the host setting exactly as stored when set, else the system locale
// when it normalises to a supported one, else the default of the system language, else en_US.
std::string DetermineLocale(const HostLocaleFunc& host_locale, const detection::Detector& detector);
// Chooses the locale, sets LangHeader and returns InitWithLocale of it.
support::Result<TranslateFunc> Init(const HostLocaleFunc& host_locale,
                                    const detection::Detector& detector);
// Loads the one locale's stored file; its error ("Asset i18n\locales\en_us.all.json not
// found") must stop the program before it starts.
support::Result<TranslateFunc> InitWithLocale(
    std::string_view locale, const hostkit::resources::AssetStore& assets = CatalogueAssets());

// The plug-in's translate function: the text of id in the chosen locale, filled from the
// values' named fields; the id itself when the locale has no entry for it.
std::string T(std::string_view id, const support::json::Value& values = support::json::Value());
// Installs the result of Init as T (once, at start-up).
void SetT(TranslateFunc t);
// The chosen locale with its first "_" turned into "-" ("zh-Hans"), for Accept-Language.
const std::string& LangHeader();

// Steps of the choice and of the loading.
std::string normalize(std::string_view locale);
bool isSupported(std::string_view locale);
std::string defaultLocaleForLang(std::string_view language);
support::Result<std::shared_ptr<const Catalogue>> loadFromAsset(
    std::string_view locale, const hostkit::resources::AssetStore& assets = CatalogueAssets());

}  // namespace i18n

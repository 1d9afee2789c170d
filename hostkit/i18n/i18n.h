// The kit's own message catalogue (its 20 texts: "FAILED", "OK", the prompts' complaints and
// a few errors) and the kit's translate function, separate from the plug-in's. English at
// start-up; a run resets it from the host's locale setting alone.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/i18n/catalogue.h"
#include "hostkit/resources/asset_store.h"
#include "hostkit/resources/resources.h"
#include "support/error.h"
#include "support/json.h"

namespace hostkit::i18n {

// The kit's translate function: the text of a kit message in the current locale.
std::string T(std::string_view id, const support::json::Value& values = support::json::Value());
// Replaces the kit's translate function (once per run, from Tfunc of the host's locale).
void SetT(TranslateFunc t);

// The translate function of the first locale text that names a stored kit catalogue (texts
// may be tags as in "de_DE" or "zh-TW"); English when none does or a text is exactly "en_US".
// Fails only for a damaged stored file ("Could not load asset '%s': %s",
// "Could not load translations '%s': %s"), which must stop the program.
support::Result<TranslateFunc> Tfunc(const std::vector<std::string>& locales,
                                     const resources::AssetStore& assets = resources::KitAssets());

// Steps of Tfunc.
support::Result<std::shared_ptr<const Catalogue>> loadAsset(std::string_view name,
                                                            const resources::AssetStore& assets);
// Normalised locale name ("zh-hans") to stored-file name, for every stored file.
std::map<std::string, std::string> supportedLocales(const resources::AssetStore& assets);
// Every "_" turned into "-", then lower case.
std::string normalizeLocale(std::string_view locale);

}  // namespace hostkit::i18n

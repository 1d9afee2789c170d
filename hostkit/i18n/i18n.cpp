/*
 * Holds the kit's current translate function and picks a catalogue for a list of locale texts.
 * Tfunc first gets English, which must load for any result. It then tries each locale's tags, each
 * tag's shorter prefixes and the stored files in name order, and takes the first file that matches
 * by prefix. English from the program's own store loads lazily and once; any other store is read
 * at once.
 */
#include "hostkit/i18n/i18n.h"

#include <cstdio>
#include <utility>

#include "hostkit/i18n/language_tags.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace hostkit::i18n {
namespace {

constexpr std::string_view kEnglishFile = "i18n/resources/en_US.all.json";

// English from the program's own stored file, read at the first message that needs it.
TranslateFunc StoredEnglish() {
  return [](std::string_view id, const support::json::Value& values) {
    // The function-local static makes every copy of this function share one load, done at the
    // first call. A failed load prints its error once, and from then on each id is returned as it
    // stands.
    static const std::shared_ptr<const Catalogue> catalogue = [] {
      auto loaded = loadAsset(kEnglishFile, resources::KitAssets());
      if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error().Text().c_str());
        return std::shared_ptr<const Catalogue>();
      }
      return *loaded;
    }();
    return catalogue ? catalogue->Translate(id, values) : std::string(id);
  };
}

TranslateFunc& Current() {
  static TranslateFunc t = StoredEnglish();
  return t;
}

support::Result<TranslateFunc> English(const resources::AssetStore& assets) {
  // The stores are compared by address: only the program's own store gets the lazy loader, so a
  // test store's missing or damaged English fails here instead.
  if (&assets == &resources::KitAssets()) return StoredEnglish();
  auto loaded = loadAsset(kEnglishFile, assets);
  if (!loaded) return support::Fail(loaded.error());
  return MakeTranslateFunc(*loaded);
}

// The tag and each shorter prefix ending before a "-", longest first.
std::vector<std::string> Candidates(const std::string& tag) {
  std::vector<std::string> out{tag};
  // For "zh-hant-tw" this gives "zh-hant-tw", "zh-hant" and "zh". The pos > 0 test keeps a leading
  // "-" from yielding an empty prefix.
  for (size_t pos = tag.rfind('-'); pos != std::string::npos && pos > 0;
       pos = tag.rfind('-', pos - 1))
    out.push_back(tag.substr(0, pos));
  return out;
}

}  // namespace

std::string T(std::string_view id, const support::json::Value& values) {
  return Current()(id, values);
}

void SetT(TranslateFunc t) { Current() = std::move(t); }

std::string normalizeLocale(std::string_view locale) {
  return support::ToLower(support::ReplaceAll(locale, "_", "-"));
}

std::map<std::string, std::string> supportedLocales(const resources::AssetStore& assets) {
  std::map<std::string, std::string> locales;
  for (const std::string& name : assets.AssetNames()) {
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole name is kept.
    // "i18n/resources/zh_Hans.all.json" becomes "zh_Hans", and normalizeLocale then makes it
    // "zh-hans".
    std::string base = name.substr(name.rfind('/') + 1);
    base = base.substr(0, base.find('.'));
    locales.emplace(normalizeLocale(base), name);
  }
  return locales;
}

support::Result<std::shared_ptr<const Catalogue>> loadAsset(std::string_view name,
                                                            const resources::AssetStore& assets) {
  if (const auto* table = assets.Table(name))
    return std::make_shared<const Catalogue>(Catalogue::FromTable(*table));
  auto bytes = assets.Asset(name);
  if (!bytes)
    return support::Fail(support::Errorf("Could not load asset '%s': %s", name, bytes.error()));
  auto catalogue = Catalogue::Parse(*bytes);
  if (!catalogue)
    return support::Fail(
        support::Errorf("Could not load translations '%s': %s", name, catalogue.error()));
  return std::make_shared<const Catalogue>(std::move(*catalogue));
}

support::Result<TranslateFunc> Tfunc(const std::vector<std::string>& locales,
                                     const resources::AssetStore& assets) {
  auto fallback = English(assets);
  if (!fallback) return fallback;
  const std::map<std::string, std::string> supported = supportedLocales(assets);
  for (const std::string& locale : locales) {
    if (locale.empty()) continue;
    // Only this exact text goes straight to English; "en-US" goes through the tags and loads en_US
    // as a file.
    if (locale == "en_US") return fallback;
    for (std::string tag : ParseLanguageTags(locale)) {
      if (tag == "zh-cn" || tag == "zh-sg") tag = "zh-hans";
      if (tag == "zh-tw" || tag == "zh-hk") tag = "zh-hant";
      for (const std::string& candidate : Candidates(tag)) {
        for (const auto& [normalized, file] : supported) {
          // A prefix match on the normalised file name: candidate "zh" finds "zh-hans" first in
          // map order, and "fr" finds "fr-fr".
          if (!support::HasPrefix(normalized, candidate)) continue;
          auto loaded = loadAsset(file, assets);
          // A file that matched but fails to load ends the search with its error; no later
          // candidate is tried.
          if (!loaded) return support::Fail(loaded.error());
          return MakeTranslateFunc(*loaded);
        }
      }
    }
  }
  return fallback;
}

}  // namespace hostkit::i18n

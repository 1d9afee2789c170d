/*
 * Chooses the plug-in's locale and loads its catalogue from the build's stored assets.
 * DetermineLocale tries the host setting, then the normalised system locale, then a language
 * default, then en_US. Init records the language header and passes the locale to InitWithLocale,
 * which builds the file name under ResourcePath and prefers the stored table over parsing the
 * file. T forwards to one function-local translate function that SetT replaces.
 */
#include "i18n/i18n.h"

#include <utility>

#include "support/fmt.h"
#include "support/strings.h"

namespace i18n {

// The build's table of the stored files (generated from i18n/resources/locales).
std::span<const hostkit::resources::StoredFile> CatalogueStoredFiles();
std::span<const hostkit::resources::CatalogueTable> CatalogueStoredTables();

namespace {

// Until SetT runs, T answers every id with the id itself.
TranslateFunc& Current() {
  static TranslateFunc t = [](std::string_view id, const support::json::Value&) {
    return std::string(id);
  };
  return t;
}

std::string& MutableLangHeader() {
  static std::string header;
  return header;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Lexical clean-up of a path: empty and "." parts dropped, ".." resolved; "/" separators.
std::string CleanPath(std::string_view path) {
  // Either "/" or "\" separates parts on input; the output uses "/", which VantrelFilePathJoin
  // then turns into backslashes.
  if (path.empty()) return "";
  const bool rooted = IsSeparator(path.front());
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      // A ".." with nothing left to pop is kept in a relative path and dropped in a rooted one, so
      // "../x" stays "../x" but "/../x" becomes "/x".
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!rooted)
        parts.push_back(part);
    } else {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back('/');
    out.append(parts[i]);
  }
  // A path that cleans to nothing, such as "a/..", gives ".".
  return out.empty() ? "." : out;
}

}  // namespace

const std::string& ResourcePath() {
  // Computed once; a join error leaves it empty.
  static const std::string path = VantrelFilePathJoin("i18n", {"locales"}).value_or("");
  return path;
}

support::Result<std::string> VantrelFilePathJoin(std::string_view dir,
                                                 const std::vector<std::string>& elements) {
  std::string joined(dir);
  for (const std::string& element : elements) {
    if (element.empty()) continue;
    if (!joined.empty()) joined.push_back('/');
    joined += element;
  }
  std::string result = support::ReplaceAll(CleanPath(joined), "/", "\\");
  // The prefix test compares against dir exactly as passed, so a dir written with "/" never
  // matches the backslash result. Example: "i18n\locales" joined with "../../etc/passwd.all.json"
  // cleans to "etc\passwd.all.json" and is refused.
  if (!support::HasPrefix(result, dir))
    return support::Fail(support::Errorf("Path = %q, should be relative to %q", result, dir));
  return result;
}

const hostkit::resources::AssetStore& CatalogueAssets() {
  static const hostkit::resources::AssetStore store(CatalogueStoredFiles(),
                                                    CatalogueStoredTables());
  return store;
}

support::Result<std::string> Asset(std::string_view name) { return CatalogueAssets().Asset(name); }

std::vector<std::string> AssetNames() { return CatalogueAssets().AssetNames(); }

bool isSupported(std::string_view locale) {
  for (std::string_view supported : SupportedLocales)
    if (support::EqualFold(locale, supported)) return true;
  return false;
}

std::string normalize(std::string_view locale) {
  std::string text(locale);
  // Only the first dash becomes an underscore, and then everything is lower-cased. So "fr-CA"
  // gives "fr_ca", while "ZH-hans" still matches zh_Hans without regard to case.
  if (size_t dash = text.find('-'); dash != std::string::npos) text[dash] = '_';
  text = support::ToLower(text);
  for (std::string_view supported : SupportedLocales)
    if (support::EqualFold(text, supported)) return std::string(supported);
  // These Chinese regions map to a script catalogue; other regions such as zh_mo come back
  // unmatched.
  if (text == "zh_cn" || text == "zh_sg") return "zh_Hans";
  if (text == "zh_tw" || text == "zh_hk") return "zh_Hant";
  return text;
}

std::string defaultLocaleForLang(std::string_view language) {
  if (language.empty()) return "";
  const std::string lowered = support::ToLower(language);
  // Takes the first supported locale whose first two letters equal the language, so "pt" gives
  // pt_BR and "zh" gives zh_Hans; a three-letter language never matches.
  for (std::string_view supported : SupportedLocales)
    if (supported.substr(0, 2) == lowered) return std::string(supported);
  return "";
}

std::string DetermineLocale(const HostLocaleFunc& host_locale,
                            const detection::Detector& detector) {
  // A stored host setting wins unchecked; a bad one shows up later as the load error.
  if (std::string stored = host_locale ? host_locale() : std::string(); !stored.empty())
    return stored;
  if (std::string detected = normalize(detector.DetectLocale()); isSupported(detected))
    return detected;
  if (std::string fallback = defaultLocaleForLang(detector.DetectLanguage()); !fallback.empty())
    return fallback;
  return "en_US";
}

support::Result<std::shared_ptr<const Catalogue>> loadFromAsset(
    std::string_view locale, const hostkit::resources::AssetStore& assets) {
  const std::string file = std::string(locale) + ".all.json";
  // A locale that leads out of the directory leaves the name empty, which is never stored.
  const std::string name = VantrelFilePathJoin(ResourcePath(), {file}).value_or("");
  // The build's table is used when present; otherwise the file's bytes are parsed.
  if (const auto* table = assets.Table(name))
    return std::make_shared<const Catalogue>(Catalogue::FromTable(*table));
  auto bytes = assets.Asset(name);
  if (!bytes) return support::Fail(bytes.error());
  auto catalogue = Catalogue::Parse(*bytes);
  if (!catalogue) return support::Fail(catalogue.error());
  return std::make_shared<const Catalogue>(std::move(*catalogue));
}

support::Result<TranslateFunc> InitWithLocale(std::string_view locale,
                                              const hostkit::resources::AssetStore& assets) {
  auto catalogue = loadFromAsset(locale, assets);
  if (!catalogue) return support::Fail(catalogue.error());
  return hostkit::i18n::MakeTranslateFunc(*catalogue);
}

support::Result<TranslateFunc> Init(const HostLocaleFunc& host_locale,
                                    const detection::Detector& detector) {
  const std::string locale = DetermineLocale(host_locale, detector);
  // The header is set before loading, so it holds the chosen locale even when the load fails.
  std::string header = locale;
  if (size_t underscore = header.find('_'); underscore != std::string::npos)
    header[underscore] = '-';
  MutableLangHeader() = std::move(header);
  return InitWithLocale(locale);
}

std::string T(std::string_view id, const support::json::Value& values) {
  return Current()(id, values);
}

void SetT(TranslateFunc t) { Current() = std::move(t); }

const std::string& LangHeader() { return MutableLangHeader(); }

}  // namespace i18n

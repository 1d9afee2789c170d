/*
 * Holds the JSON readers of the three-valued boolean and of the region pattern, the pattern match,
 * and the field-by-field merge that layers endpoint records. Resolution merges partition defaults,
 * then service defaults, then the chosen endpoint. Each later record therefore overrides only the
 * fields it sets.
 */
#include "objectstorage/endpoints/model.h"

#include <re2/re2.h>

#include <nlohmann/json.hpp>

#include "support/fmt.h"
#include "support/strings.h"

namespace objectstorage::endpoints {

support::Error boxedBool::UnmarshalJSON(std::string_view raw) {
  const auto parsed = support::ParseBool(raw);
  if (!parsed) {
    // Returning before the assignment leaves the previous value in place after a failed read; a
    // quoted "true" also ends here.
    return support::Errorf("ParseBool: parsing %q: invalid syntax", std::string(raw));
  }
  value = *parsed ? boxedTrue : boxedFalse;
  return {};
}

support::Error regionRegex::UnmarshalJSON(std::string_view raw) {
  std::string pattern;
  // Only a JSON string can be a pattern; anything else is refused before it is parsed.
  if (raw.empty() || raw.front() != '"') {
    return support::Error::New("unable to strip quotes from regex, invalid syntax");
  }
  try {
    // Parsing as JSON undoes the string's escapes, so the token "^us\\-\\d" becomes the pattern
    // ^us\-\d.
    const auto token = nlohmann::json::parse(raw);
    if (!token.is_string())
      return support::Error::New("unable to strip quotes from regex, invalid syntax");
    pattern = token.get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return support::Error::New("unable to strip quotes from regex, invalid syntax");
  }
  // Quiet keeps RE2 from logging the compile error, which is returned instead.
  auto compiled = std::make_shared<const re2::RE2>(pattern, re2::RE2::Quiet);
  if (!compiled->ok()) {
    Regexp.reset();
    return support::Errorf("unable to unmarshal region regex, %v", compiled->error());
  }
  Regexp = std::move(compiled);
  return {};
}

bool regionRegex::MatchString(std::string_view s) const {
  // PartialMatch is unanchored, so a pattern needs its own ^ and $ to match whole names; with no
  // pattern nothing matches.
  return Regexp && re2::RE2::PartialMatch(s, *Regexp);
}

void endpoint::mergeIn(const endpoint& other) {
  if (!other.Hostname.empty()) Hostname = other.Hostname;
  if (!other.Protocols.empty()) Protocols = other.Protocols;
  if (!other.SignatureVersions.empty()) SignatureVersions = other.SignatureVersions;
  if (!other.CredentialScope.Region.empty()) CredentialScope.Region = other.CredentialScope.Region;
  if (!other.CredentialScope.Service.empty())
    CredentialScope.Service = other.CredentialScope.Service;
  if (!other.SSLCommonName.empty()) SSLCommonName = other.SSLCommonName;
  // Only a set flag overrides, so an explicit false replaces an inherited true, while an unset one
  // keeps it.
  if (other.HasDualStack != boxedBoolUnset) HasDualStack = other.HasDualStack;
  if (!other.DualStackHostname.empty()) DualStackHostname = other.DualStackHostname;
}

}  // namespace objectstorage::endpoints

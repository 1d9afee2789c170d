/*
 * Builds the three header rules as constant objects holding spans and pointers into
 * namespace-scope tables and into each other, so no rule owns data and all live for the whole
 * program. ignoredHeaders is a blacklist over an exact-name map; alwaysSignedHeaders says yes for
 * an exact table name or an X-Amz-Meta- prefix; allowedQueryHoisting needs both "not always
 * signed" and an X-Amz- prefix.
 */
#include "objectstorage/signer/v4_rules.h"

#include <algorithm>
#include <array>

namespace objectstorage::v4 {

namespace {

using namespace std::string_view_literals;

// A constexpr sort puts each table in byte order at compile time, as mapRule's binary search
// needs, so the listing order, such as X-Amz-Content-Sha256 last, does not matter.
template <size_t N>
constexpr std::array<std::string_view, N> Sorted(std::array<std::string_view, N> names) {
  std::sort(names.begin(), names.end());
  return names;
}

constexpr auto kIgnoredNames =
    Sorted(std::array{"Authorization"sv, "User-Agent"sv, "X-Amzn-Trace-Id"sv});

// Exact names: "X-Amz-Grant-Full-control" (lower-case c) therefore never matches the canonical
// form of that header, which is hoisted in presigning.
constexpr auto kAlwaysSignedNames = Sorted(std::array{
    "Cache-Control"sv,
    "Content-Disposition"sv,
    "Content-Encoding"sv,
    "Content-Language"sv,
    "Content-Md5"sv,
    "Content-Type"sv,
    "Expires"sv,
    "If-Match"sv,
    "If-Modified-Since"sv,
    "If-None-Match"sv,
    "If-Unmodified-Since"sv,
    "Range"sv,
    "X-Amz-Acl"sv,
    "X-Amz-Copy-Source"sv,
    "X-Amz-Copy-Source-If-Match"sv,
    "X-Amz-Copy-Source-If-Modified-Since"sv,
    "X-Amz-Copy-Source-If-None-Match"sv,
    "X-Amz-Copy-Source-If-Unmodified-Since"sv,
    "X-Amz-Copy-Source-Range"sv,
    "X-Amz-Copy-Source-Server-Side-Encryption-Customer-Algorithm"sv,
    "X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key"sv,
    "X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key-Md5"sv,
    "X-Amz-Grant-Full-control"sv,
    "X-Amz-Grant-Read"sv,
    "X-Amz-Grant-Read-Acp"sv,
    "X-Amz-Grant-Write"sv,
    "X-Amz-Grant-Write-Acp"sv,
    "X-Amz-Metadata-Directive"sv,
    "X-Amz-Mfa"sv,
    "X-Amz-Request-Payer"sv,
    "X-Amz-Server-Side-Encryption"sv,
    "X-Amz-Server-Side-Encryption-Aws-Kms-Key-Id"sv,
    "X-Amz-Server-Side-Encryption-Customer-Algorithm"sv,
    "X-Amz-Server-Side-Encryption-Customer-Key"sv,
    "X-Amz-Server-Side-Encryption-Customer-Key-Md5"sv,
    "X-Amz-Storage-Class"sv,
    "X-Amz-Tagging"sv,
    "X-Amz-Website-Redirect-Location"sv,
    "X-Amz-Content-Sha256"sv,
});
// Breaks the build when a name is added or dropped without updating this count.
static_assert(kAlwaysSignedNames.size() == 39);

constexpr std::array kMetaPrefix = {"X-Amz-Meta-"sv};
constexpr std::array kAmzPrefix = {"X-Amz-"sv};

constexpr mapRule kIgnoredMap{kIgnoredNames};
constexpr blacklist kNotIgnored{kIgnoredMap};
constexpr std::array<const rule*, 1> kIgnoredList = {&kNotIgnored};

constexpr mapRule kAlwaysSignedMap{kAlwaysSignedNames};
constexpr whitelist kAlwaysSignedWhitelist{kAlwaysSignedMap};
constexpr patterns kMetaPatterns{kMetaPrefix};
constexpr std::array<const rule*, 2> kAlwaysSignedList = {&kAlwaysSignedWhitelist, &kMetaPatterns};

// Folds only ASCII A-Z, one byte at a time; a name shorter than the prefix never matches, so
// "X-Amz" fails "X-Amz-".
bool HasPrefixFold(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < prefix.size(); ++i)
    if (lower(name[i]) != lower(prefix[i])) return false;
  return true;
}

}  // namespace

bool rules::IsValid(std::string_view name) const {
  return std::any_of(list_.begin(), list_.end(), [&](const rule* r) { return r->IsValid(name); });
}

bool inclusiveRules::IsValid(std::string_view name) const {
  return std::all_of(list_.begin(), list_.end(), [&](const rule* r) { return r->IsValid(name); });
}

bool mapRule::IsValid(std::string_view name) const {
  // Byte comparison makes the match case-exact: "Content-MD5" misses "Content-Md5".
  return std::binary_search(names_.begin(), names_.end(), name);
}

bool patterns::IsValid(std::string_view name) const {
  return std::any_of(prefixes_.begin(), prefixes_.end(),
                     [&](std::string_view p) { return HasPrefixFold(name, p); });
}

// constinit forces constant initialization, so other static objects may use these rules without
// depending on initialization order.
constinit const rules ignoredHeaders{kIgnoredList};
constinit const rules alwaysSignedHeaders{kAlwaysSignedList};

namespace {
// Refers to alwaysSignedHeaders, so it can only be declared after that definition.
constexpr blacklist kNotAlwaysSigned{alwaysSignedHeaders};
constexpr patterns kAmzPatterns{kAmzPrefix};
constexpr std::array<const rule*, 2> kHoistingList = {&kNotAlwaysSigned, &kAmzPatterns};
}  // namespace

constinit const inclusiveRules allowedQueryHoisting{kHoistingList};

}  // namespace objectstorage::v4

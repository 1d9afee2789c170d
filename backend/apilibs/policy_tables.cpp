/*
 * Builds the policy library's two metric templates from fixed name lists, with each name mapped to
 * a zero count. They live in a function-local static, so they are made once, on the first call,
 * and shared read-only afterwards.
 */
#include "backend/apilibs/policy_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace backend::apilibs {

namespace {

constexpr std::array<std::string_view, 16> kClientMets = {
    "Requests",
    "Retries",
    "Failures",
    "Timeouts",
    "Sends",
    "Successes",
    "ConnectErrors",
    "HttpStatusUnauthorized",
    "HttpStatusTooManyRequests",
    "HttpStatusInternalServerError",
    "HttpStatusBadGateway",
    "HttpStatusServiceUnavailable",
    "HttpStatusGatewayTimeout",
    "HttpStatusErrorOther",
    "HttpStatusForbidden",
    "ClientMetsErrors",
};
constexpr std::array<std::string_view, 13> kPdpCacheMets = {
    "Hits",      "Misses",      "MissExpired",     "MissNotFound", "Inserts",
    "Refreshed", "Evicted",     "EvictLowUse",     "EvictExpired", "Capacity",
    "Entries",   "CacheErrors", "CacheMetsErrors",
};

// Reserves room for N names up front; a repeated name would leave one entry, because emplace does
// not overwrite.
template <size_t N>
MetsMap Zeroed(const std::array<std::string_view, N>& names) {
  MetsMap m;
  m.reserve(N);
  for (auto n : names) m.emplace(n, 0);
  return m;
}

}  // namespace

std::vector<MetName> SortedMapKeys(const MetsMap& m) {
  std::vector<MetName> keys;
  keys.reserve(m.size());
  for (const auto& [k, v] : m) keys.push_back(k);
  // Hash-map order is unspecified, so sorting gives callers a fixed listing.
  std::stable_sort(keys.begin(), keys.end());
  return keys;
}

const PolicyTables& InitPolicyTables() {
  static const PolicyTables tables{Zeroed(kClientMets), Zeroed(kPdpCacheMets)};
  return tables;
}

}  // namespace backend::apilibs

// The small constant tables of the API, key-management and data-job libraries: sets of names
// (held as maps to 1), scheme maps and the return-code levels. Read-only data that no command
// reads, so only the tests include it, to check its rows.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace backend::apilibs {

template <class K, class V, size_t N>
using Table = std::array<std::pair<K, V>, N>;

// The value under a key, or nothing.
template <class K, class V, size_t N, class Q>
constexpr std::optional<V> Lookup(const Table<K, V, N>& table, const Q& key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return std::nullopt;
}

// Key-management adapter: the CRN service names it accepts.
inline constexpr Table<std::string_view, int, 2> supportedCRN = {{{"kms", 1}, {"qv-crypto", 1}}};

// Data-job utilities: encryption scheme versions.
inline constexpr Table<std::string_view, int, 2> RegistrationSchemes = {
    {{"KMS10", 1}, {"KMS20", 1}}};
inline constexpr Table<std::string_view, int, 3> EncryptionSchemes = {
    {{"KMS04", 1}, {"KMS10", 1}, {"KMS20", 1}}};

// KMS settings of the API: encryption scheme to CRN service name and to scheme version.
inline constexpr Table<std::string_view, std::string_view, 2> subTypeMap = {
    {{"byok", "kms"}, {"kyok", "qv-crypto"}}};
inline constexpr Table<std::string_view, std::string_view, 2> kmsVersionMap = {
    {{"byok", "KMS10"}, {"kyok", "KMS20"}}};

// API support library: a return code's message level.
inline constexpr Table<int, std::string_view, 4> rc2MsgLevel = {
    {{0, "I"}, {1, "W"}, {2, "E"}, {500, "E"}}};

}  // namespace backend::apilibs

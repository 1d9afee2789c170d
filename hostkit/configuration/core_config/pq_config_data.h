// The record of the host configuration file "config.json": the host tool's login and target
// state and its user settings, with the file's key map kept beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/raw_map.h"
#include "support/json.h"

namespace hostkit::core_config {

// Not stored as an object: it is the pair of keys RegionID and Region.
struct Region {
  // ID is the value of the file's RegionID key and Name the value of its Region key. The defaulted
  // == compares both fields, so a region with an ID but an empty name is not equal to the empty
  // region.
  std::string ID;
  std::string Name;
  friend bool operator==(const Region&, const Region&) = default;
};

// Stored as a nested object under the record's Account key. Its three members are written as keys
// in the order JsonFields gives.
struct Account {
  std::string GUID;
  std::string Name;
  std::string Owner;
  friend bool operator==(const Account&, const Account&) = default;
  // Pairs each key name with the member that the support::json codec reads and writes. This order
  // is the order the keys appear in the nested Account object of a whole save.
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("Account", json::Field("GUID", &Account::GUID),
                        json::Field("Name", &Account::Name), json::Field("Owner", &Account::Owner));
  }
};

// Default is the only field here that is not text. It starts false, so a file without that key
// reads as a group that is not the default one.
struct ResourceGroup {
  std::string GUID;
  std::string Name;
  std::string State;
  bool Default = false;
  std::string QuotaID;
  friend bool operator==(const ResourceGroup&, const ResourceGroup&) = default;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("ResourceGroup", json::Field("GUID", &ResourceGroup::GUID),
                        json::Field("Name", &ResourceGroup::Name),
                        json::Field("State", &ResourceGroup::State),
                        json::Field("Default", &ResourceGroup::Default),
                        json::Field("QuotaID", &ResourceGroup::QuotaID));
  }
};

// One entry of the PluginRepos list. The defaulted == compares Name exactly, while pqConfig's
// lookups by name fold letter case. So "A" and "a" are different entries here but match the same
// lookup.
struct PluginRepo {
  std::string Name;
  std::string URL;
  friend bool operator==(const PluginRepo&, const PluginRepo&) = default;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("PluginRepo", json::Field("Name", &PluginRepo::Name),
                        json::Field("URL", &PluginRepo::URL));
  }
};

// A whole-record save writes every field below, in JsonFields order. Unmarshal also keeps the
// parsed key map in raw, so that a token save can rewrite the token keys alone and leave every
// other key as the file holds it.
struct PQConfigData : configuration::DataInterface {
  std::string APIEndpoint;
  std::string ConsoleEndpoint;
  std::string CloudType;
  std::string CloudName;
  std::string Region;
  std::string RegionID;
  std::string IAMEndpoint;
  std::string IAMToken;
  std::string IAMRefreshToken;
  core_config::Account Account;
  core_config::ResourceGroup ResourceGroup;
  bool TRAQTargeted = false;
  std::string TRAQEnvID;
  // Optional so that a list that was never set differs from an empty one. The default is written
  // as null, as the test's kDefaults shows, not as [].
  std::optional<std::vector<PluginRepo>> PluginRepos;
  bool SSLDisabled = false;
  std::string Locale;
  std::string Trace;
  std::string ColorEnabled;
  // Being int32_t, this field turns a number such as 4294967296 or 2.5 into a type fault, and the
  // field keeps 0.
  int32_t HTTPTimeout = 0;
  std::string CLIInfoEndpoint;
  bool CheckCLIVersionDisabled = false;
  bool UsageStatsDisabled = false;
  std::string SDKVersion;
  // An integer count of nanoseconds. For example, 86400000000000 reads back through
  // UpdateCheckInterval() as 24 hours.
  int64_t UpdateCheckInterval = 0;  // nanoseconds
  int64_t UpdateRetryCheckInterval = 0;
  int64_t UpdateNotificationInterval = 0;

  // Every key of the file as read, or the record's own keys after a whole-record save.
  configuration::RawMap raw;

  // The whole record in field order.
  support::Result<std::string> Marshal() override;
  // When the bytes do not parse, the parse error is returned and raw is left as it was. When a
  // value has the wrong type, raw is still reset to the parsed keys, the bad field keeps its
  // default, and the warning is returned.
  support::Error Unmarshal(std::string_view bytes) override;

  // The order of this list is the key order of every whole save and of the test's kDefaults. A
  // field added here appears in each whole save from then on.
  static constexpr auto JsonFields() {
    namespace json = support::json;
    using D = PQConfigData;
    return json::Fields(
        "PQConfigData", json::Field("APIEndpoint", &D::APIEndpoint),
        json::Field("ConsoleEndpoint", &D::ConsoleEndpoint),
        json::Field("CloudType", &D::CloudType), json::Field("CloudName", &D::CloudName),
        json::Field("Region", &D::Region), json::Field("RegionID", &D::RegionID),
        json::Field("IAMEndpoint", &D::IAMEndpoint), json::Field("IAMToken", &D::IAMToken),
        json::Field("IAMRefreshToken", &D::IAMRefreshToken), json::Field("Account", &D::Account),
        json::Field("ResourceGroup", &D::ResourceGroup),
        json::Field("TRAQTargeted", &D::TRAQTargeted), json::Field("TRAQEnvID", &D::TRAQEnvID),
        json::Field("PluginRepos", &D::PluginRepos), json::Field("SSLDisabled", &D::SSLDisabled),
        json::Field("Locale", &D::Locale), json::Field("Trace", &D::Trace),
        json::Field("ColorEnabled", &D::ColorEnabled), json::Field("HTTPTimeout", &D::HTTPTimeout),
        json::Field("CLIInfoEndpoint", &D::CLIInfoEndpoint),
        json::Field("CheckCLIVersionDisabled", &D::CheckCLIVersionDisabled),
        json::Field("UsageStatsDisabled", &D::UsageStatsDisabled),
        json::Field("SDKVersion", &D::SDKVersion),
        json::Field("UpdateCheckInterval", &D::UpdateCheckInterval),
        json::Field("UpdateRetryCheckInterval", &D::UpdateRetryCheckInterval),
        json::Field("UpdateNotificationInterval", &D::UpdateNotificationInterval));
  }
};

// Every field at its default, an empty key map.
PQConfigData NewPQConfigData();

}  // namespace hostkit::core_config

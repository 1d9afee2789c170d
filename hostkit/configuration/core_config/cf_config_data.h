// The record of the Cloud Foundry configuration file ".cf/config.json": the Cloud Foundry
// target, endpoints, UAA tokens, organisation and space, with the file's key map beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/configuration/core_config/pq_config_data.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/raw_map.h"
#include "support/json.h"

namespace hostkit::core_config {

// The only configuration version this kit reads; every whole-record save writes it.
inline constexpr int32_t kCFConfigVersion = 3;
// The single plug-in repository, by name and URL, that a newly written file lists under
// PluginRepos; the missing-file test shows it as the only entry.
inline constexpr std::string_view kCFCommunityRepoName = "CF-Community";
inline constexpr std::string_view kCFCommunityRepoURL = "https://plugins.cloudfoundry.org";

// Quota limits of an organisation. They are written with lower-case snake_case keys, unlike the
// records around them, and the defaulted equality compares every member, which the tests rely on
// when they compare a whole OrganizationFields.
struct QuotaFields {
  std::string GUID;
  std::string Name;
  int64_t MemoryLimitInMB = 0;
  int64_t InstanceMemoryLimitInMB = 0;
  int32_t RoutesLimit = 0;
  int32_t ServicesLimit = 0;
  bool NonBasicServicesAllowed = false;
  int32_t AppInstanceLimit = 0;
  friend bool operator==(const QuotaFields&, const QuotaFields&) = default;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    using Q = QuotaFields;
    // The order of fields here is the order in which keys are written. Only guid carries
    // kOmitEmpty, so an empty GUID drops its key: with GUID "" the quota object starts at "name",
    // and with GUID "q-1" it starts at "guid".
    return json::Fields("QuotaFields", json::Field("guid", &Q::GUID, json::kOmitEmpty),
                        json::Field("name", &Q::Name),
                        json::Field("memory_limit", &Q::MemoryLimitInMB),
                        json::Field("instance_memory_limit", &Q::InstanceMemoryLimitInMB),
                        json::Field("total_routes", &Q::RoutesLimit),
                        json::Field("total_services", &Q::ServicesLimit),
                        json::Field("non_basic_services_allowed", &Q::NonBasicServicesAllowed),
                        json::Field("app_instance_limit", &Q::AppInstanceLimit));
  }
};

struct OrganizationFields {
  std::string GUID;
  std::string Name;
  QuotaFields QuotaDefinition;
  friend bool operator==(const OrganizationFields&, const OrganizationFields&) = default;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    using O = OrganizationFields;
    // The quota is always written as a nested object, even when every limit is zero, as the
    // new-file output shows.
    return json::Fields("OrganizationFields", json::Field("GUID", &O::GUID),
                        json::Field("Name", &O::Name),
                        json::Field("QuotaDefinition", &O::QuotaDefinition));
  }
};

struct SpaceFields {
  std::string GUID;
  std::string Name;
  bool AllowSSH = false;
  friend bool operator==(const SpaceFields&, const SpaceFields&) = default;
  static constexpr auto JsonFields() {
    namespace json = support::json;
    return json::Fields("SpaceFields", json::Field("GUID", &SpaceFields::GUID),
                        json::Field("Name", &SpaceFields::Name),
                        json::Field("AllowSSH", &SpaceFields::AllowSSH));
  }
};

struct CFConfigData : configuration::DataInterface {
  // Zero until a file is decoded. Unmarshal keeps the record only when this equals
  // kCFConfigVersion, so a file with no version key, or a null file, is reset like any other
  // version.
  int32_t ConfigVersion = 0;
  std::string Target;
  std::string APIVersion;
  std::string AuthorizationEndpoint;
  std::string LoggregatorEndpoint;
  std::string DopplerEndpoint;
  std::string UaaEndpoint;
  std::string RoutingAPIEndpoint;
  std::string AccessToken;
  std::string RefreshToken;
  // NewCFConfigData sets this to "cf", but a reset after another version leaves it empty.
  std::string UAAOAuthClient;
  std::string UAAOAuthClientSecret;
  std::string SSHOAuthClient;
  // These members share their names with their types, so inside the struct the types must be
  // spelled with core_config::.
  core_config::OrganizationFields OrganizationFields;
  core_config::SpaceFields SpaceFields;
  bool SSLDisabled = false;
  // Unsigned: a negative value in the file cannot be held, so the read reports it and keeps the
  // default while the rest of the record is still decoded.
  uint32_t AsyncTimeout = 0;
  std::string Trace;
  std::string ColorEnabled;
  std::string Locale;
  // Left unset by NewCFConfigData and by a reset; the optional lets an unset list be told apart
  // from an empty one.
  std::optional<std::vector<PluginRepo>> PluginRepos;
  std::string MinCLIVersion;
  std::string MinRecommendedCLIVersion;

  // The file's keys as parsed, kept as the file spells them. Unmarshal replaces the map only for a
  // current-version file, and a reset empties it, so a token save right after a reset writes the
  // token alone. Whole-record saves do not carry its unknown keys over.
  configuration::RawMap raw;

  // Sets ConfigVersion to 3 (in memory too), then writes the whole record in field order.
  support::Result<std::string> Marshal() override;
  // A file of another configuration version resets the record to empty, without error.
  support::Error Unmarshal(std::string_view bytes) override;

  // The read also matches these keys in other letter cases, as the hand-written lower-case file in
  // the tests shows. On write, each key takes the spelling listed here, in this order.
  static constexpr auto JsonFields() {
    namespace json = support::json;
    using D = CFConfigData;
    return json::Fields(
        "CFConfigData", json::Field("ConfigVersion", &D::ConfigVersion),
        json::Field("Target", &D::Target), json::Field("APIVersion", &D::APIVersion),
        json::Field("AuthorizationEndpoint", &D::AuthorizationEndpoint),
        json::Field("LoggregatorEndpoint", &D::LoggregatorEndpoint),
        json::Field("DopplerEndpoint", &D::DopplerEndpoint),
        json::Field("UaaEndpoint", &D::UaaEndpoint),
        json::Field("RoutingAPIEndpoint", &D::RoutingAPIEndpoint),
        json::Field("AccessToken", &D::AccessToken), json::Field("RefreshToken", &D::RefreshToken),
        json::Field("UAAOAuthClient", &D::UAAOAuthClient),
        json::Field("UAAOAuthClientSecret", &D::UAAOAuthClientSecret),
        json::Field("SSHOAuthClient", &D::SSHOAuthClient),
        json::Field("OrganizationFields", &D::OrganizationFields),
        json::Field("SpaceFields", &D::SpaceFields), json::Field("SSLDisabled", &D::SSLDisabled),
        json::Field("AsyncTimeout", &D::AsyncTimeout), json::Field("Trace", &D::Trace),
        json::Field("ColorEnabled", &D::ColorEnabled), json::Field("Locale", &D::Locale),
        json::Field("PluginRepos", &D::PluginRepos),
        json::Field("MinCLIVersion", &D::MinCLIVersion),
        json::Field("MinRecommendedCLIVersion", &D::MinRecommendedCLIVersion));
  }
};

// Every field empty but UAAOAuthClient "cf"; an empty key map.
CFConfigData NewCFConfigData();

}  // namespace hostkit::core_config

// Option records of the KMS settings operations.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/fields.h"
#include "vantrelserviceapiv1/kms_models.h"

namespace vantrelserviceapiv1 {

struct GetKmsSettingsOptions {
  std::optional<std::string> Location;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetKmsSettingsOptions, Location)
  VANTREL_SETTER(GetKmsSettingsOptions, Headers)
  static constexpr auto Fields() {
    using T = GetKmsSettingsOptions;
    return core::Table("vantrelserviceapiv1.GetKmsSettingsOptions",
                       VANTREL_FIELD(T, Location, "location", core::kQuery | core::kRequired));
  }
};

struct ReplaceKmsSettingsOptions {
  std::optional<std::string> Location;
  std::optional<std::string> EncryptionScheme;
  std::optional<std::string> ResourceGroup;
  std::optional<KMSSettingsPrimaryCrk> PrimaryCrk;
  std::optional<KMSSettingsSecondaryCrk> SecondaryCrk;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(ReplaceKmsSettingsOptions, Location)
  VANTREL_SETTER(ReplaceKmsSettingsOptions, EncryptionScheme)
  VANTREL_SETTER(ReplaceKmsSettingsOptions, ResourceGroup)
  VANTREL_SETTER(ReplaceKmsSettingsOptions, PrimaryCrk)
  VANTREL_SETTER(ReplaceKmsSettingsOptions, SecondaryCrk)
  VANTREL_SETTER(ReplaceKmsSettingsOptions, Headers)
  static constexpr auto Fields() {
    using T = ReplaceKmsSettingsOptions;
    return core::Table("vantrelserviceapiv1.ReplaceKmsSettingsOptions",
                       VANTREL_FIELD(T, Location, "location", core::kBody),
                       VANTREL_FIELD(T, EncryptionScheme, "encryption_scheme", core::kBody),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kBody),
                       VANTREL_FIELD(T, PrimaryCrk, "primary_crk", core::kBody),
                       VANTREL_FIELD(T, SecondaryCrk, "secondary_crk", core::kBody));
  }
};

struct GetDiscoveredKmsInstancesOptions {
  std::optional<std::string> EncryptionScheme;
  std::optional<std::string> Location;
  std::optional<std::string> ResourceGroup;
  std::optional<int64_t> Limit;
  std::optional<std::string> Sort;
  std::map<std::string, std::string> Headers;

  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, EncryptionScheme)
  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, Location)
  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, ResourceGroup)
  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, Limit)
  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, Sort)
  VANTREL_SETTER(GetDiscoveredKmsInstancesOptions, Headers)
  static constexpr auto Fields() {
    using T = GetDiscoveredKmsInstancesOptions;
    return core::Table(
        "vantrelserviceapiv1.GetDiscoveredKmsInstancesOptions",
        VANTREL_FIELD(T, EncryptionScheme, "encryption_scheme", core::kQuery | core::kRequired),
        VANTREL_FIELD(T, Location, "location", core::kQuery | core::kRequired),
        VANTREL_FIELD(T, ResourceGroup, "resource_group", core::kQuery),
        VANTREL_FIELD(T, Limit, "limit", core::kQuery),
        VANTREL_FIELD(T, Sort, "sort", core::kQuery));
  }
};

}  // namespace vantrelserviceapiv1

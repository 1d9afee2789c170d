// Option records of the KMS settings operations.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "vantrelserviceapiv1/kms_models.h"
#include "vantrelserviceapiv1/record.h"

namespace vantrelserviceapiv1 {

// Location goes into the query string and must be set; a set empty string passes validation and is
// sent as "location=".
#define VANTREL_GET_KMS_SETTINGS_OPTIONS(F) \
  F(std::optional<std::string>, Location, "location", kQuery | kRequired)
struct GetKmsSettingsOptions {
  VANTREL_OPTION_RECORD(GetKmsSettingsOptions, VANTREL_GET_KMS_SETTINGS_OPTIONS)
};

// Every member goes into the JSON body, whose top-level keys BuildRequest writes sorted by name.
// None is required, so an empty record still sends {}.
#define VANTREL_REPLACE_KMS_SETTINGS_OPTIONS(F)                               \
  F(std::optional<std::string>, Location, "location", kBody)                  \
  F(std::optional<std::string>, EncryptionScheme, "encryption_scheme", kBody) \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kBody)       \
  F(std::optional<KMSSettingsPrimaryCrk>, PrimaryCrk, "primary_crk", kBody)   \
  F(std::optional<KMSSettingsSecondaryCrk>, SecondaryCrk, "secondary_crk", kBody)
struct ReplaceKmsSettingsOptions {
  VANTREL_OPTION_RECORD(ReplaceKmsSettingsOptions, VANTREL_REPLACE_KMS_SETTINGS_OPTIONS)
};

// Two required query fields; the other three are sent only when set, and Limit's number goes out
// as text, 0 included.
#define VANTREL_GET_DISCOVERED_KMS_INSTANCES_OPTIONS(F)                                    \
  F(std::optional<std::string>, EncryptionScheme, "encryption_scheme", kQuery | kRequired) \
  F(std::optional<std::string>, Location, "location", kQuery | kRequired)                  \
  F(std::optional<std::string>, ResourceGroup, "resource_group", kQuery)                   \
  F(std::optional<int64_t>, Limit, "limit", kQuery)                                        \
  F(std::optional<std::string>, Sort, "sort", kQuery)
// The client's NewGetDiscoveredKmsInstancesOptions fills the two required members in table order,
// encryption scheme first.
struct GetDiscoveredKmsInstancesOptions {
  VANTREL_OPTION_RECORD(GetDiscoveredKmsInstancesOptions,
                        VANTREL_GET_DISCOVERED_KMS_INSTANCES_OPTIONS)
};

}  // namespace vantrelserviceapiv1

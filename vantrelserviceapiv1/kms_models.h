// The KMS settings models of the Vantrel service API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "vantrelserviceapiv1/model_decoder.h"

namespace vantrelserviceapiv1 {

struct KMSSettingsPrimaryCrk {
  std::optional<std::string> KmsName;
  std::optional<std::string> KmsPrivateEndpoint;
  std::optional<std::string> KeyCrn;
  static constexpr auto Fields() {
    using T = KMSSettingsPrimaryCrk;
    return core::Table("vantrelserviceapiv1.KMSSettingsPrimaryCrk",
                       VANTREL_FIELD(T, KmsName, "kms_name"),
                       VANTREL_FIELD(T, KmsPrivateEndpoint, "kms_private_endpoint"),
                       VANTREL_FIELD(T, KeyCrn, "key_crn"));
  }
};
VANTREL_MODEL_DECODER(KMSSettingsPrimaryCrk)

struct KMSSettingsSecondaryCrk {
  std::optional<std::string> KmsName;
  std::optional<std::string> KmsPrivateEndpoint;
  std::optional<std::string> KeyCrn;
  static constexpr auto Fields() {
    using T = KMSSettingsSecondaryCrk;
    return core::Table("vantrelserviceapiv1.KMSSettingsSecondaryCrk",
                       VANTREL_FIELD(T, KmsName, "kms_name"),
                       VANTREL_FIELD(T, KmsPrivateEndpoint, "kms_private_endpoint"),
                       VANTREL_FIELD(T, KeyCrn, "key_crn"));
  }
};
VANTREL_MODEL_DECODER(KMSSettingsSecondaryCrk)

// A location's KMS settings.
struct KMSSettings {
  std::optional<std::string> Location;
  std::optional<std::string> EncryptionScheme;
  std::optional<std::string> ResourceGroup;
  std::optional<KMSSettingsPrimaryCrk> PrimaryCrk;
  std::optional<KMSSettingsSecondaryCrk> SecondaryCrk;
  static constexpr auto Fields() {
    using T = KMSSettings;
    return core::Table("vantrelserviceapiv1.KMSSettings",
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, EncryptionScheme, "encryption_scheme"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, PrimaryCrk, "primary_crk"),
                       VANTREL_FIELD(T, SecondaryCrk, "secondary_crk"));
  }
};
VANTREL_MODEL_DECODER(KMSSettings)

// One key of a key-management instance.
struct KMSInstancesKeysItem {
  std::optional<std::string> Name;
  std::optional<std::string> Crn;
  std::optional<std::string> Error;
  static constexpr auto Fields() {
    using T = KMSInstancesKeysItem;
    return core::Table("vantrelserviceapiv1.KMSInstancesKeysItem",
                       VANTREL_FIELD(T, Name, "name"), VANTREL_FIELD(T, Crn, "crn"),
                       VANTREL_FIELD(T, Error, "error"));
  }
};
VANTREL_MODEL_DECODER(KMSInstancesKeysItem)

// One key-management instance.
struct KMSInstances {
  std::optional<std::string> Location;
  std::optional<std::string> EncryptionScheme;
  std::optional<std::string> ResourceGroup;
  std::optional<std::string> KmsCrn;
  std::optional<std::string> KmsName;
  std::optional<std::string> KmsPrivateEndpoint;
  std::optional<std::string> KmsPublicEndpoint;
  std::optional<std::vector<KMSInstancesKeysItem>> Keys;
  static constexpr auto Fields() {
    using T = KMSInstances;
    return core::Table("vantrelserviceapiv1.KMSInstances",
                       VANTREL_FIELD(T, Location, "location"),
                       VANTREL_FIELD(T, EncryptionScheme, "encryption_scheme"),
                       VANTREL_FIELD(T, ResourceGroup, "resource_group"),
                       VANTREL_FIELD(T, KmsCrn, "kms_crn"),
                       VANTREL_FIELD(T, KmsName, "kms_name"),
                       VANTREL_FIELD(T, KmsPrivateEndpoint, "kms_private_endpoint"),
                       VANTREL_FIELD(T, KmsPublicEndpoint, "kms_public_endpoint"),
                       VANTREL_FIELD(T, Keys, "keys"));
  }
};
VANTREL_MODEL_DECODER(KMSInstances)

// A page of key-management instances.
struct KMSDiscovery {
  std::optional<int64_t> TotalCount;
  std::optional<int64_t> Limit;
  std::optional<int64_t> Offset;
  std::optional<std::vector<KMSInstances>> KmsInstances;
  static constexpr auto Fields() {
    using T = KMSDiscovery;
    return core::Table("vantrelserviceapiv1.KMSDiscovery",
                       VANTREL_FIELD(T, TotalCount, "total_count"),
                       VANTREL_FIELD(T, Limit, "limit", core::kRequired),
                       VANTREL_FIELD(T, Offset, "offset", core::kRequired),
                       VANTREL_FIELD(T, KmsInstances, "kms_instances"));
  }
};
VANTREL_MODEL_DECODER(KMSDiscovery)

}  // namespace vantrelserviceapiv1

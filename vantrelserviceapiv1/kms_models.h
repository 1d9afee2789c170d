// The KMS settings models of the Vantrel service API and their decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vantrelserviceapiv1/model_decoder.h"
#include "vantrelserviceapiv1/record.h"

namespace vantrelserviceapiv1 {

// Each F entry gives the member's type, its name and its JSON key. Every member is optional, so a
// key missing from the answer leaves the member unset rather than failing the decoding.
#define VANTREL_KMS_SETTINGS_PRIMARY_CRK(F)                                 \
  F(std::optional<std::string>, KmsName, "kms_name")                        \
  F(std::optional<std::string>, KmsPrivateEndpoint, "kms_private_endpoint") \
  F(std::optional<std::string>, KeyCrn, "key_crn")
// Decoded under this struct's own name, which is how a type error inside "primary_crk" comes to be
// reported "as vantrelserviceapiv1.KMSSettingsPrimaryCrk".
struct KMSSettingsPrimaryCrk {
  VANTREL_MODEL_RECORD(KMSSettingsPrimaryCrk, VANTREL_KMS_SETTINGS_PRIMARY_CRK)
};

// The same three members and keys as the primary key's table, kept as a type of its own so that
// each key slot decodes, and is named in errors, separately.
#define VANTREL_KMS_SETTINGS_SECONDARY_CRK(F)                               \
  F(std::optional<std::string>, KmsName, "kms_name")                        \
  F(std::optional<std::string>, KmsPrivateEndpoint, "kms_private_endpoint") \
  F(std::optional<std::string>, KeyCrn, "key_crn")
struct KMSSettingsSecondaryCrk {
  VANTREL_MODEL_RECORD(KMSSettingsSecondaryCrk, VANTREL_KMS_SETTINGS_SECONDARY_CRK)
};

// A location's KMS settings.
#define VANTREL_KMS_SETTINGS(F)                                        \
  F(std::optional<std::string>, Location, "location")                  \
  F(std::optional<std::string>, EncryptionScheme, "encryption_scheme") \
  F(std::optional<std::string>, ResourceGroup, "resource_group")       \
  F(std::optional<KMSSettingsPrimaryCrk>, PrimaryCrk, "primary_crk")   \
  F(std::optional<KMSSettingsSecondaryCrk>, SecondaryCrk, "secondary_crk")
// Both key slots are optional models: an answer without "secondary_crk" leaves SecondaryCrk unset,
// while a set but empty one is written as {}.
struct KMSSettings {
  VANTREL_MODEL_RECORD(KMSSettings, VANTREL_KMS_SETTINGS)
};

// One key of a key-management instance.
#define VANTREL_KMS_INSTANCES_KEYS_ITEM(F)    \
  F(std::optional<std::string>, Name, "name") \
  F(std::optional<std::string>, Crn, "crn")   \
  F(std::optional<std::string>, Error, "error")
struct KMSInstancesKeysItem {
  VANTREL_MODEL_RECORD(KMSInstancesKeysItem, VANTREL_KMS_INSTANCES_KEYS_ITEM)
};

// One key-management instance.
#define VANTREL_KMS_INSTANCES(F)                                            \
  F(std::optional<std::string>, Location, "location")                       \
  F(std::optional<std::string>, EncryptionScheme, "encryption_scheme")      \
  F(std::optional<std::string>, ResourceGroup, "resource_group")            \
  F(std::optional<std::string>, KmsCrn, "kms_crn")                          \
  F(std::optional<std::string>, KmsName, "kms_name")                        \
  F(std::optional<std::string>, KmsPrivateEndpoint, "kms_private_endpoint") \
  F(std::optional<std::string>, KmsPublicEndpoint, "kms_public_endpoint")   \
  F(std::optional<std::vector<KMSInstancesKeysItem>>, Keys, "keys")
// Keys is a list of item models; a JSON null entry in that list still counts as an entry, with
// every member of it unset.
struct KMSInstances {
  VANTREL_MODEL_RECORD(KMSInstances, VANTREL_KMS_INSTANCES)
};

// A page of key-management instances.
#define VANTREL_KMS_DISCOVERY(F)                         \
  F(std::optional<int64_t>, TotalCount, "total_count")   \
  F(std::optional<int64_t>, Limit, "limit", kRequired)   \
  F(std::optional<int64_t>, Offset, "offset", kRequired) \
  F(std::optional<std::vector<KMSInstances>>, KmsInstances, "kms_instances")
// Limit and Offset carry kRequired, which makes them written as null when unset, while the other
// unset members are left out of the JSON entirely.
struct KMSDiscovery {
  VANTREL_MODEL_RECORD(KMSDiscovery, VANTREL_KMS_DISCOVERY)
};

// The decoders of the models above, each named Unmarshal followed by the model's name:
// declared here and defined in kms_models.cpp, where they are instantiated once.
#define VANTREL_KMS_MODELS(X) \
  X(KMSSettingsPrimaryCrk)    \
  X(KMSSettingsSecondaryCrk)  \
  X(KMSSettings)              \
  X(KMSInstancesKeysItem)     \
  X(KMSInstances)             \
  X(KMSDiscovery)
// Declares one Unmarshal function per listed model, taking the raw object and filling the optional
// model, returning the decoding error if any.
VANTREL_KMS_MODELS(VANTREL_DECLARE_MODEL_DECODER)

}  // namespace vantrelserviceapiv1

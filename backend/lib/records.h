// The common library's document records: the account record of the service's document
// database with its key settings, and the activity text types.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "support/json.h"

namespace backend::lib {

// The document-database client's document base; a record's JSON carries these members at its
// own top level.
struct VantrelDocument {
  std::string ID;
  std::string Rev;
  std::map<std::string, support::json::Value> Attachments;
  std::string LastUpdatedAt;  // RFC 3339, empty when never set

  void SetLastUpdatedTime();
  const std::string& GetLastUpdatedTime() const { return LastUpdatedAt; }
};

enum KMSKeyStatus : int {
  KeyStatusPreActivation = 0,
  KeyStatusActive = 1,
  KeyStatusSuspended = 2,
  KeyStatusDeActivated = 3,
  KeyStatusDestroyed = 5,
};

struct KeyMetadata {
  std::string KMSPrivateEndpoint, ResourceGroup, KMSCRN, KeyCRN, KeyID, KeyName, KMSInstanceName;
  int Keytatus = KeyStatusPreActivation;  // the service's own spelling

  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields(
        "KeyMetadata", Field("kms_private_endpoint", &KeyMetadata::KMSPrivateEndpoint),
        Field("resource_group", &KeyMetadata::ResourceGroup),
        Field("kms_crn", &KeyMetadata::KMSCRN), Field("key_crn", &KeyMetadata::KeyCRN),
        Field("key_id", &KeyMetadata::KeyID), Field("key_name", &KeyMetadata::KeyName),
        Field("kms_instance_name", &KeyMetadata::KMSInstanceName),
        Field("key_status", &KeyMetadata::Keytatus));
  }
};

struct KMSSettings {
  std::string EncryptionScheme = "KMS03";  // KMS03, KMS04 or KMS05
  KeyMetadata PrimarySetting, SecondarySetting;

  static constexpr auto JsonFields() {
    using support::json::Field;
    return support::json::Fields("KMSSettings",
                                 Field("encryption_scheme", &KMSSettings::EncryptionScheme),
                                 Field("primary_setting", &KMSSettings::PrimarySetting),
                                 Field("secondary_setting", &KMSSettings::SecondarySetting));
  }
};

struct AccountRecord : VantrelDocument {
  std::string Type;  // the record type, ACCOUNT
  std::string Account;
  std::string InstanceID;
  std::string StartTime;
  std::string Status;  // created, deleted or suspended
  bool Deleted = false;
  backend::lib::KMSSettings KMSSettings;

  static constexpr auto JsonFields() {
    using support::json::Field;
    using support::json::kOmitEmpty;
    return support::json::Fields(
        "AccountRecord", Field("_id", &AccountRecord::ID, kOmitEmpty),
        Field("_rev", &AccountRecord::Rev, kOmitEmpty),
        Field("_attachments", &AccountRecord::Attachments, kOmitEmpty),
        Field("updated_at_", &AccountRecord::LastUpdatedAt, kOmitEmpty),
        Field("type", &AccountRecord::Type), Field("account", &AccountRecord::Account),
        Field("instanceid", &AccountRecord::InstanceID),
        Field("starttime", &AccountRecord::StartTime), Field("status", &AccountRecord::Status),
        Field("deleted", &AccountRecord::Deleted),
        Field("kms_setting", &AccountRecord::KMSSettings));
  }
};

// Names of a workspace activity's action and status; their text form is the text itself.
struct ActivityAction {
  std::string value;
  const std::string& String() const { return value; }
};
struct ActivityStatus {
  std::string value;
  const std::string& String() const { return value; }
};

}  // namespace backend::lib

// The KMS settings map that the enable command hands to the client, and its translation into
// the generated client's replace options.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "vantrelserviceapiv1/kms_options.h"

namespace vantrel {

// Keys "location", "scheme", "group", "primary_name", "primary_crn", "primary_endpoint",
// "secondary_name", "secondary_crn", "secondary_endpoint". An absent key (or one without a
// value) is not sent; a present one is sent with its text, the empty text included.
using KMSSettingsMap = std::map<std::string, std::optional<std::string>>;

// The primary key record is always set; the secondary one only when the map holds both
// "secondary_crn" and "secondary_endpoint".
vantrelserviceapiv1::ReplaceKmsSettingsOptions ReplaceKmsSettingsOptionsFrom(
    const KMSSettingsMap& settings);

}  // namespace vantrel

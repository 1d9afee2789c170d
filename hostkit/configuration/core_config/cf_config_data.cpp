#include "hostkit/configuration/core_config/cf_config_data.h"

namespace hostkit::core_config {

CFConfigData NewCFConfigData() {
  CFConfigData d;
  d.UAAOAuthClient = "cf";
  return d;
}

support::Result<std::string> CFConfigData::Marshal() {
  ConfigVersion = kCFConfigVersion;
  return configuration::MarshalRecord(*this);
}

support::Error CFConfigData::Unmarshal(std::string_view bytes) {
  auto parsed = configuration::ParseFile(bytes);
  if (!parsed) return parsed.error();
  if (support::Error err = support::json::DecodeValue(*parsed, *this)) {
    // As for the host file: the key map must hold what the rewrite of the first read keeps.
    if (parsed->is_object()) {
      auto value = configuration::RecordToValue(*this);
      value["ConfigVersion"] = kCFConfigVersion;
      raw.Reset(std::move(value));
    }
    return err;
  }
  if (ConfigVersion != kCFConfigVersion) {
    *this = CFConfigData{};
    return {};
  }
  raw.Reset(std::move(*parsed));
  return {};
}

}  // namespace hostkit::core_config

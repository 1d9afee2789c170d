#include "hostkit/configuration/core_config/pq_config_data.h"

namespace hostkit::core_config {

PQConfigData NewPQConfigData() { return PQConfigData{}; }

support::Result<std::string> PQConfigData::Marshal() { return configuration::MarshalRecord(*this); }

support::Error PQConfigData::Unmarshal(std::string_view bytes) {
  auto parsed = configuration::ParseFile(bytes);
  if (!parsed) return parsed.error();
  if (support::Error err = support::json::DecodeValue(*parsed, *this)) {
    // A partly decoded object is written back as the record; the key map must match it, or a
    // later token save would write the token keys alone and drop the user's settings.
    if (parsed->is_object()) raw.Reset(configuration::RecordToValue(*this));
    return err;
  }
  raw.Reset(std::move(*parsed));
  return {};
}

}  // namespace hostkit::core_config

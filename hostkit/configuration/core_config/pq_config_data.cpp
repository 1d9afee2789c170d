#include "hostkit/configuration/core_config/pq_config_data.h"

namespace hostkit::core_config {

PQConfigData NewPQConfigData() { return PQConfigData{}; }

support::Result<std::string> PQConfigData::Marshal() { return configuration::MarshalRecord(*this); }

support::Error PQConfigData::Unmarshal(std::string_view bytes) {
  auto parsed = configuration::ParseFile(bytes);
  if (!parsed) return parsed.error();
  support::Error err = support::json::DecodeValue(*parsed, *this);
  // A value of the wrong type costs the rest nothing: the key map holds every key as the file
  // does, that one too, so that a token save changes the tokens alone.
  if (err) err = configuration::Mistyped<PQConfigData>(bytes, *parsed, err);
  raw.Reset(std::move(*parsed));
  return err;
}

}  // namespace hostkit::core_config

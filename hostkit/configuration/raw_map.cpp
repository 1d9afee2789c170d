#include "hostkit/configuration/raw_map.h"

namespace hostkit::configuration {

support::Result<std::string> RawMap::Marshal() {
  support::json::Writer w(FileWriteOptions());
  w.Raw(map_);
  if (w.error()) return support::Fail(w.error());
  return std::move(w.out());
}

support::Error RawMap::Unmarshal(std::string_view bytes) {
  auto parsed = support::json::Parse(bytes);
  if (!parsed) return parsed.error();
  if (parsed->is_null()) {
    map_ = support::json::Value::object();
    return {};
  }
  if (!parsed->is_object()) return support::json::MismatchError(*parsed, "map", "");
  map_ = std::move(*parsed);
  return {};
}

void RawMap::Reset(support::json::Value object) {
  map_ = object.is_object() ? std::move(object) : support::json::Value::object();
}

}  // namespace hostkit::configuration

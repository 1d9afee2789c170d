// The key map of a configuration file as read: every key, known to the kit or not, so that a
// token save can rewrite the file without losing the host tool's other settings.
#pragma once

#include <string>
#include <string_view>

#include "hostkit/configuration/persistor.h"
#include "support/json.h"

namespace hostkit::configuration {

// Configuration files: two-blank indentation, "<", ">" and "&" escaped.
inline support::json::WriteOptions FileWriteOptions() {
  support::json::WriteOptions options;
  options.escape_html = true;
  options.indent = "  ";
  return options;
}

// The JSON of a configuration file: an object, or null (a file that holds no settings).
// Anything else, not JSON or another kind of value at the top, fails with an UntakenContent.
support::Result<support::json::Value> ParseFile(std::string_view bytes);

class RawMap : public DataInterface {
 public:
  RawMap() : map_(support::json::Value::object()) {}

  // Two-blank indentation, keys of every object in ascending byte order.
  support::Result<std::string> Marshal() override;
  // Replaces the map with the members of a JSON object (null empties it); anything else fails
  // (see ParseFile) and keeps it.
  support::Error Unmarshal(std::string_view bytes) override;

  const support::json::Value& value() const { return map_; }
  // Takes the members of an object value (anything else empties the map).
  void Reset(support::json::Value object);
  void Set(const std::string& key, support::json::Value value) { map_[key] = std::move(value); }

 private:
  support::json::Value map_;
};

// The JSON of a record as a key map, as a whole-record save leaves it.
template <class R>
support::json::Value RecordToValue(const R& record) {
  auto parsed = support::json::Parse(support::json::Encode(record));
  return parsed ? *parsed : support::json::Value::object();
}

// Encodes a configuration record: field order, two-blank indentation, HTML-safe escapes.
template <class R>
support::Result<std::string> MarshalRecord(const R& record) {
  support::Error err;
  std::string out = support::json::Encode(record, FileWriteOptions(), &err);
  if (err) return support::Fail(err);
  return out;
}

}  // namespace hostkit::configuration

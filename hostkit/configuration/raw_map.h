// The key map of a configuration file as read: every key, known to the kit or not, so that a
// token save can rewrite the file without losing the host tool's other settings.
#pragma once

#include <functional>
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

// The JSON of a configuration file: an object, or null (a file that holds no settings: null,
// or nothing but blanks, as a file that its writer has just emptied to write it again holds).
// Anything else, not JSON or another kind of value at the top, fails with an UntakenContent.
support::Result<support::json::Value> ParseFile(std::string_view bytes);

// The value of a file's object (file, parsed from bytes) that its record does not take, the
// first in the file's order, as a MistypedValue; none when the record takes them all. Records
// and lists are looked into, so that the value named is the innermost. decodes says whether a
// JSON value decodes into the record without error.
support::Error FindMistyped(std::string_view bytes, const support::json::Value& file,
                            const std::function<bool(const support::json::Value&)>& decodes);

// The MistypedValue of a file that the record R decoded with the error decoding: the value at
// fault, or else a value of the wrong type unnamed.
template <class R>
support::Error Mistyped(std::string_view bytes, const support::json::Value& file,
                        const support::Error& decoding) {
  support::Error found = FindMistyped(bytes, file, [](const support::json::Value& v) {
    R record;
    return !support::json::DecodeValue(v, record);
  });
  if (found) return found;
  return support::Error::Make<MistypedValue>(
      "a value", "of the wrong type (" + decoding.Text() + ")", std::string_view::npos);
}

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
  // Sets the member that a record's read takes for the field: the last key in the map's order
  // that names it, exactly or case-insensitively (support::json::KeyMatches), else the field's
  // own key. The other keys that name it go: their values are not what the read took, and kept
  // they could sort after this one and win the next read.
  void SetField(std::string_view field, support::json::Value value);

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

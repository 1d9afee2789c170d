#include "hostkit/configuration/raw_map.h"

namespace hostkit::configuration {

support::Result<std::string> RawMap::Marshal() {
  support::json::Writer w(FileWriteOptions());
  w.Raw(map_);
  if (w.error()) return support::Fail(w.error());
  return std::move(w.out());
}

namespace {

// The kind of a value that stands where a configuration file's object belongs.
std::string_view KindOf(const support::json::Value& v) {
  if (v.is_array()) return "an array";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return "a number";
}

// The offset of the document's value: after a byte order mark and blanks.
size_t ValueStart(std::string_view bytes) {
  size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < bytes.size() &&
         (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r'))
    ++at;
  return at;
}

}  // namespace

support::Result<support::json::Value> ParseFile(std::string_view bytes) {
  auto parsed = support::json::Parse(bytes);
  if (!parsed) {
    if (const auto* syntax = parsed.error().As<support::json::SyntaxError>())
      return support::Fail(support::Error::Make<UntakenContent>(syntax->fault(), syntax->offset()));
    return support::Fail(
        support::Error::Make<UntakenContent>(parsed.error().Text(), std::string_view::npos));
  }
  if (parsed->is_object() || parsed->is_null()) return parsed;
  return support::Fail(support::Error::Make<UntakenContent>(
      std::string(KindOf(*parsed)) + " instead of a JSON object", ValueStart(bytes)));
}

support::Error RawMap::Unmarshal(std::string_view bytes) {
  auto parsed = ParseFile(bytes);
  if (!parsed) return parsed.error();
  if (parsed->is_null()) {
    map_ = support::json::Value::object();
    return {};
  }
  map_ = std::move(*parsed);
  return {};
}

void RawMap::Reset(support::json::Value object) {
  map_ = object.is_object() ? std::move(object) : support::json::Value::object();
}

}  // namespace hostkit::configuration

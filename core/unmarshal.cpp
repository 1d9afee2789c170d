/*
 * Non-template helpers of model decoding: the error text that names the failing property and type,
 * and the lookup of the raw object a model decoder should read.
 */
#include "core/unmarshal.h"

namespace core::internal {

support::Error Wrap(std::string_view property, const std::string& type_name,
                    const support::Error& cause) {
  // With property "keys" and type "list of fixture.Key", this gives "error unmarshalling property
  // 'keys' as list of fixture.Key: <cause>"; an empty property drops the whole "property ... as"
  // part.
  std::string insert =
      property.empty() ? std::string() : support::Sprintf(" property '%s' as", property);
  return support::Errorf("error unmarshalling%s %s: %s", insert, type_name, cause);
}

support::Error ExpectedInput(std::string_view want, std::string_view got) {
  return support::Errorf("expected 'rawInput' to be a %s but was %s", want, got);
}

const support::json::Value* Member(const RawObject* raw, std::string_view property) {
  if (!raw) return nullptr;
  auto it = raw->find(std::string(property));
  if (it == raw->end() || it->second.is_null()) return nullptr;
  return &it->second;
}

support::Error GetUnmarshalInputSource(const RawObject* raw, std::string_view property,
                                       InputSource& out) {
  // Resetting first means nothing from an earlier call survives in out.
  out = InputSource{};
  // An empty property selects raw itself, and it is marked found even when raw is null, in which
  // case source stays null.
  if (property.empty()) {
    out.found = true;
    out.source = raw;
    return {};
  }
  const auto* value = Member(raw, property);
  if (!value) return {};
  RawObject object;
  if (auto err = ReadJson(*value, object)) return err;
  out.object = std::move(object);
  out.found = true;
  // source points into out's own object, so it is only valid while that same InputSource lives and
  // is not copied or moved.
  out.source = &*out.object;
  return {};
}

}  // namespace core::internal

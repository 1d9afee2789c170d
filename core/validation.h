// Checks shared by the core and the generated client: option records validated against the
// "required" marks of their field tables, the null test, JSON media types, the list-to-text
// conversion of query lists, and the home directory of the credentials search.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/json_codec.h"
#include "support/error.h"
#include "support/fmt.h"

namespace core {

// True for a null pointer, an empty optional and a null free-form value.
template <class T>
bool IsNil(const T* p) {
  return p == nullptr;
}
template <class T>
bool IsNil(const std::shared_ptr<T>& p) {
  return p == nullptr;
}
template <class T>
bool IsNil(const std::optional<T>& v) {
  return !v.has_value();
}
inline bool IsNil(std::nullptr_t) { return true; }

namespace internal {

// The line of a required field left unset, and the path of a field below path.
void NoteUnset(const std::string& path, std::string_view name, std::vector<std::string>& lines);
std::string FieldPath(const std::string& path, std::string_view name);

// Appends one line per required field that is unset, walking into set nested models.
template <class T>
void CollectFailures(const T& record, const std::string& path, std::vector<std::string>& lines) {
  ForEachField<T>([&](const auto& f) {
    const auto& m = record.*(f.member);
    using M = std::remove_cvref_t<decltype(m)>;
    if (f.Is(kRequired) && !IsSet(m)) NoteUnset(path, f.name, lines);
    if constexpr (Described<ValueOfT<M>>) {
      if constexpr (IsOptional<M>::value) {
        if (m) CollectFailures(*m, FieldPath(path, f.name), lines);
      } else {
        CollectFailures(m, FieldPath(path, f.name), lines);
      }
    }
    return true;
  });
}

support::Error ValidationFailure(std::string_view param_name,
                                 const std::vector<std::string>& lines);

}  // namespace internal

// Validates a described record under its parameter name ("getKmsSettingsOptions").
template <class T>
support::Error ValidateStruct(const T* param, std::string_view param_name) {
  if (IsNil(param)) return support::Errorf("%s cannot be nil", param_name);
  std::vector<std::string> lines;
  internal::CollectFailures(*param, std::string(T::Fields().ShortName()), lines);
  if (lines.empty()) return {};
  return internal::ValidationFailure(param_name, lines);
}

// application/json or application/merge-patch+json, any case, optional parameters.
bool IsJSONMimeType(std::string_view mime_type);
// application/json-patch+json, any case, optional parameters.
bool IsJSONPatchMimeType(std::string_view mime_type);

// HOMEDRIVE followed by HOMEPATH, else USERPROFILE.
std::string UserHomeDir();

// True when one element equals contains exactly.
bool SliceContains(const std::vector<std::string>& slice, std::string_view contains);

namespace internal {
support::Result<std::vector<std::string>> SplitJsonList(const std::string& json);
}

// A list as texts, for sending as one query parameter: texts unquoted, other values as
// their JSON text.
template <class T>
support::Result<std::vector<std::string>> ConvertSlice(const std::vector<T>* slice) {
  if (IsNil(slice)) return support::Fail("The 'slice' parameter cannot be nil");
  if (slice->empty()) return std::vector<std::string>{};
  auto json = ToJson(*slice);
  if (!json)
    return support::Fail(
        support::Errorf("An error occurred while marshalling the slice: %s", json.error()));
  return internal::SplitJsonList(*json);
}

}  // namespace core

/*
 * Builds error texts for JSON values that do not fit the type being read. The text names the
 * value's kind, or the number itself for numbers.
 */
#include "core/json_codec.h"

namespace core {

std::string_view JsonKindWord(const support::json::Value& j) {
  if (j.is_string()) return "string";
  if (j.is_boolean()) return "bool";
  if (support::json::IsNumber(j)) return "number";
  if (j.is_array()) return "array";
  if (j.is_object()) return "object";
  return "null";
}

support::Error MismatchError(const support::json::Value& j, const std::string& type_name) {
  if (support::json::IsNumber(j)) {
    const std::string_view kept = support::json::KeptNumberText(j);
    // The number's kept text is preferred; dump() runs only when no text was kept.
    const std::string written = kept.empty() ? j.dump() : std::string();
    return support::Errorf("cannot unmarshal number %s into a value of type %s",
                           support::json::NumberInError(kept.empty() ? written : kept), type_name);
  }
  return support::Errorf("cannot unmarshal %s into a value of type %s", JsonKindWord(j), type_name);
}

}  // namespace core

// The one JSON output path of the commands: any record, list or free-form value, indented by
// two blanks, with "<", ">" and "&" written as themselves, printed through the UI.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json_codec.h"
#include "hostkit/terminal/ui.h"
#include "support/error.h"
#include "support/json.h"
#include "support/json_spool.h"

namespace utils {

// Indentation of two blanks, no HTML escaping: the characters are never escaped, so a value
// that itself holds the text of an escape keeps it.
support::json::WriteOptions PrettyJSONOptions();

namespace pretty_json_internal {
// Prints the encoded text and a line break; an encoding error is returned and nothing printed.
support::Error PrintJSONText(const std::string& text, const support::Error& encode_error,
                             hostkit::terminal::UI& ui);

// The generated service models (and lists of them) have writers of their own.
template <class T>
struct IsModel : std::bool_constant<core::Described<T>> {};
template <class T>
struct IsModel<std::vector<T>> : IsModel<T> {};
template <class T>
struct IsModel<std::optional<T>> : IsModel<T> {};
}  // namespace pretty_json_internal

template <class T>
support::Error PrintPrettyJSON(const T& obj, hostkit::terminal::UI& ui) {
  if constexpr (pretty_json_internal::IsModel<T>::value) {
    auto text = core::ToJson(obj, PrettyJSONOptions());
    if (!text) return pretty_json_internal::PrintJSONText({}, text.error(), ui);
    return pretty_json_internal::PrintJSONText(*text, {}, ui);
  } else {
    // Written as it is encoded, in pieces: a long listing is never held whole as text.
    hostkit::terminal::Writer& out = ui.Writer();
    if (support::Error err = support::json::EncodeTo(
            obj, PrettyJSONOptions(), [&out](std::string_view piece) { out.Write(piece); }))
      return err;
    out.Write("\n");
    return {};
  }
}

// PrintPrettyJSON of a record whose list member was encoded element by element as it came
// (a listing of every page, support/json_spool.h): the same text, with the spooled list as the
// member's value.
template <class R, class M>
support::Error PrintPrettyJSONWithList(const R& record, M R::*member, support::json::Spool& list,
                                       hostkit::terminal::UI& ui) {
  hostkit::terminal::Writer& out = ui.Writer();
  if (support::Error err =
          support::json::EncodeWithSpool(record, member, list, PrettyJSONOptions(),
                                         [&out](std::string_view piece) { out.Write(piece); }))
    return err;
  out.Write("\n");
  return {};
}

}  // namespace utils

/*
 * Encoding options and the final print step that PrintPrettyJSON uses for service models.
 */
#include "utils/pretty_json.h"

namespace utils {

support::json::WriteOptions PrettyJSONOptions() {
  support::json::WriteOptions options;
  options.escape_html = false;
  options.indent = "  ";
  return options;
}

namespace pretty_json_internal {
support::Error PrintJSONText(const std::string& text, const support::Error& encode_error,
                             hostkit::terminal::UI& ui) {
  // The error is returned before Say, so the UI gets no partial text.
  if (encode_error) return encode_error;
  ui.Say("%+v", text);
  return {};
}
}  // namespace pretty_json_internal

}  // namespace utils

/*
 * Checks a template type by hand. After trimming and lower-casing it needs the fixed prefix and a
 * two-character minor of 11, 12 or 13, optionally followed by a dot and one or more digits.
 */
#include "utils/template_type.h"

#include <string>

#include "support/strings.h"

namespace utils {

bool IsValidVantrelType(std::string_view type) {
  const std::string text = support::ToLower(support::TrimSpace(type));
  std::string_view rest = text;
  static constexpr std::string_view kPrefix = "terraform_v0.";
  if (!support::HasPrefix(rest, kPrefix)) return false;
  rest.remove_prefix(kPrefix.size());
  if (rest.size() < 2) return false;
  const std::string_view minor = rest.substr(0, 2);
  if (minor != "11" && minor != "12" && minor != "13") return false;
  rest.remove_prefix(2);
  if (rest.empty()) return true;
  if (rest.front() != '.' || rest.size() < 2) return false;
  for (char c : rest.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace utils

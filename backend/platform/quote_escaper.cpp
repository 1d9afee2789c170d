/*
 * Copies the text, putting one backslash before each backslash and each double quote, in one
 * left-to-right pass.
 */
#include "backend/platform/quote_escaper.h"

namespace backend::platform {

std::string QuoteEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace backend::platform

// The back-end REST packages' quote escaper: a backslash before every backslash and every
// double quote, in one left-to-right pass.
#pragma once

#include <string>
#include <string_view>

namespace backend::platform {

std::string QuoteEscape(std::string_view s);

}  // namespace backend::platform

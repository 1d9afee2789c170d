// The number of terminal columns a UTF-8 text takes: East-Asian wide and full-width
// characters two, control, format, combining and unassigned characters none, the others one;
// East-Asian ambiguous characters two only under the East-Asian setting.
#pragma once

#include <cstddef>
#include <string_view>

#include "hostkit/environment.h"

namespace hostkit::terminal {

// The environment switch of the East-Asian setting: "1" turns it on, any other non-empty
// value off; when it is unset or empty the locale's character set decides (on for the
// legacy Japanese, Chinese and Korean sets).
inline constexpr std::string_view kEastAsianSwitch = "DISPLAY_WIDTH_EASTASIAN";

bool EastAsianSetting(const Environment& env);

size_t DisplayWidth(std::string_view text, bool east_asian);
// Under the process's East-Asian setting, read once.
size_t DisplayWidth(std::string_view text);

}  // namespace hostkit::terminal

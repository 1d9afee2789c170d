// Colour for terminal output: the seven colour functions (Select Graphic Rendition
// sequences), the removal of such sequences, and the process-wide decision whether to colour
// at all (colour environment variable, host setting, whether standard output is a console).
#pragma once

#include <string>
#include <string_view>

#include "hostkit/environment.h"

namespace hostkit::terminal {

// ESC "[" params "m" text ESC "[0m", or the text unchanged while colour is off.
std::string Colorize(std::string_view text, std::string_view params);
std::string HeaderColor(std::string_view text);              // bold
std::string CommandColor(std::string_view text);             // yellow, bold
std::string FailureColor(std::string_view text);             // red, bold
std::string SuccessColor(std::string_view text);             // green, bold
std::string PromptColor(std::string_view text);              // cyan, bold
std::string TableContentHeaderColor(std::string_view text);  // cyan, bold
std::string WarningColor(std::string_view text);             // magenta, bold

// The text without the colour sequences ESC "[" [n[;n]] ("m" | "|" | "K"), n of 1 or 2 digits.
std::string Decolorize(std::string_view text);

// Whether standard output was a console when the process started.
bool TerminalSupportsColors();
// The host tool's colour setting; empty until the run copies it in.
std::string UserAskedForColors();
void SetUserAskedForColors(std::string setting);

// The decision, exact and case-sensitive: env "false" -> off; setting "false" (env not
// "true") -> off; setting or env "true" -> on; otherwise on exactly on a console.
bool ColorsEnabled(std::string_view env_color, std::string_view setting, bool terminal);
// The decision over the colour environment variable, UserAskedForColors and the console.
bool ColorsEnabled(const Environment& env = ProcessEnvironment());
// Switches colour on or off by ColorsEnabled (at start-up, and again when a run begins).
void InitColorSupport(const Environment& env = ProcessEnvironment());

}  // namespace hostkit::terminal

// The plug-in's configuration constants: its names, versions and request header names.
#pragma once

#include <string>
#include <string_view>

namespace config {

inline constexpr std::string_view Plugin = "vantrel";      // the name in the metadata
inline constexpr std::string_view PluginName = "vantrel";  // usage lines, help, the application
inline constexpr std::string_view PluginNameSpace = PluginName;

inline constexpr int PluginMajorVersion = 1;
inline constexpr int PluginMinorVersion = 5;
inline constexpr int PluginBuildVersion = 5;
inline constexpr std::string_view PluginVersion = "1.5.5";

// The lowest host-tool version the plug-in accepts.
inline constexpr int PellmorMajorVersion = 0;
inline constexpr int PellmorMinorVersion = 15;
inline constexpr int PellmorBuildVersion = 1;

inline constexpr std::string_view RequestOriginHeader = "Korvo-Vantrel-RequestOrigin";

// A configuration constant's name, with its two derived forms.
struct Const {
  std::string_view name;
  std::string Flag() const;    // lower case
  std::string EnvVar() const;  // "VANTREL_" + upper case
};

}  // namespace config

/*
 * Derives a constant's flag spelling, its lower-cased name, and its environment variable, its
 * upper-cased name behind a fixed prefix.
 */
#include "config/constants.h"

#include "support/fmt.h"
#include "support/strings.h"

namespace config {

static_assert(PluginMajorVersion == 1 && PluginMinorVersion == 5 && PluginBuildVersion == 5,
              "PluginVersion spells these numbers");

std::string Const::Flag() const { return support::ToLower(name); }
std::string Const::EnvVar() const { return "VANTREL_" + support::ToUpper(name); }

}  // namespace config

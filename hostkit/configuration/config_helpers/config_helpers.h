// Where the host tool's configuration lives: the configuration directory, its two
// configuration files and the plug-in folders. Computed anew on every call; nothing is made.
#pragma once

#include <string>
#include <string_view>

#include "hostkit/environment.h"

namespace hostkit::config_helpers {

// "HOMEDRIVE" directly followed by "HOMEPATH"; else "USERPROFILE"; else "HOME"; else the
// account database's home of the current user, so a configuration never lands in the
// working directory.
std::string UserHomeDir(const Environment& env = ProcessEnvironment());

// DODUZIVEVO_CONFIG_HOME when not empty; else <home>/.doduzivevo when anything exists there;
// else <home>/.pellmor. The home is DODUZIVEVO_HOME, PELLMOR_HOME, then UserHomeDir.
std::string ConfigDir(const Environment& env = ProcessEnvironment());
std::string ConfigFilePath(const Environment& env = ProcessEnvironment());
std::string CFHome(const Environment& env = ProcessEnvironment());
std::string CFConfigDir(const Environment& env = ProcessEnvironment());
std::string CFConfigFilePath(const Environment& env = ProcessEnvironment());
std::string PluginRepoDir(const Environment& env = ProcessEnvironment());
std::string PluginDir(std::string_view plugin_name, const Environment& env = ProcessEnvironment());

// Joins two path elements with "/" and cleans the result (empty elements are skipped).
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace hostkit::config_helpers

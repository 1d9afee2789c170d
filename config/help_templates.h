// The help values and the three help templates of the command-line application, their
// headings in the locale the catalogue chose.
#pragma once

#include <map>
#include <string>

namespace config {

// "PluginName" and "Version"; the command-not-found hook adds "Command".
std::map<std::string, std::string>& Help();

// Built on first use, which comes after the catalogue's start-up has chosen the locale.
const std::string& HelpTemplate();            // the application
const std::string& CommandHelpTemplate();     // one command
const std::string& SubcommandHelpTemplate();  // a command group

}  // namespace config

/*
 * Builds the command-line help texts: template strings whose headings come from the message
 * catalogue and whose {{...}} placeholders the template engine fills from the application and its
 * commands. Each template is a function-local static made once on its first call. The catalogue's
 * locale must therefore be chosen before that call, and a later change of locale is not seen.
 */
#include "config/help_templates.h"

#include "config/constants.h"
#include "i18n/i18n.h"

namespace config {

namespace {

// The command list of the application and group help; the quoted tab is the column break.
constexpr const char* kCommandList =
    "\n   {{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}{{\"\\t\"}} "
    "{{.Description}}\n   {{end}}";

}  // namespace

// Returned by non-const reference, so callers add entries to this one shared map.
std::map<std::string, std::string>& Help() {
  static std::map<std::string, std::string> help = {
      {"PluginName", std::string(PluginName)},
      {"Version", std::string(PluginVersion)},
  };
  return help;
}

const std::string& HelpTemplate() {
  static const std::string t =
      i18n::T("help_name") + "\n   {{.Name}} - {{.Usage}}\n\n" + i18n::T("help_usage") +
      "\n   {{.Name}} command [arguments...] [options...]\n\n" + i18n::T("help_commands") +
      kCommandList + "\n" +
      i18n::T("help_more_information", {{"CmdHelp", "{{.Name}} help [command]"}}) + "\n\n";
  return t;
}

// The alias and options sections appear only when the command has a short name or visible flags.
const std::string& CommandHelpTemplate() {
  static const std::string t = i18n::T("help_name") +
                               "\n   {{.Name}} - {{.Description}}{{with .ShortName}}\n" +
                               i18n::T("help_alias") + "\n   {{.}}{{end}}\n\n" +
                               i18n::T("help_usage") + "\n   {{.Usage}}\n{{with .VisibleFlags}}\n" +
                               i18n::T("help_options") + "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
  return t;
}

const std::string& SubcommandHelpTemplate() {
  static const std::string t =
      i18n::T("help_name") + "\n   {{.Name}} - {{.Usage}}\n\n" + i18n::T("help_usage") +
      "\n   {{.Name}} command [arguments...] [options...]\n{{if .Commands}}\n" +
      i18n::T("help_commands") + kCommandList + "{{end}}\n";
  return t;
}

}  // namespace config

#include "commands/version_command.h"

#include "config/constants.h"
#include "i18n/i18n.h"
#include "hostkit/terminal/ui.h"
#include "utils/flags.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"

namespace commands {

cli::Command VersionCommand::GetMetadata() const {
  VersionCommand self = *this;
  cli::Command c;
  c.name = "version";
  c.category = std::string(config::PluginNameSpace);
  c.description = i18n::T("version_command_description");
  c.usage = "kc " + std::string(config::PluginName) + " version " + "[--output OUTPUT]" + "[--json]";
  c.flags = utils::FlagList({utils::JSONFlag, utils::OutputFormatFlag});
  c.action = [self](const cli::Context& ctx) { return self.Run(ctx); };
  c.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
    return self.OnUsageError(ctx, err, sub);
  };
  return c;
}

support::Error VersionCommand::Run(const cli::Context& ctx) const {
  hostkit::terminal::UI& ui = *s_.ui;
  auto version = s_.vant->Version();
  if (!version) {
    ui.Failed(i18n::T("failed_fetching_version"));
    return version.error();
  }
  // The JSON flag wins, whatever its value; "json" is the one output format there is.
  const bool json = ctx.IsSet("json") || (ctx.IsSet("output") && ctx.String("output") == "json");
  if (json) {
    if (utils::PrintPrettyJSON(*version, ui))
      ui.Warn(i18n::T("Could not read the response. Please verify that your request is correct. If "
                      "the problem persists, contact Korvo Cloud support"));
    return {};
  }
  if (ctx.IsSet("output"))
    ui.Warn(i18n::T("Could not read the response. Please verify that your requested format is "
                    "correct. If the problem persists, contact Korvo Cloud support"));
  utils::PrintVersionTable(*version, ui);
  ui.Ok();
  return {};
}

support::Error VersionCommand::OnUsageError(const cli::Context& ctx, const support::Error&, bool) const {
  s_.ui->Say(i18n::T("incorrect_usage"));
  // Shown from the command as declared, the way the application lists it.
  const std::string name = GetMetadata().name;
  if (support::Error err = ctx.ShowCommandHelp(name)) return err;
  // Unlike the other families, a usage error of version ends with 1; nothing more is printed.
  return cli::Exit("", 1);
}

}  // namespace commands

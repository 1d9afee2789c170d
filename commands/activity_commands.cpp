#include "commands/activity_commands.h"

#include <stdexcept>
#include <string>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "utils/flags.h"
#include "vantrel/client.h"

namespace commands {

cli::Command ActivityCommands::GetMetadata() const {
  const ActivityCommands self = *this;
  cli::Command c;
  c.name = "logs";
  c.category = std::string(config::PluginNameSpace);
  c.description = i18n::T("activity_command_description");
  c.usage = "kc " + std::string(config::PluginName) + " logs " + "--id WORKSPACE_ID " +
            "[--act-id ACTION_ID] ";
  c.flags = utils::FlagList({utils::WorkspaceIDFlagForLogs, utils::ActionIDFlagForLogs});
  c.action = [self](const cli::Context& ctx) { return self.Logs(ctx); };
  c.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
    return self.OnUsageError(ctx, err, sub);
  };
  return c;
}

support::Error ActivityCommands::OnUsageError(const cli::Context& ctx, const support::Error&,
                                              bool is_subcommand) const {
  return UsageError(*s_.ui, ctx, is_subcommand);
}

support::Error ActivityCommands::Logs(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  const std::string id = ctx.String("id");
  auto log = ctx.IsSet("act-id") ? s_.vant->GetActionLogs(id, ctx.String("act-id"))
                                 : s_.vant->GetLogStore(id);
  if (!log) throw std::runtime_error(log.error().Text());
  // Raw, through the UI's own writer so that it stays in order with "OK".
  ui.Writer().Write(*log + "\n");
  ui.Ok();
  return {};
}

}  // namespace commands

#include "commands/activity_commands.h"

#include <stdexcept>
#include <string>

#include "commands/common_steps.h"
#include "commands/log_output.h"
#include "config/constants.h"
#include "vantrel/client.h"

namespace commands {

namespace {

support::Error Logs(UI& ui, const Services& s, const HandlerContext& ctx) {
  const std::string id = ctx.String("id");
  // As it arrives, through the UI's own writer so that it stays in order with "OK".
  LogPrinter log_out(ui.Writer());
  auto log = ctx.IsSet("act-id") ? s.vant->GetActionLogs(id, ctx.String("act-id"), log_out.Sink())
                                 : s.vant->GetLogStore(id, log_out.Sink());
  if (!log) {
    log_out.Break();
    throw std::runtime_error(log.error().Text());
  }
  log_out.End();
  ui.Ok();
  return {};
}

constexpr Row kLogs = {
    .name = "logs",
    .description_id = "activity_command_description",
    .usage = "kc {plugin} logs --id WORKSPACE_ID [--act-id ACTION_ID] ",
    .flags = {utils::WorkspaceIDFlagForLogs, utils::ActionIDFlagForLogs},
    .required = {"id"},
    .handler = Logs,
};

}  // namespace

cli::Command ActivityCommands(const Services& s) { return BuildFamily<kLogs>(s, FamilyUsageError); }

}  // namespace commands

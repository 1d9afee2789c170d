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
  const std::string id = ctx.Get(utils::kWorkspaceIDFlagForLogs);
  // As it arrives, through the UI's own writer so that it stays in order with "OK".
  LogPrinter log_out(ui.Writer());
  auto log = ctx.IsSet(utils::kActionIDFlagForLogs)
                 ? s.api->GetActionLogs(id, ctx.Get(utils::kActionIDFlagForLogs), log_out.Sink())
                 : s.api->GetLogStore(id, log_out.Sink());
  if (!log) {
    log_out.Break();
    // Raised on purpose, not reported and returned as in every other handler: a failed log
    // read shows no "FAILED"; the run's outermost frame (plugin::EndWithFailure) prints the
    // text on standard output after the part of the log already shown and ends with exit code
    // 1, or with the text's number as the code and nothing printed (test/e2e/logs_test.cpp).
    // A returned error would reach the error stream instead.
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
    .required = {utils::WorkspaceIDFlagForLogs},
    .handler = Logs,
};

}  // namespace

cli::Command ActivityCommands(const Services& s) { return BuildFamily<kLogs>(s, FamilyUsageError); }

}  // namespace commands

/*
 * Defines the single version command. It asks the service for its version and prints it as a table
 * or as JSON. Its own usage-error handler prints a notice and the command's help, then exits with
 * 1.
 */
#include "commands/version_command.h"

#include "commands/common_steps.h"
#include "config/constants.h"
#include "hostkit/terminal/ui.h"
#include "i18n/i18n.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"

namespace commands {

namespace {

support::Error Version(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto version = s.api->Version();
  if (!version) return ServiceFailure(ui, "failed_fetching_version", version.error());
  OutputChoice(ui, ctx, *version, utils::PrintVersionTable);
  return {};
}

constexpr Row kVersion = {
    .name = "version",
    .description_id = "version_command_description",
    .usage = "kc {plugin} version [--output OUTPUT][--json]",
    .flags = {utils::JSONFlag, utils::OutputFormatFlag},
    .handler = Version,
};

// The incoming error and flag are ignored. If showing the help fails, that error is returned
// instead of the exit.
support::Error OnUsageError(const Services& s, const cli::Context& ctx, const support::Error&,
                            bool) {
  s.ui->Say(i18n::T("incorrect_usage"));
  if (support::Error err = ctx.ShowCommandHelp(kVersion.name)) return err;
  // Unlike the other families, a usage error of version ends with 1; nothing more is printed.
  return cli::Exit("", 1);
}

}  // namespace

cli::Command VersionCommand(const Services& s) { return BuildFamily<kVersion>(s, OnUsageError); }

}  // namespace commands

/*
 * Builds the workspace action commands from one table of rows, each naming its usage, flags,
 * required flags and handler. Plan, apply, refresh and destroy share WorkspaceAction. It reads
 * targets and variable files where the action takes them, and asks before apply and destroy. It
 * then calls the matching service method and prints the activity through OutputChoice. The output
 * command fetches the template output values and prints them only as pretty JSON. ActionCommand
 * picks a row by its action type.
 */
#include "commands/workspace_run_commands.h"

#include <string_view>
#include <vector>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "utils/flags.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"
#include "utils/var_files.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

// plan, apply, refresh and destroy: the action run on the workspace, its activity printed.
support::Error WorkspaceAction(std::string_view action_type, UI& ui, const Services& s,
                               const HandlerContext& ctx) {
  // One target per occurrence of the flag, blanks and all.
  const bool has_targets = action_type == "apply" || action_type == "destroy";
  // Only apply and destroy read targets; plan and refresh send none, so the vector stays empty for
  // them.
  const std::vector<std::string> targets =
      has_targets ? ctx.Get(utils::kTargetFlag) : std::vector<std::string>{};
  // The variable files are read, and refused, before any question.
  utils::VarFileLines vars;
  // Only apply fills vars; plan also passes vars.lines to the service, and for it the lines stay
  // empty.
  if (action_type == "apply") {
    vars = utils::GetVarFiles(ctx, ui);
    if (vars.error) return vars.error;
  }
  if (action_type == "apply" || action_type == "destroy") {
    // The answer is a result of bool: a read failure such as end of input returns its error, while
    // a no returns without error and without calling the service.
    auto confirmed = ConfirmUnlessForced(ui, ctx, T("confirm_action_execution"));
    if (!confirmed) return confirmed.error();
    if (!*confirmed) return {};
  }

  const std::string id = ctx.Get(utils::kWorkspaceIDFlagForAction);
  support::Result<vantrel::ActionResult> result;
  // Any type other than plan, apply or destroy falls to Refresh; the four handlers below are the
  // only callers.
  if (action_type == "plan")
    result = s.api->Plan(id, vars.lines);
  else if (action_type == "apply")
    result = s.api->Apply(id, targets, vars.lines);
  else if (action_type == "destroy")
    result = s.api->Destroy(id, targets);
  else
    result = s.api->Refresh(id);
  // A failed call prints the failure with the service's status and message and ends the command
  // with its error, as the failing plan test shows.
  if (!result) return ServiceFailure(ui, "failed_executing_action", result.error());
  // As the tests show, JSON is printed when asked for, otherwise the activity table followed by
  // OK, with a format warning first for other output formats.
  OutputChoice(ui, ctx, *result, utils::PrintActionResultTable);
  return {};
}

support::Error Plan(UI& ui, const Services& s, const HandlerContext& ctx) {
  return WorkspaceAction("plan", ui, s, ctx);
}
support::Error Apply(UI& ui, const Services& s, const HandlerContext& ctx) {
  return WorkspaceAction("apply", ui, s, ctx);
}
support::Error Refresh(UI& ui, const Services& s, const HandlerContext& ctx) {
  return WorkspaceAction("refresh", ui, s, ctx);
}
support::Error Destroy(UI& ui, const Services& s, const HandlerContext& ctx) {
  return WorkspaceAction("destroy", ui, s, ctx);
}

// output: the output values of the workspace's templates, as JSON only.
support::Error OutputValues(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto values = s.api->OutputValues(ctx.Get(utils::kWorkspaceIDFlagForGet));
  if (!values) return ServiceFailure(ui, "failed_getting_workspace", values.error());
  // Either --json or --output json selects JSON; --output with any other value falls through to
  // the warning.
  if (ctx.IsSet(utils::kJSONFlag) ||
      (ctx.IsSet(utils::kOutputFormatFlag) && ctx.Get(utils::kOutputFormatFlag) == "json")) {
    // A print failure is reported, but the command still returns without error.
    if (utils::PrintPrettyJSON(*values, ui)) JsonPrintFailure(ui);
    return {};
  }
  // The values exist as JSON only: any other choice gets the warning instead.
  ui.Warn(T("env_output_only_json"));
  // OK follows the warning only when a format was asked for; with no format flag the warning
  // stands alone.
  if (ctx.IsSet(utils::kOutputFormatFlag)) ui.Ok();
  return {};
}

using namespace utils;

constexpr Row kRows[] = {
    {.name = "plan",
     .description_id = "action_plan_command_description",
     .usage = "kc {plugin} plan --id WORKSPACE_ID[--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForAction, JSONFlag, OutputFormatFlag},
     .required = {WorkspaceIDFlagForAction},
     .handler = Plan},
    {.name = "apply",
     .description_id = "action_apply_command_description",
     .usage = "kc {plugin} apply --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] "
              "[--var-file PATH_TO_VARIABLES_FILE] [--var-file PATH_TO_VARIABLES_FILE] [--force] "
              "[--output OUTPUT][--json] ",
     .flags = {WorkspaceIDFlagForAction, TargetFlag, JSONFlag, ForceFlag, VarfileFlag,
               OutputFormatFlag},
     .required = {WorkspaceIDFlagForAction},
     .handler = Apply},
    {.name = "refresh",
     .description_id = "action_refresh_command_description",
     .usage = "kc {plugin} refresh --id WORKSPACE_ID [--output OUTPUT] [--json]",
     .flags = {WorkspaceIDFlagForAction, OutputFormatFlag, JSONFlag},
     .required = {WorkspaceIDFlagForAction},
     .handler = Refresh},
    {.name = "destroy",
     .description_id = "action_destroy_command_description",
     .usage = "kc {plugin} destroy --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] "
              "[--force] [--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForAction, TargetFlag, JSONFlag, ForceFlag, OutputFormatFlag},
     .required = {WorkspaceIDFlagForAction},
     .handler = Destroy},
    {.name = "output",
     .description_id = "Get all the output values from your workspace;\u00a0(ex. result of "
                       "terraform output command",
     .usage = "kc {plugin} output --id WORKSPACE_ID[--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForGet, JSONFlag, OutputFormatFlag},
     .required = {WorkspaceIDFlagForGet},
     .handler = OutputValues},
};

}  // namespace

// FamilyTop finds the row named by action_type; an unknown type, such as state, yields a default
// command with an empty name.
cli::Command ActionCommand(const Services& s, std::string_view action_type) {
  if (auto top = FamilyTop<kRows>(action_type))
    return BuildFamily<kRows>(s, FamilyUsageError, *top);
  return {};
}

}  // namespace commands

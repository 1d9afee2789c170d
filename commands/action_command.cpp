/*
 * Defines the plug-in's workspace action commands from one table. Each row gives a command's name,
 * description key, usage tail, flags and handler, and GetMetadata turns the row matching
 * action_type_ into a cli::Command whose action and usage-error hook call into a copy of this
 * object. WorkspaceAction serves plan, apply, refresh and destroy by checking flags, reading
 * variable files, confirming where needed and calling the matching service method. OutputValues
 * fetches a workspace's output values and prints them only as JSON.
 */
#include "commands/action_command.h"

#include <array>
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

using Handler = support::Error (ActionCommand::*)(const cli::Context&) const;

// One row per action; handler is a member function pointer invoked on the copy captured in
// GetMetadata.
struct Row {
  std::string_view type;
  std::string_view description_id;
  std::string_view usage_tail;  // after "kc " and the plug-in name
  std::vector<utils::FlagVar> flags;
  Handler handler;
};

const std::vector<Row>& Rows() {
  using namespace utils;
  static const std::vector<Row> rows = {
      {"plan", "action_plan_command_description", " plan --id WORKSPACE_ID[--output OUTPUT][--json]",
       {WorkspaceIDFlagForAction, JSONFlag, OutputFormatFlag}, &ActionCommand::WorkspaceAction},
      {"apply", "action_apply_command_description",
       " apply --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] "
       "[--var-file PATH_TO_VARIABLES_FILE] [--var-file PATH_TO_VARIABLES_FILE] "
       "[--force] [--output OUTPUT][--json] ",
       {WorkspaceIDFlagForAction, TargetFlag, JSONFlag, ForceFlag, VarfileFlag, OutputFormatFlag},
       &ActionCommand::WorkspaceAction},
      {"refresh", "action_refresh_command_description",
       " refresh --id WORKSPACE_ID [--output OUTPUT] [--json]",
       {WorkspaceIDFlagForAction, OutputFormatFlag, JSONFlag}, &ActionCommand::WorkspaceAction},
      {"destroy", "action_destroy_command_description",
       " destroy --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] [--force] "
       "[--output OUTPUT][--json]",
       {WorkspaceIDFlagForAction, TargetFlag, JSONFlag, ForceFlag, OutputFormatFlag},
       &ActionCommand::WorkspaceAction},
      {"output", "Get all the output values from your workspace;\u00a0(ex. result of terraform output command",
       " output --id WORKSPACE_ID[--output OUTPUT][--json]",
       {WorkspaceIDFlagForGet, JSONFlag, OutputFormatFlag}, &ActionCommand::OutputValues},
  };
  return rows;
}

}  // namespace

cli::Command ActionCommand::GetMetadata() const {
  // The lambdas capture this copy by value, so the returned command does not depend on the
  // lifetime of the object it was built from.
  const ActionCommand self = *this;
  for (const Row& row : Rows()) {
    if (row.type != action_type_) continue;
    cli::Command c;
    c.name = std::string(row.type);
    c.category = std::string(config::PluginNameSpace);
    c.description = T(row.description_id);
    c.usage = "kc " + std::string(config::PluginName) + std::string(row.usage_tail);
    for (utils::FlagVar var : row.flags) c.flags.push_back(utils::GetFlag(var));
    c.action = [self, handler = row.handler](const cli::Context& ctx) { return (self.*handler)(ctx); };
    c.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
      return self.OnUsageError(ctx, err, sub);
    };
    return c;
  }
  // An action type with no row gives an empty command.
  return {};
}

support::Error ActionCommand::OnUsageError(const cli::Context& ctx, const support::Error&,
                                           bool is_subcommand) const {
  return UsageError(*s_.ui, ctx, is_subcommand);
}

support::Error ActionCommand::WorkspaceAction(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  // One target per occurrence of the flag, blanks and all.
  const std::vector<std::string> targets = ctx.StringSlice("target");
  // The variable files are read, and refused, before any question.
  utils::VarFileLines vars = utils::GetVarFiles(ctx, ui);
  if (vars.error) return vars.error;
  // Only apply and destroy ask; a declined confirmation ends the command with no error and no
  // service call.
  if (action_type_ == "apply" || action_type_ == "destroy") {
    auto confirmed = ConfirmUnlessForced(ui, ctx, T("confirm_action_execution"));
    if (!confirmed) return confirmed.error();
    if (!*confirmed) return {};
  }

  const std::string id = ctx.String("id");
  support::Result<vantrel::ActionResult> result;
  // Only plan and apply pass the variable lines, and only apply and destroy pass the targets; any
  // other type falls through to Refresh.
  if (action_type_ == "plan") result = s_.vant->Plan(id, vars.lines);
  else if (action_type_ == "apply") result = s_.vant->Apply(id, targets, vars.lines);
  else if (action_type_ == "destroy") result = s_.vant->Destroy(id, targets);
  else result = s_.vant->Refresh(id);
  if (!result) return ServiceFailure(ui, "failed_executing_action", result.error());
  return OutputChoice(ui, ctx, *result, utils::PrintActionResultTable);
}

support::Error ActionCommand::OutputValues(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  auto values = s_.vant->OutputValues(ctx.String("id"));
  if (!values) return ServiceFailure(ui, "failed_getting_workspace", values.error());
  // JSON is chosen by --json or by an output value of exactly "json".
  if (ctx.IsSet("json") || (ctx.IsSet("output") && ctx.String("output") == "json")) {
    // A printing failure is reported through JsonPrintFailure, but the command still returns no
    // error.
    if (utils::PrintPrettyJSON(*values, ui)) JsonPrintFailure(ui);
    return {};
  }
  // The values exist as JSON only: any other choice gets the warning instead.
  ui.Warn(T("env_output_only_json"));
  // Ok follows the warning only when an output format was asked for.
  if (ctx.IsSet("output")) ui.Ok();
  return {};
}

}  // namespace commands

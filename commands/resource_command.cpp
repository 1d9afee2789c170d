/*
 * Builds the `state` command group, whose list and pull handlers check their required flags, call
 * the service client and write resource names or indented JSON to the UI. Bound wraps each member
 * handler in a cli::Command whose action and usage-error hook call through a copy of the
 * ResourceCommand, so the returned tree does not depend on the object that built it. Usage errors
 * of the group and its subcommands all go through OnUsageError to the shared UsageError step.
 */
#include "commands/resource_command.h"

#include <vector>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "utils/flags.h"
#include "utils/pretty_json.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

using Handler = support::Error (ResourceCommand::*)(const cli::Context&) const;

// Both lambdas capture self by value, and with it its Services. handler is a pointer to a const
// member function, so any of Run, StateList or StatePull can be bound.
cli::Command Bound(const ResourceCommand& self, std::string name, std::string description,
                   std::string usage, std::vector<cli::Flag> flags, Handler handler) {
  cli::Command c;
  c.name = std::move(name);
  c.description = std::move(description);
  c.usage = std::move(usage);
  c.flags = std::move(flags);
  c.action = [self, handler](const cli::Context& ctx) { return (self.*handler)(ctx); };
  c.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
    return self.OnUsageError(ctx, err, sub);
  };
  return c;
}

// For example, Usage(" state list ") gives "kc " followed by the plugin name and " state list ".
std::string Usage(std::string_view tail) { return "kc " + std::string(config::PluginName) + std::string(tail); }

}  // namespace

std::string ResourceNameLine(const support::json::Value& resource) {
  if (!resource.is_object()) return "<nil>";
  auto it = resource.find("resource_name");
  if (it == resource.end()) return "<nil>";
  return support::FormatValue(support::FmtArg::FromJson(*it));
}

cli::Command ResourceCommand::GetMetadata() const {
  if (command_type_ != "state") return {};
  using namespace utils;
  const ResourceCommand& self = *this;
  cli::Command group = Bound(self, "state", T("resource_state_command_description"),
                             Usage(" state "), {}, &ResourceCommand::Run);
  group.category = std::string(config::PluginNameSpace);
  // The group's own action is Run, so `state` with no subcommand prints the usage error with the
  // group's help.
  group.subcommands.push_back(Bound(self, "list", T("resource_state_list_command_description"),
                                    Usage(" state list --id WORKSPACE_ID "),
                                    FlagList({WorkspaceIDFlagForAction}), &ResourceCommand::StateList));
  group.subcommands.push_back(Bound(self, "pull", T("resource_state_pull_command_description"),
                                    Usage(" state pull --id WORKSPACE_ID --template TEMPLATE_ID "),
                                    FlagList({WorkspaceIDFlagForAction, TemplateIDFlag}),
                                    &ResourceCommand::StatePull));
  return group;
}

support::Error ResourceCommand::Run(const cli::Context& ctx) const {
  return OnUsageError(ctx, {}, true);
}

support::Error ResourceCommand::OnUsageError(const cli::Context& ctx, const support::Error&,
                                             bool is_subcommand) const {
  return UsageError(*s_.ui, ctx, is_subcommand);
}

support::Error ResourceCommand::StateList(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  // Checked before any request, so a missing --id never reaches the service.
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  auto templates = s_.vant->ListStateResources(ctx.String("id"));
  if (!templates) return ServiceFailure(ui, "failed_list_resources", templates.error());
  std::string lines;
  for (const vantrel::TemplateResources& t : *templates) {
    // For each template, null_resources are listed before resources and an absent list is skipped.
    // Every entry gives one line, so in the test r1 from null_resources precedes r2.
    for (const auto* list : {&t.NullResources, &t.Resources})
      if (*list)
        for (const support::json::Value& resource : **list) lines += ResourceNameLine(resource) + "\n";
  }
  // The lines are written in one call after the loop, then OK follows.
  ui.Writer().Write(lines);
  ui.Ok();
  return {};
}

support::Error ResourceCommand::StatePull(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id", "template"})) return MissingFlagUsage(ui, ctx);
  auto state = s_.vant->PullStateResources(ctx.String("id"), ctx.String("template"));
  if (!state) return ServiceFailure(ui, "failed_pull_state", state.error());
  // The state is written as indented JSON with sorted keys, and a print failure is reported
  // through JsonPrintFailure.
  if (utils::PrintPrettyJSON(*state, ui)) JsonPrintFailure(ui);
  return {};
}

}  // namespace commands

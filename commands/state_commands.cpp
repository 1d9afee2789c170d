/*
 * Builds the top-level state command, whose two subcommands read a workspace's resource state from
 * the service. List fetches each template's resource lists and prints one name per line through
 * ResourceNameLine. Pull fetches one template's state and prints it as indented JSON.
 * ResourceCommand returns the command only when command_type names this family.
 */
#include "commands/state_commands.h"

#include "commands/common_steps.h"
#include "config/constants.h"
#include "hostkit/terminal/visible_text.h"
#include "support/fmt.h"
#include "utils/pretty_json.h"
#include "vantrel/client.h"

namespace commands {

namespace {

support::Error StateList(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto templates = s.api->ListStateResources(ctx.Get(utils::kWorkspaceIDFlagForAction));
  if (!templates) return ServiceFailure(ui, "failed_list_resources", templates.error());
  std::string lines;
  // Each template may carry null resources and resources, and either list may be absent. An absent
  // list is skipped, and for each template the null resources print first. For example,
  // null_resources [r1] and resources [r2, one without a name, 7, 3] print r1, r2, <nil>, <nil>,
  // 3.
  for (const vantrel::TemplateResources& t : *templates) {
    for (const auto* list : {&t.NullResources, &t.Resources})
      if (*list)
        for (const support::json::Value& resource : **list)
          lines += ResourceNameLine(resource) + "\n";
  }
  // All lines are collected first and written in one call, followed by OK.
  ui.Writer().Write(lines);
  ui.Ok();
  return {};
}

support::Error StatePull(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto state = s.api->PullStateResources(ctx.Get(utils::kWorkspaceIDFlagForAction),
                                         ctx.Get(utils::kTemplateIDFlag));
  if (!state) return ServiceFailure(ui, "failed_pull_state", state.error());
  // When PrintPrettyJSON returns an error, JsonPrintFailure reports it, yet the handler still
  // returns no error.
  if (utils::PrintPrettyJSON(*state, ui)) JsonPrintFailure(ui);
  return {};
}

constexpr Row kStateRows[] = {
    {.name = "list",
     .description_id = "resource_state_list_command_description",
     .usage = "kc {plugin} state list --id WORKSPACE_ID ",
     .flags = {utils::WorkspaceIDFlagForAction},
     .required = {utils::WorkspaceIDFlagForAction},
     .handler = StateList},
    {.name = "pull",
     .description_id = "resource_state_pull_command_description",
     .usage = "kc {plugin} state pull --id WORKSPACE_ID --template TEMPLATE_ID ",
     .flags = {utils::WorkspaceIDFlagForAction, utils::TemplateIDFlag},
     .required = {utils::WorkspaceIDFlagForAction, utils::TemplateIDFlag},
     .handler = StatePull},
};

constexpr Row kState = {
    .name = "state",
    .description_id = "resource_state_command_description",
    .usage = "kc {plugin} state ",
    .subcommands = kStateRows,
};

}  // namespace

std::string ResourceNameLine(const support::json::Value& resource) {
  // A resource that is not an object, such as the bare number 7 in the test, prints as <nil>. So
  // does one without a resource_name member.
  if (!resource.is_object()) return "<nil>";
  auto it = resource.find("resource_name");
  if (it == resource.end()) return "<nil>";
  // The service's text, one line of the list: a line break in it would read as another name.
  return hostkit::terminal::VisibleLine(support::FormatValue(support::FmtArg::FromJson(*it)));
}

cli::Command ResourceCommand(const Services& s, std::string_view command_type) {
  // FamilyTop decides whether command_type names this family. For any other type a
  // default-constructed cli::Command is returned.
  if (!FamilyTop<kState>(command_type)) return {};
  return BuildFamily<kState>(s, FamilyUsageError);
}

}  // namespace commands

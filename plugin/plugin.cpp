/*
 * Builds the plug-in's top-level command list and the metadata the host reads. The same function
 * builds the commands for a run and for the metadata, which copies each command's category, name,
 * description, usage and flags. The namespace, its alias and the version numbers come from the
 * config constants, and the namespace description is translated.
 */
#include "plugin/plugin.h"

#include "commands/action_commands.h"
#include "commands/activity_commands.h"
#include "commands/inventory_commands.h"
#include "commands/job_commands.h"
#include "commands/kms_commands.h"
#include "commands/resource_query_commands.h"
#include "commands/shared_dataset_commands.h"
#include "commands/state_commands.h"
#include "commands/version_command.h"
#include "commands/workspace_commands.h"
#include "commands/workspace_run_commands.h"
#include "config/constants.h"
#include "i18n/i18n.h"

namespace plugin {

using hostkit::plugin::PluginMetadata;
using hostkit::plugin::VersionType;

namespace {

const std::vector<std::string> kPluginAliases = {"terraform"};

}  // namespace

std::vector<cli::Command> LoadGlobalCommands(const commands::Services& services) {
  std::vector<cli::Command> out;
  out.push_back(commands::WorkspaceCommands(services));
  out.push_back(commands::VantrelActionCommands(services));
  out.push_back(commands::VantrelJobCommands(services));
  // One action command per type, in this order, each built by ActionCommand.
  for (const char* type : {"plan", "apply", "refresh", "destroy", "output"})
    out.push_back(commands::ActionCommand(services, type));
  out.push_back(commands::VersionCommand(services));
  out.push_back(commands::ActivityCommands(services));
  out.push_back(commands::ResourceCommand(services, "state"));
  out.push_back(commands::SharedDataSetCommands(services));
  out.push_back(commands::SettingsCommands(services));
  out.push_back(commands::VantrelInventoryCommands(services));
  out.push_back(commands::VantrelResourceQueryCommands(services));
  return out;
}

std::vector<hostkit::plugin::Command> pluginCommandsMetadata() {
  std::vector<hostkit::plugin::Command> out;
  // Empty services are enough because only the commands' descriptions are read. none outlives the
  // temporary vector of the loop, as the commands' pointer to it requires.
  const commands::Services none;
  for (const cli::Command& c : LoadGlobalCommands(none)) {
    hostkit::plugin::Command m;
    m.Namespace = c.category;
    m.Name = c.name;
    m.Description = c.description;
    m.Usage = c.usage;
    // Flags is set even for a command without flags, so the host gets an empty list rather than no
    // list.
    m.Flags.emplace();
    // Each flag goes by its declared name only, together with whether it takes a value.
    for (const cli::Flag& f : c.flags) m.Flags->push_back({f.name, f.usage, f.HasValue(), false});
    out.push_back(std::move(m));
  }
  return out;
}

std::string Plugin::Name() { return std::string(config::Plugin); }

PluginMetadata Plugin::GetMetadata() {
  PluginMetadata m;
  m.Name = std::string(config::Plugin);
  m.Version = VersionType{config::PluginMajorVersion, config::PluginMinorVersion,
                          config::PluginBuildVersion};
  m.MinCliVersion = VersionType{config::PellmorMajorVersion, config::PellmorMinorVersion,
                                config::PellmorBuildVersion};
  hostkit::plugin::Namespace ns;
  ns.Name = std::string(config::PluginNameSpace);
  // The namespace keeps the fixed alias list.
  ns.Aliases = kPluginAliases;
  ns.Description = i18n::T("plugin_name_space_description");
  m.Namespaces = std::vector<hostkit::plugin::Namespace>{ns};
  m.Commands = pluginCommandsMetadata();
  return m;
}

}  // namespace plugin

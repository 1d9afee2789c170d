// The plug-in object: its identity towards the host tool (metadata and the list of top-level
// commands) and the run of one command line.
#pragma once

#include <vector>

#include "cli/app.h"
#include "commands/family.h"
#include "hostkit/plugin/plugin.h"

namespace plugin {

class Plugin : public hostkit::plugin::Plugin {
 public:
  hostkit::plugin::PluginMetadata GetMetadata() override;
  // Without building the command tree, which the metadata holds.
  std::string Name() override;
  int Run(hostkit::plugin::PluginContext& context, const std::vector<std::string>& args) override;
};

// The top-level commands, in their fixed order; they keep a pointer to services, which must
// outlive them.
std::vector<cli::Command> LoadGlobalCommands(const commands::Services& services);
// The commands as the host learns them: no aliases, no subcommands, flags by declared name.
std::vector<hostkit::plugin::Command> pluginCommandsMetadata();

}  // namespace plugin

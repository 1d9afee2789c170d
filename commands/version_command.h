// The `version` command: the service's version, as a table or JSON.
#pragma once

#include "cli/app.h"
#include "cli/context.h"
#include "commands/command_family.h"

namespace commands {

class VersionCommand {
 public:
  explicit VersionCommand(Services services) : s_(services) {}
  cli::Command GetMetadata() const;
  support::Error Run(const cli::Context& ctx) const;
  support::Error OnUsageError(const cli::Context& ctx, const support::Error& err, bool is_subcommand) const;

 private:
  Services s_;
};

}  // namespace commands

// The top-level Terraform actions on one workspace (plan, apply, refresh, destroy) and its
// output values (output): one family, told apart by its action type.
#pragma once

#include <string>

#include "cli/app.h"
#include "cli/context.h"
#include "commands/command_family.h"
#include "support/error.h"

namespace commands {

class ActionCommand {
 public:
  // action_type: "plan", "apply", "refresh", "destroy" or "output".
  ActionCommand(Services services, std::string action_type)
      : s_(services), action_type_(std::move(action_type)) {}

  // The command of the action type; an empty command for any other type.
  cli::Command GetMetadata() const;
  support::Error OnUsageError(const cli::Context& ctx, const support::Error& err,
                              bool is_subcommand) const;

  // plan, apply, refresh and destroy: the action run on the workspace, its activity printed.
  support::Error WorkspaceAction(const cli::Context& ctx) const;
  // output: the output values of the workspace's templates, as JSON only.
  support::Error OutputValues(const cli::Context& ctx) const;

 private:
  Services s_;
  std::string action_type_;
};

}  // namespace commands

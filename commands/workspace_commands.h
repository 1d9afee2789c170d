// The `workspace` command family (alias `ws`): workspace records (new, update, list, get,
// action, delete, upload) and the Terraform operations on a workspace.
#pragma once

#include "cli/app.h"
#include "cli/context.h"
#include "commands/command_family.h"
#include "support/error.h"

namespace commands {

class WorkspaceCommands {
 public:
  explicit WorkspaceCommands(Services services) : s_(services) {}

  // The group with its thirteen subcommands, every handler bound to a copy of this family.
  cli::Command GetMetadata() const;

  // The group's own handler (no subcommand given): missing-flag usage with the group's help.
  support::Error Run(const cli::Context& ctx) const;
  support::Error OnUsageError(const cli::Context& ctx, const support::Error& err,
                              bool is_subcommand) const;

  support::Error Create(const cli::Context& ctx) const;
  support::Error Update(const cli::Context& ctx) const;
  support::Error List(const cli::Context& ctx) const;
  support::Error Get(const cli::Context& ctx) const;
  support::Error Actions(const cli::Context& ctx) const;
  support::Error Delete(const cli::Context& ctx) const;
  support::Error Upload(const cli::Context& ctx) const;

  // The Terraform operations: commands, taint, untaint, the state group, output, import.
  cli::Command GetTFCommandMetadata() const;
  cli::Command GetTaintMetadata() const;
  cli::Command GetUntaintMetadata() const;
  cli::Command GetStateMetadata() const;
  cli::Command GetOutputMetadata() const;
  cli::Command GetImportMetadata() const;

 private:
  Services s_;
};

}  // namespace commands

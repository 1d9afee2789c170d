// The `workspace` command family (alias `ws`): workspace records (new, update, list, get,
// action, delete, upload) and the Terraform operations on a workspace.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its thirteen subcommands, every handler bound to a copy of s.
cli::Command WorkspaceCommands(const Services& s);

}  // namespace commands

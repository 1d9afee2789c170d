// The `action` command family (alias `ac`): the service's Ansible actions (create, get, list,
// delete, update, upload), asking on the terminal for the values a command still needs.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its six subcommands, every handler bound to a copy of s.
cli::Command VantrelActionCommands(const Services& s);

}  // namespace commands

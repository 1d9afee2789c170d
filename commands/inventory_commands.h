// The `inventory` command family (alias `iv`): the service's groups of target hosts, given as
// INI text or as resource-query ids (create, update, get, list, delete), asking on the terminal
// for the values a command still needs.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its five subcommands, every handler bound to a copy of s.
cli::Command VantrelInventoryCommands(const Services& s);

}  // namespace commands

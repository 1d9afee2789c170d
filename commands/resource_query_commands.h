// The `resource-query` command family (alias `rq`): the service's stored conditions that select
// target hosts (create, update, get, list, delete, and run to see what they select), asking on
// the terminal for the values a command still needs.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its six subcommands, every handler bound to a copy of s.
cli::Command VantrelResourceQueryCommands(const Services& s);

}  // namespace commands

// The `job` command family (alias `j`): runs of actions and the jobs that record them (run,
// get, list, delete, update as relaunch, logs), asking for the values a command still needs.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its six subcommands, every handler bound to a copy of s.
cli::Command VantrelJobCommands(const Services& s);

}  // namespace commands

// The `shareddataset` command family (alias `pre`): the service's shared datasets, named data
// that Terraform configurations read (new, update, list, get, delete).
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its five subcommands, every handler bound to a copy of s.
cli::Command SharedDataSetCommands(const Services& s);

}  // namespace commands

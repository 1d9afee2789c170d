// The `kms` command family: the KMS encryption settings of a service location (info, enable)
// and the key-management instances that could encrypt it (instances ls).
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The group with its subcommands info, enable and instances (with ls), every handler bound
// to a copy of s.
cli::Command SettingsCommands(const Services& s);

}  // namespace commands

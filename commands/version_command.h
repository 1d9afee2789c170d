// The `version` command: the service's version, as a table or JSON.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

cli::Command VersionCommand(const Services& s);

}  // namespace commands

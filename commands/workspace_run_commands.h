// The top-level Terraform actions on one workspace (plan, apply, refresh, destroy) and its
// output values (output): one family, told apart by its action type.
#pragma once

#include <string_view>

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// The command of the action type ("plan", "apply", "refresh", "destroy" or "output"), its
// handler bound to a copy of s; an empty command for any other type.
cli::Command ActionCommand(const Services& s, std::string_view action_type);

}  // namespace commands

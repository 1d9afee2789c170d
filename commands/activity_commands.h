// The top-level `logs` command: the log of a workspace's last activity, or of one activity,
// written as raw text. A failed log request is raised (std::runtime_error with the error's
// text), not reported: it ends the run at its outermost frame.
#pragma once

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

cli::Command ActivityCommands(const Services& s);

}  // namespace commands

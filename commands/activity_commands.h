// The top-level `logs` command: the log of a workspace's last activity, or of one activity,
// written as raw text.
#pragma once

#include "cli/app.h"
#include "cli/context.h"
#include "commands/command_family.h"
#include "support/error.h"

namespace commands {

class ActivityCommands {
 public:
  explicit ActivityCommands(Services services) : s_(services) {}

  cli::Command GetMetadata() const;
  support::Error OnUsageError(const cli::Context& ctx, const support::Error& err,
                              bool is_subcommand) const;
  // A failed log request is raised (std::runtime_error with the error's text), not reported:
  // it ends the run at its outermost frame.
  support::Error Logs(const cli::Context& ctx) const;

 private:
  Services s_;
};

}  // namespace commands

// The top-level `state` command of a workspace's Terraform state: `list` (the resource names,
// one per line) and `pull` (the state of one template as JSON).
#pragma once

#include <string>

#include "cli/app.h"
#include "cli/context.h"
#include "commands/command_family.h"
#include "support/error.h"
#include "support/json.h"

namespace commands {

class ResourceCommand {
 public:
  // command_type: "state"; any other gives an empty command.
  ResourceCommand(Services services, std::string command_type)
      : s_(services), command_type_(std::move(command_type)) {}

  cli::Command GetMetadata() const;
  // The group's own handler (no subcommand given): missing-flag usage with the group's help.
  support::Error Run(const cli::Context& ctx) const;
  support::Error OnUsageError(const cli::Context& ctx, const support::Error& err,
                              bool is_subcommand) const;
  support::Error StateList(const cli::Context& ctx) const;
  support::Error StatePull(const cli::Context& ctx) const;

 private:
  Services s_;
  std::string command_type_;
};

// The line the state list prints for one resource: its "resource_name" in its default text
// form, "<nil>" when the member is absent or null, or when the resource is not an object.
std::string ResourceNameLine(const support::json::Value& resource);

}  // namespace commands

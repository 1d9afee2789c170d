// The top-level `state` command of a workspace's Terraform state: `list` (the resource names,
// one per line) and `pull` (the state of one template as JSON).
#pragma once

#include <string>
#include <string_view>

#include "cli/app.h"
#include "commands/family.h"
#include "support/json.h"

namespace commands {

// command_type: "state"; any other gives an empty command.
cli::Command ResourceCommand(const Services& s, std::string_view command_type);

// The line the state list prints for one resource: its "resource_name" in its default text
// form, its controls and line breaks shown escaped (hostkit::terminal::VisibleLine); "<nil>"
// when the member is absent or null, or when the resource is not an object.
std::string ResourceNameLine(const support::json::Value& resource);

}  // namespace commands

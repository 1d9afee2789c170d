// Terraform variable files named by the repeatable `var-file` flag, read into lines of a
// name, "=" and a value.
#pragma once

#include <string>
#include <vector>

#include "cli/context.h"
#include "hostkit/terminal/ui.h"
#include "support/error.h"

namespace utils {

// The lines read, and the error that stopped the reading (the lines of the files read before
// a file that could not be opened come back with it).
struct VarFileLines {
  std::vector<std::string> lines;
  support::Error error;
};

// The files of `var-file`, one per occurrence of the flag, in order; nothing when it is not
// given. Only ".tfvars" files are read; every non-empty line must be one "name=value".
VarFileLines GetVarFiles(const cli::Context& c, hostkit::terminal::UI& ui);

// The same over the given paths; an empty path names no file.
VarFileLines ReadVarFiles(const std::vector<std::string>& paths, hostkit::terminal::UI& ui);

}  // namespace utils

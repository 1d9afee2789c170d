// The command-line application: a table of commands (nested into groups), their flags,
// handlers and usage-error hooks, and the help, version and not-found behaviour around them.
#pragma once

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_error.h"
#include "cli/flag.h"
#include "support/error.h"

namespace cli {

class Context;

// A handler; a returned error is written on the process's error stream and ends the process
// with 1 or the code of an ExitError.
using Action = std::function<support::Error(const Context&)>;
// Called when the command's flags do not parse (is_subcommand false), or by a handler itself.
// A returned error ends the process like a handler's; no error ends the run normally.
using UsageErrorHook =
    std::function<support::Error(const Context&, const support::Error& err, bool is_subcommand)>;
using NotFoundHook = std::function<void(const Context&, std::string_view word)>;

struct Command {
  std::string name;
  std::vector<std::string> aliases;
  std::string category;
  std::string description;  // shown in command lists and on the help's name line
  std::string usage;        // the usage line of the command help
  std::vector<Flag> flags;
  std::vector<Command> subcommands;  // non-empty: the command runs as a group
  Action action;
  UsageErrorHook on_usage_error;

  bool HasName(std::string_view word) const;
};

// The texts the help is rendered from (support::TextTemplate), then column-aligned.
struct HelpTemplates {
  std::string app;         // the application: Name, Usage, Commands, VisibleCommands
  std::string command;     // one command: Name, Description, ShortName, Usage, VisibleFlags
  std::string subcommand;  // a group: Name, Usage, Commands, VisibleCommands
};

// How a run ended. exit_code set: the process ends now with that code (what was due on the
// error stream is written). Otherwise `error`, if any, is handed back for the caller to report;
// with neither the run ended normally.
struct Outcome {
  std::optional<int> exit_code;
  support::Error error;
};

struct App {
  std::string name;
  std::string usage;
  std::string version;
  HelpTemplates templates;
  std::vector<Command> commands;
  std::ostream* writer = &std::cout;        // help, usage errors, the version line
  std::ostream* error_stream = &std::cerr;  // the process's error stream: returned errors
  NotFoundHook command_not_found;

  // args[0] is the program's own name; the rest is parsed.
  Outcome Run(const std::vector<std::string>& args) const;
};

}  // namespace cli

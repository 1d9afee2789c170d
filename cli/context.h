// What a handler or hook sees of the parsed command line: flag lookups, the remaining
// arguments, the command and application, and the help printers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/app.h"
#include "cli/flag.h"
#include "cli/flag_set.h"
#include "support/error.h"

namespace cli {

// Where a context runs: the application itself, or a command group (a nested application
// named after the application and the group).
struct Scope {
  const App* app = nullptr;
  std::string name;
  std::string usage;
  const std::vector<Command>* commands = nullptr;
  const Command* group = nullptr;  // null for the application
};

class Context {
 public:
  Context(const Scope& scope, const Command* command, std::span<const Flag> flags,
          std::vector<FlagValue> values, std::vector<std::string> args);

  // Lookups by any name of a declared flag. IsSet: given on the command line, whatever its
  // value. String: a text flag's last value or its default. Int: the integer or the default
  // (-1 for the shared limit and offset flags). Bool: false when not given. StringSlice: every
  // value of a repeatable flag in order. An undeclared name reads as not set and empty; in test
  // builds (VANTREL_TESTS) it aborts the program, naming the flag.
  bool IsSet(std::string_view name) const;
  // Whether the command declares a flag of that name (a shared step that serves commands with
  // and without an optional flag asks this first).
  bool Declares(std::string_view name) const;
  std::string String(std::string_view name) const;
  int64_t Int(std::string_view name) const;
  bool Bool(std::string_view name) const;
  std::vector<std::string> StringSlice(std::string_view name) const;

  const std::vector<std::string>& Args() const { return args_; }
  // The command whose handler or hook runs; null in the application's or a group's own context.
  const Command* command() const { return command_; }
  const App& app() const { return *scope_.app; }

  // The help of what this context runs: the command help of its command, else ShowAppHelp().
  support::Error ShowHelp() const;
  // The help of the application, or of the group this context runs in.
  support::Error ShowAppHelp() const;
  // The command help of a command (name or alias) of this application or group; an unknown
  // word calls the not-found hook; an empty word shows ShowAppHelp().
  support::Error ShowCommandHelp(std::string_view name) const;

 private:
  const Flag* Find(std::string_view name, const FlagValue** value) const;

  const Scope& scope_;
  const Command* command_;
  std::span<const Flag> flags_;
  std::vector<FlagValue> values_;
  std::vector<std::string> args_;
};

}  // namespace cli

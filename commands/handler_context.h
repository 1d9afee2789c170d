// What a handler reads of its command line: the flag lookups of cli::Context, each taking a
// FlagName, which is checked when the program is compiled against the long names the program
// declares (the shared table utils/flags.h and the families' own flags), so that a misspelt
// name does not compile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/context.h"
#include "support/error.h"
#include "utils/flags.h"

namespace commands {

// The long names of the flags that families declare themselves (OwnFlag in family.h) and the
// shared table does not have. Packing a family's rows refuses an own flag that is missing here.
inline constexpr std::string_view kOwnFlagNames[] = {"address", "options", "source", "destination",
                                                     "resourceID"};

// Whether name is the long name of a declared flag.
constexpr bool IsFlagName(std::string_view name) {
  for (std::string_view declared : utils::kFlagNames)
    if (utils::LongName(declared) == name) return true;
  for (std::string_view own : kOwnFlagNames)
    if (own == name) return true;
  return false;
}

// A flag's long name, checked at compile time: only a literal that IsFlagName accepts makes
// one. Whether the command being run declares it is checked at run time (test builds abort).
class FlagName {
 public:
  consteval FlagName(const char* name) : name_(name) {
    if (!IsFlagName(name_)) throw "not the long name of any declared flag";
  }
  constexpr operator std::string_view() const { return name_; }

 private:
  std::string_view name_;
};

// The context a handler is given: cli::Context's lookups by FlagName (see cli/context.h for
// what each reads). The shared steps take it as the cli::Context it wraps.
class HandlerContext {
 public:
  explicit HandlerContext(const cli::Context& ctx) : ctx_(ctx) {}
  operator const cli::Context&() const { return ctx_; }

  bool IsSet(FlagName name) const { return ctx_.IsSet(name); }
  bool Declares(FlagName name) const { return ctx_.Declares(name); }
  std::string String(FlagName name) const { return ctx_.String(name); }
  int64_t Int(FlagName name) const { return ctx_.Int(name); }
  bool Bool(FlagName name) const { return ctx_.Bool(name); }
  std::vector<std::string> StringSlice(FlagName name) const { return ctx_.StringSlice(name); }
  const std::vector<std::string>& Args() const { return ctx_.Args(); }

 private:
  const cli::Context& ctx_;
};

}  // namespace commands

// What a handler reads of its command line: the flag lookups of cli::Context, each through a
// handle of the flag table (utils/flags.h, kLimitFlag for LimitFlag), so that a misspelt flag
// does not compile and a read gives the value in the flag kind's own type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/context.h"
#include "cli/flag.h"
#include "utils/flags.h"

namespace commands {

// The context a handler and the shared steps are given: cli::Context's lookups by handle (see
// cli/context.h for what each reads; whether the command being run declares the flag is
// checked at run time, and test builds abort). Made from the cli::Context it wraps wherever one
// is given.
class HandlerContext {
 public:
  HandlerContext(const cli::Context& ctx) : ctx_(ctx) {}
  operator const cli::Context&() const { return ctx_; }

  template <cli::FlagKind K>
  bool IsSet(utils::FlagHandle<K> flag) const {
    return ctx_.IsSet(flag.Name());
  }
  template <cli::FlagKind K>
  bool Declares(utils::FlagHandle<K> flag) const {
    return ctx_.Declares(flag.Name());
  }
  std::string Get(utils::TextFlagHandle flag) const { return ctx_.String(flag.Name()); }
  int64_t Get(utils::IntFlagHandle flag) const { return ctx_.Int(flag.Name()); }
  bool Get(utils::BoolFlagHandle flag) const { return ctx_.Bool(flag.Name()); }
  std::vector<std::string> Get(utils::TextListFlagHandle flag) const {
    return ctx_.StringSlice(flag.Name());
  }
  const std::vector<std::string>& Args() const { return ctx_.Args(); }

 private:
  const cli::Context& ctx_;
};

}  // namespace commands

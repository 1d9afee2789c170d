/*
 * Reads and writes an Env through its names; the overloads without an Environment use the process
 * environment.
 */
#include "hostkit/env.h"

namespace hostkit {

std::string Env::Get() const { return Get(ProcessEnvironment()); }

std::string Env::Get(const Environment& env) const {
  for (std::string_view name : names()) {
    std::string value = env.Get(name);
    // An empty variable counts as unset, so an empty current name falls through to the former one.
    if (!value.empty()) return value;
  }
  return {};
}

support::Error Env::Set(std::string_view value) const { return Set(value, ProcessEnvironment()); }

support::Error Env::Set(std::string_view value, Environment& env) const {
  for (std::string_view name : names()) {
    if (support::Error err = env.Set(name, value)) return err;
  }
  return {};
}

}  // namespace hostkit

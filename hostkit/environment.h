// The process surroundings the kit reads: environment variables and the user account's home
// directory. A seam, so that tests run against a table instead of the real process.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "support/error.h"

namespace hostkit {

class Environment {
 public:
  virtual ~Environment() = default;
  // The variable's value; empty when unset.
  virtual std::string Get(std::string_view name) const = 0;
  virtual support::Error Set(std::string_view name, std::string_view value) = 0;
  // The home directory of the current user in the account database; empty when unknown.
  virtual std::string AccountHomeDir() const = 0;
};

// The real process environment.
Environment& ProcessEnvironment();

// A table-backed environment for tests and tools.
class MapEnvironment : public Environment {
 public:
  using Vars = std::map<std::string, std::string, std::less<>>;

  MapEnvironment() = default;
  explicit MapEnvironment(Vars vars, std::string account_home = "")
      : vars_(std::move(vars)), account_home_(std::move(account_home)) {}

  std::string Get(std::string_view name) const override;
  support::Error Set(std::string_view name, std::string_view value) override;
  std::string AccountHomeDir() const override { return account_home_; }

  Vars& vars() { return vars_; }
  void set_account_home(std::string home) { account_home_ = std::move(home); }

 private:
  Vars vars_;
  std::string account_home_;
};

}  // namespace hostkit

// The kit's environment settings: each names its variables, the current name first and the
// former one second, and is read and written as one setting.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "hostkit/environment.h"
#include "support/error.h"

namespace hostkit {

class Env {
 public:
  constexpr explicit Env(std::string_view name) : names_{name, {}}, count_(1) {}
  constexpr Env(std::string_view current, std::string_view former)
      : names_{current, former}, count_(2) {}

  std::span<const std::string_view> names() const { return {names_.data(), count_}; }

  // The value of the first variable that is not empty; else empty text.
  std::string Get() const;
  std::string Get(const Environment& env) const;
  // Sets every variable in order; stops at and returns the first failure.
  support::Error Set(std::string_view value) const;
  support::Error Set(std::string_view value, Environment& env) const;

 private:
  std::array<std::string_view, 2> names_;
  size_t count_;
};

inline constexpr Env EnvTrace{"DODUZIVEVO_TRACE", "PELLMOR_TRACE"};
inline constexpr Env EnvColor{"DODUDAZEZI_DODID", "PELLMOR_COLOR"};
inline constexpr Env EnvVersionCheck{"DODUZIVEVO_VERSION_CHECK", "PELLMOR_VERSION_CHECK"};
inline constexpr Env EnvAnalytics{"DODUZIVEVO_ANALYTICS", "PELLMOR_ANALYTICS"};
inline constexpr Env EnvHTTPTimeout{"DODUZIVEVO_HTTP_TIMEOUT", "PELLMOR_HTTP_TIMEOUT"};
inline constexpr Env EnvAPIKey{"DODUZIVEVO_API_KEY", "PELLMOR_API_KEY"};
inline constexpr Env EnvConfigHome{"DODUZIVEVO_HOME", "PELLMOR_HOME"};
inline constexpr Env EnvConfigDir{"DODUZIVEVO_CONFIG_HOME"};
inline constexpr Env EnvCLIName{"DODUZIVEVO_CLI", "PELLMOR_CLI"};
inline constexpr Env EnvPluginNamespace{"DODUZIVEVO_PLUGIN_NAMESPACE", "PELLMOR_PLUGIN_NAMESPACE"};

}  // namespace hostkit

// Building the plug-in context of a run, and what happens when the host configuration cannot be
// read or rewritten during it: the run stops with a "configuration error: " failure.
#pragma once

#include <memory>
#include <string_view>

#include "hostkit/environment.h"
#include "hostkit/plugin/plugin_context.h"
#include "support/error.h"

namespace hostkit::plugin {

// The repository's error callback: raises KeptConfigurationError for a file left as it was
// because its content is not taken, else ConfigurationError (start.h). A file read but for a
// value of the wrong type (configuration::DefaultedValueWarning) is no error: "Warning: " and
// the warning go to the error stream, and the run goes on.
void configurationErrorHandler(const support::Error& err);

// The context for the plug-in's name over a new host configuration repository whose errors go to
// configurationErrorHandler; nothing is read yet. The environment must outlive the context.
std::unique_ptr<PluginContext> InitPluginContext(std::string_view pluginName,
                                                 const Environment& env = ProcessEnvironment());
// The same over a repository the process already holds (one whose errors now reach
// configurationErrorHandler), so that the host configuration is decoded once per run.
std::unique_ptr<PluginContext> InitPluginContext(std::string_view pluginName,
                                                 std::unique_ptr<core_config::ReadWriter> repo,
                                                 const Environment& env = ProcessEnvironment());

}  // namespace hostkit::plugin

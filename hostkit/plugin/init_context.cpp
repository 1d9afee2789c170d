/*
 * Routes host configuration errors and builds a plug-in context. The first InitPluginContext makes
 * a core configuration repository wired to configurationErrorHandler and hands it to the second.
 * The second finds the plug-in's directory from its name and the environment, then calls
 * createPluginContext.
 */
#include "hostkit/plugin/init_context.h"

#include <string>

#include "hostkit/configuration/config_helpers/config_helpers.h"
#include "hostkit/configuration/core_config/repository.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/plugin/start.h"
#include "hostkit/terminal/visible_text.h"
#include "hostkit/terminal/writer.h"

namespace hostkit::plugin {

void configurationErrorHandler(const support::Error& err) {
  // The warning check comes first, so a defaulted value is reported and the run goes on rather
  // than throwing.
  if (err.As<configuration::DefaultedValueWarning>()) {
    terminal::ErrOutput().Write(terminal::VisibleText("Warning: " + err.Text() + "\n"));
    return;
  }
  if (err.As<configuration::KeptFileError>()) throw KeptConfigurationError(err.Text());
  // Any other error, of whatever kind, throws ConfigurationError.
  throw ConfigurationError(err.Text());
}

std::unique_ptr<PluginContext> InitPluginContext(std::string_view pluginName,
                                                 const Environment& env) {
  return InitPluginContext(pluginName, core_config::NewCoreConfig(configurationErrorHandler, env),
                           env);
}

std::unique_ptr<PluginContext> InitPluginContext(std::string_view pluginName,
                                                 std::unique_ptr<core_config::ReadWriter> repo,
                                                 const Environment& env) {
  return createPluginContext(config_helpers::PluginDir(pluginName, env), std::move(repo), env);
}

}  // namespace hostkit::plugin

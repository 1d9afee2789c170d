/*
 * Builds one run's command-line application: output and error streams wrapped as writers, help
 * templates, name, usage and version, the given commands, and a not-found hook that prints a
 * localized hint through the UI.
 */
#include "commands/app.h"

#include "config/constants.h"
#include "config/help_templates.h"
#include "hostkit/terminal/ui.h"
#include "i18n/i18n.h"
#include "support/json.h"

namespace commands {

// Writes the word into the map that config::Help() returns, then copies every entry into a JSON
// object used as the message's values.
void CommandNotFound(hostkit::terminal::UI& ui, std::string_view word) {
  auto& help = config::Help();
  help["Command"] = std::string(word);
  support::json::Value values = support::json::Value::object();
  for (const auto& [k, v] : help) values[k] = v;
  ui.Say(i18n::T("command_not_found", values));
}

std::unique_ptr<Application> GetApp(Services services, std::vector<cli::Command> commands) {
  auto a = std::make_unique<Application>();
  // app.writer and app.error_stream keep raw pointers to these streams, so the streams are owned
  // by the same Application and live as long as app does.
  a->out = std::make_unique<WriterStream>(services.ui->Writer());
  a->err = std::make_unique<WriterStream>(hostkit::terminal::ErrOutput());
  cli::App& app = a->app;
  app.templates = {config::HelpTemplate(), config::CommandHelpTemplate(),
                   config::SubcommandHelpTemplate()};
  app.name = "doduzivevo " + std::string(config::PluginName);
  app.usage = i18n::T("plugin_usage");
  app.version = std::string(config::PluginVersion);
  app.commands = std::move(commands);
  app.writer = a->out.get();
  app.error_stream = a->err.get();
  hostkit::terminal::UI* ui = services.ui;
  // Captures only the UI pointer, so services need not outlive this call.
  app.command_not_found = [ui](const cli::Context&, std::string_view word) {
    CommandNotFound(*ui, word);
  };
  return a;
}

}  // namespace commands

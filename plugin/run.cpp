// The run of one command line: trace, terminal, login and token checks, the service address
// and client, then the command-line application; failures that reach the top end the process.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/app.h"
#include "config/constants.h"
#include "config/endpoints.h"
#include "hostkit/environment.h"
#include "hostkit/plugin/plugin_context.h"
#include "hostkit/plugin/start.h"
#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/ui.h"
#include "hostkit/trace/trace.h"
#include "i18n/i18n.h"
#include "plugin/failure.h"
#include "plugin/plugin.h"
#include "utils/token.h"
#include "vantrel/client.h"

namespace plugin {

namespace {

namespace terminal = hostkit::terminal;

constexpr const char* kLoginCommand = "doduzivevo login";

// Everything of the run after the trace logger; returns the exit code.
int RunCommandLine(hostkit::plugin::PluginContext& context, const std::vector<std::string>& args) {
  std::unique_ptr<terminal::UI> ui = terminal::NewStdUI();
  terminal::SetUserAskedForColors(context.ColorEnabled());
  terminal::InitColorSupport();

  if (!context.IsLoggedIn()) {
    // Nothing ran: not a success.
    ui->Say(i18n::T("use_pq_login_first"), terminal::CommandColor(kLoginCommand));
    return 1;
  }
  if (utils::IsTokenExpired(context.IAMToken())) {
    if (!context.RefreshIAMToken()) {
      // The refresh's own error is not shown: it may quote what the identity service got.
      ui->Failed(i18n::T("invalid_refresh_token"), terminal::CommandColor(kLoginCommand));
      return 1;
    }
  }

  std::string server = hostkit::ProcessEnvironment().Get(config::Const{"SERVER_URL"}.EnvVar());
  if (!server.empty()) {
    if (support::Error err = config::CheckServerURL(server)) {
      ui->Failed(i18n::T(err.Text()));
      return 1;
    }
  } else {
    server = config::VantrelEndpoint(context.APIEndpoint(), context.CurrentRegion().Name);
  }

  std::unique_ptr<vantrel::API> client =
      vantrel::NewClient(server, utils::TrimBearer(context.IAMToken()), context.IAMRefreshToken());
  commands::Services services{ui.get(), &context, client.get()};
  std::unique_ptr<commands::Application> app =
      commands::GetApp(services, LoadGlobalCommands(services));

  std::vector<std::string> line;
  line.reserve(args.size() + 1);
  line.emplace_back(config::PluginName);
  line.insert(line.end(), args.begin(), args.end());
  cli::Outcome outcome = app->Run(line);
  if (outcome.exit_code) return *outcome.exit_code;
  // An error the framework hands back takes the road of a raised failure.
  if (outcome.error) throw std::runtime_error(outcome.error.Text());
  return 0;
}

}  // namespace

int Plugin::Run(hostkit::plugin::PluginContext& context, const std::vector<std::string>& args) {
  hostkit::trace::SetLogger(hostkit::trace::NewLogger(context.Trace()));
  int code = 0;
  try {
    code = RunCommandLine(context, args);
  } catch (const hostkit::plugin::KeptConfigurationError& e) {
    return EndWithKeptConfiguration(e.what(), *terminal::NewStdUI());
  } catch (const std::exception& e) {
    return EndWithFailure(e.what(), terminal::Output());
  }
  if (auto* closer = dynamic_cast<hostkit::trace::Closer*>(hostkit::trace::Logger().get()))
    (void)closer->Close();
  return code;
}

}  // namespace plugin

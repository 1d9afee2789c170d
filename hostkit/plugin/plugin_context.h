// The plug-in's view of the host tool: login state and tokens, endpoints, region, account,
// locale, trace and colour settings, the Cloud Foundry target, and the plug-in's own directory
// and private settings, with the identity token refresh. Built once per run, before Run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "hostkit/configuration/core_config/repository.h"
#include "hostkit/environment.h"
#include "hostkit/plugin/plugin_config.h"
#include "hostkit/terminal/writer.h"
#include "support/error.h"

namespace hostkit::plugin {

// The Cloud Foundry part of the context.
class CFContext {
 public:
  virtual ~CFContext() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual core_config::OrganizationFields CurrentOrganization() = 0;
  virtual core_config::SpaceFields CurrentSpace() = 0;
  virtual std::string DopplerEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  // Refreshes the UAA tokens at the authorisation endpoint and stores "<type> <access token>"
  // and the new refresh token; returns the stored access token text. A pair that cannot be
  // stored is still returned and answered with, and a warning says so. Without a stored refresh
  // token it fails and asks nothing.
  virtual support::Result<std::string> RefreshUAAToken() = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
};

class PluginContext {
 public:
  virtual ~PluginContext() = default;
  // The host's endpoint when the host file was last written by kit 0.1.1 or later, else the
  // Cloud Foundry target.
  virtual std::string APIEndpoint() = 0;
  virtual CFContext& CF() = 0;
  virtual std::string TRAQEnvID() = 0;
  virtual std::string CLIName() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  // The colour environment setting when not empty, else the host's setting.
  virtual std::string ColorEnabled() = 0;
  virtual std::string CommandNamespace() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual core_config::Account CurrentAccount() = 0;
  virtual core_config::Region CurrentRegion() = 0;
  virtual core_config::ResourceGroup CurrentResourceGroup() = 0;
  virtual int HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  virtual bool HasTargetedCF() = 0;
  virtual bool HasTargetedTRAQ() = 0;
  virtual bool HasTargetedPublicCF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual std::string IAMEndpoint() = 0;
  virtual std::string IAMRefreshToken() = 0;
  // As stored: normally the token type, a blank and the token.
  virtual std::string IAMToken() = 0;
  virtual std::string JXOAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  virtual plugin::PluginConfig& PluginConfig() = 0;
  virtual std::string PluginDirectory() = 0;
  // Asks the identity service (IAM_ENDPOINT, else the host's IAM endpoint) for new tokens with
  // the stored refresh token; stores "<type> <access token>", then the new refresh token, and
  // returns the stored access token text. Without a stored refresh token it fails and asks
  // nothing. A failure stores nothing. A pair whose save fails is
  // still returned and answered with: the save's error is a warning on the context's warning
  // stream ("Warning: the refreshed tokens could not be stored, so only this command uses
  // them: " and the error), not a stop of the run.
  virtual support::Result<std::string> RefreshIAMToken() = 0;
  // The trace environment setting when not empty, else the host's setting.
  virtual std::string Trace() = 0;
  virtual std::string UserEmail() = 0;
  virtual bool VersionCheckEnabled() = 0;
};

// A context over the repository for the plug-in's directory; reads nothing yet. The
// environment is read at each call and, with the warning stream, must outlive the context.
std::unique_ptr<PluginContext> createPluginContext(
    std::string pluginPath, std::unique_ptr<core_config::ReadWriter> repo,
    const Environment& env = ProcessEnvironment(),
    terminal::Writer& warnings = terminal::ErrOutput());

// Compares dotted version texts part by part; a missing part or one that is not a decimal
// integer counts as 0. Returns 1, 0 or -1.
int compareVersion(std::string_view a, std::string_view b);

}  // namespace hostkit::plugin

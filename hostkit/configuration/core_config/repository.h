// The host configuration repository: every configuration operation over the host and the Cloud
// Foundry files. Operations report no errors; read and save errors go to the handler.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/configuration/core_config/cf_config.h"
#include "hostkit/configuration/core_config/pq_config.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/environment.h"

namespace hostkit::core_config {

class ReadWriter {
 public:
  virtual ~ReadWriter() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::shared_ptr<core_config::CFConfig> CFConfig() = 0;
  virtual std::string TRAQEnvID() = 0;
  virtual std::string CLIInfoEndpoint() = 0;
  virtual bool CheckCLIVersionDisabled() = 0;
  virtual void ClearSession() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  virtual std::string ColorEnabled() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual Account CurrentAccount() = 0;
  virtual Region CurrentRegion() = 0;
  virtual ResourceGroup CurrentResourceGroup() = 0;
  virtual int HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedAccount() = 0;
  virtual bool HasTargetedCF() = 0;
  virtual bool HasTargetedTRAQ() = 0;
  virtual bool HasTargetedPublicCF() = 0;
  virtual bool HasTargetedRegion() = 0;
  virtual bool HasTargetedResourceGroup() = 0;
  virtual std::string IAMEndpoint() = 0;
  virtual std::string IAMID() = 0;
  virtual std::string IAMRefreshToken() = 0;
  virtual std::string IAMToken() = 0;
  virtual std::string JXOAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual bool IsLoggedInWithServiceID() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  virtual std::pair<core_config::PluginRepo, bool> PluginRepo(const std::string& name) = 0;
  virtual std::vector<core_config::PluginRepo> PluginRepos() = 0;
  virtual std::string SDKVersion() = 0;
  virtual void SetAPIEndpoint(const std::string& v) = 0;
  virtual void SetAccount(const Account& account) = 0;
  virtual void SetTRAQEnvID(const std::string& v) = 0;
  virtual void SetTRAQTargeted(bool v) = 0;
  virtual void SetCLIInfoEndpoint(const std::string& v) = 0;
  virtual void SetCheckCLIVersionDisabled(bool v) = 0;
  virtual void SetCloudName(const std::string& v) = 0;
  virtual void SetCloudType(const std::string& v) = 0;
  virtual void SetColorEnabled(const std::string& v) = 0;
  virtual void SetConsoleEndpoint(const std::string& v) = 0;
  virtual void SetHTTPTimeout(int v) = 0;
  virtual void SetIAMEndpoint(const std::string& v) = 0;
  virtual void SetIAMRefreshToken(const std::string& token) = 0;
  virtual void SetIAMToken(const std::string& token) = 0;
  // Both tokens of a refresh in one save: an interrupted run never keeps one without the other.
  virtual void SetIAMTokens(const std::string& token, const std::string& refresh_token) = 0;
  // The pair of a refresh made with refreshed_from, saved only into a host file that still
  // holds that refresh token when it is saved; the repository answers with it either way. A
  // failed save is returned, not handed to the error handler: the run goes on with the pair.
  [[nodiscard]] virtual support::Error StoreRefreshedIAMTokens(
      const std::string& refreshed_from, const std::string& token,
      const std::string& refresh_token) = 0;
  virtual void SetLocale(const std::string& v) = 0;
  virtual void SetPluginRepo(const core_config::PluginRepo& repo) = 0;
  virtual void SetRegion(const Region& region) = 0;
  virtual void SetResourceGroup(const ResourceGroup& group) = 0;
  virtual void SetSSLDisabled(bool v) = 0;
  virtual void SetTrace(const std::string& v) = 0;
  virtual void SetUpdateCheckInterval(std::chrono::nanoseconds v) = 0;
  virtual void SetUpdateNotificationInterval(std::chrono::nanoseconds v) = 0;
  virtual void SetUpdateRetryCheckInterval(std::chrono::nanoseconds v) = 0;
  virtual void SetUsageStatsDisabled(bool v) = 0;
  virtual std::string Trace() = 0;
  virtual void UnsetAPI() = 0;
  virtual void UnsetPluginRepo(const std::string& name) = 0;
  virtual std::chrono::nanoseconds UpdateCheckInterval() = 0;
  virtual std::chrono::nanoseconds UpdateNotificationInterval() = 0;
  virtual std::chrono::nanoseconds UpdateRetryCheckInterval() = 0;
  virtual bool UsageStatsDisabled() = 0;
  virtual std::string UserDisplayText() = 0;
  virtual std::string UserEmail() = 0;
};

// The paths are fixed here, from the environment as it is now.
std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler onError,
                                          const Environment& env = ProcessEnvironment());
std::unique_ptr<ReadWriter> NewCoreConfigFromPath(const std::string& cfConfigPath,
                                                  const std::string& configPath,
                                                  ErrorHandler onError);
// Reads nothing but whether the Cloud Foundry file exists.
std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> cfPersistor,
    std::shared_ptr<configuration::Persistor> pqPersistor, ErrorHandler onError);

}  // namespace hostkit::core_config

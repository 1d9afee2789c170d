// The host record object: reads the host configuration file once, at its first operation,
// answers from the record under a shared lock and saves the file on every change.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/configuration/core_config/pq_config_data.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/record_store.h"

namespace hostkit::core_config {

using configuration::ErrorHandler;

class pqConfig {
 public:
  pqConfig(std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError);

  std::string APIEndpoint();
  bool HasAPIEndpoint();
  std::string ConsoleEndpoint();
  std::string CloudName();
  std::string CloudType();
  std::string IAMEndpoint();
  std::string IAMToken();
  std::string IAMRefreshToken();
  std::string Locale();
  std::string Trace();
  std::string ColorEnabled();
  int HTTPTimeout();
  std::string CLIInfoEndpoint();
  bool CheckCLIVersionDisabled();
  bool UsageStatsDisabled();
  std::string SDKVersion();
  std::chrono::nanoseconds UpdateCheckInterval();
  std::chrono::nanoseconds UpdateRetryCheckInterval();
  std::chrono::nanoseconds UpdateNotificationInterval();
  std::string TRAQEnvID();
  bool IsSSLDisabled();
  bool HasTargetedTRAQ();
  Region CurrentRegion();
  bool HasTargetedRegion();
  Account CurrentAccount();
  bool HasTargetedAccount();
  ResourceGroup CurrentResourceGroup();
  bool HasTargetedResourceGroup();
  std::vector<core_config::PluginRepo> PluginRepos();
  // The first entry whose name matches under case folding, and whether one was found.
  std::pair<core_config::PluginRepo, bool> PluginRepo(const std::string& name);
  bool IsLoggedIn();
  std::string UserEmail();
  std::string UserDisplayText();
  std::string IAMID();
  std::string JXOAccountID();

  void SetAPIEndpoint(const std::string& v);
  void SetConsoleEndpoint(const std::string& v);
  void SetIAMEndpoint(const std::string& v);
  void SetCloudType(const std::string& v);
  void SetCloudName(const std::string& v);
  void SetLocale(const std::string& v);
  void SetTrace(const std::string& v);
  void SetColorEnabled(const std::string& v);
  void SetCLIInfoEndpoint(const std::string& v);
  void SetSSLDisabled(bool v);
  void SetHTTPTimeout(int v);
  void SetCheckCLIVersionDisabled(bool v);
  void SetUsageStatsDisabled(bool v);
  void SetUpdateCheckInterval(std::chrono::nanoseconds v);
  void SetUpdateRetryCheckInterval(std::chrono::nanoseconds v);
  void SetUpdateNotificationInterval(std::chrono::nanoseconds v);
  void SetTRAQTargeted(bool v);
  void SetTRAQEnvID(const std::string& v);
  void SetRegion(const Region& region);
  void SetAccount(const Account& account);
  void SetResourceGroup(const ResourceGroup& group);
  // Appends; an entry of the same name is neither looked for nor replaced.
  void SetPluginRepo(const core_config::PluginRepo& repo);
  void UnsetPluginRepo(const std::string& name);
  void ClearSession();
  void UnsetAPI();
  // The two token setters rewrite the file's own key map, so unknown keys survive.
  void SetIAMToken(const std::string& token);
  void SetIAMRefreshToken(const std::string& token);
  void SetIAMTokens(const std::string& token, const std::string& refresh_token);
  // The pair of a refresh made with refreshed_from, saved only into a file that still holds
  // that refresh token when it is saved: another login, a logout or another run's refresh
  // meanwhile keeps the file's tokens. This object answers with the new pair either way; a
  // failed save is returned rather than handed to the handler, so that the run goes on.
  [[nodiscard]] support::Error StoreRefreshedIAMTokens(const std::string& refreshed_from,
                                                       const std::string& token,
                                                       const std::string& refresh_token);

 private:
  template <class F>
  auto read(F&& f) {
    return store_.Read(std::forward<F>(f));
  }
  template <class F>
  void saveWhole(F&& change);

  configuration::RecordStore<PQConfigData> store_;
};

std::unique_ptr<pqConfig> createPellmorConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError);

}  // namespace hostkit::core_config

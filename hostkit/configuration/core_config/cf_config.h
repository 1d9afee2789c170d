// The Cloud Foundry record object and the interface of the repository's Cloud Foundry view.
// The object reads ".cf/config.json" once, at its first operation, and saves on every change.
#pragma once

#include <memory>
#include <string>

#include "hostkit/configuration/core_config/cf_config_data.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/record_store.h"

namespace hostkit::core_config {

using configuration::ErrorHandler;

class CFConfig {
 public:
  virtual ~CFConfig() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual std::string AuthenticationEndpoint() = 0;
  virtual void ClearSession() = 0;
  virtual OrganizationFields CurrentOrganization() = 0;
  virtual SpaceFields CurrentSpace() = 0;
  virtual std::string DopplerEndpoint() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasTargetedOrganization() = 0;
  virtual bool HasTargetedSpace() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual std::string LoggregatorEndpoint() = 0;
  virtual std::string MinCFCLIVersion() = 0;
  virtual std::string MinRecommendedCFCLIVersion() = 0;
  virtual std::string RoutingAPIEndpoint() = 0;
  virtual std::string SSHOAuthClient() = 0;
  virtual void SetAPIEndpoint(const std::string& v) = 0;
  virtual void SetAPIVersion(const std::string& v) = 0;
  virtual void SetAuthenticationEndpoint(const std::string& v) = 0;
  virtual void SetDopplerEndpoint(const std::string& v) = 0;
  virtual void SetLoggregatorEndpoint(const std::string& v) = 0;
  virtual void SetMinCFCLIVersion(const std::string& v) = 0;
  virtual void SetMinRecommendedCFCLIVersion(const std::string& v) = 0;
  virtual void SetOrganization(const OrganizationFields& org) = 0;
  virtual void SetRoutingAPIEndpoint(const std::string& v) = 0;
  virtual void SetSSHOAuthClient(const std::string& v) = 0;
  virtual void SetSpace(const SpaceFields& space) = 0;
  virtual void SetUAAEndpoint(const std::string& v) = 0;
  virtual void SetUAARefreshToken(const std::string& token) = 0;
  virtual void SetUAAToken(const std::string& token) = 0;
  // Both tokens of a refresh in one save.
  virtual void SetUAATokens(const std::string& token, const std::string& refresh_token) = 0;
  // Both tokens of a refresh made with refreshed_from, saved only into a file that still holds
  // that refresh token then; the record in memory takes them either way. A failed save is
  // returned rather than handed to the handler, so that the run goes on with the pair.
  [[nodiscard]] virtual support::Error StoreRefreshedUAATokens(
      const std::string& refreshed_from, const std::string& token,
      const std::string& refresh_token) = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  virtual void UnsetAPI() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
};

class cfConfig {
 public:
  cfConfig(CFConfigData data, std::shared_ptr<configuration::Persistor> persistor,
           ErrorHandler onError);

  std::string APIEndpoint();
  std::string APIVersion();
  std::string AuthenticationEndpoint();
  std::string DopplerEndpoint();
  std::string LoggregatorEndpoint();
  std::string RoutingAPIEndpoint();
  std::string SSHOAuthClient();
  std::string UAAEndpoint();
  std::string MinCFCLIVersion();
  std::string MinRecommendedCFCLIVersion();
  std::string UAAToken();
  std::string UAARefreshToken();
  std::string Trace();
  std::string ColorEnabled();
  std::string Locale();
  bool HasAPIEndpoint();
  bool IsLoggedIn();
  bool IsSSLDisabled();
  std::string UserEmail();
  std::string UserGUID();
  std::string Username();
  OrganizationFields CurrentOrganization();
  bool HasTargetedOrganization();
  SpaceFields CurrentSpace();
  bool HasTargetedSpace();

  void SetAPIVersion(const std::string& v);
  void SetAPIEndpoint(const std::string& v);
  void SetAuthenticationEndpoint(const std::string& v);
  void SetLoggregatorEndpoint(const std::string& v);
  void SetDopplerEndpoint(const std::string& v);
  void SetUAAEndpoint(const std::string& v);
  void SetRoutingAPIEndpoint(const std::string& v);
  void SetSSHOAuthClient(const std::string& v);
  void SetMinCFCLIVersion(const std::string& v);
  void SetMinRecommendedCFCLIVersion(const std::string& v);
  void SetLocale(const std::string& v);
  void SetSSLDisabled(bool v);
  void SetTrace(const std::string& v);
  void SetColorEnabled(const std::string& v);
  void SetOrganization(const OrganizationFields& org);
  void SetSpace(const SpaceFields& space);
  void UnsetAPI();
  void ClearSession();
  // The two token setters rewrite the file's own key map, so unknown keys survive.
  void SetUAAToken(const std::string& token);
  void SetUAARefreshToken(const std::string& token);
  void SetUAATokens(const std::string& token, const std::string& refresh_token);
  [[nodiscard]] support::Error StoreRefreshedUAATokens(const std::string& refreshed_from,
                                                       const std::string& token,
                                                       const std::string& refresh_token);

 private:
  template <class F>
  void saveWhole(F&& change);

  configuration::RecordStore<CFConfigData> store_;
};

// A new object over NewCFConfigData; a file missing now gets the community plug-in
// repository when it is first written. The file itself is not read here.
std::unique_ptr<cfConfig> createCFConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError);

}  // namespace hostkit::core_config

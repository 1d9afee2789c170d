/*
 * Joins two configuration records, a host record and a Cloud Foundry record, behind one
 * ReadWriter. The repository sends most calls to the host record alone. A few calls read both
 * records (login state, user email, targeting) or write the same value to both (SSL, color, trace,
 * locale, session). Callers reach the Cloud Foundry side through CFConfig(), a wrapper over the
 * same Cloud Foundry object whose UnsetAPI also clears the host record's TRAQ settings, so both
 * views work on one shared pair of objects. The factories build that pair from persistors, from
 * disk paths, or from paths the environment yields.
 */
#include "hostkit/configuration/core_config/repository.h"

#include "hostkit/configuration/config_helpers/config_helpers.h"
#include "hostkit/configuration/core_config/token_info.h"

namespace hostkit::core_config {
namespace {

// The Cloud Foundry view: the Cloud Foundry record object, but for UnsetAPI, which also
// clears the host record's TRAQ settings.
class cfConfigWrapper : public core_config::CFConfig {
 public:
  // Takes the Cloud Foundry record first and the host record second, the reverse of the repository
  // constructor's order; both pointers are shared, so changes made through this view land in the
  // same objects the repository reads.
  cfConfigWrapper(std::shared_ptr<cfConfig> cf, std::shared_ptr<pqConfig> pq)
      : cfConfig_(std::move(cf)), pq_(std::move(pq)) {}

  // Every method here but UnsetAPI passes straight through to the Cloud Foundry record, including
  // ClearSession, which therefore leaves the host record's session untouched.
  std::string APIEndpoint() override { return cfConfig_->APIEndpoint(); }
  std::string APIVersion() override { return cfConfig_->APIVersion(); }
  std::string AuthenticationEndpoint() override { return cfConfig_->AuthenticationEndpoint(); }
  void ClearSession() override { cfConfig_->ClearSession(); }
  OrganizationFields CurrentOrganization() override { return cfConfig_->CurrentOrganization(); }
  SpaceFields CurrentSpace() override { return cfConfig_->CurrentSpace(); }
  std::string DopplerEndpoint() override { return cfConfig_->DopplerEndpoint(); }
  bool HasAPIEndpoint() override { return cfConfig_->HasAPIEndpoint(); }
  bool HasTargetedOrganization() override { return cfConfig_->HasTargetedOrganization(); }
  bool HasTargetedSpace() override { return cfConfig_->HasTargetedSpace(); }
  bool IsLoggedIn() override { return cfConfig_->IsLoggedIn(); }
  std::string LoggregatorEndpoint() override { return cfConfig_->LoggregatorEndpoint(); }
  std::string MinCFCLIVersion() override { return cfConfig_->MinCFCLIVersion(); }
  std::string MinRecommendedCFCLIVersion() override {
    return cfConfig_->MinRecommendedCFCLIVersion();
  }
  std::string RoutingAPIEndpoint() override { return cfConfig_->RoutingAPIEndpoint(); }
  std::string SSHOAuthClient() override { return cfConfig_->SSHOAuthClient(); }
  void SetAPIEndpoint(const std::string& v) override { cfConfig_->SetAPIEndpoint(v); }
  void SetAPIVersion(const std::string& v) override { cfConfig_->SetAPIVersion(v); }
  void SetAuthenticationEndpoint(const std::string& v) override {
    cfConfig_->SetAuthenticationEndpoint(v);
  }
  void SetDopplerEndpoint(const std::string& v) override { cfConfig_->SetDopplerEndpoint(v); }
  void SetLoggregatorEndpoint(const std::string& v) override {
    cfConfig_->SetLoggregatorEndpoint(v);
  }
  void SetMinCFCLIVersion(const std::string& v) override { cfConfig_->SetMinCFCLIVersion(v); }
  void SetMinRecommendedCFCLIVersion(const std::string& v) override {
    cfConfig_->SetMinRecommendedCFCLIVersion(v);
  }
  void SetOrganization(const OrganizationFields& org) override { cfConfig_->SetOrganization(org); }
  void SetRoutingAPIEndpoint(const std::string& v) override { cfConfig_->SetRoutingAPIEndpoint(v); }
  void SetSSHOAuthClient(const std::string& v) override { cfConfig_->SetSSHOAuthClient(v); }
  void SetSpace(const SpaceFields& space) override { cfConfig_->SetSpace(space); }
  void SetUAAEndpoint(const std::string& v) override { cfConfig_->SetUAAEndpoint(v); }
  void SetUAARefreshToken(const std::string& t) override { cfConfig_->SetUAARefreshToken(t); }
  void SetUAAToken(const std::string& t) override { cfConfig_->SetUAAToken(t); }
  void SetUAATokens(const std::string& t, const std::string& r) override {
    cfConfig_->SetUAATokens(t, r);
  }
  support::Error StoreRefreshedUAATokens(const std::string& from, const std::string& t,
                                         const std::string& r) override {
    return cfConfig_->StoreRefreshedUAATokens(from, t, r);
  }
  std::string UAAEndpoint() override { return cfConfig_->UAAEndpoint(); }
  std::string UAARefreshToken() override { return cfConfig_->UAARefreshToken(); }
  std::string UAAToken() override { return cfConfig_->UAAToken(); }
  // Unsets the Cloud Foundry API first, then empties the host TRAQ environment ID and clears its
  // targeted flag; the records are written one after the other, each through its own call.
  void UnsetAPI() override {
    cfConfig_->UnsetAPI();
    pq_->SetTRAQEnvID("");
    pq_->SetTRAQTargeted(false);
  }
  std::string UserEmail() override { return cfConfig_->UserEmail(); }
  std::string UserGUID() override { return cfConfig_->UserGUID(); }
  std::string Username() override { return cfConfig_->Username(); }

 private:
  std::shared_ptr<cfConfig> cfConfig_;
  // Read only by UnsetAPI, to reach the host record's TRAQ settings.
  std::shared_ptr<pqConfig> pq_;
};

class repository : public ReadWriter {
 public:
  // The wrapper is built over the very cf and pq objects kept here, so the view CFConfig() returns
  // shares state with this repository instead of holding its own records.
  repository(std::shared_ptr<pqConfig> pq, std::shared_ptr<cfConfig> cf)
      : pqConfig_(pq), cf_(cf), cfConfig_(std::make_shared<cfConfigWrapper>(cf, pq)) {}

  // ---- served by the host record ----
  std::string APIEndpoint() override { return pqConfig_->APIEndpoint(); }
  std::string TRAQEnvID() override { return pqConfig_->TRAQEnvID(); }
  std::string CLIInfoEndpoint() override { return pqConfig_->CLIInfoEndpoint(); }
  bool CheckCLIVersionDisabled() override { return pqConfig_->CheckCLIVersionDisabled(); }
  std::string CloudName() override { return pqConfig_->CloudName(); }
  std::string CloudType() override { return pqConfig_->CloudType(); }
  std::string ColorEnabled() override { return pqConfig_->ColorEnabled(); }
  std::string ConsoleEndpoint() override { return pqConfig_->ConsoleEndpoint(); }
  Account CurrentAccount() override { return pqConfig_->CurrentAccount(); }
  Region CurrentRegion() override { return pqConfig_->CurrentRegion(); }
  ResourceGroup CurrentResourceGroup() override { return pqConfig_->CurrentResourceGroup(); }
  int HTTPTimeout() override { return pqConfig_->HTTPTimeout(); }
  // Asks only the host record; whether a Cloud Foundry endpoint is set is answered by
  // HasTargetedCF instead.
  bool HasAPIEndpoint() override { return pqConfig_->HasAPIEndpoint(); }
  bool HasTargetedAccount() override { return pqConfig_->HasTargetedAccount(); }
  bool HasTargetedRegion() override { return pqConfig_->HasTargetedRegion(); }
  bool HasTargetedResourceGroup() override { return pqConfig_->HasTargetedResourceGroup(); }
  std::string IAMEndpoint() override { return pqConfig_->IAMEndpoint(); }
  std::string IAMID() override { return pqConfig_->IAMID(); }
  std::string IAMRefreshToken() override { return pqConfig_->IAMRefreshToken(); }
  std::string IAMToken() override { return pqConfig_->IAMToken(); }
  std::string JXOAccountID() override { return pqConfig_->JXOAccountID(); }
  // Reads the host value only, although SetSSLDisabled writes both records; ColorEnabled, Trace
  // and Locale are read from the host in the same way.
  bool IsSSLDisabled() override { return pqConfig_->IsSSLDisabled(); }
  std::string Locale() override { return pqConfig_->Locale(); }
  std::pair<core_config::PluginRepo, bool> PluginRepo(const std::string& name) override {
    return pqConfig_->PluginRepo(name);
  }
  std::vector<core_config::PluginRepo> PluginRepos() override { return pqConfig_->PluginRepos(); }
  std::string SDKVersion() override { return pqConfig_->SDKVersion(); }
  void SetAPIEndpoint(const std::string& v) override { pqConfig_->SetAPIEndpoint(v); }
  void SetAccount(const Account& a) override { pqConfig_->SetAccount(a); }
  void SetTRAQEnvID(const std::string& v) override { pqConfig_->SetTRAQEnvID(v); }
  void SetTRAQTargeted(bool v) override { pqConfig_->SetTRAQTargeted(v); }
  void SetCLIInfoEndpoint(const std::string& v) override { pqConfig_->SetCLIInfoEndpoint(v); }
  void SetCheckCLIVersionDisabled(bool v) override { pqConfig_->SetCheckCLIVersionDisabled(v); }
  void SetCloudName(const std::string& v) override { pqConfig_->SetCloudName(v); }
  void SetCloudType(const std::string& v) override { pqConfig_->SetCloudType(v); }
  void SetConsoleEndpoint(const std::string& v) override { pqConfig_->SetConsoleEndpoint(v); }
  void SetHTTPTimeout(int v) override { pqConfig_->SetHTTPTimeout(v); }
  void SetIAMEndpoint(const std::string& v) override { pqConfig_->SetIAMEndpoint(v); }
  void SetIAMRefreshToken(const std::string& t) override { pqConfig_->SetIAMRefreshToken(t); }
  void SetIAMToken(const std::string& t) override { pqConfig_->SetIAMToken(t); }
  void SetIAMTokens(const std::string& t, const std::string& r) override {
    pqConfig_->SetIAMTokens(t, r);
  }
  support::Error StoreRefreshedIAMTokens(const std::string& from, const std::string& t,
                                         const std::string& r) override {
    return pqConfig_->StoreRefreshedIAMTokens(from, t, r);
  }
  void SetPluginRepo(const core_config::PluginRepo& r) override { pqConfig_->SetPluginRepo(r); }
  void SetRegion(const Region& r) override { pqConfig_->SetRegion(r); }
  void SetResourceGroup(const ResourceGroup& g) override { pqConfig_->SetResourceGroup(g); }
  void SetUpdateCheckInterval(std::chrono::nanoseconds v) override {
    pqConfig_->SetUpdateCheckInterval(v);
  }
  void SetUpdateNotificationInterval(std::chrono::nanoseconds v) override {
    pqConfig_->SetUpdateNotificationInterval(v);
  }
  void SetUpdateRetryCheckInterval(std::chrono::nanoseconds v) override {
    pqConfig_->SetUpdateRetryCheckInterval(v);
  }
  void SetUsageStatsDisabled(bool v) override { pqConfig_->SetUsageStatsDisabled(v); }
  std::string Trace() override { return pqConfig_->Trace(); }
  void UnsetPluginRepo(const std::string& name) override { pqConfig_->UnsetPluginRepo(name); }
  std::chrono::nanoseconds UpdateCheckInterval() override {
    return pqConfig_->UpdateCheckInterval();
  }
  std::chrono::nanoseconds UpdateNotificationInterval() override {
    return pqConfig_->UpdateNotificationInterval();
  }
  std::chrono::nanoseconds UpdateRetryCheckInterval() override {
    return pqConfig_->UpdateRetryCheckInterval();
  }
  bool UsageStatsDisabled() override { return pqConfig_->UsageStatsDisabled(); }
  std::string UserDisplayText() override { return pqConfig_->UserDisplayText(); }

  // ---- combined: each step takes and releases its own object's lock ----
  std::shared_ptr<core_config::CFConfig> CFConfig() override { return cfConfig_; }

  // True if either record is logged in; the Cloud Foundry record is asked only when the host says
  // no, so a host logged out and a Cloud Foundry record logged in still gives true.
  bool IsLoggedIn() override { return pqConfig_->IsLoggedIn() || cf_->IsLoggedIn(); }

  bool IsLoggedInWithServiceID() override {
    // A logged-out host returns false before the IAM token is parsed, and the Cloud Foundry login
    // plays no part in this check.
    if (!pqConfig_->IsLoggedIn()) return false;
    return NewIAMTokenInfo(pqConfig_->IAMToken()).SubjectType == "ServiceId";
  }

  std::string UserEmail() override {
    // A non-empty host email wins without the Cloud Foundry record being asked; only an empty host
    // email falls back to the Cloud Foundry value, which may itself be empty.
    std::string email = pqConfig_->UserEmail();
    return email.empty() ? cf_->UserEmail() : email;
  }

  // Targeting Cloud Foundry means the Cloud Foundry record has an API endpoint; the host record's
  // endpoint is not consulted.
  bool HasTargetedCF() override { return cf_->HasAPIEndpoint(); }
  // This and HasTargetedPublicCF split HasTargetedCF by the host's TRAQ flag: with a Cloud Foundry
  // endpoint set, one of the two is true for a given host state, and without one both are false.
  // Example: endpoint set and host TRAQ true gives TRAQ true and public false.
  bool HasTargetedTRAQ() override { return cf_->HasAPIEndpoint() && pqConfig_->HasTargetedTRAQ(); }
  bool HasTargetedPublicCF() override {
    return cf_->HasAPIEndpoint() && !pqConfig_->HasTargetedTRAQ();
  }

  void SetSSLDisabled(bool v) override {
    // Each of these four setters writes the host record first and then the Cloud Foundry record
    // with the same value, so a Cloud Foundry reader sees what the host was given.
    pqConfig_->SetSSLDisabled(v);
    cf_->SetSSLDisabled(v);
  }
  void SetColorEnabled(const std::string& v) override {
    pqConfig_->SetColorEnabled(v);
    cf_->SetColorEnabled(v);
  }
  void SetTrace(const std::string& v) override {
    pqConfig_->SetTrace(v);
    cf_->SetTrace(v);
  }
  void SetLocale(const std::string& v) override {
    pqConfig_->SetLocale(v);
    cf_->SetLocale(v);
  }

  // Clears both sessions, unlike CFConfig()->ClearSession(), which clears only the Cloud Foundry
  // one.
  void ClearSession() override {
    pqConfig_->ClearSession();
    cf_->ClearSession();
  }

  void UnsetAPI() override {
    // Clears the host API and TRAQ settings, then unsets the Cloud Foundry API through the wrapper
    // instead of cf_, so this takes the same path CFConfig() callers use; the wrapper then sets
    // the host TRAQ ID and flag to the same empty and false values once more.
    pqConfig_->UnsetAPI();
    pqConfig_->SetTRAQTargeted(false);
    pqConfig_->SetTRAQEnvID("");
    cfConfig_->UnsetAPI();
  }

 private:
  std::shared_ptr<pqConfig> pqConfig_;
  std::shared_ptr<cfConfig> cf_;
  // Wraps cf_ and pqConfig_, and is the object CFConfig() hands out.
  std::shared_ptr<cfConfigWrapper> cfConfig_;
};

}  // namespace

// Builds the host record from pqPersistor and then the Cloud Foundry record from cfPersistor,
// passing the same error handler to both; the repository keeps shared references to each.
std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> cfPersistor,
    std::shared_ptr<configuration::Persistor> pqPersistor, ErrorHandler onError) {
  std::shared_ptr<pqConfig> pq = createPellmorConfigFromPersistor(std::move(pqPersistor), onError);
  std::shared_ptr<cfConfig> cf = createCFConfigFromPersistor(std::move(cfPersistor), onError);
  return std::make_unique<repository>(std::move(pq), std::move(cf));
}

std::unique_ptr<ReadWriter> NewCoreConfigFromPath(const std::string& cfConfigPath,
                                                  const std::string& configPath,
                                                  ErrorHandler onError) {
  // Each path gets its own disk persistor. The first argument feeds the Cloud Foundry record and
  // the second feeds the host record, so swapping them would load each record from the other's
  // file.
  return NewCoreConfigFromPersistor(std::make_shared<configuration::DiskPersistor>(cfConfigPath),
                                    std::make_shared<configuration::DiskPersistor>(configPath),
                                    std::move(onError));
}

std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler onError, const Environment& env) {
  // The Cloud Foundry path comes first, to match NewCoreConfigFromPath's parameter order.
  std::string cfPath = config_helpers::CFConfigFilePath(env);
  std::string path = config_helpers::ConfigFilePath(env);
  return NewCoreConfigFromPath(cfPath, path, std::move(onError));
}

}  // namespace hostkit::core_config

/*
 * Implements pqConfig on top of a RecordStore of PQConfigData. Getters pass a lambda over the
 * record to read and return a copy of one field or a value derived from it. Setters take one of
 * two save paths: saveWhole hands the store a change to the whole record and stamps SDKVersion
 * with the kit's version, while the token setters use SaveRaw or SaveRawIf and write each token
 * both into the record and into its key map. StoreRefreshedIAMTokens is the only conditional save
 * and the only setter that returns an error.
 */
#include "hostkit/configuration/core_config/pq_config.h"

#include <algorithm>

#include "hostkit/configuration/core_config/token_info.h"
#include "hostkit/version.h"
#include "support/strings.h"

namespace hostkit::core_config {

using D = PQConfigData;

// The store starts from NewPQConfigData's defaults, and the persistor and handler are passed on to
// it.
pqConfig::pqConfig(std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError)
    : store_(NewPQConfigData(), std::move(persistor), std::move(onError)) {}

std::unique_ptr<pqConfig> createPellmorConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError) {
  return std::make_unique<pqConfig>(std::move(persistor), std::move(onError));
}

// The SDKVersion stamp runs after the caller's change, so every whole-record save records the
// running kit version whatever the change wrote there.
template <class F>
void pqConfig::saveWhole(F&& change) {
  store_.SaveWhole([change = std::forward<F>(change)](D& d) {
    change(d);
    d.SDKVersion = hostkit::Version.String();
  });
}

// ---- getters ----

std::string pqConfig::APIEndpoint() {
  return read([](const D& d) { return d.APIEndpoint; });
}
bool pqConfig::HasAPIEndpoint() {
  // Only APIEndpoint is checked; region and the other endpoints play no part.
  return read([](const D& d) { return !d.APIEndpoint.empty(); });
}
std::string pqConfig::ConsoleEndpoint() {
  return read([](const D& d) { return d.ConsoleEndpoint; });
}
std::string pqConfig::CloudName() {
  return read([](const D& d) { return d.CloudName; });
}
std::string pqConfig::CloudType() {
  return read([](const D& d) { return d.CloudType; });
}
std::string pqConfig::IAMEndpoint() {
  return read([](const D& d) { return d.IAMEndpoint; });
}
std::string pqConfig::IAMToken() {
  return read([](const D& d) { return d.IAMToken; });
}
std::string pqConfig::IAMRefreshToken() {
  return read([](const D& d) { return d.IAMRefreshToken; });
}
std::string pqConfig::Locale() {
  return read([](const D& d) { return d.Locale; });
}
std::string pqConfig::Trace() {
  return read([](const D& d) { return d.Trace; });
}
std::string pqConfig::ColorEnabled() {
  return read([](const D& d) { return d.ColorEnabled; });
}
int pqConfig::HTTPTimeout() {
  // Brace initialisation rejects narrowing, so this compiles only while the stored type fits in
  // int.
  return read([](const D& d) { return int{d.HTTPTimeout}; });
}
std::string pqConfig::CLIInfoEndpoint() {
  return read([](const D& d) { return d.CLIInfoEndpoint; });
}
bool pqConfig::CheckCLIVersionDisabled() {
  return read([](const D& d) { return d.CheckCLIVersionDisabled; });
}
bool pqConfig::UsageStatsDisabled() {
  return read([](const D& d) { return d.UsageStatsDisabled; });
}
std::string pqConfig::SDKVersion() {
  return read([](const D& d) { return d.SDKVersion; });
}
std::chrono::nanoseconds pqConfig::UpdateCheckInterval() {
  // The intervals are kept as plain nanosecond counts and rebuilt into durations here; the setters
  // store count() in the same way.
  return read([](const D& d) { return std::chrono::nanoseconds(d.UpdateCheckInterval); });
}
std::chrono::nanoseconds pqConfig::UpdateRetryCheckInterval() {
  return read([](const D& d) { return std::chrono::nanoseconds(d.UpdateRetryCheckInterval); });
}
std::chrono::nanoseconds pqConfig::UpdateNotificationInterval() {
  return read([](const D& d) { return std::chrono::nanoseconds(d.UpdateNotificationInterval); });
}
std::string pqConfig::TRAQEnvID() {
  return read([](const D& d) { return d.TRAQEnvID; });
}
bool pqConfig::IsSSLDisabled() {
  return read([](const D& d) { return d.SSLDisabled; });
}
bool pqConfig::HasTargetedTRAQ() {
  return read([](const D& d) { return d.TRAQTargeted; });
}

Region pqConfig::CurrentRegion() {
  // The region's ID and name live in two flat record fields and are joined here; SetRegion splits
  // them apart again.
  return read([](const D& d) { return core_config::Region{d.RegionID, d.Region}; });
}
bool pqConfig::HasTargetedRegion() {
  // A region counts as targeted when its name is non-empty; the ID is not looked at.
  return read([](const D& d) { return !d.Region.empty(); });
}
Account pqConfig::CurrentAccount() {
  return read([](const D& d) { return d.Account; });
}
bool pqConfig::HasTargetedAccount() {
  // An account counts as targeted by its GUID alone, whereas a resource group below needs both a
  // GUID and a name.
  return read([](const D& d) { return !d.Account.GUID.empty(); });
}
ResourceGroup pqConfig::CurrentResourceGroup() {
  return read([](const D& d) { return d.ResourceGroup; });
}
bool pqConfig::HasTargetedResourceGroup() {
  return read(
      [](const D& d) { return !d.ResourceGroup.GUID.empty() && !d.ResourceGroup.Name.empty(); });
}
std::vector<PluginRepo> pqConfig::PluginRepos() {
  // An unset list reads as empty.
  return read(
      [](const D& d) { return d.PluginRepos.value_or(std::vector<core_config::PluginRepo>{}); });
}

// Scans a copy of the list for the first name that is equal ignoring case, so asking for "stable"
// finds "Stable". No match gives a default repository and false.
std::pair<PluginRepo, bool> pqConfig::PluginRepo(const std::string& name) {
  for (auto& repo : PluginRepos()) {
    if (support::EqualFold(repo.Name, name)) return {std::move(repo), true};
  }
  return {{}, false};
}

bool pqConfig::IsLoggedIn() {
  // Any non-empty token counts; it is not decoded here.
  return read([](const D& d) { return !d.IAMToken.empty(); });
}
std::string pqConfig::UserEmail() {
  // Each claim getter decodes the token anew on every call.
  return read([](const D& d) { return NewIAMTokenInfo(d.IAMToken).UserEmail; });
}
std::string pqConfig::UserDisplayText() {
  return read([](const D& d) {
    IAMTokenInfo info = NewIAMTokenInfo(d.IAMToken);
    // Falls back to the token's subject when it carries no email.
    return info.UserEmail.empty() ? info.Subject : info.UserEmail;
  });
}
std::string pqConfig::IAMID() {
  return read([](const D& d) { return NewIAMTokenInfo(d.IAMToken).IAMID; });
}
std::string pqConfig::JXOAccountID() {
  return NewIAMTokenInfo(IAMToken()).Accounts.JXOAccountID;  // decoded outside the lock
}

// ---- whole-record setters ----

#define VT_SETTER(Name, Type, Field)       \
  void pqConfig::Name(Type v) {            \
    saveWhole([v](D& d) { d.Field = v; }); \
  }

// Each line expands to a setter whose lambda holds its own copy of v and saves the whole record
// through saveWhole.
VT_SETTER(SetAPIEndpoint, const std::string&, APIEndpoint)
VT_SETTER(SetConsoleEndpoint, const std::string&, ConsoleEndpoint)
VT_SETTER(SetIAMEndpoint, const std::string&, IAMEndpoint)
VT_SETTER(SetCloudType, const std::string&, CloudType)
VT_SETTER(SetCloudName, const std::string&, CloudName)
VT_SETTER(SetLocale, const std::string&, Locale)
VT_SETTER(SetTrace, const std::string&, Trace)
VT_SETTER(SetColorEnabled, const std::string&, ColorEnabled)
VT_SETTER(SetCLIInfoEndpoint, const std::string&, CLIInfoEndpoint)
VT_SETTER(SetSSLDisabled, bool, SSLDisabled)
VT_SETTER(SetCheckCLIVersionDisabled, bool, CheckCLIVersionDisabled)
VT_SETTER(SetUsageStatsDisabled, bool, UsageStatsDisabled)
VT_SETTER(SetTRAQTargeted, bool, TRAQTargeted)
VT_SETTER(SetTRAQEnvID, const std::string&, TRAQEnvID)
VT_SETTER(SetAccount, const core_config::Account&, Account)
VT_SETTER(SetResourceGroup, const core_config::ResourceGroup&, ResourceGroup)

#undef VT_SETTER

void pqConfig::SetHTTPTimeout(int v) {
  saveWhole([v](D& d) { d.HTTPTimeout = static_cast<int32_t>(v); });
}
void pqConfig::SetUpdateCheckInterval(std::chrono::nanoseconds v) {
  saveWhole([v](D& d) { d.UpdateCheckInterval = v.count(); });
}
void pqConfig::SetUpdateRetryCheckInterval(std::chrono::nanoseconds v) {
  saveWhole([v](D& d) { d.UpdateRetryCheckInterval = v.count(); });
}
void pqConfig::SetUpdateNotificationInterval(std::chrono::nanoseconds v) {
  saveWhole([v](D& d) { d.UpdateNotificationInterval = v.count(); });
}

void pqConfig::SetRegion(const core_config::Region& region) {
  saveWhole([region](D& d) {
    d.Region = region.Name;
    d.RegionID = region.ID;
  });
}

void pqConfig::SetPluginRepo(const core_config::PluginRepo& repo) {
  saveWhole([repo](D& d) {
    // An unset list is created on the first add. The repository is appended even when one with the
    // same name is already listed, and PluginRepo then finds the earlier one.
    if (!d.PluginRepos) d.PluginRepos.emplace();
    d.PluginRepos->push_back(repo);
  });
}

void pqConfig::UnsetPluginRepo(const std::string& name) {
  // The name is lowercased once, outside the change, and compared with each lowercased entry; only
  // the first match is removed. A whole save still happens when the list is unset or nothing
  // matches.
  const std::string wanted = support::ToLower(name);
  saveWhole([wanted](D& d) {
    if (!d.PluginRepos) return;
    auto& repos = *d.PluginRepos;
    auto it = std::find_if(repos.begin(), repos.end(), [&](const core_config::PluginRepo& r) {
      return support::ToLower(r.Name) == wanted;
    });
    if (it != repos.end()) repos.erase(it);
  });
}

// Drops the login along with its account and resource group, but leaves the region and endpoints.
void pqConfig::ClearSession() {
  saveWhole([](D& d) {
    d.IAMToken.clear();
    d.IAMRefreshToken.clear();
    d.Account = {};
    d.ResourceGroup = {};
  });
}

// Clears the endpoint, region and cloud fields but leaves the tokens, account and resource group.
void pqConfig::UnsetAPI() {
  saveWhole([](D& d) {
    d.APIEndpoint.clear();
    d.Region.clear();
    d.RegionID.clear();
    d.ConsoleEndpoint.clear();
    d.IAMEndpoint.clear();
    d.CloudName.clear();
    d.CloudType.clear();
  });
}

// ---- token setters ----

void pqConfig::SetIAMToken(const std::string& token) {
  // A raw save: the token goes into the record and into the key map under its key, so keys the
  // record does not know survive, and SDKVersion is not stamped.
  store_.SaveRaw([token](D& d) {
    d.IAMToken = token;
    d.raw.SetField("IAMToken", token);
  });
}

// The change that stores a pair of tokens.
static auto Tokens(const std::string& token, const std::string& refresh_token) {
  return [token, refresh_token](D& d) {
    d.IAMToken = token;
    d.IAMRefreshToken = refresh_token;
    d.raw.SetField("IAMToken", token);
    d.raw.SetField("IAMRefreshToken", refresh_token);
  };
}

void pqConfig::SetIAMTokens(const std::string& token, const std::string& refresh_token) {
  store_.SaveRaw(Tokens(token, refresh_token));
}

support::Error pqConfig::StoreRefreshedIAMTokens(const std::string& refreshed_from,
                                                 const std::string& token,
                                                 const std::string& refresh_token) {
  // The predicate compares the record's refresh token with refreshed_from, and the store's Error
  // is returned as it is.
  return store_.SaveRawIf(
      [refreshed_from](const D& d) { return d.IAMRefreshToken == refreshed_from; },
      Tokens(token, refresh_token));
}

// Like SetIAMToken, this is a raw save that touches one key.
void pqConfig::SetIAMRefreshToken(const std::string& token) {
  store_.SaveRaw([token](D& d) {
    d.IAMRefreshToken = token;
    d.raw.SetField("IAMRefreshToken", token);
  });
}

}  // namespace hostkit::core_config

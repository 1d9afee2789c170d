/*
 * Implements cfConfig on a store that holds CFConfigData, persists it through a Persistor and
 * passes failures to the error handler. Getters copy a value out of a read, settings and clears
 * save the whole record through saveWhole, and token changes use raw saves that set both the typed
 * field and the matching key in d.raw. A refreshed token pair is saved through a conditional save
 * whose condition is that the refresh token on file still equals the one it was refreshed from.
 */
#include "hostkit/configuration/core_config/cf_config.h"

#include "hostkit/configuration/core_config/token_info.h"

namespace hostkit::core_config {

using D = CFConfigData;

cfConfig::cfConfig(CFConfigData data, std::shared_ptr<configuration::Persistor> persistor,
                   ErrorHandler onError)
    : store_(std::move(data), std::move(persistor), std::move(onError)) {}

// With nothing persisted yet, the new data lists the community plug-in repository as its only
// repo.
std::unique_ptr<cfConfig> createCFConfigFromPersistor(
    std::shared_ptr<configuration::Persistor> persistor, ErrorHandler onError) {
  CFConfigData data = NewCFConfigData();
  if (!persistor->Exists())
    data.PluginRepos = std::vector<PluginRepo>{
        {std::string(kCFCommunityRepoName), std::string(kCFCommunityRepoURL)}};
  return std::make_unique<cfConfig>(std::move(data), std::move(persistor), std::move(onError));
}

// Every setter and clear passes through here, so each whole save writes kCFConfigVersion after the
// caller's edit, whatever version was loaded.
template <class F>
void cfConfig::saveWhole(F&& change) {
  store_.SaveWhole([change = std::forward<F>(change)](D& d) {
    change(d);
    // Set before the key map is rebuilt, so a later token save keeps a readable version.
    d.ConfigVersion = kCFConfigVersion;
  });
}

// Each getter converts its expression to Type inside store_.Read and returns it by value; the user
// email, GUID and name are parsed from the access token on every call, and the targeted checks
// need both fields non-empty.
#define VT_GETTER(Name, Type, Expr)                            \
  Type cfConfig::Name() {                                      \
    return store_.Read([](const D& d) { return Type(Expr); }); \
  }

VT_GETTER(APIEndpoint, std::string, d.Target)
VT_GETTER(APIVersion, std::string, d.APIVersion)
VT_GETTER(AuthenticationEndpoint, std::string, d.AuthorizationEndpoint)
VT_GETTER(DopplerEndpoint, std::string, d.DopplerEndpoint)
VT_GETTER(LoggregatorEndpoint, std::string, d.LoggregatorEndpoint)
VT_GETTER(RoutingAPIEndpoint, std::string, d.RoutingAPIEndpoint)
VT_GETTER(SSHOAuthClient, std::string, d.SSHOAuthClient)
VT_GETTER(UAAEndpoint, std::string, d.UaaEndpoint)
VT_GETTER(MinCFCLIVersion, std::string, d.MinCLIVersion)
VT_GETTER(MinRecommendedCFCLIVersion, std::string, d.MinRecommendedCLIVersion)
VT_GETTER(UAAToken, std::string, d.AccessToken)
VT_GETTER(UAARefreshToken, std::string, d.RefreshToken)
VT_GETTER(Trace, std::string, d.Trace)
VT_GETTER(ColorEnabled, std::string, d.ColorEnabled)
VT_GETTER(Locale, std::string, d.Locale)
VT_GETTER(HasAPIEndpoint, bool, !d.APIVersion.empty() && !d.Target.empty())
VT_GETTER(IsLoggedIn, bool, !d.AccessToken.empty())
VT_GETTER(IsSSLDisabled, bool, d.SSLDisabled)
VT_GETTER(UserEmail, std::string, NewUAATokenInfo(d.AccessToken).Email)
VT_GETTER(UserGUID, std::string, NewUAATokenInfo(d.AccessToken).UserGUID)
VT_GETTER(Username, std::string, NewUAATokenInfo(d.AccessToken).Username)
VT_GETTER(CurrentOrganization, OrganizationFields, d.OrganizationFields)
VT_GETTER(HasTargetedOrganization, bool,
          !d.OrganizationFields.GUID.empty() && !d.OrganizationFields.Name.empty())
VT_GETTER(CurrentSpace, SpaceFields, d.SpaceFields)
VT_GETTER(HasTargetedSpace, bool, !d.SpaceFields.GUID.empty() && !d.SpaceFields.Name.empty())

#undef VT_GETTER

#define VT_SETTER(Name, Type, Field)       \
  void cfConfig::Name(Type v) {            \
    saveWhole([v](D& d) { d.Field = v; }); \
  }

VT_SETTER(SetAPIVersion, const std::string&, APIVersion)
VT_SETTER(SetAPIEndpoint, const std::string&, Target)
VT_SETTER(SetAuthenticationEndpoint, const std::string&, AuthorizationEndpoint)
VT_SETTER(SetLoggregatorEndpoint, const std::string&, LoggregatorEndpoint)
VT_SETTER(SetDopplerEndpoint, const std::string&, DopplerEndpoint)
VT_SETTER(SetUAAEndpoint, const std::string&, UaaEndpoint)
VT_SETTER(SetRoutingAPIEndpoint, const std::string&, RoutingAPIEndpoint)
VT_SETTER(SetSSHOAuthClient, const std::string&, SSHOAuthClient)
VT_SETTER(SetMinCFCLIVersion, const std::string&, MinCLIVersion)
VT_SETTER(SetMinRecommendedCFCLIVersion, const std::string&, MinRecommendedCLIVersion)
VT_SETTER(SetLocale, const std::string&, Locale)
VT_SETTER(SetSSLDisabled, bool, SSLDisabled)
VT_SETTER(SetTrace, const std::string&, Trace)
VT_SETTER(SetColorEnabled, const std::string&, ColorEnabled)
VT_SETTER(SetOrganization, const core_config::OrganizationFields&, OrganizationFields)
VT_SETTER(SetSpace, const core_config::SpaceFields&, SpaceFields)

#undef VT_SETTER

void cfConfig::UnsetAPI() {
  // Clears the target and its endpoints but keeps the SSH client, the minimum versions, and the
  // locale, trace and color settings.
  saveWhole([](D& d) {
    d.APIVersion.clear();
    d.Target.clear();
    d.AuthorizationEndpoint.clear();
    d.UaaEndpoint.clear();
    d.RoutingAPIEndpoint.clear();
    d.LoggregatorEndpoint.clear();
    d.DopplerEndpoint.clear();
  });
}

void cfConfig::ClearSession() {
  // Resets both tokens and the targeted organization and space; the API target stays.
  saveWhole([](D& d) {
    d.AccessToken.clear();
    d.RefreshToken.clear();
    d.OrganizationFields = {};
    d.SpaceFields = {};
  });
}

void cfConfig::SetUAAToken(const std::string& token) {
  // Unlike saveWhole, raw saves set no version; they write the key into d.raw beside the typed
  // field.
  store_.SaveRaw([token](D& d) {
    d.AccessToken = token;
    d.raw.SetField("AccessToken", token);
  });
}

// The change that stores a pair of tokens.
static auto Tokens(const std::string& token, const std::string& refresh_token) {
  // The lambda holds copies of both strings, so it stays valid after the caller's arguments are
  // gone.
  return [token, refresh_token](D& d) {
    d.AccessToken = token;
    d.RefreshToken = refresh_token;
    d.raw.SetField("AccessToken", token);
    d.raw.SetField("RefreshToken", refresh_token);
  };
}

void cfConfig::SetUAATokens(const std::string& token, const std::string& refresh_token) {
  store_.SaveRaw(Tokens(token, refresh_token));
}

support::Error cfConfig::StoreRefreshedUAATokens(const std::string& refreshed_from,
                                                 const std::string& token,
                                                 const std::string& refresh_token) {
  // The condition compares the stored refresh token with refreshed_from; the Error returned is
  // whatever SaveRawIf reports.
  return store_.SaveRawIf([refreshed_from](const D& d) { return d.RefreshToken == refreshed_from; },
                          Tokens(token, refresh_token));
}

void cfConfig::SetUAARefreshToken(const std::string& token) {
  // Only the refresh token changes; the access token is left as stored.
  store_.SaveRaw([token](D& d) {
    d.RefreshToken = token;
    d.raw.SetField("RefreshToken", token);
  });
}

}  // namespace hostkit::core_config

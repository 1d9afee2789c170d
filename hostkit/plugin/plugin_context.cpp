#include "hostkit/plugin/plugin_context.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "hostkit/authentication/iam/client.h"
#include "hostkit/authentication/uaa/client.h"
#include "hostkit/common/rest/client.h"
#include "hostkit/configuration/config_helpers/config_helpers.h"
#include "hostkit/env.h"
#include "hostkit/terminal/visible_text.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace hostkit::plugin {

namespace {

namespace iam = authentication::iam;
namespace uaa = authentication::uaa;

// The largest token of a refresh that is stored. Real tokens are a few kilobytes; a larger one
// is no token, and stored it would grow the configuration file past what is read back.
constexpr size_t kMaxTokenBytes = 64u << 10;

// Whether s holds a control character, which no header line may carry.
bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A pair is stored only when it is whole and every part can stand in a header line: both new
// tokens, or nothing, since storing one without the other would leave a pair that no longer
// belongs together. The type is part of what is stored ("<type> <token>"): without one the
// stored token would open with a blank, which no later run can send, so each would refresh again.
support::Error CheckNewPair(const std::string& type, const std::string& access,
                            const std::string& refresh, std::string_view service) {
  if (access.empty() || refresh.empty())
    return support::Errorf(
        "the %s answered without an access token or a refresh token; nothing was stored", service);
  if (support::TrimSpace(type).empty())
    return support::Errorf("the %s answered without a token type; nothing was stored", service);
  if (type.size() > kMaxTokenBytes || access.size() > kMaxTokenBytes ||
      refresh.size() > kMaxTokenBytes)
    return support::Errorf("the %s answered a token larger than %d KiB; nothing was stored",
                           service, kMaxTokenBytes >> 10);
  if (HasControl(type) || HasControl(access) || HasControl(refresh))
    return support::Errorf(
        "the %s answered a token holding a control character; nothing was stored", service);
  return {};
}

// Without a refresh token there is nothing to refresh: an answer to an empty one replaces no
// stored pair, so nothing is asked for.
constexpr const char* kNoRefreshToken = "no refresh token is stored; nothing was sent";

// A refreshed pair that could not be stored is still this run's: the command goes on with it,
// and the user learns that a later one may not have it (where the service takes each refresh
// token once, the stored one no longer refreshes).
void WarnNotStored(terminal::Writer& warnings, const support::Error& err) {
  warnings.Write(terminal::VisibleText(
      "Warning: the refreshed tokens could not be stored, so only this command uses them: " +
      err.Text() + "\n"));
}

class cfConfigWrapper : public CFContext {
 public:
  cfConfigWrapper(std::shared_ptr<core_config::CFConfig> cf, terminal::Writer& warnings)
      : cf_(std::move(cf)), warnings_(warnings) {}

  std::string APIEndpoint() override { return cf_->APIEndpoint(); }
  std::string APIVersion() override { return cf_->APIVersion(); }
  core_config::OrganizationFields CurrentOrganization() override {
    return cf_->CurrentOrganization();
  }
  core_config::SpaceFields CurrentSpace() override { return cf_->CurrentSpace(); }
  std::string DopplerEndpoint() override { return cf_->DopplerEndpoint(); }
  bool HasAPIEndpoint() override { return cf_->HasAPIEndpoint(); }
  bool HasTargetedOrganization() override { return cf_->HasTargetedOrganization(); }
  bool HasTargetedSpace() override { return cf_->HasTargetedSpace(); }
  bool IsLoggedIn() override { return cf_->IsLoggedIn(); }
  std::string UAAEndpoint() override { return cf_->UAAEndpoint(); }
  std::string UAARefreshToken() override { return cf_->UAARefreshToken(); }
  std::string UAAToken() override { return cf_->UAAToken(); }
  std::string UserEmail() override { return cf_->UserEmail(); }
  std::string UserGUID() override { return cf_->UserGUID(); }
  std::string Username() override { return cf_->Username(); }

  support::Result<std::string> RefreshUAAToken() override {
    if (!cf_->HasAPIEndpoint()) return support::Fail("CloudFoundry API endpoint is not set");
    const std::string refreshed_from = cf_->UAARefreshToken();
    if (refreshed_from.empty()) return support::Fail(kNoRefreshToken);
    auto client = uaa::NewClient(uaa::DefaultConfig(cf_->AuthenticationEndpoint()),
                                 std::make_shared<rest::Client>());
    auto token = client->GetToken(uaa::RefreshTokenRequest(refreshed_from));
    if (!token) return support::Fail(token.error());
    if (support::Error err =
            CheckNewPair(token->TokenType, token->AccessToken, token->RefreshToken, "UAA"))
      return support::Fail(err);
    std::string text = support::Sprintf("%s %s", token->TokenType, token->AccessToken);
    // Kept by this run either way; stored only over the pair it replaces, never over a login,
    // a logout or another run's refresh made meanwhile.
    if (support::Error err =
            cf_->StoreRefreshedUAATokens(refreshed_from, text, token->RefreshToken))
      WarnNotStored(warnings_, err);
    return text;
  }

 private:
  std::shared_ptr<core_config::CFConfig> cf_;
  terminal::Writer& warnings_;
};

class pluginContext : public PluginContext {
 public:
  pluginContext(std::unique_ptr<core_config::ReadWriter> repo,
                std::unique_ptr<plugin::PluginConfig> config, std::string path,
                const Environment& env, terminal::Writer& warnings)
      : repo_(std::move(repo)),
        cfConfig_(repo_->CFConfig(), warnings),
        pluginConfig_(std::move(config)),
        pluginPath_(std::move(path)),
        env_(env),
        warnings_(warnings) {}

  std::string APIEndpoint() override {
    if (compareVersion(repo_->SDKVersion(), "0.1.1") >= 0) return repo_->APIEndpoint();
    return cfConfig_.APIEndpoint();
  }
  CFContext& CF() override { return cfConfig_; }
  std::string TRAQEnvID() override { return repo_->TRAQEnvID(); }
  std::string CLIName() override { return EnvCLIName.Get(env_); }
  std::string CloudName() override { return repo_->CloudName(); }
  std::string CloudType() override { return repo_->CloudType(); }
  std::string ColorEnabled() override {
    std::string v = EnvColor.Get(env_);
    return v.empty() ? repo_->ColorEnabled() : v;
  }
  std::string CommandNamespace() override { return EnvPluginNamespace.Get(env_); }
  std::string ConsoleEndpoint() override { return repo_->ConsoleEndpoint(); }
  core_config::Account CurrentAccount() override { return repo_->CurrentAccount(); }
  core_config::Region CurrentRegion() override { return repo_->CurrentRegion(); }
  core_config::ResourceGroup CurrentResourceGroup() override {
    return repo_->CurrentResourceGroup();
  }
  int HTTPTimeout() override { return repo_->HTTPTimeout(); }
  bool HasAPIEndpoint() override { return !APIEndpoint().empty(); }
  bool HasTargetedAccount() override { return repo_->HasTargetedAccount(); }
  bool HasTargetedCF() override { return repo_->HasTargetedCF(); }
  bool HasTargetedTRAQ() override { return repo_->HasTargetedTRAQ(); }
  bool HasTargetedPublicCF() override { return repo_->HasTargetedPublicCF(); }
  bool HasTargetedRegion() override { return repo_->HasTargetedRegion(); }
  bool HasTargetedResourceGroup() override { return repo_->HasTargetedResourceGroup(); }
  std::string IAMEndpoint() override { return repo_->IAMEndpoint(); }
  std::string IAMRefreshToken() override { return repo_->IAMRefreshToken(); }
  std::string IAMToken() override { return repo_->IAMToken(); }
  std::string JXOAccountID() override { return repo_->JXOAccountID(); }
  bool IsLoggedIn() override { return repo_->IsLoggedIn(); }
  bool IsLoggedInWithServiceID() override { return repo_->IsLoggedInWithServiceID(); }
  bool IsSSLDisabled() override { return repo_->IsSSLDisabled(); }
  std::string Locale() override { return repo_->Locale(); }
  plugin::PluginConfig& PluginConfig() override { return *pluginConfig_; }
  std::string PluginDirectory() override { return pluginPath_; }
  std::string Trace() override {
    std::string v = EnvTrace.Get(env_);
    return v.empty() ? repo_->Trace() : v;
  }
  std::string UserEmail() override { return repo_->UserEmail(); }
  bool VersionCheckEnabled() override { return !repo_->CheckCLIVersionDisabled(); }

  support::Result<std::string> RefreshIAMToken() override {
    std::string endpoint = env_.Get("IAM_ENDPOINT");
    if (endpoint.empty()) endpoint = repo_->IAMEndpoint();
    if (endpoint.empty()) return support::Fail("IAM endpoint is not set");

    const std::string refreshed_from = repo_->IAMRefreshToken();
    if (refreshed_from.empty()) return support::Fail(kNoRefreshToken);
    auto client = iam::NewClient(iam::DefaultConfig(endpoint), std::make_shared<rest::Client>());
    auto token = client->GetToken(iam::RefreshTokenRequest(refreshed_from));
    if (!token) return support::Fail(token.error());
    if (support::Error err = CheckNewPair(token->TokenType, token->AccessToken, token->RefreshToken,
                                          "identity service"))
      return support::Fail(err);
    std::string text = support::Sprintf("%s %s", token->TokenType, token->AccessToken);
    // Kept by this run either way; stored only over the pair it replaces, never over a login,
    // a logout or another run's refresh made meanwhile.
    if (support::Error err =
            repo_->StoreRefreshedIAMTokens(refreshed_from, text, token->RefreshToken))
      WarnNotStored(warnings_, err);
    return text;
  }

 private:
  std::unique_ptr<core_config::ReadWriter> repo_;
  cfConfigWrapper cfConfig_;
  std::unique_ptr<plugin::PluginConfig> pluginConfig_;
  std::string pluginPath_;
  const Environment& env_;
  terminal::Writer& warnings_;
};

// A part of a version text as a number; 0 when it is not a decimal integer.
int64_t VersionPart(const std::vector<std::string>& parts, size_t i) {
  if (i >= parts.size()) return 0;
  return support::ParseInt(parts[i], 10, 64).value_or(0);
}

}  // namespace

int compareVersion(std::string_view a, std::string_view b) {
  std::vector<std::string> pa = support::Split(a, "."), pb = support::Split(b, ".");
  for (size_t i = 0, n = std::max(pa.size(), pb.size()); i < n; ++i) {
    int64_t x = VersionPart(pa, i), y = VersionPart(pb, i);
    if (x > y) return 1;
    if (x < y) return -1;
  }
  return 0;
}

std::unique_ptr<PluginContext> createPluginContext(std::string pluginPath,
                                                   std::unique_ptr<core_config::ReadWriter> repo,
                                                   const Environment& env,
                                                   terminal::Writer& warnings) {
  std::string settings = config_helpers::JoinPath(pluginPath, "config.json");
  return std::make_unique<pluginContext>(std::move(repo), NewPluginConfig(settings),
                                         std::move(pluginPath), env, warnings);
}

}  // namespace hostkit::plugin

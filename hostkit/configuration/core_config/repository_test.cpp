/*
 * Tests the core configuration repository against real files in a temporary home. Each test seeds
 * the host file, the Cloud Foundry file under .cf, or both, then builds a repository through Make
 * and checks its getters and what its setters leave on disk. Make points the configuration home at
 * the temporary directory and passes a callback that collects every reported error into errors_,
 * so a test can assert that none was raised. Calling Make a second time reads the files afresh,
 * which is how a test sees what a later run would see.
 */
#include "hostkit/configuration/core_config/repository.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/strings.h"
#include "test/harness/process.h"

namespace hostkit::core_config {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // Masks to the permission bits plus setuid, setgid and sticky, so a comparison with 0700 also
  // fails if any of those extra bits is set.
  return st.st_mode & 07777;
}

std::string Token(std::string_view claims) {
  // The claims go into the middle part as unpadded base64url; the first and last parts are fixed,
  // so only the claims differ between tokens.
  return "eyJhbGciOiJub25lIn0." + support::Base64Encode(claims, true, false) + ".sig";
}

class RepositoryTest : public ::testing::Test {
 protected:
  // The configuration directory is chosen through the environment, as in a real run.
  std::unique_ptr<ReadWriter> Make() {
    MapEnvironment env(MapEnvironment::Vars{{"DODUZIVEVO_CONFIG_HOME", home_.path() + "/cfg"}});
    // Every reported error is kept as text in errors_, which tests check is empty to show that
    // loading and saving raised nothing.
    return NewCoreConfig([this](const support::Error& e) { errors_.push_back(e.Text()); }, env);
  }
  // The host file lives directly under cfg, and the Cloud Foundry file under its .cf subdirectory.
  std::string hostPath() const { return home_.path() + "/cfg/config.json"; }
  std::string cfPath() const { return home_.path() + "/cfg/.cf/config.json"; }
  void WriteHost(std::string_view content) {
    // The directory is made here so a file can be seeded before any repository has created it.
    std::filesystem::create_directories(home_.path() + "/cfg");
    home_.Write("cfg/config.json", std::string(content));
  }
  void WriteCF(std::string_view content) {
    std::filesystem::create_directories(home_.path() + "/cfg/.cf");
    home_.Write("cfg/.cf/config.json", std::string(content));
  }
  support::json::Value Parsed(const std::string& rel) const {
    auto v = support::json::Parse(home_.Read(rel));
    EXPECT_TRUE(v) << rel;
    // A parse failure is already recorded as a test failure; an empty value is returned so the
    // caller can go on.
    return v ? *v : support::json::Value();
  }

  testing_support::TempDir home_;
  std::vector<std::string> errors_;
};

TEST_F(RepositoryTest, LoggedInWithAnIdentityTokenNeverTouchesTheCloudFoundryFile) {
  WriteHost(R"({"IAMToken": "Bearer x", "SDKVersion": "0.3.0"})");
  auto repo = Make();
  EXPECT_TRUE(repo->IsLoggedIn());
  EXPECT_FALSE(repo->IsLoggedInWithServiceID());
  // The .cf directory not existing afterwards shows that a login by identity token did not create
  // the Cloud Foundry file.
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/cfg/.cf"));
}

TEST_F(RepositoryTest, WithoutAnIdentityTokenTheCloudFoundryFileDecides) {
  auto repo = Make();
  EXPECT_FALSE(repo->IsLoggedIn());
  // With no files at all, building creates both: the .cf directory as 0700, the Cloud Foundry file
  // as 0600 with its defaults, and a host file whose IAMToken is empty.
  EXPECT_EQ(ModeOf(home_.path() + "/cfg/.cf"), 0700u);
  EXPECT_EQ(ModeOf(cfPath()), 0600u);
  support::json::Value cf = Parsed("cfg/.cf/config.json");
  EXPECT_EQ(cf["ConfigVersion"], 3);
  EXPECT_EQ(cf["PluginRepos"][0]["Name"], "CF-Community");
  EXPECT_EQ(Parsed("cfg/config.json")["IAMToken"], "");

  WriteCF(R"({"ConfigVersion": 3, "AccessToken": "bearer )" +
          Token(R"({"email": "cf@example.com"})") + R"("})");
  // Only once the Cloud Foundry file holds an access token does a fresh repository count as logged
  // in, and its email comes from that token's claims.
  auto again = Make();
  EXPECT_TRUE(again->IsLoggedIn());
  EXPECT_EQ(again->UserEmail(), "cf@example.com");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RepositoryTest, ClaimsOfTheIdentityTokenComeFirst) {
  WriteHost(R"({"IAMToken": "Bearer )" +
            Token(R"({"email": "iam@example.com", "sub_type": "ServiceId"})") + R"("})");
  WriteCF(R"({"ConfigVersion": 3, "AccessToken": "bearer )" +
          Token(R"({"email": "cf@example.com"})") + R"("})");
  auto repo = Make();
  // With both tokens present, the identity token's email is reported, not the Cloud Foundry one.
  EXPECT_EQ(repo->UserEmail(), "iam@example.com");
  EXPECT_TRUE(repo->IsLoggedInWithServiceID());

  // The service-ID check matches sub_type exactly, so "serviceid" does not count, and because this
  // token carries no email claim, UserEmail falls back to the Cloud Foundry token's email.
  repo->SetIAMToken("Bearer " + Token(R"({"sub_type": "serviceid"})"));
  EXPECT_FALSE(repo->IsLoggedInWithServiceID());
  EXPECT_EQ(repo->UserEmail(), "cf@example.com");
}

TEST_F(RepositoryTest, CombinedSettersWriteBothFilesAndTargetsReadBoth) {
  WriteCF(R"({"ConfigVersion": 3, "Target": "https://api.cf", "APIVersion": "3"})");
  auto repo = Make();
  repo->SetLocale("de_DE");
  repo->SetTrace("true");
  repo->SetColorEnabled("false");
  repo->SetSSLDisabled(true);
  // Each combined setter writes its value into both files, so both files read back all four
  // values.
  for (const char* rel : {"cfg/config.json", "cfg/.cf/config.json"}) {
    support::json::Value file = Parsed(rel);
    EXPECT_EQ(file["Locale"], "de_DE") << rel;
    EXPECT_EQ(file["Trace"], "true") << rel;
    EXPECT_EQ(file["ColorEnabled"], "false") << rel;
    EXPECT_EQ(file["SSLDisabled"], true) << rel;
  }
  EXPECT_EQ(repo->Locale(), "de_DE");
  EXPECT_TRUE(repo->HasTargetedCF());
  EXPECT_TRUE(repo->HasTargetedPublicCF());
  EXPECT_FALSE(repo->HasTargetedTRAQ());
  // A Cloud Foundry target counts as public only while TRAQ is not targeted; setting TRAQTargeted
  // flips HasTargetedPublicCF without touching the CF endpoint.
  repo->SetTRAQTargeted(true);
  EXPECT_TRUE(repo->HasTargetedTRAQ());
  EXPECT_FALSE(repo->HasTargetedPublicCF());
  EXPECT_EQ(repo->CFConfig()->APIEndpoint(), "https://api.cf");
}

TEST_F(RepositoryTest, UnsetAPIClearsBothFilesAndTheTargetedEnvironment) {
  WriteHost(R"({"APIEndpoint": "https://api", "Region": "us-south", "RegionID": "r",
                "ConsoleEndpoint": "c", "IAMEndpoint": "i", "CloudName": "n", "CloudType": "t",
                "TRAQTargeted": true, "TRAQEnvID": "env", "IAMToken": "Bearer x"})");
  WriteCF(R"({"ConfigVersion": 3, "Target": "https://api.cf", "APIVersion": "3",
              "AuthorizationEndpoint": "https://login", "UaaEndpoint": "https://uaa",
              "RoutingAPIEndpoint": "r", "LoggregatorEndpoint": "l", "DopplerEndpoint": "d"})");
  auto repo = Make();
  // UnsetAPI empties every endpoint and region value in both files and sets TRAQTargeted false,
  // but leaves IAMToken as it was.
  repo->UnsetAPI();
  support::json::Value host = Parsed("cfg/config.json");
  for (const char* key : {"APIEndpoint", "Region", "RegionID", "ConsoleEndpoint", "IAMEndpoint",
                          "CloudName", "CloudType", "TRAQEnvID"})
    EXPECT_EQ(host[key], "") << key;
  EXPECT_EQ(host["TRAQTargeted"], false);
  EXPECT_EQ(host["IAMToken"], "Bearer x");
  support::json::Value cf = Parsed("cfg/.cf/config.json");
  for (const char* key : {"Target", "APIVersion", "AuthorizationEndpoint", "UaaEndpoint",
                          "RoutingAPIEndpoint", "LoggregatorEndpoint", "DopplerEndpoint"})
    EXPECT_EQ(cf[key], "") << key;
  EXPECT_FALSE(repo->HasTargetedCF());
}

TEST_F(RepositoryTest, ClearSessionEmptiesBothSessions) {
  WriteHost(R"({"IAMToken": "Bearer x", "IAMRefreshToken": "r", "Locale": "en_US"})");
  WriteCF(R"({"ConfigVersion": 3, "AccessToken": "bearer y", "RefreshToken": "z"})");
  auto repo = Make();
  // Both sessions' tokens and refresh tokens go, while unrelated settings such as Locale stay.
  repo->ClearSession();
  EXPECT_FALSE(repo->IsLoggedIn());
  EXPECT_EQ(repo->IAMRefreshToken(), "");
  EXPECT_EQ(repo->CFConfig()->UAARefreshToken(), "");
  EXPECT_EQ(repo->Locale(), "en_US");
}

TEST_F(RepositoryTest, TokenRefreshWritesBothTokensIntoTheHostFile) {
  WriteHost(R"({"IAMToken": "Bearer old", "IAMRefreshToken": "old", "Custom": "kept"})");
  auto repo = Make();
  EXPECT_EQ(repo->IAMToken(), "Bearer old");
  repo->SetIAMToken("Bearer new");
  repo->SetIAMRefreshToken("new-refresh");
  support::json::Value host = Parsed("cfg/config.json");
  EXPECT_EQ(host["IAMToken"], "Bearer new");
  EXPECT_EQ(host["IAMRefreshToken"], "new-refresh");
  // A key the repository does not know survives the setters' writes, so saving keeps foreign
  // content of the host file.
  EXPECT_EQ(host["Custom"], "kept");
  EXPECT_EQ(repo->IAMRefreshToken(), "new-refresh");
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace hostkit::core_config

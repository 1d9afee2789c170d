/*
 * Drives cfConfig against a real file in a temporary directory and checks the bytes on disk after
 * each step. Each Make builds a fresh object over the same path, so a second object re-reads what
 * the first saved, and every error an object reports is appended to errors_ as text. The cases
 * cover the creation of a missing file; files left untouched when they are empty, unparsable, null
 * or of another version; the split between key-map token saves and whole-record saves; and the
 * claim getters.
 */
#include "hostkit/configuration/core_config/cf_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostkit/configuration/persistor.h"
#include "support/json.h"
#include "support/strings.h"
#include "test/harness/process.h"

namespace hostkit::core_config {
namespace {

// Builds a three-part, dot-separated token whose middle part is the encoded claims; the first and
// last parts are fixed.
std::string Token(std::string_view claims) {
  return "eyJhbGciOiJub25lIn0." + support::Base64Encode(claims, true, false) + ".sig";
}

class CFConfigTest : public ::testing::Test {
 protected:
  std::string path() const { return dir_.path() + "/.cf/config.json"; }
  // Errors from every object made in a test collect in the same vector, so the tests that loop
  // clear it for each case.
  std::unique_ptr<cfConfig> Make() {
    return createCFConfigFromPersistor(
        std::make_shared<configuration::DiskPersistor>(path()),
        [this](const support::Error& e) { errors_.push_back(e.Text()); });
  }
  // The .cf directory is created first, since the file sits inside it.
  void WriteConfig(std::string_view content) {
    std::filesystem::create_directories(dir_.path() + "/.cf");
    dir_.Write(".cf/config.json", std::string(content));
  }
  std::string ReadConfig() const { return dir_.Read(".cf/config.json"); }
  // A parse failure fails the test but still returns an empty value, so the lookups that follow
  // can run.
  support::json::Value ParsedConfig() const {
    auto v = support::json::Parse(ReadConfig());
    EXPECT_TRUE(v);
    return v ? *v : support::json::Value();
  }

  testing_support::TempDir dir_;
  std::vector<std::string> errors_;
};

// The first call is what triggers the read. With no file there, the defaults are written at once:
// UAAOAuthClient "cf", the single community repository, and a quota with no guid key because of
// kOmitEmpty.
TEST_F(CFConfigTest, MissingFileIsCreatedWithTheNewFileDefaults) {
  auto cfg = Make();
  EXPECT_FALSE(cfg->IsLoggedIn());
  EXPECT_EQ(ReadConfig(), R"({
  "ConfigVersion": 3,
  "Target": "",
  "APIVersion": "",
  "AuthorizationEndpoint": "",
  "LoggregatorEndpoint": "",
  "DopplerEndpoint": "",
  "UaaEndpoint": "",
  "RoutingAPIEndpoint": "",
  "AccessToken": "",
  "RefreshToken": "",
  "UAAOAuthClient": "cf",
  "UAAOAuthClientSecret": "",
  "SSHOAuthClient": "",
  "OrganizationFields": {
    "GUID": "",
    "Name": "",
    "QuotaDefinition": {
      "name": "",
      "memory_limit": 0,
      "instance_memory_limit": 0,
      "total_routes": 0,
      "total_services": 0,
      "non_basic_services_allowed": false,
      "app_instance_limit": 0
    }
  },
  "SpaceFields": {
    "GUID": "",
    "Name": "",
    "AllowSSH": false
  },
  "SSLDisabled": false,
  "AsyncTimeout": 0,
  "Trace": "",
  "ColorEnabled": "",
  "Locale": "",
  "PluginRepos": [
    {
      "Name": "CF-Community",
      "URL": "https://plugins.cloudfoundry.org"
    }
  ],
  "MinCLIVersion": "",
  "MinRecommendedCLIVersion": ""
})");
  EXPECT_TRUE(errors_.empty());
}

// A host tool that saves in place empties the file a moment before it writes it: no settings,
// and nothing written.
TEST_F(CFConfigTest, AnEmptyFileReadsAsNoSettingsAndIsLeftAsItIs) {
  // A file that is empty and one that holds only whitespace both count as empty.
  for (const std::string content : {"", " \n"}) {
    WriteConfig(content);
    auto cfg = Make();
    EXPECT_EQ(cfg->APIEndpoint(), "");
    EXPECT_FALSE(cfg->IsLoggedIn());
    // Not even the defaults are written, unlike in the missing-file case.
    EXPECT_EQ(ReadConfig(), content);
    EXPECT_TRUE(errors_.empty());
  }
}

TEST_F(CFConfigTest, AFileTheReaderDoesNotTakeIsKept) {
  // One case has a trailing comma and the other a top-level array; each yields exactly one error
  // naming the path and the position, and the file is not rewritten.
  const std::string cases[][2] = {
      {"{\"ConfigVersion\": 3, \"Target\": \"https://api.cf\",\n}",
       "invalid character '}' at line 2, column 1"},
      {"[{\"ConfigVersion\": 3}]", "an array instead of a JSON object at line 1, column 1"},
  };
  for (const auto& [content, fault] : cases) {
    errors_.clear();
    WriteConfig(content);
    auto cfg = Make();
    EXPECT_FALSE(cfg->IsLoggedIn()) << content;
    EXPECT_EQ(errors_,
              std::vector<std::string>{path() + ": " + fault + "; the file was left as it was"});
    EXPECT_EQ(ReadConfig(), content);
  }
}

// At version 2, every getter sees the reset record, and the file stays byte for byte the same
// until a change is saved.
TEST_F(CFConfigTest, AnotherVersionResetsTheRecordAndWritesNothing) {
  const std::string v2 = R"({"ConfigVersion": 2, "Target": "https://api.cf", "APIVersion": "2.1",
                             "AccessToken": "bearer t", "UAAOAuthClient": "mine", "Extra": 1})";
  WriteConfig(v2);
  auto cfg = Make();
  EXPECT_EQ(cfg->APIEndpoint(), "");
  EXPECT_FALSE(cfg->IsLoggedIn());
  EXPECT_FALSE(cfg->HasAPIEndpoint());
  EXPECT_EQ(ReadConfig(), v2);

  // The first whole-record save writes the reset record at version 3. UAAOAuthClient therefore
  // comes out empty rather than "cf", no repository list is written, and the unknown Extra key is
  // gone.
  cfg->SetAPIVersion("3.0");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["ConfigVersion"], 3);
  EXPECT_EQ(file["APIVersion"], "3.0");
  EXPECT_EQ(file["Target"], "");
  EXPECT_EQ(file["UAAOAuthClient"], "");  // reset too
  EXPECT_EQ(file["PluginRepos"], nullptr);
  EXPECT_FALSE(file.contains("Extra"));

  // The key map was rebuilt with the version the file now holds, so a token save keeps it
  // readable for the next process.
  cfg->SetUAAToken("bearer new");
  support::json::Value after = ParsedConfig();
  EXPECT_EQ(after["ConfigVersion"], 3);
  EXPECT_EQ(after["AccessToken"], "bearer new");
  EXPECT_EQ(after["APIVersion"], "3.0");
}

// After a reset the key map is empty, so the raw save writes the token and nothing else, not even
// ConfigVersion.
TEST_F(CFConfigTest, TokenSaveAfterAnotherVersionWritesTheTokenAlone) {
  WriteConfig(R"({"ConfigVersion": 2})");
  auto cfg = Make();
  cfg->SetUAAToken("bearer t");
  EXPECT_EQ(ReadConfig(), "{\n  \"AccessToken\": \"bearer t\"\n}");
}

// A null document holds no version 3, so it takes the other-version path: the record is reset, no
// error is reported and nothing is written.
TEST_F(CFConfigTest, NullFileResetsWithoutWriting) {
  WriteConfig("null");
  auto cfg = Make();
  EXPECT_EQ(cfg->UAAToken(), "");
  EXPECT_EQ(ReadConfig(), "null");
  EXPECT_TRUE(errors_.empty());
}

// The key-map output comes out sorted by key, and Unknown is still there after two token saves.
TEST_F(CFConfigTest, UnknownKeysSurviveTokenSavesOnly) {
  WriteConfig(R"({"ConfigVersion": 3, "Target": "https://api.cf", "Unknown": {"x": 30}})");
  auto cfg = Make();
  cfg->SetUAAToken("bearer t");
  cfg->SetUAARefreshToken("r");
  EXPECT_EQ(ReadConfig(), R"({
  "AccessToken": "bearer t",
  "ConfigVersion": 3,
  "RefreshToken": "r",
  "Target": "https://api.cf",
  "Unknown": {
    "x": 30
  }
})");
  // A whole-record save rebuilds the file from the record: Unknown goes, the token set earlier
  // stays, and no SDKVersion is added, unlike in pqConfig's whole saves.
  cfg->SetAPIEndpoint("https://other.cf");
  support::json::Value file = ParsedConfig();
  EXPECT_FALSE(file.contains("Unknown"));
  EXPECT_EQ(file["Target"], "https://other.cf");
  EXPECT_EQ(file["AccessToken"], "bearer t");
  EXPECT_FALSE(file.contains("SDKVersion"));
}

// As in the host file: a token goes under the key the read took, its other spellings go.
TEST_F(CFConfigTest, ATokenIsSavedUnderTheKeyTheReadTookAndTheOtherSpellingsGo) {
  struct Case {
    std::string what, file, saved;
  };
  // In the second case each token appears under two spellings, and the later one in the file is
  // the one read: accessToken with "bearer old" and RefreshToken with "old". The save writes under
  // those two keys and removes AccessToken and refreshtoken.
  const Case cases[] = {
      {"written by hand",
       R"({"configversion": 3, "accesstoken": "bearer old", "refreshtoken": "old",
         "Unknown": 1})",
       "{\n  \"Unknown\": 1,\n  \"accesstoken\": \"bearer new\",\n"
       "  \"configversion\": 3,\n  \"refreshtoken\": \"new\"\n}"},
      {"both spellings",
       R"({"ConfigVersion": 3, "refreshtoken": "a", "AccessToken": "bearer a",
         "RefreshToken": "old", "accessToken": "bearer old"})",
       "{\n  \"ConfigVersion\": 3,\n  \"RefreshToken\": \"new\",\n"
       "  \"accessToken\": \"bearer new\"\n}"},
  };
  for (const Case& c : cases) {
    WriteConfig(c.file);
    auto cfg = Make();
    ASSERT_EQ(cfg->UAARefreshToken(), "old") << c.what;
    // An error that converts to false means the save went ahead, since the file still holds the
    // refresh token "old".
    ASSERT_FALSE(cfg->StoreRefreshedUAATokens("old", "bearer new", "new")) << c.what;
    EXPECT_EQ(ReadConfig(), c.saved) << c.what;
    // A fresh object re-reads the file, which shows that the lower-case and mixed spellings stay
    // readable.
    auto next = Make();
    EXPECT_EQ(next->UAAToken(), "bearer new") << c.what;
    EXPECT_EQ(next->UAARefreshToken(), "new") << c.what;
  }
  EXPECT_TRUE(errors_.empty());
}

// AsyncTimeout -1 does not fit its unsigned field. The read reports one error and keeps the other
// settings, and the file is left untouched.
TEST_F(CFConfigTest, PartlyDecodedFileKeepsItsSettingsThroughATokenSave) {
  const std::string content = R"({"ConfigVersion": 3, "Target": "https://api.cf", "APIVersion": "3",
                  "AsyncTimeout": -1})";
  WriteConfig(content);
  auto cfg = Make();
  EXPECT_TRUE(cfg->HasAPIEndpoint());
  EXPECT_EQ(errors_,
            std::vector<std::string>{path() + ": AsyncTimeout at line 2, column 35 is a number "
                                              "that its field cannot hold; its default is used."});
  EXPECT_EQ(ReadConfig(), content);
  // The token save goes through the key map, which holds -1 just as the file did. The value
  // survives, and no second error is reported.
  cfg->SetUAAToken("bearer t");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["ConfigVersion"], 3);
  EXPECT_EQ(file["Target"], "https://api.cf");
  EXPECT_EQ(file["AccessToken"], "bearer t");
  EXPECT_EQ(file["AsyncTimeout"], -1);
  EXPECT_EQ(errors_.size(), 1u);
}

// A file of another version is not read, and what it holds is no concern; a version of the wrong
// type is named, since the file is then not read either.
TEST_F(CFConfigTest, AVersionOfTheWrongTypeIsNamedAndNothingElseOfAnotherVersion) {
  struct Case {
    std::string content, warning;
  };
  // A string "3" is not version 3, so the record is reset, and the error names only ConfigVersion,
  // with its column pointing into the value. With version 2, the bad AsyncTimeout is not reported
  // at all.
  const Case cases[] = {
      {R"({"Target": "https://api.cf", "ConfigVersion": "3"})",
       "ConfigVersion at line 1, column 47 is a string where a number belongs"},
      {R"({"ConfigVersion": 2, "AsyncTimeout": -1})", ""},
  };
  for (const Case& c : cases) {
    errors_.clear();
    WriteConfig(c.content);
    auto cfg = Make();
    EXPECT_EQ(cfg->APIEndpoint(), "") << c.content;
    EXPECT_EQ(errors_, c.warning.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{path() + ": " + c.warning +
                                                                    "; its default is used."})
        << c.content;
    EXPECT_EQ(ReadConfig(), c.content);
  }
}

TEST_F(CFConfigTest, OrganizationSpaceAndEndpoints) {
  // Target is set but APIVersion is empty, so HasAPIEndpoint reports false; it turns true only
  // after SetAPIVersion below.
  WriteConfig(R"({"ConfigVersion": 3, "Target": "https://api.cf", "APIVersion": ""})");
  auto cfg = Make();
  EXPECT_FALSE(cfg->HasAPIEndpoint());
  EXPECT_FALSE(cfg->HasTargetedOrganization());

  OrganizationFields org{"o-1", "org", {}};
  org.QuotaDefinition.Name = "q";
  cfg->SetOrganization(org);
  // The quota GUID is empty here, so its key is omitted and name comes first; once the GUID is
  // set, guid leads.
  EXPECT_EQ(ParsedConfig()["OrganizationFields"]["QuotaDefinition"].begin().key(), "name");
  org.QuotaDefinition.GUID = "q-1";
  cfg->SetOrganization(org);
  EXPECT_EQ(ParsedConfig()["OrganizationFields"]["QuotaDefinition"].begin().key(), "guid");
  EXPECT_TRUE(cfg->HasTargetedOrganization());
  EXPECT_EQ(cfg->CurrentOrganization(), org);

  // A space that has a GUID but no name does not count as targeted.
  cfg->SetSpace({"s-1", "", true});
  EXPECT_FALSE(cfg->HasTargetedSpace());
  cfg->SetAPIVersion("3.1");
  cfg->SetUAAEndpoint("https://uaa");
  cfg->SetDopplerEndpoint("wss://doppler");
  EXPECT_TRUE(cfg->HasAPIEndpoint());
  // UnsetAPI clears the seven endpoint and version keys checked below but leaves the organisation
  // in place.
  cfg->UnsetAPI();
  support::json::Value file = ParsedConfig();
  for (const char* key : {"APIVersion", "Target", "AuthorizationEndpoint", "UaaEndpoint",
                          "RoutingAPIEndpoint", "LoggregatorEndpoint", "DopplerEndpoint"})
    EXPECT_EQ(file[key], "") << key;
  EXPECT_EQ(file["OrganizationFields"]["GUID"], "o-1");

  cfg->ClearSession();
  EXPECT_EQ(cfg->CurrentOrganization(), OrganizationFields{});
  EXPECT_EQ(cfg->CurrentSpace(), SpaceFields{});
}

TEST_F(CFConfigTest, UAAClaimGetters) {
  auto cfg = Make();
  // Username, email and GUID come from the token's claims, so a token built by Token is enough to
  // count as logged in.
  cfg->SetUAAToken("bearer " + Token(R"({"user_name": "ada", "email": "a@b", "user_id": "g"})"));
  EXPECT_TRUE(cfg->IsLoggedIn());
  EXPECT_EQ(cfg->Username(), "ada");
  EXPECT_EQ(cfg->UserEmail(), "a@b");
  EXPECT_EQ(cfg->UserGUID(), "g");
}

}  // namespace
}  // namespace hostkit::core_config

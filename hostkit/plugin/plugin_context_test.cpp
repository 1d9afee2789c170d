/*
 * Tests the plug-in context against a host configuration directory of its own, named by
 * DODUZIVEVO_CONFIG_HOME, with the Cloud Foundry file beside it under .cf. Each Context() call
 * builds a fresh context that reads the files only when asked, so a test writes the files first
 * and then builds. The covered behaviour is version comparison, environment overrides, forwarding
 * to the host file, and the choice between the host endpoint and the Cloud Foundry target by
 * SDKVersion. RefreshTest adds a recording server that plays the identity service and the UAA,
 * then checks what it was sent and what each file holds afterwards.
 */
#include "hostkit/plugin/plugin_context.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/configuration/config_helpers/config_helpers.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/plugin/init_context.h"
#include "hostkit/plugin/start.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"

namespace hostkit::plugin {
namespace {

namespace fs = std::filesystem;

TEST(CompareVersionTest, ComparesPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    int want;
  };
  for (const Case& c :
       {Case{"0.10.0", "0.9.9", 1}, Case{"0.9.9", "0.10.0", -1}, Case{"", "0.1.1", -1},
        Case{"0.1.1.0", "0.1.1", 0}, Case{"0.1.1", "0.1.1", 0}, Case{"0.2", "0.1.1", 1},
        Case{"1.0.0", "0.1.1", 1}, Case{"0.1.0", "0.1.1", -1}, Case{"0.x.5", "0.0.5", 0},
        Case{"0.1.1-beta", "0.1.1", -1}, Case{"0.1.+2", "0.1.1", 1}}) {
    // Naming both texts tells which case failed, since the loop runs every case in one test.
    EXPECT_EQ(compareVersion(c.a, c.b), c.want) << c.a << " vs " << c.b;
  }
}

// A host configuration directory of its own, and a context over it.
class PluginContextTest : public ::testing::Test {
 protected:
  // The environment is a map rather than the process's, so a test can change a variable after the
  // context is built, and only the config home points into the temporary directory.
  PluginContextTest() : env_({{"DODUZIVEVO_CONFIG_HOME", home_.path()}}) {}

  void WriteHost(const std::string& json) { home_.Write("config.json", json); }
  std::string ReadHost() const { return home_.Read("config.json"); }
  // Derived from the same environment, so the Cloud Foundry file lies under the temporary home, at
  // .cf/config.json.
  std::string CFPath() const { return config_helpers::CFConfigFilePath(env_); }
  // Every call builds a new context for the plug-in "vantrel", whose directory is
  // home/plugins/vantrel.
  std::unique_ptr<PluginContext> Context() { return InitPluginContext("vantrel", env_); }

  testing_support::TempDir home_;
  MapEnvironment env_;
};

// With no variables set, Trace and ColorEnabled come from the host file, and CLIName and
// CommandNamespace are empty.
TEST_F(PluginContextTest, EnvironmentSettingsWinOverTheHostSettings) {
  WriteHost(R"({"Trace":"true","ColorEnabled":"true","SDKVersion":"0.3.0"})");
  auto context = Context();
  EXPECT_EQ(context->Trace(), "true");
  EXPECT_EQ(context->ColorEnabled(), "true");
  EXPECT_EQ(context->CLIName(), "");
  EXPECT_EQ(context->CommandNamespace(), "");

  // Read at every call, so later changes are seen.
  env_.vars()["DODUZIVEVO_TRACE"] = "false";
  env_.vars()["DODUDAZEZI_DODID"] = "false";
  env_.vars()["PELLMOR_CLI"] = "kc";
  env_.vars()["DODUZIVEVO_PLUGIN_NAMESPACE"] = "vantrel";
  EXPECT_EQ(context->Trace(), "false");
  EXPECT_EQ(context->ColorEnabled(), "false");
  EXPECT_EQ(context->CLIName(), "kc");
  EXPECT_EQ(context->CommandNamespace(), "vantrel");

  // An emptied DODUZIVEVO_TRACE counts as unset, so PELLMOR_TRACE is used next, and it still wins
  // over the host's "true".
  env_.vars()["DODUZIVEVO_TRACE"] = "";
  env_.vars()["PELLMOR_TRACE"] = "/tmp/trace.log";
  EXPECT_EQ(context->Trace(), "/tmp/trace.log");
}

TEST_F(PluginContextTest, OperationsForwardToTheHostConfiguration) {
  // SDKVersion 0.3.0 is at least 0.1.1, so the host's APIEndpoint is used; the stored IAMToken
  // alone makes IsLoggedIn true.
  WriteHost(R"({"IAMToken":"Bearer t","IAMRefreshToken":"r","Region":"eu-de","RegionID":"eu-de",
    "Locale":"de_DE","CheckCLIVersionDisabled":true,"SDKVersion":"0.3.0","APIEndpoint":"https://api"})");
  auto context = Context();
  EXPECT_TRUE(context->IsLoggedIn());
  EXPECT_EQ(context->IAMToken(), "Bearer t");
  EXPECT_EQ(context->IAMRefreshToken(), "r");
  EXPECT_EQ(context->CurrentRegion().Name, "eu-de");
  EXPECT_EQ(context->Locale(), "de_DE");
  // CheckCLIVersionDisabled true reads back as version checking off.
  EXPECT_FALSE(context->VersionCheckEnabled());
  EXPECT_TRUE(context->HasAPIEndpoint());
  EXPECT_EQ(context->PluginDirectory(), home_.path() + "/plugins/vantrel");

  // Set answers false here, and the next line shows the value was written, as indented JSON in the
  // plug-in's own directory.
  EXPECT_FALSE(context->PluginConfig().Set("k", "v"));
  EXPECT_EQ(home_.Read("plugins/vantrel/config.json"), "{\n  \"k\": \"v\"\n}");
}

// Versions below 0.1.1, an empty one, or no SDKVersion key at all take the Cloud Foundry target;
// 0.1.1 and later take the host's endpoint.
TEST_F(PluginContextTest, OldHostFilesTakeTheCloudFoundryTarget) {
  struct Case {
    const char* version;  // nullptr: no SDKVersion key
    bool cf;
  };
  for (const Case& c :
       {Case{"0.1.0", true}, Case{"", true}, Case{nullptr, true}, Case{"0.1.1", false},
        Case{"0.2", false}, Case{"1.0.0", false}, Case{"0.3.0", false}}) {
    std::string version = c.version ? c.version : "(none)";
    // Each case starts without a Cloud Foundry file; otherwise a file made by an earlier case's
    // first read would break the check that newer versions never create it.
    fs::remove_all(home_.path() + "/.cf");
    std::string host = R"({"APIEndpoint":"https://host.api","IAMToken":"Bearer t")";
    if (c.version) host += std::string(R"(,"SDKVersion":")") + c.version + "\"";
    WriteHost(host + "}");
    auto context = Context();
    if (c.cf) {
      EXPECT_EQ(context->APIEndpoint(), "") << version;
      EXPECT_FALSE(context->HasAPIEndpoint()) << version;
      // With no file present, the target is empty and HasAPIEndpoint is false, yet reading it
      // leaves an empty Cloud Foundry file behind.
      EXPECT_TRUE(fs::exists(CFPath())) << version;  // made at its first read
    } else {
      EXPECT_EQ(context->APIEndpoint(), "https://host.api") << version;
      EXPECT_TRUE(context->IsLoggedIn()) << version;
      EXPECT_FALSE(fs::exists(CFPath())) << version;  // never touched
    }
  }

  fs::create_directories(fs::path(CFPath()).parent_path());
  home_.Write(".cf/config.json",
              R"({"ConfigVersion":3,"Target":"https://cf.api","APIVersion":"2.0"})");
  WriteHost(R"({"APIEndpoint":"https://host.api","SDKVersion":"0.1.0"})");
  EXPECT_EQ(Context()->APIEndpoint(), "https://cf.api");
}

TEST_F(PluginContextTest, AConfigurationFileThatCannotBeReadStopsTheRun) {
  // A directory in place of config.json cannot be read as a file; building the context still
  // succeeds because nothing is read until the first accessor.
  fs::create_directories(home_.path() + "/config.json");
  auto context = Context();
  // The failure arrives as a thrown ConfigurationError rather than a Result, with the prefix
  // followed by some detail.
  try {
    context->Locale();
    FAIL() << "no failure raised";
  } catch (const ConfigurationError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("configuration error: ")) << e.what();
    EXPECT_GT(std::string(e.what()).size(), std::string("configuration error: ").size());
  }
}

// ---- the identity token refresh ----

const char kTokenAnswer[] =
    R"({"access_token":"new-access","refresh_token":"new-refresh","token_type":"Bearer",)"
    R"("expiration":1700000000})";

class RefreshTest : public PluginContextTest {
 protected:
  // The "Unknown" key, with its inner keys out of order, checks that a save keeps keys the
  // configuration does not know and writes them sorted.
  std::string Host(const std::string& iam_endpoint) const {
    return R"({"Unknown":{"b":1,"a":[]},"IAMToken":"Bearer old-access","IAMRefreshToken":"old-refresh",)"
           R"("SDKVersion":"0.3.0","IAMEndpoint":")" +
           iam_endpoint + R"(","Region":"us-south"})";
  }

  // Replies either with the canned answer set by Answer or through a handler set by On, and keeps
  // every request it receives.
  testing_support::RecordingServer server_;
};

TEST_F(RefreshTest, StoresTheNewPairInTheHostFile) {
  // The refresh posts to /identity/token under the IAM endpoint stored in the host file.
  server_.Answer("POST", "/identity/token", 200, kTokenAnswer);
  WriteHost(Host(server_.url()));
  auto context = Context();
  auto token = context->RefreshIAMToken();
  ASSERT_TRUE(token) << token.error().Text();
  // The returned text is token_type, a blank, and access_token: "Bearer" + " " + "new-access".
  EXPECT_EQ(*token, "Bearer new-access");
  EXPECT_EQ(context->IAMToken(), "Bearer new-access");
  EXPECT_EQ(context->IAMRefreshToken(), "new-refresh");

  // The file's own keys survive, sorted, two blanks of indentation.
  EXPECT_EQ(ReadHost(), R"({
  "IAMEndpoint": ")" + server_.url() +
                            R"(",
  "IAMRefreshToken": "new-refresh",
  "IAMToken": "Bearer new-access",
  "Region": "us-south",
  "SDKVersion": "0.3.0",
  "Unknown": {
    "a": [],
    "b": 1
  }
})");
  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/identity/token");
  // The form body carries the old refresh token with response_type=cloud_iam, and the request
  // authenticates with a Basic header.
  EXPECT_EQ(requests[0].body,
            "grant_type=refresh_token&refresh_token=old-refresh&response_type=cloud_iam");
  EXPECT_TRUE(requests[0].Header("Authorization").starts_with("Basic "));
}

TEST_F(RefreshTest, IAMEndpointVariableWinsOverTheHostSetting) {
  server_.Answer("POST", "/identity/token", 200, kTokenAnswer);
  WriteHost(Host("https://iam.unused.example"));
  // The host's endpoint is never contacted here; that exactly one request reached the recording
  // server shows the variable's endpoint was used.
  env_.vars()["IAM_ENDPOINT"] = server_.url();
  auto token = Context()->RefreshIAMToken();
  ASSERT_TRUE(token) << token.error().Text();
  EXPECT_EQ(server_.requests().size(), 1u);
}

// Records each save of the host file, as written.
class RecordingPersistor : public configuration::Persistor {
 public:
  explicit RecordingPersistor(std::string path) : disk_(std::move(path)) {}
  bool Exists() const override { return disk_.Exists(); }
  support::Error Load(configuration::DataInterface& data) override { return disk_.Load(data); }
  support::Error Save(configuration::DataInterface& data) override {
    auto bytes = data.Marshal();
    if (bytes) saves.push_back(support::json::Parse(*bytes).value_or(nullptr));
    return disk_.Save(data);
  }
  support::Error Update(const configuration::Merge& merge) override {
    // The merge is passed through unchanged, and its output is recorded only when it yields bytes
    // to write.
    return disk_.Update([&](const std::string* changed, bool missing) {
      auto bytes = merge(changed, missing);
      if (bytes && *bytes) saves.push_back(support::json::Parse(**bytes).value_or(nullptr));
      return bytes;
    });
  }
  std::vector<support::json::Value> saves;

 private:
  configuration::DiskPersistor disk_;
};

// A kill between two saves would keep a new access token beside a refresh token already used.
TEST_F(RefreshTest, SavesBothTokensInOneSave) {
  server_.Answer("POST", "/identity/token", 200, kTokenAnswer);
  WriteHost(Host(server_.url()));
  auto host = std::make_shared<RecordingPersistor>(home_.path() + "/config.json");
  // The repository is built by hand so that the host file goes through the recording persistor,
  // while the Cloud Foundry file uses a plain disk persistor.
  auto repo = core_config::NewCoreConfigFromPersistor(
      std::make_shared<configuration::DiskPersistor>(CFPath()), host, configurationErrorHandler);
  auto context = createPluginContext(home_.path() + "/plugins/vantrel", std::move(repo), env_);
  ASSERT_TRUE(context->RefreshIAMToken());
  // Exactly one write, holding both new tokens; two writes would leave a moment where only one of
  // them is stored.
  ASSERT_EQ(host->saves.size(), 1u);
  EXPECT_EQ(host->saves[0]["IAMToken"], "Bearer new-access");
  EXPECT_EQ(host->saves[0]["IAMRefreshToken"], "new-refresh");
}

TEST_F(RefreshTest, AFailedRefreshStoresNothing) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string text;
  };
  // Each case is a reply the refresh must refuse before writing anything.
  const Case cases[] = {
      {"invalid token", 400, R"({"errorCode":"PQNIM0407E","errorMessage":"expired"})",
       "Invalid token: expired"},
      {"no refresh token", 200, R"({"access_token":"a","token_type":"Bearer"})",
       "the identity service answered without an access token or a refresh token; nothing was "
       "stored"},
      {"no access token", 200, R"({"refresh_token":"r","token_type":"Bearer"})",
       "the identity service answered without an access token or a refresh token; nothing was "
       "stored"},
      // Stored as "<type> <token>", a missing type would leave a token that opens with a blank.
      {"no token type", 200, R"({"access_token":"a","refresh_token":"r"})",
       "the identity service answered without a token type; nothing was stored"},
      {"a null token type", 200, R"({"access_token":"a","refresh_token":"r","token_type":null})",
       "the identity service answered without a token type; nothing was stored"},
      {"an empty token type", 200, R"({"access_token":"a","refresh_token":"r","token_type":""})",
       "the identity service answered without a token type; nothing was stored"},
      {"a blank token type", 200, R"({"access_token":"a","refresh_token":"r","token_type":" "})",
       "the identity service answered without a token type; nothing was stored"},
      {"line break in the type", 200,
       R"({"access_token":"a","refresh_token":"r","token_type":"Bearer\r\nX: y"})",
       "the identity service answered a token holding a control character; nothing was stored"},
      // Stored, it would grow the file past what the next run reads.
      {"an access token larger than any real one", 200,
       R"({"access_token":")" + std::string((64 << 10) + 1, 'a') +
           R"(","refresh_token":"r","token_type":"Bearer"})",
       "the identity service answered a token larger than 64 KiB; nothing was stored"},
      {"a refresh token larger than any real one", 200,
       R"({"access_token":"a","refresh_token":")" + std::string(5 << 20, 'r') +
           R"(","token_type":"Bearer"})",
       "the identity service answered a token larger than 64 KiB; nothing was stored"},
  };
  // Each round sets this case's reply, rewrites the host file, builds a new context, and requires
  // the file to stay byte for byte as written.
  for (const Case& c : cases) {
    server_.Answer("POST", "/identity/token", c.status, c.body);
    const std::string before = Host(server_.url());
    WriteHost(before);
    auto token = Context()->RefreshIAMToken();
    ASSERT_FALSE(token) << c.name;
    EXPECT_EQ(token.error().Text(), c.text) << c.name;
    EXPECT_EQ(ReadHost(), before) << c.name;
  }
}

// The host tool logs in or out while a refresh waits for its answer: the file keeps what the
// host tool wrote, and the run goes on with the pair it was given. Both kinds of token.
TEST_F(RefreshTest, ARefreshDoesNotUndoALoginOrLogoutMadeWhileItWaited) {
  // The Cloud Foundry file points its AuthorizationEndpoint at the recording server, so the UAA
  // refresh posts to /oauth/token there.
  const std::string cf_before = R"({"ConfigVersion":3,"Target":"https://cf.api",)"
                                R"("APIVersion":"2.0","AuthorizationEndpoint":")" +
                                server_.url() +
                                R"(","AccessToken":"bearer old","RefreshToken":"old-refresh"})";
  struct Case {
    std::string what;
    bool cf;
    // The file text another writer puts in place while the token request is still unanswered.
    std::string meanwhile;  // "" for nobody else
  };
  const Case cases[] = {
      {"identity, nobody else", false, ""},
      {"identity, another account logged in", false,
       R"({"IAMToken":"Bearer other","IAMRefreshToken":"other-refresh",)"
       R"("Account":{"GUID":"acc-2","Name":"Other","Owner":"o"},"SDKVersion":"0.3.0"})"},
      {"identity, logged out", false,
       R"({"IAMToken":"","IAMRefreshToken":"","SDKVersion":"0.3.0"})"},
      {"Cloud Foundry, nobody else", true, ""},
      {"Cloud Foundry, another user logged in", true,
       R"({"ConfigVersion":3,"AccessToken":"bearer other","RefreshToken":"other-refresh"})"},
      {"Cloud Foundry, logged out", true,
       R"({"ConfigVersion":3,"AccessToken":"","RefreshToken":""})"},
  };
  for (const Case& c : cases) {
    WriteHost(Host(server_.url()));
    fs::create_directories(fs::path(CFPath()).parent_path());
    home_.Write(".cf/config.json", cf_before);
    const std::string file = c.cf ? ".cf/config.json" : "config.json";
    // Writes the other writer's text during the request, before the reply, which is the window in
    // which a refresh could overwrite a fresh login or logout; c and file are captured by value.
    auto host_writes = [&, c, file](const testing_support::RecordedRequest&) {
      if (!c.meanwhile.empty()) home_.Write(file, c.meanwhile);
      return testing_support::Reply{200, kTokenAnswer, "application/json", {}};
    };
    // The same handler serves both endpoints, so either kind of refresh meets the concurrent
    // write.
    server_.On("POST", "/identity/token", host_writes);
    server_.On("POST", "/oauth/token", host_writes);
    auto context = Context();
    auto token = c.cf ? context->CF().RefreshUAAToken() : context->RefreshIAMToken();
    ASSERT_TRUE(token) << c.what << ": " << token.error().Text();
    EXPECT_EQ(*token, "Bearer new-access") << c.what;
    // The in-memory token is the new pair in every case, even when the file keeps another writer's
    // text.
    EXPECT_EQ(c.cf ? context->CF().UAAToken() : context->IAMToken(), "Bearer new-access") << c.what;
    if (!c.meanwhile.empty()) {
      // When someone else wrote, the file must hold exactly their text, so the refresh's save left
      // it alone.
      EXPECT_EQ(home_.Read(file), c.meanwhile) << c.what;
      continue;
    }
    auto stored = support::json::Parse(home_.Read(file));
    ASSERT_TRUE(stored) << c.what;
    // With nobody else writing, each file holds the new pair under its own key names: AccessToken
    // and RefreshToken, or IAMToken and IAMRefreshToken.
    EXPECT_EQ((*stored)[c.cf ? "AccessToken" : "IAMToken"], "Bearer new-access") << c.what;
    EXPECT_EQ((*stored)[c.cf ? "RefreshToken" : "IAMRefreshToken"], "new-refresh") << c.what;
  }
}

// A refreshed pair whose save fails still serves the run: the context answers with it, and a
// warning says that it was not stored. Here the save lock is held, as by another process's save
// that stopped, for longer than a save waits (shortened for the test). Both kinds of token.
TEST_F(RefreshTest, APairThatCannotBeStoredServesTheRunWithAWarning) {
  server_.Answer("POST", "/identity/token", 200, kTokenAnswer);
  server_.Answer("POST", "/oauth/token", 200, kTokenAnswer);
  const std::string host = Host(server_.url());
  const std::string cf = R"({"ConfigVersion":3,"Target":"https://cf.api","APIVersion":"2.0",)"
                         R"("AuthorizationEndpoint":")" +
                         server_.url() + R"(","AccessToken":"bearer old","RefreshToken":"old"})";
  for (bool uaa : {false, true}) {
    WriteHost(host);
    fs::create_directories(fs::path(CFPath()).parent_path());
    home_.Write(".cf/config.json", cf);
    // The save locks the directory of the file it writes, which is the home directory for the host
    // file and home/.cf for the Cloud Foundry file.
    const std::string dir = uaa ? home_.path() + "/.cf" : home_.path();
    const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // Holding an exclusive flock on that directory makes the context's save wait for the lock and
    // give up.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Shortened so the save gives up after 50 ms; it is set back to 10 seconds before the lock is
    // released.
    file_helpers::SetLockWaitForTest(std::chrono::milliseconds(50));
    // Collects the warning in memory instead of writing it to the error output.
    terminal::BufferWriter warnings;
    auto context = createPluginContext(home_.path() + "/plugins/vantrel",
                                       core_config::NewCoreConfig(configurationErrorHandler, env_),
                                       env_, warnings);
    auto token = uaa ? context->CF().RefreshUAAToken() : context->RefreshIAMToken();
    file_helpers::SetLockWaitForTest(std::chrono::seconds(10));
    ::close(held);
    ASSERT_TRUE(token) << uaa << ": " << token.error().Text();
    EXPECT_EQ(*token, "Bearer new-access") << uaa;
    EXPECT_EQ(uaa ? context->CF().UAAToken() : context->IAMToken(), "Bearer new-access") << uaa;
    EXPECT_EQ(uaa ? context->CF().UAARefreshToken() : context->IAMRefreshToken(), "new-refresh")
        << uaa;
    // The warning names the locked directory and the 50 ms wait, and ends with one line break.
    EXPECT_EQ(warnings.str(),
              "Warning: the refreshed tokens could not be stored, so only this command uses "
              "them: lock " +
                  dir + ": another save in the directory held its lock for 50 ms\n")
        << uaa;
    // Both files keep their old text, because the failed save wrote nothing.
    EXPECT_EQ(ReadHost(), host) << uaa;
    EXPECT_EQ(home_.Read(".cf/config.json"), cf) << uaa;
  }
}

TEST_F(RefreshTest, EndpointsThatCannotTakeTheRefreshTokenAreRefusedBeforeSending) {
  // With no IAMEndpoint in the host file and no IAM_ENDPOINT set, the refresh fails before sending
  // anything.
  WriteHost(R"({"IAMRefreshToken":"r","SDKVersion":"0.3.0"})");
  auto token = Context()->RefreshIAMToken();
  ASSERT_FALSE(token);
  EXPECT_EQ(token.error().Text(), "IAM endpoint is not set");

  // Plain http to anything but this machine never sees the refresh token.
  env_.vars()["IAM_ENDPOINT"] = "http://iam.example.com";
  token = Context()->RefreshIAMToken();
  ASSERT_FALSE(token);
  EXPECT_NE(token.error().Text().find("plain http"), std::string::npos) << token.error().Text();
  EXPECT_EQ(ReadHost(), R"({"IAMRefreshToken":"r","SDKVersion":"0.3.0"})");
}

// With no refresh token stored there is nothing to refresh: the identity service is not asked,
// since what it might answer to an empty one is no pair that replaces the stored one, and
// nothing is stored. Both kinds of token.
TEST_F(RefreshTest, NothingIsAskedForWithoutARefreshToken) {
  server_.Answer("POST", "/identity/token", 200, kTokenAnswer);
  server_.Answer("POST", "/oauth/token", 200, kTokenAnswer);
  // The host file has no IAMRefreshToken, and the Cloud Foundry file has an empty RefreshToken;
  // both count as no refresh token stored.
  const std::string host = R"({"SDKVersion":"0.3.0","IAMEndpoint":")" + server_.url() + R"("})";
  const std::string cf = R"({"ConfigVersion":3,"Target":"https://cf.api","APIVersion":"2.0",)"
                         R"("AuthorizationEndpoint":")" +
                         server_.url() + R"(","AccessToken":"bearer x","RefreshToken":""})";
  WriteHost(host);
  fs::create_directories(fs::path(CFPath()).parent_path());
  home_.Write(".cf/config.json", cf);
  for (bool uaa : {false, true}) {
    auto context = Context();
    auto token = uaa ? context->CF().RefreshUAAToken() : context->RefreshIAMToken();
    ASSERT_FALSE(token) << uaa;
    EXPECT_EQ(token.error().Text(), "no refresh token is stored; nothing was sent") << uaa;
    // The tokens read back unchanged: none for IAM, and the stored "bearer x" for UAA.
    EXPECT_EQ(uaa ? context->CF().UAAToken() : context->IAMToken(), uaa ? "bearer x" : "") << uaa;
  }
  // Neither endpoint received a request, although both had answers ready.
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(ReadHost(), host);
  EXPECT_EQ(home_.Read(".cf/config.json"), cf);
}

// ---- the UAA token refresh ----

TEST_F(RefreshTest, RefreshUAATokenStoresThePairInTheCloudFoundryFile) {
  // Without a Cloud Foundry target, the UAA refresh fails with its own message.
  WriteHost(R"({"SDKVersion":"0.3.0"})");
  auto none = Context()->CF().RefreshUAAToken();
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "CloudFoundry API endpoint is not set");

  server_.Answer("POST", "/oauth/token", 200,
                 R"({"access_token":"ua","refresh_token":"ur","token_type":"bearer"})");
  fs::create_directories(fs::path(CFPath()).parent_path());
  home_.Write(".cf/config.json",
              R"({"ConfigVersion":3,"Target":"https://cf.api","APIVersion":"2.0",)"
              R"("AuthorizationEndpoint":")" +
                  server_.url() + R"(","RefreshToken":"old"})");
  auto context = Context();
  auto token = context->CF().RefreshUAAToken();
  ASSERT_TRUE(token) << token.error().Text();
  // The token type is kept as the UAA wrote it, lower-case "bearer", so the stored text is "bearer
  // ua".
  EXPECT_EQ(*token, "bearer ua");
  EXPECT_EQ(context->CF().UAAToken(), "bearer ua");
  EXPECT_EQ(context->CF().UAARefreshToken(), "ur");
  auto file = support::json::Parse(home_.Read(".cf/config.json"));
  ASSERT_TRUE(file);
  EXPECT_EQ((*file)["AccessToken"], "bearer ua");
  EXPECT_EQ((*file)["RefreshToken"], "ur");
  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The UAA form uses response_type=uaa and sends an empty scope.
  EXPECT_EQ(requests[0].body,
            "grant_type=refresh_token&refresh_token=old&response_type=uaa&scope=");

  // A pair without its type is refused as the identity service's is, and the file stays.
  server_.Answer("POST", "/oauth/token", 200, R"({"access_token":"ua2","refresh_token":"ur2"})");
  const std::string cf_before = home_.Read(".cf/config.json");
  auto untyped = Context()->CF().RefreshUAAToken();
  ASSERT_FALSE(untyped);
  EXPECT_EQ(untyped.error().Text(), "the UAA answered without a token type; nothing was stored");
  EXPECT_EQ(home_.Read(".cf/config.json"), cf_before);
}

}  // namespace
}  // namespace hostkit::plugin

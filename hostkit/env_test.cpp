/*
 * Checks the Env settings: each lists its variable names current first, Get answers with the first
 * name whose value is non-empty, and Set writes every name in order, stopping at the first one the
 * environment refuses. A last test covers the version's text form.
 */
#include "hostkit/env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/version.h"

namespace hostkit {
namespace {

TEST(EnvTest, GetTakesTheFirstNonEmptyName) {
  struct Case {
    MapEnvironment::Vars vars;
    std::string want;
  };
  // An unset name and a name set to "" are alike here: the third case skips the empty
  // DODUZIVEVO_TRACE for PELLMOR_TRACE, and the last case, with both empty, gets "".
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"PELLMOR_TRACE", "true"}}, "true"},
      {{{"DODUZIVEVO_TRACE", ""}, {"PELLMOR_TRACE", "true"}}, "true"},
      {{{"DODUZIVEVO_TRACE", "/tmp/t"}, {"PELLMOR_TRACE", "true"}}, "/tmp/t"},
      {{{"DODUZIVEVO_TRACE", ""}, {"PELLMOR_TRACE", ""}}, ""},
  };
  for (const auto& c : cases) {
    MapEnvironment env(c.vars);
    EXPECT_EQ(EnvTrace.Get(env), c.want);
  }
}

TEST(EnvTest, SettingsNameTheirVariablesCurrentFirst) {
  struct Case {
    const Env& env;
    std::vector<std::string_view> names;
  };
  // EnvConfigDir is the one setting with a single name, so it has nothing to fall back to.
  const std::vector<Case> cases = {
      {EnvTrace, {"DODUZIVEVO_TRACE", "PELLMOR_TRACE"}},
      {EnvColor, {"DODUDAZEZI_DODID", "PELLMOR_COLOR"}},
      {EnvVersionCheck, {"DODUZIVEVO_VERSION_CHECK", "PELLMOR_VERSION_CHECK"}},
      {EnvAnalytics, {"DODUZIVEVO_ANALYTICS", "PELLMOR_ANALYTICS"}},
      {EnvHTTPTimeout, {"DODUZIVEVO_HTTP_TIMEOUT", "PELLMOR_HTTP_TIMEOUT"}},
      {EnvAPIKey, {"DODUZIVEVO_API_KEY", "PELLMOR_API_KEY"}},
      {EnvConfigHome, {"DODUZIVEVO_HOME", "PELLMOR_HOME"}},
      {EnvConfigDir, {"DODUZIVEVO_CONFIG_HOME"}},
      {EnvCLIName, {"DODUZIVEVO_CLI", "PELLMOR_CLI"}},
      {EnvPluginNamespace, {"DODUZIVEVO_PLUGIN_NAMESPACE", "PELLMOR_PLUGIN_NAMESPACE"}},
  };
  for (const auto& c : cases) {
    // names() is copied into a vector so that the whole ordered list compares in one EXPECT_EQ.
    std::vector<std::string_view> got(c.env.names().begin(), c.env.names().end());
    EXPECT_EQ(got, c.names);
  }
}

// Refuses one variable, to show that Set stops at the first failure.
class RefusingEnvironment : public MapEnvironment {
 public:
  explicit RefusingEnvironment(std::string refused) : refused_(std::move(refused)) {}
  support::Error Set(std::string_view name, std::string_view value) override {
    if (name == refused_) return support::Error::New("refused " + refused_);
    return MapEnvironment::Set(name, value);
  }

 private:
  std::string refused_;
};

TEST(EnvTest, SetWritesEveryNameAndStopsAtTheFirstFailure) {
  MapEnvironment env;
  // A false Error means success here, and both names then hold the same value.
  EXPECT_FALSE(EnvColor.Set("false", env));
  EXPECT_EQ(env.Get("DODUDAZEZI_DODID"), "false");
  EXPECT_EQ(env.Get("PELLMOR_COLOR"), "false");

  RefusingEnvironment refusing("DODUDAZEZI_DODID");
  support::Error err = EnvColor.Set("true", refusing);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "refused DODUDAZEZI_DODID");
  // The refused name comes first in EnvColor's list, so an empty second name shows that Set did
  // not go on after the failure.
  EXPECT_EQ(refusing.Get("PELLMOR_COLOR"), "");
}

TEST(VersionTest, TextForm) {
  EXPECT_EQ(Version.String(), "0.3.0");
  EXPECT_EQ((VersionType{1, 5, 5}).String(), "1.5.5");
  // An all-zero version renders as an empty text, not as "0.0.0".
  EXPECT_EQ((VersionType{0, 0, 0}).String(), "");
  EXPECT_EQ((VersionType{0, 0, 1}).String(), "0.0.1");
}

}  // namespace
}  // namespace hostkit

/*
 * Tests how the properties of one service are gathered and applied. It covers parsing of
 * NAME=value lines under a service's prefix, the credentials file and the environment as sources,
 * and bound-service JSON chosen by name and then by kind. It also covers ConfigureService copying
 * the URL and switches into a BaseService. The fixture clears the variables it uses before and
 * after each test, so no setting leaks between tests.
 */
#include "core/service_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/base_service.h"
#include "test/harness/process.h"

namespace core {
namespace {

TEST(ParsePropertyStringsTest, LinesOfTheServicePrefixOnly) {
  // Only lines with the upper-case MY_SERVICE_ prefix count. Comments, an empty name, lower case,
  // lines without '=' and other prefixes are dropped. The key keeps its trailing space ("URL ")
  // while the value is trimmed, and the later AUTH_TYPE (basic) wins over the earlier one.
  auto props = parsePropertyStrings(
      "my-service",
      {"MY_SERVICE_URL = value", "# MY_SERVICE_APIKEY=x", "MY_SERVICE_=x", "my_service_URL=lower",
       "MY_SERVICE_AUTH_TYPE=iam", "noequals", "MY_SERVICE_AUTH_TYPE=basic", "OTHER_URL=y"});
  ASSERT_TRUE(props);
  EXPECT_EQ(*props, (ServiceProperties{{"URL ", "value"}, {"AUTH_TYPE", "basic"}}));
  // Input with no matching line gives an empty result, not an empty map.
  EXPECT_FALSE(parsePropertyStrings("my-service", {}));
  EXPECT_FALSE(parsePropertyStrings("my-service", {"OTHER_URL=y"}));
}

class ExternalSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"KORVO_CREDENTIALS_FILE", "VCAP_SERVICES", "SVC_URL", "SVC_DISABLE_SSL",
                          "SVC_ENABLE_GZIP"})
      unsetenv(v);
  }
  // Teardown repeats the clearing, so variables set inside a test do not reach the next one.
  void TearDown() override { SetUp(); }
  testing_support::TempDir dir;
};

TEST_F(ExternalSourcesTest, TheEnvironmentIsAskedWhenTheFileHoldsNothing) {
  // The file holds no SVC_ line, so the value comes from the environment; the second file shows
  // that a matching file line, even with a CRLF ending, wins over the environment.
  setenv("KORVO_CREDENTIALS_FILE", dir.Write("creds.env", "OTHER_URL=x\n").c_str(), 1);
  setenv("SVC_URL", "https://env.example", 1);
  auto props = getServiceProperties("svc");
  ASSERT_TRUE(props && *props);
  EXPECT_EQ((**props).at("URL"), "https://env.example");
  setenv("KORVO_CREDENTIALS_FILE",
         dir.Write("creds2.env", "SVC_URL=https://file.example\r\n").c_str(), 1);
  EXPECT_EQ((**getServiceProperties("svc")).at("URL"), "https://file.example");
  EXPECT_FALSE(getServiceProperties(""));
}

TEST_F(ExternalSourcesTest, BindingsByNameThenByKind) {
  // Kind "svc" holds a binding with only a username, while kind "other" holds a binding named
  // "svc" with a URL; the binding matched by name is the one used.
  setenv("VCAP_SERVICES",
         R"({"svc":[{"name":"first","credentials":{"username":"u"}}],)"
         R"("other":[{"name":"svc","credentials":{"url":"https://named.example"}}]})",
         1);
  auto props = getServiceProperties("svc");
  ASSERT_TRUE(props && *props);
  EXPECT_EQ(**props, (ServiceProperties{{"URL", "https://named.example"}, {"AUTH_TYPE", "iam"}}));
  auto by_kind = loadFromVCAPServices("nomatch");
  EXPECT_FALSE(by_kind);
  // With only the kind match left, its username credential yields AUTH_TYPE basic.
  setenv("VCAP_SERVICES", R"({"svc":[{"name":"first","credentials":{"username":"u"}}]})", 1);
  EXPECT_EQ((**getServiceProperties("svc")).at("AUTH_TYPE"), "basic");
  setenv("VCAP_SERVICES", "{not json", 1);
  // Malformed JSON still gives a successful outer result, but one holding no properties.
  EXPECT_FALSE(*getServiceProperties("svc"));
}

TEST_F(ExternalSourcesTest, ConfigureServiceAppliesTheSwitches) {
  auto options = std::make_shared<ServiceOptions>();
  options->URL = "https://code.example";
  BaseService service;
  service.Options = options;
  setenv("SVC_URL", "https://env.example", 1);
  setenv("SVC_ENABLE_GZIP", "True", 1);
  setenv("SVC_DISABLE_SSL", "maybe", 1);
  // A false result means no error: the environment URL replaces the one set in code, "True" turns
  // gzip on, and "maybe" leaves SSL enabled. An empty name is an error.
  EXPECT_FALSE(service.ConfigureService("svc"));
  EXPECT_EQ(service.GetServiceURL(), "https://env.example");
  EXPECT_TRUE(service.GetEnableGzipCompression());
  EXPECT_FALSE(service.IsSSLDisabled());
  EXPECT_TRUE(service.ConfigureService(""));
}

}  // namespace
}  // namespace core

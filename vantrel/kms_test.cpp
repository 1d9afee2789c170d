/*
 * Tests the KMS calls against a recording server. Each test registers a canned answer for a method
 * and path, makes one client call, and checks both the decoded answer and the single recorded
 * request: its method, query, headers and body. The fixture makes one ListStateFile call in its
 * constructor and then clears the recorded requests, so each test starts from an empty record.
 * CheckHeaders pins that these requests carry only the generated client's headers and none of the
 * plug-in's own.
 */
#include "vantrel/kms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test/harness/recording_server.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"

namespace vantrel {
namespace {

using testing_support::RecordedRequest;
using testing_support::RecordingServer;

class KmsTest : public ::testing::Test {
 protected:
  // The token "tok" is the one CheckHeaders expects to see as "Bearer tok".
  KmsTest() : client(server.url(), "tok", "rt", Environment()) {
    (void)client.ListStateFile("ready");
    server.ClearRequests();
  }
  static ClientEnvironment Environment() {
    ClientEnvironment env;
    env.lang_header = [] { return "en-US"; };
    // Every environment lookup yields nothing and the language is fixed, so the results do not
    // depend on the machine running the tests.
    env.getenv = [](const char*) { return std::optional<std::string>(); };
    return env;
  }
  RecordedRequest Only() {
    auto all = server.requests();
    // Exactly one request is expected. When there is none, an empty RecordedRequest is returned so
    // the checks that follow fail instead of reading past the end.
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? RecordedRequest{} : all.front();
  }
  // The generated client's headers only: none of the plug-in's own.
  static void CheckHeaders(const RecordedRequest& r) {
    EXPECT_THAT(r.HeaderValues("Authorization"), ::testing::ElementsAre("Bearer tok"));
    EXPECT_THAT(r.HeaderValues("Accept"), ::testing::ElementsAre("application/json"));
    EXPECT_TRUE(r.HasHeader("User-Agent"));
    for (const char* name : {"Accept-Language", "Korvo-Vantrel-RequestOrigin",
                             "Korvo-Vantrel-RequestId", "Refresh_token", "X-Github-Token"})
      EXPECT_FALSE(r.HasHeader(name)) << name;
  }
  RecordingServer server;
  Client client;
};

// The one canned answer for both GET and PUT. Its location "us-south" is what every EnableKMS case
// expects back, whatever that case sent.
const char* kSettings =
    R"({"location":"us-south","encryption_scheme":"byok","resource_group":"Default",)"
    R"("primary_crk":{"kms_name":"kp","kms_private_endpoint":"https://p","key_crn":"crn:1"}})";

TEST_F(KmsTest, GetKMSInfo) {
  server.Answer("GET", "/v2/settings/kms", 200, kSettings);
  auto settings = client.GetKMSInfo("us-south");
  ASSERT_TRUE(settings) << settings.error().Text();
  EXPECT_EQ(settings->EncryptionScheme, "byok");
  ASSERT_TRUE(settings->PrimaryCrk);
  EXPECT_EQ(settings->PrimaryCrk->KeyCrn, "crn:1");
  EXPECT_FALSE(settings->SecondaryCrk);
  RecordedRequest r = Only();
  EXPECT_EQ(r.method, "GET");
  // Only the location travels as a query parameter; the path carries nothing else.
  EXPECT_EQ(r.raw_query, "location=us-south");
  CheckHeaders(r);
}

TEST_F(KmsTest, ListInstances) {
  server.Answer(
      "GET", "/v2/settings/kms_instances", 200,
      R"({"limit":1,"offset":0,"kms_instances":[{"kms_name":"kp","keys":[{"name":"k1"}]}]})");
  auto found = client.ListInstances("us-south", "byok");
  ASSERT_TRUE(found) << found.error().Text();
  ASSERT_TRUE(found->KmsInstances);
  EXPECT_EQ(found->KmsInstances->at(0).KmsName, "kp");
  RecordedRequest r = Only();
  // The expected query lists encryption_scheme before location, the ascending order of the
  // parameter names.
  EXPECT_EQ(r.raw_query, "encryption_scheme=byok&location=us-south");
  CheckHeaders(r);
}

TEST_F(KmsTest, EnableKMSSendsTheSetMembers) {
  struct Case {
    std::string name;
    KMSSettingsMap settings;
    std::string body;
  };
  // The cases trace ReplaceKmsSettingsOptionsFrom. With nothing given, only the empty primary
  // record is sent. A secondary crn without an endpoint drops the secondary record and its name.
  // Two empty secondary texts still send secondary_crk. A key mapped to nullopt is sent like an
  // absent key.
  const std::vector<Case> cases = {
      {"nothing given", {}, R"({"primary_crk":{}})"},
      {"all given",
       {{"location", "us-south"},
        {"scheme", "byok"},
        {"group", "Default"},
        {"primary_name", "kp"},
        {"primary_crn", "crn:1"},
        {"primary_endpoint", "https://p"},
        {"secondary_name", "ks"},
        {"secondary_crn", "crn:2"},
        {"secondary_endpoint", "https://s"}},
       R"({"location":"us-south","encryption_scheme":"byok","resource_group":"Default",)"
       R"("primary_crk":{"kms_name":"kp","kms_private_endpoint":"https://p","key_crn":"crn:1"},)"
       R"("secondary_crk":{"kms_name":"ks","kms_private_endpoint":"https://s","key_crn":"crn:2"}})"},
      {"secondary crn without endpoint",
       {{"primary_crn", "crn:1"}, {"secondary_name", "ks"}, {"secondary_crn", "crn:2"}},
       R"({"primary_crk":{"key_crn":"crn:1"}})"},
      {"secondary both empty, no name",
       {{"location", ""}, {"secondary_crn", ""}, {"secondary_endpoint", ""}},
       R"({"location":"","primary_crk":{},"secondary_crk":{"kms_private_endpoint":"","key_crn":""}})"},
      {"a key without a value is not sent",
       {{"group", std::nullopt}, {"secondary_crn", "c"}, {"secondary_endpoint", std::nullopt}},
       R"({"primary_crk":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so Only() sees this case's PUT alone.
    server.ClearRequests();
    server.Answer("PUT", "/v2/settings/kms", 200, kSettings);
    auto result = client.EnableKMS(c.settings);
    ASSERT_TRUE(result) << result.error().Text();
    EXPECT_EQ(result->Location, "us-south");
    RecordedRequest r = Only();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.raw_query, "");
    CheckHeaders(r);
    EXPECT_THAT(r.HeaderValues("Content-Type"), ::testing::ElementsAre("application/json"));
    // Member order is the generated client's; the members are what counts.
    EXPECT_EQ(nlohmann::json::parse(r.body, nullptr, false), nlohmann::json::parse(c.body))
        << r.body;
  }
}

TEST_F(KmsTest, FailuresAreTheGeneratedClientsOwn) {
  // An empty token fails inside the generated client before any request is made, so the server
  // must record nothing.
  Client no_token(server.url(), "", "rt", Environment());
  auto missing = no_token.GetKMSInfo("us-south");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "The BearerToken property is required but was not specified.");
  EXPECT_TRUE(server.requests().empty());

  server.Answer("GET", "/v2/settings/kms", 404, R"({"errors":[{"message":"no settings here"}]})");
  auto failed = client.GetKMSInfo("eu-de");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(), "no settings here");
  // The 404 text is the message from the body, and neither vantrel error type is produced, so this
  // error never went through FailedAnswerError.
  EXPECT_EQ(failed.error().As<GenericError>(), nullptr);
  EXPECT_EQ(failed.error().As<ErrorResponse>(), nullptr);

  // A success that carries no record is no empty success.
  for (const auto& [body, type] :
       {std::pair{"null", "application/json"}, {"settings", "text/plain"}}) {
    // A JSON null and a non-JSON text body, each with status 200, must both fail with
    // NoRecordError's text.
    server.Answer("GET", "/v2/settings/kms", 200, body, type);
    auto empty = client.GetKMSInfo("eu-de");
    ASSERT_FALSE(empty) << body;
    EXPECT_EQ(empty.error().Text(), "The service's answer holds no record.");
  }
}

}  // namespace
}  // namespace vantrel

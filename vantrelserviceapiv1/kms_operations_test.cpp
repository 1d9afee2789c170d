/*
 * Checks the three KMS operations against a recording server: the method, path, query, headers and
 * body each request carries, the refusals that happen before anything is sent, and how answers are
 * decoded, from proper models to malformed, empty, null, non-JSON and error bodies. It also checks
 * how KMS models print as JSON and which settings NewVantrelServiceApiV1 rejects. Each test builds
 * its client with Client and compares headers through Received and Expected, both lower-cased and
 * sorted, so the order and capitalisation the transport uses do not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/json_codec.h"
#include "support/strings.h"
#include "test/harness/recording_server.h"
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrelserviceapiv1 {
namespace {

using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Every client authenticates with the bearer token "tok", which is why Expected always lists
// "authorization: Bearer tok".
std::shared_ptr<VantrelServiceApiV1> Client(const std::string& url) {
  VantrelServiceApiV1Options options;
  options.URL = url;
  options.Authenticator = std::make_shared<core::BearerTokenAuthenticator>("tok");
  auto client = NewVantrelServiceApiV1(options);
  EXPECT_TRUE(client) << client.error().Text();
  return *client;
}

// The request's headers, names in lower case, sorted.
Headers Received(const RecordedRequest& r) {
  // Names are lower-cased because the comparison is by name, and the transport's capitalisation of
  // names is not what is under test.
  Headers out;
  for (const auto& [k, v] : r.headers) out.emplace_back(support::ToLower(k), v);
  std::sort(out.begin(), out.end());
  return out;
}

Headers Expected(const RecordingServer& server, Headers extra) {
  Headers h = {{"accept", "application/json"},
               {"accept-encoding", "gzip"},
               {"authorization", "Bearer tok"},
               {"host", "127.0.0.1:" + std::to_string(server.port())},
               {"user-agent", UserAgent()}};
  h.insert(h.end(), extra.begin(), extra.end());
  std::sort(h.begin(), h.end());
  return h;
}

// Holds an "extra" key that no model member has and no secondary_crk, so decoding must skip the
// first and leave SecondaryCrk unset.
const char* kSettings =
    R"({"location":"us-south","encryption_scheme":"byok","resource_group":"Default",)"
    R"("primary_crk":{"kms_name":"k1","kms_private_endpoint":"https://p","key_crn":"crn:1"},"extra":1})";

TEST(GetKmsSettings, SendsExactlyTheListedHeadersAndDecodes) {
  RecordingServer server;
  server.Answer("GET", "/api/v2/settings/kms", 200, kSettings);
  // The client URL has a path and a query: the operation path is appended to "/api", and the URL's
  // own query is merged with the options' query and sent sorted by key, giving
  // "a=2&location=us+south&z=1" with the space written as "+".
  auto client = Client(server.url() + "/api?z=1&a=2");

  // A null record and an unset required member are both refused before sending, which the empty
  // request list then confirms.
  EXPECT_EQ(client->GetKmsSettings(nullptr).error.Text(), "getKmsSettingsOptions cannot be nil");
  GetKmsSettingsOptions options;
  EXPECT_EQ(client->GetKmsSettings(&options).error.Text(),
            "getKmsSettingsOptions failed validation:\nKey: 'GetKmsSettingsOptions.Location' "
            "Error:Field validation for 'Location' failed on the 'required' tag");
  EXPECT_TRUE(server.requests().empty());

  // The caller's Accept and User-Agent are replaced by the operation's own values, so only X-Trace
  // is expected beyond the usual headers.
  options.SetLocation("us south")
      .SetHeaders({{"Accept", "text/html"}, {"User-Agent", "x"}, {"X-Trace", "t1"}});
  auto out = client->GetKmsSettings(&options);
  ASSERT_FALSE(out.error) << out.error.Text();
  ASSERT_EQ(server.requests().size(), 1u);
  const auto got = server.requests()[0];
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.path, "/api/v2/settings/kms");
  EXPECT_EQ(got.raw_query, "a=2&location=us+south&z=1");
  EXPECT_EQ(Received(got), Expected(server, {{"x-trace", "t1"}}));
  EXPECT_EQ(got.body, "");

  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->Location, "us-south");
  EXPECT_EQ(out.result->PrimaryCrk->KeyCrn, "crn:1");
  EXPECT_FALSE(out.result->SecondaryCrk);
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->StatusCode, 200);
  // The decoded model is also kept in the response, under the same optional type the decoder
  // fills.
  const auto* held = out.response->Result.Get<std::optional<KMSSettings>>();
  ASSERT_TRUE(held && *held);
  EXPECT_EQ((*held)->EncryptionScheme, "byok");

  // A set but empty location is sent as an empty value.
  options.Location = "";
  // Headers are cleared so that this second request carries only the usual ones.
  options.Headers.clear();
  ASSERT_FALSE(client->GetKmsSettings(&options).error);
  EXPECT_EQ(server.requests().back().raw_query, "a=2&location=&z=1");
}

// The client URL has no path here, so requests go to "/v2/settings/kms" directly.
TEST(ReplaceKmsSettings, BodyHoldsOnlySetMembersSorted) {
  RecordingServer server;
  server.Answer("PUT", "/v2/settings/kms", 200, kSettings);
  auto client = Client(server.url());

  EXPECT_EQ(client->ReplaceKmsSettings(nullptr).error.Text(),
            "replaceKmsSettingsOptions cannot be nil");

  ReplaceKmsSettingsOptions options;
  // With nothing set the body is still a JSON object, "{}", followed by the newline the writer
  // appends.
  ASSERT_FALSE(client->ReplaceKmsSettings(&options).error);
  EXPECT_EQ(server.requests().back().body, "{}\n");

  // A set but empty nested model is sent as an empty object rather than left out.
  options.SetPrimaryCrk(KMSSettingsPrimaryCrk{});
  ASSERT_FALSE(client->ReplaceKmsSettings(&options).error);
  EXPECT_EQ(server.requests().back().body, "{\"primary_crk\":{}}\n");

  KMSSettingsPrimaryCrk primary;
  primary.KmsName = "k<1>";
  primary.KeyCrn = "crn:a&b";
  KMSSettingsSecondaryCrk secondary;
  // A set empty string is sent as "" rather than left out.
  secondary.KmsPrivateEndpoint = "";
  options.SetLocation("us-south")
      .SetEncryptionScheme("byok")
      .SetResourceGroup("Default")
      .SetPrimaryCrk(primary)
      .SetSecondaryCrk(secondary);
  auto out = client->ReplaceKmsSettings(&options);
  ASSERT_FALSE(out.error) << out.error.Text();
  const auto got = server.requests().back();
  EXPECT_EQ(got.method, "PUT");
  EXPECT_EQ(got.path, "/v2/settings/kms");
  EXPECT_EQ(got.raw_query, "");
  EXPECT_EQ(got.body, R"({"encryption_scheme":"byok","location":"us-south",)"
                      R"("primary_crk":{"kms_name":"k\u003c1\u003e","key_crn":"crn:a\u0026b"},)"
                      R"("resource_group":"Default","secondary_crk":{"kms_private_endpoint":""}})"
                      "\n");
  // Content-Length counts the whole body, its trailing newline included.
  EXPECT_EQ(Received(got), Expected(server, {{"content-length", std::to_string(got.body.size())},
                                             {"content-type", "application/json"}}));
  ASSERT_TRUE(out.result);
  // The result comes from the server's answer, kSettings, not from the body that was sent.
  EXPECT_EQ(out.result->PrimaryCrk->KmsName, "k1");
}

TEST(GetDiscoveredKmsInstances, QueryAndDecodedPage) {
  RecordingServer server;
  // Null entries in both lists are kept as entries, so each list decodes to two elements, the null
  // one with every member unset.
  server.Answer("GET", "/v2/settings/kms_instances", 200,
                R"({"total_count":2,"limit":10,"offset":0,"kms_instances":[)"
                R"({"location":"us-south","kms_name":"kp","keys":[{"name":"k","crn":"c"},null]},)"
                R"(null]})");
  auto client = Client(server.url());

  EXPECT_EQ(client->GetDiscoveredKmsInstances(nullptr).error.Text(),
            "getDiscoveredKmsInstancesOptions cannot be nil");
  // Only Location is set, so validation reports EncryptionScheme as the missing required member.
  GetDiscoveredKmsInstancesOptions options;
  options.SetLocation("us-south");
  EXPECT_EQ(client->GetDiscoveredKmsInstances(&options).error.Text(),
            "getDiscoveredKmsInstancesOptions failed validation:\n"
            "Key: 'GetDiscoveredKmsInstancesOptions.EncryptionScheme' Error:Field validation for "
            "'EncryptionScheme' failed on the 'required' tag");

  // The constructor takes the required members in table order: encryption scheme first, then
  // location.
  auto made = client->NewGetDiscoveredKmsInstancesOptions("byok", "us-south");
  auto out = client->GetDiscoveredKmsInstances(made.get());
  ASSERT_FALSE(out.error) << out.error.Text();
  EXPECT_EQ(server.requests().back().raw_query, "encryption_scheme=byok&location=us-south");
  EXPECT_EQ(Received(server.requests().back()), Expected(server, {}));

  // A limit of 0 is set and therefore sent; "rg 1" goes out as "rg+1", and all five keys come out
  // sorted.
  made->SetLimit(0).SetSort("name").SetResourceGroup("rg 1");
  out = client->GetDiscoveredKmsInstances(made.get());
  ASSERT_FALSE(out.error);
  EXPECT_EQ(server.requests().back().raw_query,
            "encryption_scheme=byok&limit=0&location=us-south&resource_group=rg+1&sort=name");

  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->TotalCount, 2);
  ASSERT_EQ(out.result->KmsInstances->size(), 2u);
  const auto& first = (*out.result->KmsInstances)[0];
  EXPECT_EQ(first.KmsName, "kp");
  ASSERT_EQ(first.Keys->size(), 2u);
  EXPECT_EQ((*first.Keys)[0].Crn, "c");
  EXPECT_FALSE((*out.result->KmsInstances)[1].Location);
}

// The required members Limit and Offset print as null when unset; with the indent "  " each member
// goes on its own line.
TEST(KmsModels, PrintedAsJson) {
  support::json::WriteOptions indented;
  indented.indent = "  ";
  EXPECT_EQ(*core::ToJson(KMSDiscovery{}, indented),
            "{\n  \"limit\": null,\n  \"offset\": null\n}");

  std::optional<KMSDiscovery> page;
  core::RawObject empty;
  // Decoding an empty raw object succeeds and yields a model with every member unset, so page is
  // engaged afterwards.
  ASSERT_FALSE(UnmarshalKMSDiscovery(&empty, &page));
  page->KmsInstances = std::vector<KMSInstances>{};  // an empty list is left out
  EXPECT_EQ(*core::ToJson(*page), R"({"limit":null,"offset":null})");

  KMSSettings s;
  s.Location = "us-south";
  // An engaged but empty nested model prints as {}, unlike the empty list above, which is left
  // out.
  s.SecondaryCrk = KMSSettingsSecondaryCrk{};
  EXPECT_EQ(*core::ToJson(s), R"({"location":"us-south","secondary_crk":{}})");
}

TEST(KmsOperations, AnswersThatAreNotModels) {
  RecordingServer server;
  auto client = Client(server.url());
  GetKmsSettingsOptions options;
  options.Location = "us-south";
  // Each call re-registers the reply for the same path with a new status, body and content type,
  // then reruns the same options.
  auto answer = [&](int status, std::string body, std::string type) {
    server.Answer("GET", "/v2/settings/kms", status, std::move(body), std::move(type));
    return client->GetKmsSettings(&options);
  };

  // A type error deep inside names every model and property on the way down to it; the response is
  // still returned, with no result.
  auto out = answer(200, R"({"primary_crk":{"kms_name":5}})", "application/json");
  EXPECT_EQ(out.error.Text(),
            "error unmarshalling vantrelserviceapiv1.KMSSettings: error unmarshalling property "
            "'primary_crk' as vantrelserviceapiv1.KMSSettingsPrimaryCrk: error unmarshalling "
            "property 'kms_name': cannot unmarshal number 5 into a value of type string");
  EXPECT_FALSE(out.result);
  ASSERT_TRUE(out.response);

  // An empty JSON body is a read error, reported as EOF.
  out = answer(200, "", "application/json");
  EXPECT_EQ(out.error.Text(), "An error occurred while unmarshalling the response body: EOF");

  // A text/plain body is not decoded at all: no error and no result, yet the response is there.
  out = answer(200, "not json", "text/plain");
  EXPECT_FALSE(out.error);
  EXPECT_FALSE(out.result);
  ASSERT_TRUE(out.response);

  // A JSON null decodes to no model and no error.
  out = answer(200, "null", "application/json");
  EXPECT_FALSE(out.error);
  EXPECT_FALSE(out.result);

  // Unknown keys are skipped, leaving a model whose members are all unset.
  out = answer(200, R"({"unknown":1})", "application/json");
  ASSERT_TRUE(out.result);
  EXPECT_FALSE(out.result->Location || out.result->PrimaryCrk);

  // For the 403 the error text is the first message of the body's "errors" list, and the body
  // stays available as a map.
  out = answer(403, R"({"errors":[{"message":"no access to us-south"}]})", "application/json");
  EXPECT_EQ(out.error.Text(), "no access to us-south");
  EXPECT_FALSE(out.result);
  EXPECT_EQ(out.response->StatusCode, 403);
  EXPECT_TRUE(out.response->GetResultAsMap());

  // An address with no one listening: an error and no response.
  auto lost = Client("http://127.0.0.1:1");
  out = lost->GetKmsSettings(&options);
  EXPECT_TRUE(out.error);
  EXPECT_FALSE(out.response);
}

// Each rejected setting gives its own message: no authenticator, then an empty bearer token, then
// a URL wrapped in quotes.
TEST(NewVantrelServiceApiV1, ChecksTokenAndAddress) {
  VantrelServiceApiV1Options options;
  EXPECT_EQ(NewVantrelServiceApiV1(options).error().Text(),
            "Authentication information was not properly configured.");
  options.Authenticator = std::make_shared<core::BearerTokenAuthenticator>("");
  EXPECT_EQ(NewVantrelServiceApiV1(options).error().Text(),
            "The BearerToken property is required but was not specified.");
  options.Authenticator = std::make_shared<core::BearerTokenAuthenticator>("t");
  options.URL = "\"https://h.test\"";
  EXPECT_EQ(NewVantrelServiceApiV1(options).error().Text(),
            "The URL property is invalid. Please remove any surrounding {, }, or \" characters.");
  options.URL = "";
  // An empty URL falls back to kDefaultServiceURL.
  EXPECT_EQ((*NewVantrelServiceApiV1(options))->Service->GetServiceURL(), kDefaultServiceURL);
  options.URL = "https://h.test";
  EXPECT_EQ((*NewVantrelServiceApiV1(options))->Service->GetServiceURL(), "https://h.test");
  // The user agent is the SDK's name and version, a space, then the system info, which begins with
  // "(lang=c++; arch=".
  EXPECT_EQ(UserAgent(), "vantrel-service-sdk/0.0.1 " + GetSystemInfo());
  EXPECT_EQ(GetSystemInfo().rfind("(lang=c++; arch=", 0), 0u);
}

}  // namespace
}  // namespace vantrelserviceapiv1

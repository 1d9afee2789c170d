/*
 * Drives the identity client against a recording HTTP server and checks both the decoded answers
 * and the requests the server actually received. Each test registers canned answers by method and
 * path. It then builds a client from DefaultConfig pointed at the server and inspects
 * server_.requests() for headers and form bodies. The cases cover default settings, form encoding
 * and field order, response types, token-endpoint fallback, the mapping of error answers, empty
 * bodies, refused addresses, and the phone-factor and endpoint-record calls.
 */
#include "hostkit/authentication/iam/client.h"

#include <gtest/gtest.h>

#include "hostkit/authentication/credentials.h"
#include "hostkit/authentication/errors.h"
#include "test/harness/recording_server.h"

namespace hostkit::authentication::iam {
namespace {

class IAMClientTest : public ::testing::Test {
 protected:
  // Each call builds a new client with its own rest::Client; tests that need a changed Config pass
  // it in.
  std::unique_ptr<Interface> Client(Config config) {
    return NewClient(std::move(config), std::make_shared<rest::Client>());
  }
  std::unique_ptr<Interface> Client() { return Client(DefaultConfig(server_.url())); }

  testing_support::RecordingServer server_;
};

TEST_F(IAMClientTest, DefaultConfigUsesTheBuiltInIdentityAsNameAndSecret) {
  Config c = DefaultConfig("https://iam.example.com");
  EXPECT_EQ(c.IAMEndpoint, "https://iam.example.com");
  EXPECT_EQ(c.TokenEndpoint, "https://iam.example.com/identity/token");
  // Only the built-in identity's length is checked, along with the rule that the same value also
  // serves as the secret.
  EXPECT_EQ(c.ClientID.size(), 2u);
  EXPECT_EQ(c.ClientSecret, c.ClientID);
  EXPECT_EQ(c.UAAClientID, "cf");
  EXPECT_EQ(c.UAAClientSecret, "");
}

TEST_F(IAMClientTest, RefreshPostsTheFormWithBasicCredentialsAndDecodesTheToken) {
  server_.Answer("POST", "/identity/token", 200,
                 R"({"access_token":"a1","refresh_token":"r2","token_type":"Bearer",)"
                 R"("scope":"s","expiration":1700000000,"jxo_user_id":42})");
  Config config = DefaultConfig(server_.url());
  // The refresh token holds '+', '/' and '=', so the body shows them percent-encoded as %2B, %2F
  // and %3D.
  auto token = Client(config)->GetToken(RefreshTokenRequest("r+1/="));
  ASSERT_TRUE(token) << token.error().Text();
  EXPECT_EQ(token->AccessToken, "a1");
  EXPECT_EQ(token->RefreshToken, "r2");
  EXPECT_EQ(token->TokenType, "Bearer");
  EXPECT_EQ(token->Expiry.Time().unix_seconds, 1700000000);
  EXPECT_EQ(token->JXOUserID, 42);

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/identity/token");
  EXPECT_EQ(r.Header("Authorization"), BasicAuthorization(config.ClientID, config.ClientSecret));
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.Header("Accept"), "application/json");
  // The fields are in name order because the form is a std::map. The response type is cloud_iam
  // because the request set none.
  EXPECT_EQ(r.body, "grant_type=refresh_token&refresh_token=r%2B1%2F%3D&response_type=cloud_iam");
}

TEST_F(IAMClientTest, ResponseTypesReplaceCloudIAMAndUAAAddsTheUAAClient) {
  server_.Answer("POST", "/identity/token", 200, R"({"access_token":"a"})");
  TokenRequest uaa = RefreshTokenRequest("r");
  // Asking for both types joins them with a comma (%2C in the body) and appends the UAA client
  // fields; the empty secret still posts as "uaa_client_secret=".
  uaa.SetResponseType({ResponseTypeIAM, ResponseTypeUAA});
  ASSERT_TRUE(Client()->GetToken(uaa));
  TokenRequest other = RefreshTokenRequest("r");
  // A single other type replaces the default and adds no UAA fields.
  other.SetResponseType({ResponseType{"x"}});
  ASSERT_TRUE(Client()->GetToken(other));

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body,
            "grant_type=refresh_token&refresh_token=r&response_type=cloud_iam%2Cuaa"
            "&uaa_client_id=cf&uaa_client_secret=");
  EXPECT_EQ(requests[1].body, "grant_type=refresh_token&refresh_token=r&response_type=x");
}

TEST_F(IAMClientTest, AnExplicitTokenEndpointIsUsed) {
  server_.Answer("POST", "/other/token", 200, R"({"access_token":"a"})");
  Config config = DefaultConfig("https://unused.example.com");
  // An explicit TokenEndpoint is used even though IAMEndpoint points at another host.
  config.TokenEndpoint = server_.url() + "/other/token";
  ASSERT_TRUE(Client(config)->GetToken(RefreshTokenRequest("r")));
  config = DefaultConfig(server_.url() + "/other");
  config.TokenEndpoint.clear();  // falls back to the endpoint and "/identity/token"
  server_.Answer("POST", "/other/identity/token", 200, R"({"access_token":"b"})");
  auto token = Client(config)->GetToken(RefreshTokenRequest("r"));
  ASSERT_TRUE(token);
  EXPECT_EQ(token->AccessToken, "b");
}

TEST_F(IAMClientTest, ErrorAnswersBecomeTypedErrors) {
  struct Case {
    int status;
    std::string body;
    std::string text;
  };
  // Cases: PQNIM0400E shows the requirement rather than the top-level fields; details win over the
  // message; an unknown code becomes a server error with the status. Non-JSON bodies, a missing
  // code or a non-string code keep the REST layer's text.
  const Case cases[] = {
      {400,
       R"({"errorCode":"PQNIM0400E","errorMessage":"top","errorDetails":"top details",)"
       R"("requirements":{"code":"REQ01","error":"second factor needed"}})",
       "External authentication failed. Error code: REQ01, message: second factor needed"},
      {400, R"({"errorCode":"PQNIM0407E","errorMessage":"token expired","errorDetails":""})",
       "Invalid token: token expired"},
      {400, R"({"errorCode":"PQNIM0407E","errorMessage":"m","errorDetails":"details win"})",
       "Invalid token: details win"},
      {503, R"({"errorCode":"PQNIM9999E","errorMessage":"down"})",
       "Remote server error. Status code: 503, error code: PQNIM9999E, message: down"},
      // Not such an answer: the REST layer's error, unchanged.
      {500, "oops", "Error response from server. Status code: 500; message: oops"},
      {400, R"({"errorMessage":"no code"})",
       R"(Error response from server. Status code: 400; message: {"errorMessage":"no code"})"},
      {400, R"({"errorCode":7})",
       R"(Error response from server. Status code: 400; message: {"errorCode":7})"},
  };
  for (const Case& c : cases) {
    server_.Answer("POST", "/identity/token", c.status, c.body);
    auto token = Client()->GetToken(RefreshTokenRequest("r"));
    ASSERT_FALSE(token) << c.body;
    EXPECT_EQ(token.error().Text(), c.text);
  }

  server_.Answer("POST", "/identity/token", 400,
                 R"({"errorCode":"PQNIM0400E","requirements":{"code":"C","error":"E"}})");
  auto ext = Client()->GetToken(RefreshTokenRequest("r"));
  ASSERT_FALSE(ext);
  // As<T>() gives the stored info of that type, or null, so the fields can be checked beyond the
  // text.
  const auto* info = ext.error().As<ExternalAuthenticationError>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ErrorCode, "C");
  EXPECT_EQ(info->ErrorMessage, "E");

  server_.Answer("POST", "/identity/token", 500, R"({"errorCode":"X","errorMessage":"m"})");
  auto server = Client()->GetToken(RefreshTokenRequest("r"));
  ASSERT_FALSE(server);
  const auto* se = server.error().As<ServerError>();
  ASSERT_NE(se, nullptr);
  EXPECT_EQ(se->StatusCode, 500);
  // The typed error replaces the REST layer's ErrorResponse rather than wrapping it, so
  // As<rest::ErrorResponse> finds nothing.
  EXPECT_EQ(server.error().As<rest::ErrorResponse>(), nullptr);
}

// A 200 answer with no body is still a failure, not an empty token.
TEST_F(IAMClientTest, AnEmptySuccessfulAnswerFails) {
  server_.Answer("POST", "/identity/token", 200, "");
  auto token = Client()->GetToken(RefreshTokenRequest("r"));
  ASSERT_FALSE(token);
  EXPECT_EQ(token.error().Text(), "empty response body");
}

TEST_F(IAMClientTest, CredentialsAreNotSentToAnAddressThatIsNeitherHttpsNorLoopback) {
  // The address is loopback on the server's own port, so only the ftp scheme stops the request
  // from reaching the server.
  Config config = DefaultConfig("ftp://127.0.0.1:" + std::to_string(server_.port()));
  auto token = Client(config)->GetToken(RefreshTokenRequest("r"));
  ASSERT_FALSE(token);
  EXPECT_EQ(token.error().Text(), "the identity endpoint must be an https address");
  // The phone-factor call goes through the same address check.
  auto factor = Client(config)->InitiateJXOPhoneFactor(RefreshTokenRequest("r"));
  ASSERT_FALSE(factor);
  // No request arrived, which proves that the refusal happens before anything is sent.
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(IAMClientTest, PhoneFactorAndEndpointRecord) {
  server_.Answer("POST", "/identity/initiate_jxo_2fa", 200, R"({"authenticationToken":"at"})");
  server_.Answer("GET", "/identity/.well-known/openid-configuration", 200,
                 R"({"authorization_endpoint":"A","token_endpoint":"T","passcode_endpoint":"P"})");
  TokenRequest request = NewTokenRequest(GrantType{"password"});
  request.SetTokenParam("username", "u");
  auto factor = Client()->InitiateJXOPhoneFactor(request);
  ASSERT_TRUE(factor) << factor.error().Text();
  EXPECT_EQ(*factor, "at");
  auto endpoint = Client()->GetEndpoint();
  ASSERT_TRUE(endpoint) << endpoint.error().Text();
  EXPECT_EQ(endpoint->AuthURL, "A");
  EXPECT_EQ(endpoint->TokenURL, "T");
  EXPECT_EQ(endpoint->PasscodeURL, "P");

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  // No response type was set, and this call adds no default, so response_type is posted empty.
  EXPECT_EQ(requests[0].body, "grant_type=password&response_type=&username=u");
  EXPECT_TRUE(requests[0].HasHeader("Authorization"));
  EXPECT_EQ(requests[1].method, "GET");
  // The endpoint-record GET is sent without the Basic header, unlike the form POST before it.
  EXPECT_FALSE(requests[1].HasHeader("Authorization"));

  server_.Answer("POST", "/identity/initiate_jxo_2fa", 400,
                 R"({"errorCode":"PQNIM0407E","errorMessage":"bad"})");
  // Error answers to the phone-factor call go through the same mapping as token answers.
  auto failed = Client()->InitiateJXOPhoneFactor(request);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(), "Invalid token: bad");
}

}  // namespace
}  // namespace hostkit::authentication::iam

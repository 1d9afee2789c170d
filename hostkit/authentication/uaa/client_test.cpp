/*
 * Runs the UAA client against a recording server that answers set routes and keeps each request.
 * The tests check the form bodies and headers that were sent, the token read from the answers, and
 * the typed errors made from error answers. Each test makes a fresh client from DefaultConfig, so
 * every request carries the "cf" client with an empty secret.
 */
#include "hostkit/authentication/uaa/client.h"

#include <gtest/gtest.h>

#include "hostkit/authentication/errors.h"
#include "test/harness/recording_server.h"

namespace hostkit::authentication::uaa {
namespace {

class UAAClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<Interface> Client() {
    return NewClient(DefaultConfig(server_.url()), std::make_shared<rest::Client>());
  }
  testing_support::RecordingServer server_;
};

TEST_F(UAAClientTest, RefreshSendsScopeFirstAndTheCfClientWithAnEmptySecret) {
  server_.Answer("POST", "/oauth/token", 200,
                 R"({"access_token":"a","refresh_token":"r2","token_type":"bearer",)"
                 R"("expires_in":600,"scope":"s"})");
  // The expiry is taken from the clock during the call, so it is bounded by the times read before
  // and after the call, each plus the answer's 600 seconds.
  int64_t before = support::Time::Now().unix_seconds;
  auto token = Client()->GetToken(RefreshTokenRequest("r1"));
  int64_t after = support::Time::Now().unix_seconds;
  ASSERT_TRUE(token) << token.error().Text();
  EXPECT_EQ(token->AccessToken, "a");
  EXPECT_EQ(token->RefreshToken, "r2");
  EXPECT_EQ(token->TokenType, "bearer");
  EXPECT_EQ(token->Scope, "s");
  EXPECT_GE(token->Expiry.unix_seconds, before + 600);
  EXPECT_LE(token->Expiry.unix_seconds, after + 600);

  // One option sets both a scope and the response types. The body shows the scope parameter sent
  // after the fixed empty scope, and "token" in place of the default "uaa".
  TokenRequest scoped = RefreshTokenRequest("r1", {[](TokenRequest& r) {
                                              r.SetTokenParam("scope", "x");
                                              r.SetResponseType({ResponseType{"token"}});
                                            }});
  ASSERT_TRUE(Client()->GetToken(scoped));

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/oauth/token");
  EXPECT_EQ(requests[0].Header("Authorization"), "Basic Y2Y6");  // "cf:"
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, "grant_type=refresh_token&refresh_token=r1&response_type=uaa&scope=");
  EXPECT_EQ(requests[1].body,
            "grant_type=refresh_token&refresh_token=r1&response_type=token&scope=&scope=x");
}

TEST_F(UAAClientTest, ConnectToIAMAndDisconnect) {
  server_.Answer("POST", "/oauth/token", 200, R"({"access_token":"u"})");
  server_.Answer("POST", "/oauth/token/disconnect", 200, "");
  auto token = Client()->ConnectToIAM("iam-access");
  ASSERT_TRUE(token) << token.error().Text();
  // The answer has no "expires_in", so the expiry stays the zero time.
  EXPECT_TRUE(token->Expiry.IsZero());
  // DisconnectIAM returns an empty error on success, which tests false.
  EXPECT_FALSE(Client()->DisconnectIAM("bearer u"));

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, "grant_type=iam_token&iam_token=iam-access&response_type=uaa&scope=");
  EXPECT_EQ(requests[1].path, "/oauth/token/disconnect");
  EXPECT_EQ(requests[1].Header("Authorization"), "bearer u");

  // A token that would split the header is refused before anything is sent.
  EXPECT_TRUE(Client()->DisconnectIAM("bearer u\r\nX-Injected: 1"));
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(UAAClientTest, ErrorAnswersBecomeTypedErrors) {
  struct Case {
    int status;
    std::string body;
    std::string text;
  };
  // The cases cover each branch of MapError: the two codes with types of their own, any other
  // code, a body that is not JSON, and JSON with no "error". The last two keep the server's plain
  // error response.
  const Case cases[] = {
      {401, R"({"error":"invalid-token","error_description":"expired"})", "Invalid token: expired"},
      {400, R"({"error":"invalid_grant","error_description":"bad grant"})",
       "Invalid grant type: bad grant"},
      {500, R"({"error":"server_error","error_description":"boom"})",
       "Remote server error. Status code: 500, error code: server_error, message: boom"},
      {502, "<html>", "Error response from server. Status code: 502; message: <html>"},
      {400, R"({"error_description":"no code"})",
       R"(Error response from server. Status code: 400; message: {"error_description":"no code"})"},
  };
  for (const Case& c : cases) {
    server_.Answer("POST", "/oauth/token", c.status, c.body);
    auto token = Client()->GetToken(RefreshTokenRequest("r"));
    ASSERT_FALSE(token) << c.body;
    EXPECT_EQ(token.error().Text(), c.text);
  }
  server_.Answer("POST", "/oauth/token/disconnect", 401,
                 R"({"error":"invalid-token","error_description":"gone"})");
  // DisconnectIAM's errors pass through the same MapError, so an "invalid-token" answer there also
  // gives an InvalidTokenError.
  EXPECT_NE(Client()->DisconnectIAM("t").As<InvalidTokenError>(), nullptr);
}

}  // namespace
}  // namespace hostkit::authentication::uaa

/*
 * Checks the Basic header's encoding and which addresses CheckCredentialAddress accepts for
 * credentials. It also checks that every refusal names the endpoint and never repeats the address
 * it refused.
 */
#include "hostkit/authentication/credentials.h"

#include <gtest/gtest.h>

namespace hostkit::authentication {
namespace {

// An empty secret still adds the colon to the encoded pair, so the header is not just the encoded
// name.
TEST(CredentialsTest, BasicAuthorizationKeepsTheColonOfAnEmptySecret) {
  EXPECT_EQ(BasicAuthorization("cf", ""), "Basic Y2Y6");
  EXPECT_EQ(BasicAuthorization("ab", "ab"), "Basic YWI6YWI=");
}

TEST(CredentialsTest, PlainHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://iam.example.com", true},
      {"HTTPS://iam.example.com/identity/token", true},
      {"http://127.0.0.1:8080/identity/token", true},
      {"http://127.200.3.4/identity/token", true},
      {"HTTP://LocalHost:99/identity/token", true},
      {"http://[::1]:8080/identity/token", true},
      {"http://[0:0:0:0:0:0:0:1]/x", true},
      {"http://localhost?x", true},
      {"http://iam.example.com/identity/token", false},
      {"http://128.0.0.1/identity/token", false},
      {"http://127.0.0.1.example.com/identity/token", false},
      {"http://localhost.example.com/", false},
      {"http://user@127.0.0.1/", false},           // a user part is not needed for a stand-in
      {"http://example.com\\@127.0.0.1/", false},  // another reader may see example.com
      {"http://127.0.0.1%2eexample.com/", false},
      {"http://[::2]/", false},
      {"http://[::1/", false},
      {"http://127.0.0.1:80x/", false},
      {"http:///identity/token", false},
      {"127.0.0.1:80/identity/token", false},  // no scheme: a transport might guess http
      {"//127.0.0.1/identity/token", false},
      {"ftp://127.0.0.1/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    support::Error err = CheckCredentialAddress(c.url, "identity endpoint");
    // An empty Error converts to false, so !err holds exactly when the address was accepted.
    EXPECT_EQ(!err, c.accepted) << c.url;
    if (err) {
      EXPECT_NE(err.Text().find("identity endpoint"), std::string::npos) << err.Text();
      // The address may carry credentials of its own: it is never repeated.
      if (*c.url) {
        // This check is skipped for the empty address, because std::string::find of an empty
        // string always matches at position 0.
        EXPECT_EQ(err.Text().find(c.url), std::string::npos) << err.Text();
      }
    }
  }
}

}  // namespace
}  // namespace hostkit::authentication

/*
 * Tests the bearer signer with a provider that returns a fixed value. It checks which headers are
 * written or left alone and which error is set. It also checks that failures clear
 * SignedHeaderVals, that debug lines depend on both the level and the logger and never contain the
 * token, and what text and codes the error values carry.
 */
#include "objectstorage/signer/bearer_signer.h"

#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/credentials.h"
#include "objectstorage/test_support.h"

namespace objectstorage::korvoiam {
namespace {

// Hands out the value it holds, or fails.
class FixedProvider : public Provider {
 public:
  // Every Retrieve returns the same value and error, where a default-constructed error means
  // success; IsExpired is always false.
  FixedProvider(Value v, support::Error err = {}) : v_(std::move(v)), err_(std::move(err)) {}
  bool IsExpired() override { return false; }
  std::pair<Value, support::Error> Retrieve() override { return {v_, err_}; }

 private:
  Value v_;
  support::Error err_;
};

// Builds an "oauth" value; the instance id defaults to empty, which the signer treats as no id at
// all.
Value Oauth(std::string type, std::string token, std::string instance = "") {
  Value v;
  v.ProviderType = "oauth";
  v.Token.TokenType = std::move(type);
  v.Token.AccessToken = std::move(token);
  v.ServiceInstanceID = std::move(instance);
  return v;
}

TEST(BearerSignerTest, Signing) {
  struct Case {
    std::string name;
    Value value;
    Header before;
    std::string want_error;
    Header want_headers;
  };
  // On an error case the headers must still equal `before`; on success they must equal
  // `want_headers`, in the canonical name form that SetHeader produces.
  const Case cases[] = {
      {"bearer token", Oauth("Bearer", "t"), {}, "", {{"Authorization", {"Bearer t"}}}},
      {"earlier authorization replaced",
       Oauth("Bearer", "t"),
       {{"Authorization", {"old", "older"}}},
       "",
       {{"Authorization", {"Bearer t"}}}},
      {"instance id added",
       Oauth("Bearer", "t", "inst"),
       {},
       "",
       {{"Authorization", {"Bearer t"}}, {"Korvo-Service-Instance-Id", {"inst"}}}},
      {"existing instance header kept",
       Oauth("Bearer", "t", "inst"),
       {{"Korvo-Service-Instance-Id", {"mine"}}},
       "",
       {{"Authorization", {"Bearer t"}}, {"Korvo-Service-Instance-Id", {"mine"}}}},
      {"empty instance header replaced",
       Oauth("Bearer", "t", "inst"),
       {{"Korvo-Service-Instance-Id", {""}}},
       "",
       {{"Authorization", {"Bearer t"}}, {"Korvo-Service-Instance-Id", {"inst"}}}},
      {"no instance id is no error",
       Oauth("Bearer", "t"),
       {},
       "",
       {{"Authorization", {"Bearer t"}}}},
      {"both token fields empty",
       Oauth("", ""),
       {},
       "korvoiam.SignRequestHandler: Token Type Not Set",
       {}},
      {"no access token",
       Oauth("Bearer", ""),
       {},
       "korvoiam.SignRequestHandler: Access Token Not Set",
       {}},
  };
  for (const auto& c : cases) {
    auto r = testing::MakeRequest();
    r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(c.value));
    r->HTTPRequest->Header = c.before;
    // Seeds a non-empty signing record so that each case can tell whether Sign cleared it.
    r->SignedHeaderVals = {{"x", {"y"}}};
    Sign(*r);
    EXPECT_EQ(r->Error.Text(), c.want_error) << c.name;
    EXPECT_EQ(r->HTTPRequest->Header, c.want_error.empty() ? c.want_headers : c.before) << c.name;
    // Success leaves the signing record alone; failure clears it.
    EXPECT_EQ(r->SignedHeaderVals.empty(), !c.want_error.empty()) << c.name;
    // Sign leaves LastSignedAt at its default TimePoint.
    EXPECT_EQ(r->LastSignedAt, TimePoint{}) << c.name;
  }
}

// The request's Error carries the same error info as the provider's failure, and nothing is added
// to the headers.
TEST(BearerSignerTest, RetrievalFailureIsTheRequestsError) {
  auto failure = CodedError("Boom", "no token");
  auto r = testing::MakeRequest();
  r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Value{}, failure));
  Sign(*r);
  EXPECT_EQ(r->Error.As<support::ErrorInfo>(), failure.As<support::ErrorInfo>());
  EXPECT_TRUE(r->HTTPRequest->Header.empty());

  auto none = testing::MakeRequest();
  // This request has no credentials object, so the error comes from FetchCredentials and not from
  // a provider.
  Sign(*none);
  EXPECT_EQ(none->Error.Text(), "MissingCredentials: no credentials to sign the request with");
}

TEST(BearerSignerTest, DebugLinesNeedTheDebugBitAndNeverHoldTheToken) {
  struct Case {
    std::optional<LogLevelType> level;
    bool logger;
    size_t want_lines;
  };
  // With no level, with level 0x1 alone, or with no logger, there are no lines. Both LogDebug and
  // LogDebugWithSigning match LogDebug and give exactly two lines: the instance-id note (because
  // instance "i" is given) and the Authorization note. Neither line contains SECRET-TOKEN.
  const Case cases[] = {{std::nullopt, true, 0},
                        {0x1, true, 0},
                        {LogDebug, false, 0},
                        {LogDebug, true, 2},
                        {LogDebugWithSigning, true, 2}};
  for (const auto& c : cases) {
    auto r = testing::MakeRequest();
    auto logger = std::make_shared<testing::RecordingLogger>();
    r->Config.Credentials =
        Credentials::New(std::make_shared<FixedProvider>(Oauth("Bearer", "SECRET-TOKEN", "i")));
    r->Config.LogLevel.level = c.level;
    if (c.logger) r->Config.Logger = logger;
    Sign(*r);
    ASSERT_EQ(logger->lines.size(), c.want_lines);
    if (c.want_lines == 0) continue;
    EXPECT_EQ(logger->lines,
              (std::vector<std::string>{
                  "<DEBUG> Setting the 'korvo-service-instance-id' from the Credentials",
                  "<DEBUG> korvoiam.SignRequestHandler Set Header Authorization"}));
  }
}

TEST(BearerSignerTest, ErrorValues) {
  // Only its text is checked, because Sign never returns this error.
  EXPECT_EQ(errServiceInstanceIDNotSet().Text(),
            "korvoiam.SignRequestHandler: Service Instance Id Not Set");
  // Code is the handler name and Message is the phrase; Text joins them as "Code: Message".
  EXPECT_EQ(errTokenTypeNotSet().As<awserr::Error>()->Code(), "korvoiam.SignRequestHandler");
  EXPECT_EQ(errAccessTokenNotSet().As<awserr::Error>()->Message(), "Access Token Not Set");
  EXPECT_EQ(SignRequestHandler().Name, "korvoiam.SignRequestHandler");
}

}  // namespace
}  // namespace objectstorage::korvoiam

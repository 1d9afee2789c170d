/*
 * Tests the signer router through its start-up handler and through fresh routers. It covers exact
 * provider-type routing to the v4 or bearer signer and the unsigned path for the shared anonymous
 * object. It also covers retrieval and missing-handler failures that clear SignedHeaderVals, debug
 * lines gated on the LogDebug bit, and a router keeping the table it copied.
 */
#include "objectstorage/signer/router.h"

#include <gtest/gtest.h>

#include "objectstorage/coded_error.h"
#include "objectstorage/credentials.h"
#include "objectstorage/test_support.h"
#include "support/strings.h"

namespace objectstorage::signer {
namespace {

class FixedProvider : public Provider {
 public:
  FixedProvider(Value v, support::Error err = {}) : v_(std::move(v)), err_(std::move(err)) {}
  bool IsExpired() override { return false; }
  std::pair<Value, support::Error> Retrieve() override {
    ++calls;
    return {v_, err_};
  }
  int calls = 0;

 private:
  Value v_;
  support::Error err_;
};

// Fills both the key pair used by v4 and the bearer token used by "oauth", so the same value works
// with either signer.
Value Typed(std::string type) {
  Value v;
  v.AccessKeyID = "AKID";
  v.SecretAccessKey = "SECRET";
  v.ProviderType = std::move(type);
  v.Token.TokenType = "Bearer";
  v.Token.AccessToken = "tok";
  return v;
}

TEST(SignerRouterTest, ChoosesTheSignerByProviderType) {
  struct Case {
    std::string type;
    std::string want_auth_prefix;  // empty: no Authorization header
    std::string want_error;
  };
  // Only the start of the v4 Authorization header is compared, and it shows the access key id; the
  // bearer value is compared in full.
  const Case cases[] = {
      {"", "AWS4-HMAC-SHA256 Credential=AKID/", ""},
      {"v4", "AWS4-HMAC-SHA256 Credential=AKID/", ""},
      {"oauth", "Bearer tok", ""},
      {"OAuth", "", "SignerRouterMissingHandler: No Handler Found for Type OAuth"},
      {"V4", "", "SignerRouterMissingHandler: No Handler Found for Type V4"},
  };
  for (const auto& c : cases) {
    auto r = testing::MakeRequest();
    r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Typed(c.type)));
    r->Config.Region = "r";
    // The seeded record must be cleared when no handler is found.
    r->SignedHeaderVals = {{"x", {"y"}}};
    SignRequestHandler().Fn(*r);
    EXPECT_EQ(r->Error.Text(), c.want_error) << c.type;
    std::string auth = GetHeader(r->HTTPRequest->Header, "Authorization");
    if (c.want_auth_prefix.empty()) {
      EXPECT_EQ(auth, "") << c.type;
      EXPECT_TRUE(r->SignedHeaderVals.empty()) << c.type;
      // A missing handler sets a coded error whose Code is SignerRouterMissingHandler.
      ASSERT_NE(r->Error.As<awserr::Error>(), nullptr);
      EXPECT_EQ(r->Error.As<awserr::Error>()->Code(), "SignerRouterMissingHandler");
    } else {
      EXPECT_TRUE(support::HasPrefix(auth, c.want_auth_prefix)) << c.type << ": " << auth;
    }
  }
  EXPECT_EQ(SignRequestHandler().Name, "signer.requestsignerrouter");
}

TEST(SignerRouterTest, AnonymousCredentialsGoUnsigned) {
  auto r = testing::MakeRequest();
  // Only this shared object is skipped: the request ends with no error and no headers.
  r->Config.Credentials = AnonymousCredentials();
  SignRequestHandler().Fn(*r);
  EXPECT_FALSE(r->Error);
  EXPECT_TRUE(r->HTTPRequest->Header.empty());

  // Another object with empty keys is retrieved and routed: the static provider refuses them.
  auto empty = testing::MakeRequest();
  empty->Config.Credentials = Credentials::NewStatic("", "", "");
  SignRequestHandler().Fn(*empty);
  EXPECT_EQ(empty->Error.Text(), "EmptyStaticCreds: static credentials are empty");
}

TEST(SignerRouterTest, RetrievalFailure) {
  auto failure = CodedError("Boom", "no creds");
  auto r = testing::MakeRequest();
  r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Value{}, failure));
  r->SignedHeaderVals = {{"x", {"y"}}};
  SignRequestHandler().Fn(*r);
  // The provider's failure reaches the request as its Error, the record is cleared, and no
  // Authorization header is written.
  EXPECT_EQ(r->Error.As<support::ErrorInfo>(), failure.As<support::ErrorInfo>());
  EXPECT_TRUE(r->SignedHeaderVals.empty());
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "Authorization"), "");
}

TEST(SignerRouterTest, DebugLines) {
  auto r = testing::MakeRequest();
  auto logger = std::make_shared<testing::RecordingLogger>();
  // Type "nope" has no handler, so exactly two lines appear: the provider-type line and the
  // missing-handler line.
  r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Typed("nope")));
  r->Config.LogLevel.level = LogDebug;
  r->Config.Logger = logger;
  SignRequestHandler().Fn(*r);
  EXPECT_EQ(
      logger->lines,
      (std::vector<std::string>{
          "<DEBUG> SignerRouter Provider Type nope",
          "<DEBUG> SignerRouter No Handler Found SignerRouterMissingHandler: No Handler Found for "
          "Type nope"}));

  auto quiet = testing::MakeRequest();
  auto none = std::make_shared<testing::RecordingLogger>();
  quiet->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Typed("oauth")));
  // Every bit of LogDebugWithSigning except LogDebug; Matches(LogDebug) then fails, so nothing is
  // logged even though a logger is set.
  quiet->Config.LogLevel.level = LogDebugWithSigning & ~LogDebug;
  quiet->Config.Logger = none;
  SignRequestHandler().Fn(*quiet);
  EXPECT_TRUE(none->lines.empty());
}

TEST(SignerRouterTest, RouterKeepsTheTableItWasMadeWith) {
  auto& table = DefaultSignerHandlerForProviderType();
  // The default table has exactly three entries.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.at("").Name, "v4.SignRequestHandler");
  EXPECT_EQ(table.at("v4").Name, "v4.SignRequestHandler");
  EXPECT_EQ(table.at("oauth").Name, "korvoiam.SignRequestHandler");

  auto before = defaultRequestSignerRouter();
  // The custom entry exists only while `after` is being made, and removing it afterwards does not
  // reach `after` because each router copies the table.
  table["custom"] = {"custom", [](Request& r) { r.RequestID = "custom signed"; }};
  auto after = defaultRequestSignerRouter();
  table.erase("custom");

  for (const auto* h : {&before, &after}) {
    auto r = testing::MakeRequest();
    r->Config.Credentials = Credentials::New(std::make_shared<FixedProvider>(Typed("custom")));
    h->Fn(*r);
    // `after` runs the custom handler; `before` finds no handler for "custom" and sets an error.
    EXPECT_EQ(r->RequestID == "custom signed", h == &after);
    EXPECT_EQ(static_cast<bool>(r->Error), h == &before);
  }
}

}  // namespace
}  // namespace objectstorage::signer

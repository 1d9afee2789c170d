/*
 * Checks what start-up produces. After Init the handler is the router, the default table holds its
 * three entries, and the v4 rules answer. A router made at start-up still routes "oauth" after
 * that entry is erased from the table.
 */
#include "objectstorage/signer/init.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "objectstorage/init.h"
#include "objectstorage/signer/bearer_signer.h"
#include "objectstorage/signer/router.h"
#include "objectstorage/signer/v4_rules.h"
#include "objectstorage/signer/v4_signer.h"

namespace objectstorage::signer {
namespace {

TEST(SignerInitTest, MakesTheRouterOnce) {
  // The package-wide Init runs before the signer Init.
  objectstorage::Init();
  Init();
  EXPECT_EQ(SignRequestHandler().Name, "signer.requestsignerrouter");
  std::map<std::string, std::string> table;
  for (const auto& [type, handler] : DefaultSignerHandlerForProviderType())
    table[type] = handler.Name;
  EXPECT_EQ(table, (std::map<std::string, std::string>{{"", "v4.SignRequestHandler"},
                                                       {"oauth", "korvoiam.SignRequestHandler"},
                                                       {"v4", "v4.SignRequestHandler"}}));
  EXPECT_TRUE(v4::ignoredHeaders.IsValid("Content-Type"));
  EXPECT_TRUE(v4::allowedQueryHoisting.IsValid("X-Amz-Foo"));

  // Made at start-up: a later change of the table does not reach it.
  DefaultSignerHandlerForProviderType().erase("oauth");
  Init();
  auto r = NewRequest({}, {}, {}, nullptr, nullptr, nullptr, nullptr);
  Value v;
  v.ProviderType = "oauth";
  // The fields are set so that the Authorization header reads "Bearer tok".
  v.Token = {"tok", "", "Bearer", 0, 0};
  class Fixed : public Provider {
   public:
    explicit Fixed(Value v) : v_(std::move(v)) {}
    bool IsExpired() override { return false; }
    std::pair<Value, support::Error> Retrieve() override { return {v_, {}}; }
    Value v_;
  };
  r->Config.Credentials = Credentials::New(std::make_shared<Fixed>(v));
  SignRequestHandler().Fn(*r);
  EXPECT_FALSE(r->Error) << r->Error.Text();
  // Bearer signing still happens, which shows the start-up router kept its own copy that includes
  // "oauth".
  EXPECT_EQ(GetHeader(r->HTTPRequest->Header, "Authorization"), "Bearer tok");
}

}  // namespace
}  // namespace objectstorage::signer

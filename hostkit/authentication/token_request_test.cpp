/*
 * Checks how a TokenRequest fills a form: the fixed fields are written even when empty, response
 * types are joined in their order, a parameter set twice keeps its last value, and options run in
 * order with parameters overwriting the fixed fields.
 */
#include "hostkit/authentication/token_request.h"

#include <gtest/gtest.h>

namespace hostkit::authentication {
namespace {

using Form = std::map<std::string, std::string>;

TEST(TokenRequestTest, SetValueWritesGrantTypeResponseTypesAndParameters) {
  TokenRequest request = NewTokenRequest(GrantTypeRefreshToken);
  Form empty;
  request.SetValue(empty);
  // With no response types the field is still written, as an empty text.
  EXPECT_EQ(empty, (Form{{"grant_type", "refresh_token"}, {"response_type", ""}}));

  request.SetResponseType({ResponseTypeUAA, ResponseTypeIAM});
  request.SetTokenParam("refresh_token", "old");
  request.SetTokenParam("refresh_token", "r1");  // replaces
  Form form{{"kept", "x"}};
  request.SetValue(form);
  EXPECT_EQ(form, (Form{{"grant_type", "refresh_token"},
                        {"kept", "x"},
                        {"refresh_token", "r1"},
                        {"response_type", "uaa,cloud_iam"}}));
}

TEST(TokenRequestTest, OptionsApplyInOrderAndParametersWinOverTheFixedFields) {
  TokenRequest request = NewTokenRequest(GrantTypeIAMToken);
  request.WithOption([](TokenRequest& r) { r.SetTokenParam("scope", "a"); })
      .WithOption([](TokenRequest& r) { r.SetTokenParam("scope", "b"); })
      .WithOption([](TokenRequest& r) { r.SetTokenParam("grant_type", "other"); });
  EXPECT_EQ(request.GrantType(), GrantTypeIAMToken);
  Form form;
  request.SetValue(form);
  EXPECT_EQ(form["scope"], "b");
  // The parameter named "grant_type" overwrites the form's field because parameters are written
  // after the fixed fields, while GrantType() itself stays unchanged.
  EXPECT_EQ(form["grant_type"], "other");
}

}  // namespace
}  // namespace hostkit::authentication

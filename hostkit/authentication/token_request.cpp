/*
 * Flattens a token request into form fields and builds refresh-token requests from a token and
 * options.
 */
#include "hostkit/authentication/token_request.h"

namespace hostkit::authentication {

void TokenRequest::SetValue(std::map<std::string, std::string>& form) const {
  // grant_type and response_type are written first, so a parameter of the same name in params_
  // overwrites them.
  form["grant_type"] = grantType_.value;
  std::string joined;
  for (size_t i = 0; i < responseTypes_.size(); ++i) {
    // The types are joined with commas, e.g. {cloud_iam, uaa} gives "cloud_iam,uaa"; an empty list
    // gives an empty string.
    if (i > 0) joined += ',';
    joined += responseTypes_[i].value;
  }
  form["response_type"] = joined;
  for (const auto& [name, values] : params_)
    for (const auto& value : values) form[name] = value;
}

TokenRequest RefreshTokenRequest(std::string refresh_token,
                                 const std::vector<TokenOption>& options) {
  TokenRequest request = NewTokenRequest(GrantTypeRefreshToken);
  request.SetTokenParam("refresh_token", std::move(refresh_token));
  // Options are applied in order after refresh_token has been set.
  for (const auto& option : options) request.WithOption(option);
  return request;
}

}  // namespace hostkit::authentication

// A token request of the kit's token clients: a grant type, its parameters and the response
// types asked for, written into the form that a token endpoint receives.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostkit/common/rest/request.h"

namespace hostkit::authentication {

// Texts with a type of their own, so a grant type is never passed where a response type is due.
struct GrantType {
  std::string value;
  const std::string& String() const { return value; }
  friend bool operator==(const GrantType&, const GrantType&) = default;
};

struct ResponseType {
  std::string value;
  const std::string& String() const { return value; }
  friend bool operator==(const ResponseType&, const ResponseType&) = default;
};

inline const GrantType GrantTypeRefreshToken{"refresh_token"};
inline const GrantType GrantTypeIAMToken{"iam_token"};
inline const ResponseType ResponseTypeIAM{"cloud_iam"};
inline const ResponseType ResponseTypeUAA{"uaa"};

class TokenRequest;
using TokenOption = std::function<void(TokenRequest&)>;

class TokenRequest {
 public:
  explicit TokenRequest(authentication::GrantType grant_type) : grantType_(std::move(grant_type)) {}

  const authentication::GrantType& GrantType() const { return grantType_; }
  const std::vector<ResponseType>& ResponseTypes() const { return responseTypes_; }
  const rest::ValuesMap& Params() const { return params_; }

  // Replaces the list.
  void SetResponseType(std::vector<ResponseType> types) { responseTypes_ = std::move(types); }
  // Replaces every value of the parameter with this one.
  void SetTokenParam(const std::string& name, std::string value) {
    params_[name] = {std::move(value)};
  }
  TokenRequest& WithOption(const TokenOption& option) {
    if (option) option(*this);
    return *this;
  }

  // "grant_type", "response_type" (the types joined with ","), then every parameter, each
  // value replacing the form's value of that name.
  void SetValue(std::map<std::string, std::string>& form) const;

 private:
  authentication::GrantType grantType_;
  rest::ValuesMap params_;
  std::vector<ResponseType> responseTypes_;
};

inline TokenRequest NewTokenRequest(GrantType grant_type) {
  return TokenRequest(std::move(grant_type));
}

// A request of the grant type "refresh_token" carrying the token, the options applied in order.
TokenRequest RefreshTokenRequest(std::string refresh_token,
                                 const std::vector<TokenOption>& options = {});

}  // namespace hostkit::authentication

/*
 * Supplies the identity client's default settings and resolves its token address. The built-in
 * client identity comes from a build-time macro that must be defined for this file to compile.
 */
#include "hostkit/authentication/iam/config.h"

#ifndef VANTREL_IAM_CLIENT_ID
#error "VANTREL_IAM_CLIENT_ID is set by the build"
#endif

namespace hostkit::authentication::iam {

std::string Config::tokenEndpoint() const {
  return TokenEndpoint.empty() ? IAMEndpoint + "/identity/token" : TokenEndpoint;
}

Config DefaultConfig(std::string iam_endpoint) {
  Config c;
  // This is built before the move on the next line, which would leave iam_endpoint in an
  // unspecified state.
  c.TokenEndpoint = iam_endpoint + "/identity/token";
  c.IAMEndpoint = std::move(iam_endpoint);
  c.ClientID = VANTREL_IAM_CLIENT_ID;
  c.ClientSecret = VANTREL_IAM_CLIENT_ID;
  c.UAAClientID = "cf";
  c.UAAClientSecret = "";
  return c;
}

}  // namespace hostkit::authentication::iam

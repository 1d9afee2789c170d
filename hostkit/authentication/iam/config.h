// The identity client's settings: where the identity service is and which client identity
// asks it for tokens. Holds credentials: never print or trace it.
#pragma once

#include <string>

namespace hostkit::authentication::iam {

struct Config {
  std::string IAMEndpoint;
  // When empty, IAMEndpoint followed by "/identity/token".
  std::string TokenEndpoint;
  std::string ClientID;
  std::string ClientSecret;
  // Sent when a UAA token is asked for as well.
  std::string UAAClientID;
  std::string UAAClientSecret;

  std::string tokenEndpoint() const;
};

// The endpoint, its token address, the kit's built-in client identity as name and secret, and
// the UAA client "cf" with an empty secret.
Config DefaultConfig(std::string iam_endpoint);

}  // namespace hostkit::authentication::iam

#include "core/authenticator.h"

#include "support/fmt.h"

namespace core {

support::Error BearerTokenAuthenticator::Authenticate(HttpRequest& request) {
  // One Authorization header, whatever the case of an earlier one.
  RemoveHeader(request.Header, "Authorization");
  request.Header["Authorization"] = {"Bearer " + BearerToken};
  return {};
}

support::Error BearerTokenAuthenticator::Validate() const {
  if (BearerToken.empty())
    return support::Errorf("The %s property is required but was not specified.", "BearerToken");
  return {};
}

}  // namespace core

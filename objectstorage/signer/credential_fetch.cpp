/*
 * Fetches a credential value through the shared credentials object. A null object becomes a
 * MissingCredentials error, and a null context becomes the background context.
 */
#include "objectstorage/signer/credential_fetch.h"

#include "objectstorage/coded_error.h"

namespace objectstorage {

std::pair<Value, support::Error> FetchCredentials(const std::shared_ptr<Credentials>& creds,
                                                  const std::shared_ptr<Context>& ctx) {
  if (!creds)
    return {Value{}, CodedError("MissingCredentials", "no credentials to sign the request with")};
  return creds->GetWithContext(ctx ? ctx : Context::Background());
}

}  // namespace objectstorage

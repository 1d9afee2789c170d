// How the signers fetch the credential value of one signing: through the shared credentials
// object, where a missing object is a failure of the signing rather than a crash.
#pragma once

#include <memory>
#include <utility>

#include "objectstorage/context.h"
#include "objectstorage/credentials.h"
#include "support/error.h"

namespace objectstorage {

// "MissingCredentials" when `creds` is null; a null context reads as the background context.
std::pair<Value, support::Error> FetchCredentials(const std::shared_ptr<Credentials>& creds,
                                                  const std::shared_ptr<Context>& ctx);

}  // namespace objectstorage

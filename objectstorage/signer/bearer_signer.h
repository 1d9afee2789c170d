// The IAM token signer: signs a request with the bearer token of its credentials
// ("Authorization: <type> <token>") and names the service instance when the request does not.
#pragma once

#include "objectstorage/handlers.h"
#include "objectstorage/request.h"
#include "support/error.h"

namespace objectstorage::korvoiam {

// The outcome is the request's headers, or its Error with SignedHeaderVals cleared.
void Sign(Request& r);

// "korvoiam.SignRequestHandler", calling Sign.
const NamedHandler& SignRequestHandler();

// Made on first use. No signing returns errServiceInstanceIDNotSet: a missing id is no error.
const support::Error& errTokenTypeNotSet();
const support::Error& errAccessTokenNotSet();
const support::Error& errServiceInstanceIDNotSet();

}  // namespace objectstorage::korvoiam

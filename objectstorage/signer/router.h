// The signer router: one Sign-phase handler that reads the provider type of the request's
// credentials and hands the request to the signing handler registered for that type
// (Signature Version 4 for "" and "v4", the IAM token signer for "oauth").
#pragma once

#include <string>
#include <unordered_map>

#include "objectstorage/handlers.h"

namespace objectstorage::signer {

// Provider type to signing handler; filled with the three defaults on first use. A router
// copies it when it is made, so later changes reach only routers made afterwards.
std::unordered_map<std::string, NamedHandler>& DefaultSignerHandlerForProviderType();

// "signer.requestsignerrouter" with a fresh router over a copy of the table.
NamedHandler defaultRequestSignerRouter();

// The router that the start-up makes (Init); made on first use otherwise.
const NamedHandler& SignRequestHandler();

}  // namespace objectstorage::signer

// How the token clients present their client credentials: HTTP Basic authorisation, sent only
// over TLS or, for local stand-ins, over plain http to this machine.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace hostkit::authentication {

// "Basic " and the standard Base64 of the name, ":" and the secret (also when it is empty).
std::string BasicAuthorization(std::string_view client_id, std::string_view client_secret);

// Accepts an https address, and a plain http one only when its host is a loopback address
// (127.0.0.0/8, ::1 or "localhost"); anything else is refused before a request is made.
// `what` names the endpoint in the error; the address itself is never put into it, since it
// may carry credentials.
support::Error CheckCredentialAddress(std::string_view url, std::string_view what);

}  // namespace hostkit::authentication

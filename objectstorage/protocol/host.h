// Endpoint host checks: every DNS label of the host is valid and the host is not too long.
#pragma once

#include <string_view>

#include "support/error.h"

namespace objectstorage::protocol {

// A label: 1 to 63 bytes of ASCII letters, digits and "-".
bool ValidHostLabel(std::string_view label);

// An ErrInvalidParams (context: the operation's name) with one entry per bad label, in host
// order, then one for a host longer than 255 bytes; no error when the host breaks no rule.
// A trailing dot is allowed.
support::Error ValidateEndpointHost(std::string_view opName, std::string_view host);

}  // namespace objectstorage::protocol

// The protocol layer's random source for idempotency tokens: the system's cryptographically
// secure generator behind the stream interface.
#pragma once

#include "objectstorage/streams.h"

namespace objectstorage::protocol {

// One process-wide source, made on first use; every read fills the whole buffer.
Reader& RandReader();

}  // namespace objectstorage::protocol

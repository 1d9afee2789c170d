// Start-up of the protocol layer. Its one process-wide value, the random source, is made on
// first use, so Init costs nothing and may be called any number of times.
#pragma once

namespace objectstorage::protocol {

void Init();

}  // namespace objectstorage::protocol

// Start-up of the INI tables and the shared-configuration errors. The parse table is constant
// data and the start node, the empty token and the error values are made on first use, so
// Init does nothing, cannot fail and may be called any number of times.
#pragma once

namespace objectstorage::ini {

void Init();

}  // namespace objectstorage::ini

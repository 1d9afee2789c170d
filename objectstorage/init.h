// Start-up of the object-storage client. Its process-wide values (the retry code tables,
// the error values, the anonymous credentials, the core and debug handlers, the status-code
// pattern and the random source) are constant data or made on first use, so start-up costs
// nothing: Init prints nothing, starts no thread, does no I/O, cannot fail and may be called
// any number of times.
#pragma once

namespace objectstorage {

void Init();

}  // namespace objectstorage

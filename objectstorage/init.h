// Start-up of the object-storage client: makes its process-wide values (error values,
// anonymous credentials, the core handlers) once. Prints nothing, starts no thread, does no
// I/O and cannot fail; a second call does nothing.
#pragma once

namespace objectstorage {

void Init();

}  // namespace objectstorage

#include "objectstorage/ini/init.h"

namespace objectstorage::ini {

// Nothing to do on purpose: no run reads these values, so making them eagerly would cost
// every run for nothing. Each is a thread-safe function-local constant or constant data.
void Init() {}

}  // namespace objectstorage::ini

#include "objectstorage/protocol/init.h"

namespace objectstorage::protocol {

// Nothing to do on purpose: no command draws an idempotency token, and RandReader is a
// function-local value that exists the first time anything reads it.
void Init() {}

}  // namespace objectstorage::protocol

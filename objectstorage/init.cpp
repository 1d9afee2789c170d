#include "objectstorage/init.h"

namespace objectstorage {

// Nothing to do at start-up on purpose: no command of the program reaches the client, and
// making its values eagerly (a few hundred microseconds of cold code in every run) would
// cost every run for values that no run reads. Each value is a thread-safe function-local
// constant, made the first time anything asks for it.
void Init() {}

}  // namespace objectstorage

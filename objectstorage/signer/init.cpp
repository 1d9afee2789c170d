/*
 * Calling the router's SignRequestHandler builds its function-local router once; later calls
 * return that same router.
 */
#include "objectstorage/signer/init.h"

#include "objectstorage/signer/router.h"

namespace objectstorage::signer {

void Init() { SignRequestHandler(); }

}  // namespace objectstorage::signer

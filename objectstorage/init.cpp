#include "objectstorage/init.h"

#include "objectstorage/config.h"
#include "objectstorage/core_handlers.h"
#include "objectstorage/credentials.h"
#include "objectstorage/debug_logging.h"
#include "objectstorage/retry.h"

namespace objectstorage {

void Init() {
  // Each value is a function-local constant, made on its first use; touching them here makes
  // them at start-up. The code tables are constant data and need nothing. The status-code
  // pattern and the random source are left to their first use: no path of the program uses
  // them, and compiling or seeding them would cost every run.
  static const bool done = [] {
    ErrNoValidProvidersFoundInChain();
    ErrAccessKeyIDNotFound();
    ErrSecretAccessKeyNotFound();
    ErrSharedCredentialsHomeNotFound();
    ErrStaticCredentialsEmpty();
    AnonymousCredentials();
    ErrMissingRegion();
    ErrMissingEndpoint();
    ErrResponseTimeout();
    SDKVersionUserAgentHandler();
    LogHTTPRequestHandler();
    LogHTTPResponseHandler();
    return true;
  }();
  (void)done;
}

}  // namespace objectstorage

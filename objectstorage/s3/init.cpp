#include "objectstorage/s3/init.h"

#include "objectstorage/protocol/init.h"

namespace objectstorage::s3 {

// Nothing to make eagerly: no command builds an S3 request, and compiling the three patterns
// in every run would cost every run for values no run reads. The hooks are constants.
void Init() { protocol::Init(); }

}  // namespace objectstorage::s3

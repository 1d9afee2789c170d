#include "objectstorage/awsutil/init.h"

namespace objectstorage::awsutil {

// Compiling the pattern eagerly would cost every run for a value that only paging reads.
void Init() {}

}  // namespace objectstorage::awsutil

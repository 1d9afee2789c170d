// Start-up of the record utilities. Their one compiled value, the path walk's index pattern,
// is made on first use and the JSON protocol's type descriptions are constant data, so Init
// does nothing, costs nothing and may be called any number of times.
#pragma once

namespace objectstorage::awsutil {

void Init();

}  // namespace objectstorage::awsutil

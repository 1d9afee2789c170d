// The type descriptions that the JSON protocol code compares field types with: the time value
// and the byte list. Constant data that nothing in the program reads yet, so only the tests
// include them, to check what they describe.
#pragma once

#include <cstdint>
#include <vector>

#include "objectstorage/awsutil/value.h"
#include "support/time.h"

namespace objectstorage::awsutil::jsonutil {

inline const Type& timeType() { return TypeOf<support::Time>(); }
inline const Type& byteSliceType() { return TypeOf<std::vector<uint8_t>>(); }

}  // namespace objectstorage::awsutil::jsonutil

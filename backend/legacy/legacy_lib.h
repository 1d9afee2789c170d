// Start-up of the older platform library's packages (error type, endpoint tables, trace,
// REST values) and the REST package's empty-response error.
#pragma once

#include <memory>

#include "backend/legacy/platform_error.h"

namespace backend::legacy {

// "EmptyResponseBody: empty response body"; null before Init.
std::shared_ptr<const PlatformError> ErrEmptyResponseBody();

// Once; later calls do nothing.
void Init();

}  // namespace backend::legacy

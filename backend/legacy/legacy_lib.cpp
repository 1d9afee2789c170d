#include "backend/legacy/legacy_lib.h"

#include <mutex>

#include "backend/legacy/trace_logger.h"

namespace backend::legacy {

namespace {
std::shared_ptr<const PlatformError> errEmptyResponseBody;
}  // namespace

std::shared_ptr<const PlatformError> ErrEmptyResponseBody() { return errEmptyResponseBody; }

void Init() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The error type and the endpoint tables are constant data; the REST package's quote
    // escaper is backend::platform::QuoteEscape.
    InitTrace();
    errEmptyResponseBody = New("EmptyResponseBody", "empty response body");
  });
}

}  // namespace backend::legacy

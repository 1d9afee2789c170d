/*
 * Init runs once and sets up the library logger tagged with component AccountCache, a start-up
 * context carrying it and the component, and the account cache.
 */
#include "backend/lib/common_lib.h"

#include <mutex>

namespace backend::lib {

namespace {
Context myCtx;
}  // namespace

void Init() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto logger = NewLogger();  // the production configuration does not fail
    if (logger && *logger)
      SetLibraryLogger(std::make_shared<const platform::StructuredLogger>(
          (*logger)->With(std::string(ContextKeyComponent), "AccountCache")));
    // Built after the logger is set, so the context holds the tagged logger, or a null one if
    // NewLogger failed.
    myCtx = Context::Background()
                .WithValue(ContextKeyLogger, LibraryLogger())
                .WithValue(ContextKeyComponent, std::string("AccountCache"));
    createAccountCache();
  });
}

const Context& StartupContext() { return myCtx; }

}  // namespace backend::lib

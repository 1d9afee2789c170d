/*
 * Implements the request context as a shared, persistent list of key-value nodes, and the lookup
 * of a request's logger with the library's own logger as the fallback, held in a function-local
 * slot.
 */
#include "backend/lib/logger.h"

namespace backend::lib {

namespace {
Logger& LibraryLoggerSlot() {
  static Logger logger;
  return logger;
}
}  // namespace

Context Context::WithValue(std::string_view key, std::any value) const {
  Context c;
  // The new node points at the old head, so the original context is unchanged and the chain is
  // shared.
  c.head_ = std::make_shared<const Node>(Node{head_, std::string(key), std::move(value)});
  return c;
}

const std::any* Context::Value(std::string_view key) const {
  for (const Node* n = head_.get(); n; n = n->parent.get())
    if (n->key == key) return &n->value;
  return nullptr;
}

platform::StructuredLoggerConfig newProductionConfig(const LoggerConfig& config) {
  platform::StructuredLoggerConfig out;
  out.min_level = static_cast<platform::LogLevel>(config.LoggerLevel);
  out.add_caller = true;
  out.stacktrace_level = platform::LogLevel::Error;
  return out;  // standard error, local time
}

support::Result<Logger> NewLogger() {
  LoggerConfig config;  // the three levels at -1 (debug), the paths unused
  return Logger(std::make_shared<const platform::StructuredLogger>(newProductionConfig(config)));
}

Logger getLogger(const Context* ctx) {
  if (ctx) {
    if (const std::any* v = ctx->Value(ContextKeyLogger)) {
      // Only a value stored exactly as Logger matches, and a null one falls through to the
      // library's.
      if (const Logger* l = std::any_cast<Logger>(v); l && *l) return *l;
    }
  }
  return LibraryLogger();
}

Logger LibraryLogger() { return LibraryLoggerSlot(); }
void SetLibraryLogger(Logger logger) { LibraryLoggerSlot() = std::move(logger); }

}  // namespace backend::lib

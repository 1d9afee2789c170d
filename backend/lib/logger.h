// The common library's production logger (JSON lines on standard error, every level) and the
// request context that may carry a logger of its own.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "backend/platform/structured_logger.h"
#include "support/error.h"

namespace backend::lib {

struct LoggerConfig {
  int LoggerLevel = -1;
  int ATLoggerLevel = -1;
  int ExtLoggerLevel = -1;
  std::string ATLogPath = "/var/log/at/event.log";
  std::string ExtLogPath = "/var/log/vantrel/%s.log";
};

// Keys of request-context values.
inline constexpr std::string_view ContextKeyLogger = "logger";
inline constexpr std::string_view ContextKeyComponent = "component";

// An immutable chain of key-value pairs, as a request carries it.
class Context {
 public:
  static Context Background() { return Context(); }
  Context WithValue(std::string_view key, std::any value) const;
  // The innermost value under the key, or null.
  const std::any* Value(std::string_view key) const;

 private:
  struct Node {
    std::shared_ptr<const Node> parent;
    std::string key;
    std::any value;
  };
  std::shared_ptr<const Node> head_;
};

using Logger = std::shared_ptr<const platform::StructuredLogger>;

platform::StructuredLoggerConfig newProductionConfig(const LoggerConfig& config);
support::Result<Logger> NewLogger();
// The request's logger when its context carries one, else the library's.
Logger getLogger(const Context* ctx);

// The library's logger, set at start-up (null before).
Logger LibraryLogger();
void SetLibraryLogger(Logger logger);

}  // namespace backend::lib

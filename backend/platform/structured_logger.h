// A structured, levelled logger: one JSON object per line (level, time, caller, message,
// then the logger's permanent fields and the entry's own), written to a stream.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/json.h"
#include "support/time.h"

namespace backend::platform {

enum class LogLevel : int { Debug = -1, Info = 0, Warn = 1, Error = 2 };

using LogField = std::pair<std::string, support::json::Value>;
using LogFields = std::vector<LogField>;

struct StructuredLoggerConfig {
  LogLevel min_level = LogLevel::Info;
  std::ostream* out = nullptr;                   // standard error when null
  std::function<support::Time()> now = nullptr;  // local time when null
  bool add_caller = true;
  LogLevel stacktrace_level = LogLevel::Error;  // entries at or above get a stack trace
};

class StructuredLogger {
 public:
  explicit StructuredLogger(StructuredLoggerConfig config);

  // A logger writing to the same place with one more permanent field.
  StructuredLogger With(std::string key, support::json::Value value) const;

  void Log(LogLevel level, std::string_view msg, const LogFields& fields = {},
           std::source_location where = std::source_location::current()) const;
  void Info(std::string_view msg, const LogFields& fields = {},
            std::source_location where = std::source_location::current()) const {
    Log(LogLevel::Info, msg, fields, where);
  }

 private:
  struct Sink {
    StructuredLoggerConfig config;
    std::mutex mu;
  };
  std::shared_ptr<Sink> sink_;
  LogFields permanent_;
};

// "2021-03-04T05:06:07.123+0100": the time in its own offset, milliseconds, offset without colon.
std::string FormatLogTime(const support::Time& t);

}  // namespace backend::platform

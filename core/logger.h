// The core's levelled logger: messages at or above its level get a level tag and are written
// as dated lines ("2021/03/04 05:06:07 [Error] disk full").
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/fmt.h"
#include "support/time.h"

namespace core {

enum LogLevel : int {
  LevelNone = 0,
  LevelError = 1,
  LevelWarn = 2,
  LevelInfo = 3,
  LevelDebug = 4,
};

// Writes whole lines to a stream, each after the local date and time; one line at a time.
class LineWriter {
 public:
  using Clock = std::function<support::Time()>;
  explicit LineWriter(std::ostream& out, Clock now = nullptr);
  void WriteLine(std::string_view message);

 private:
  std::mutex mu_;
  std::ostream& out_;
  Clock now_;
};

class Logger {
 public:
  virtual ~Logger() = default;
  virtual void Debug(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void Error(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void Info(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void Log(LogLevel level, std::string_view format,
                   const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void Warn(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
};

class SDKLoggerImpl : public Logger {
 public:
  SDKLoggerImpl(LogLevel level, std::shared_ptr<LineWriter> writer);
  void Debug(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  void Error(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  void Info(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  void Log(LogLevel level, std::string_view format,
           const std::vector<support::FmtArg>& args = {}) override;
  void Warn(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;

 private:
  LogLevel logLevel_;
  std::shared_ptr<LineWriter> writer_;
  std::once_flag loggerInit_;
};

// A logger at the level; without a writer one on standard output is made at first use.
std::shared_ptr<SDKLoggerImpl> NewLogger(LogLevel level,
                                         std::shared_ptr<LineWriter> writer = nullptr);

// The core's own logger, at LevelError.
Logger& SdkLogger();

}  // namespace core

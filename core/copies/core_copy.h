// The newer copy of the service-SDK core that the program carries for its start-up only: its
// patterns (compiled on first use) and its levelled logger (errors on standard error, the rest
// on standard output).
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <re2/re2.h>

#include "core/logger.h"
#include "support/fmt.h"

namespace core::copies {

using core::LogLevel;

class Logger {
 public:
  virtual ~Logger() = default;
  virtual void Debug(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void Error(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual LogLevel GetLogLevel() const = 0;
  virtual void Info(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
  virtual bool IsLogLevelEnabled(LogLevel level) const = 0;
  virtual void Log(LogLevel level, std::string_view format,
                   const std::vector<support::FmtArg>& args = {}) = 0;
  virtual void SetLogLevel(LogLevel level) = 0;
  virtual void Warn(std::string_view format, const std::vector<support::FmtArg>& args = {}) = 0;
};

class SDKLoggerImpl : public Logger {
 public:
  SDKLoggerImpl(LogLevel level, std::shared_ptr<LineWriter> info,
                std::shared_ptr<LineWriter> error);
  void Debug(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  void Error(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  LogLevel GetLogLevel() const override { return logLevel_; }
  void Info(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;
  bool IsLogLevelEnabled(LogLevel level) const override { return logLevel_ >= level; }
  void Log(LogLevel level, std::string_view format,
           const std::vector<support::FmtArg>& args = {}) override;
  void SetLogLevel(LogLevel level) override { logLevel_ = level; }
  void Warn(std::string_view format, const std::vector<support::FmtArg>& args = {}) override;

 private:
  LogLevel logLevel_;
  std::shared_ptr<LineWriter> infoLogger_, errorLogger_;
  std::once_flag infoInit_, errorInit_;
};

// Writers that are null are made on first use (standard output, standard error).
std::shared_ptr<SDKLoggerImpl> NewLogger(LogLevel level, std::shared_ptr<LineWriter> info = nullptr,
                                         std::shared_ptr<LineWriter> error = nullptr);

struct CoreCopy {
  CoreCopy();
  LazyRE2 redirectsErrorRe = {R"(stopped after \d+ redirects\z)"};
  LazyRE2 schemeErrorRe = {"unsupported protocol scheme"};
  LazyRE2 re = {R"((?s)\[(\S*)\])"};
  std::shared_ptr<SDKLoggerImpl> sdkLogger;  // at LevelError
};

// The copy's start-up: its date-time forms and normaliser, then its patterns and logger. Once.
const CoreCopy& InitCoreCopy();

}  // namespace core::copies

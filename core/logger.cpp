/*
 * A levelled logger formats a message, prefixes a level tag and hands it to a line writer. The
 * writer stamps the line with the time and writes it under a mutex. When no writer was given, one
 * on standard output is made once, at the first message that passes the level. SdkLogger shares a
 * single instance at LevelError.
 */
#include "core/logger.h"

#include <cstdio>
#include <iostream>

namespace core {

LineWriter::LineWriter(std::ostream& out, Clock now) : out_(out), now_(std::move(now)) {
  // A null clock falls back to the current local time.
  if (!now_) now_ = [] { return support::Time::Now().Local(); };
}

void LineWriter::WriteLine(std::string_view message) {
  const auto c = now_().ToCivil();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04lld/%02d/%02d %02d:%02d:%02d ",
                static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second);
  std::string line = stamp;
  line.append(message);
  // A break is appended only when missing, so a message ending in "\n" still gives one line and no
  // blank one.
  if (line.empty() || line.back() != '\n') line += '\n';
  std::lock_guard<std::mutex> lock(mu_);
  out_ << line;
  out_.flush();
}

SDKLoggerImpl::SDKLoggerImpl(LogLevel level, std::shared_ptr<LineWriter> writer)
    : logLevel_(level), writer_(std::move(writer)) {}

void SDKLoggerImpl::Log(LogLevel level, std::string_view format,
                        const std::vector<support::FmtArg>& args) {
  // Higher levels are more verbose: at LevelError a Warn (2) is dropped because 1 < 2.
  if (logLevel_ < level) return;
  // call_once creates the default writer exactly once, even when first calls arrive from several
  // threads.
  std::call_once(loggerInit_, [this] {
    if (!writer_) writer_ = std::make_shared<LineWriter>(std::cout);
  });
  writer_->WriteLine(support::Sprintfv(format, args));
}

void SDKLoggerImpl::Error(std::string_view format, const std::vector<support::FmtArg>& args) {
  Log(LevelError, "[Error] " + std::string(format), args);
}
void SDKLoggerImpl::Warn(std::string_view format, const std::vector<support::FmtArg>& args) {
  Log(LevelWarn, "[Warn] " + std::string(format), args);
}
void SDKLoggerImpl::Info(std::string_view format, const std::vector<support::FmtArg>& args) {
  Log(LevelInfo, "[Info] " + std::string(format), args);
}
void SDKLoggerImpl::Debug(std::string_view format, const std::vector<support::FmtArg>& args) {
  Log(LevelDebug, "[Debug] " + std::string(format), args);
}

std::shared_ptr<SDKLoggerImpl> NewLogger(LogLevel level, std::shared_ptr<LineWriter> writer) {
  return std::make_shared<SDKLoggerImpl>(level, std::move(writer));
}

Logger& SdkLogger() {
  static const std::shared_ptr<SDKLoggerImpl> logger = NewLogger(LevelError);
  return *logger;
}

}  // namespace core

/*
 * Implements the copy's levelled logger and its one-time start-up. A message is checked against
 * the logger's level, given its level tag, formatted, and sent to the error writer if it is an
 * error or to the info writer otherwise; a writer passed as null is made on first use.
 * InitCoreCopy runs the core's date-time share, appends the copy's forms, and then constructs the
 * CoreCopy, all inside one static initialiser.
 */
#include "core/copies/core_copy.h"

#include <iostream>

#include "core/date_time.h"

namespace core::copies {

SDKLoggerImpl::SDKLoggerImpl(LogLevel level, std::shared_ptr<LineWriter> info,
                             std::shared_ptr<LineWriter> error)
    : logLevel_(level), infoLogger_(std::move(info)), errorLogger_(std::move(error)) {}

void SDKLoggerImpl::Log(LogLevel level, std::string_view format,
                        const std::vector<support::FmtArg>& args) {
  // Larger levels are more verbose, so a message passes only when its level is at most the
  // logger's: a LevelWarn logger drops Info and Debug.
  if (logLevel_ < level) return;
  if (level == LevelError) {
    // call_once makes the default writer at most once, even when first calls race; a writer given
    // at construction is kept.
    std::call_once(errorInit_, [this] {
      if (!errorLogger_) errorLogger_ = std::make_shared<LineWriter>(std::cerr);
    });
    errorLogger_->WriteLine(support::Sprintfv(format, args));
    return;
  }
  std::call_once(infoInit_, [this] {
    if (!infoLogger_) infoLogger_ = std::make_shared<LineWriter>(std::cout);
  });
  infoLogger_->WriteLine(support::Sprintfv(format, args));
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

std::shared_ptr<SDKLoggerImpl> NewLogger(LogLevel level, std::shared_ptr<LineWriter> info,
                                         std::shared_ptr<LineWriter> error) {
  return std::make_shared<SDKLoggerImpl>(level, std::move(info), std::move(error));
}

CoreCopy::CoreCopy() : sdkLogger(copies::NewLogger(LevelError)) {}

const CoreCopy& InitCoreCopy() {
  static const CoreCopy copy = [] {
    // The core's share goes first; the copy's forms follow it. Its validator is the core's
    // field tables, which need no instance.
    InitDateTimeForms();
    // This second append brings the list to 10 + 8 + 8 = 26 entries; the added forms are repeats,
    // so no parse result changes.
    AppendServiceDateTimeForms(NormalizeDateTimeUTC);
    return CoreCopy();
  }();
  return copy;
}

}  // namespace core::copies

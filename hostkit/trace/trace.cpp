/*
 * Builds trace loggers and keeps the process-wide one. NewLogger chooses from a setting between a
 * logger that drops everything, a LineLogger on the error stream, and a LineLogger on an appended
 * log file. A LineLogger formats values into lines that end in a newline and writes them through
 * writer_; when it is made from a descriptor, it also owns that descriptor's FdWriter. SetLogger
 * swaps the shared current logger, and Logger hands out a copy of it.
 */
#include "hostkit/trace/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <variant>

#include "hostkit/i18n/i18n.h"
#include "hostkit/terminal/visible_text.h"
#include "support/strings.h"

namespace hostkit::trace {
namespace {

bool IsText(const support::FmtArg& value) {
  return std::holds_alternative<std::string>(value.storage());
}

// The logger lives in a function-local static, so it is set up on first use and starts as a
// NullLogger.
std::shared_ptr<Printer>& Current() {
  static std::shared_ptr<Printer> logger = std::make_shared<NullLogger>();
  return logger;
}

}  // namespace

LineLogger::LineLogger(int fd) : file_(std::make_unique<terminal::FdWriter>(fd)) {
  writer_ = file_.get();
}

// A destructor has no one to tell of a failed close; Close itself reports it.
LineLogger::~LineLogger() { static_cast<void>(Close()); }

void LineLogger::Output(std::string message) {
  // A newline is added only when one is missing, so Printlnv's own newline is not doubled, and an
  // empty message becomes "\n".
  if (message.empty() || message.back() != '\n') message.push_back('\n');
  writer_->Write(message);
}

void LineLogger::Printv(const FmtArgs& values) {
  std::string message;
  for (size_t i = 0; i < values.size(); ++i) {
    // A space goes only between two neighbouring values that are not text: (1, 2, "x", 3) gives "1
    // 2x3".
    if (i > 0 && !IsText(values[i - 1]) && !IsText(values[i])) message.push_back(' ');
    message += support::FormatValue(values[i]);
  }
  Output(std::move(message));
}

void LineLogger::Printfv(std::string_view format, const FmtArgs& values) {
  Output(support::Sprintfv(format, values));
}

void LineLogger::Printlnv(const FmtArgs& values) {
  std::string message;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) message.push_back(' ');
    message += support::FormatValue(values[i]);
  }
  message.push_back('\n');
  Output(std::move(message));
}

support::Error LineLogger::Close() {
  // A logger with no file, or one already closed, has nothing to close, so a second Close returns
  // no error.
  if (!file_ || file_->fd() < 0) return {};
  const int fd = file_->fd();
  // The writer is replaced before the close, so later writes go to -1 and fail instead of reaching
  // a file that reuses the number.
  file_ = std::make_unique<terminal::FdWriter>(-1);
  writer_ = file_.get();
  if (::close(fd) != 0) return support::Error::New(std::strerror(errno));
  return {};
}

std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path,
                                             terminal::Writer& error_stream) {
  // The file is opened for appending, created with owner-only permissions, and not inherited
  // across exec.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) return std::make_shared<LineLogger>(fd);
  const std::string reason = std::strerror(errno);
  // The path is the host's setting: shown as one line with its controls escaped, and not as a
  // format.
  const std::string shown = terminal::VisibleLine(path);
  const std::string error = "open " + shown + ": " + reason;
  // When the file cannot be opened, logging falls back to the error stream, and the first line
  // there explains why.
  auto logger = std::make_shared<LineLogger>(error_stream);
  logger->Printv({i18n::T("An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
                          {{"Path", shown}, {"Error", error}})});
  return logger;
}

std::shared_ptr<Printer> NewLogger(std::string_view setting, terminal::Writer& error_stream) {
  const std::string lowered = support::ToLower(setting);
  // The setting is matched case-insensitively: "" or "FALSE" disables tracing and "True" traces to
  // the error stream. Any other value is a path, used with its original case.
  if (lowered.empty() || lowered == "false") return std::make_shared<NullLogger>();
  if (lowered == "true") return std::make_shared<LineLogger>(error_stream);
  return NewFileLogger(std::string(setting), error_stream);
}

std::shared_ptr<Printer> Logger() { return Current(); }

void SetLogger(std::shared_ptr<Printer> logger) {
  // A null logger is replaced by a NullLogger, so Logger never returns null.
  Current() = logger ? std::move(logger) : std::make_shared<NullLogger>();
}

}  // namespace hostkit::trace

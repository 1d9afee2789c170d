/*
 * Builds the trace printers and holds the package-wide one. NewLogger picks a printer from a
 * setting and sends file settings to NewFileLogger, which falls back to standard error. Every
 * printing call ends in Line, which writes under the logger's mutex and flushes each line.
 * TraceLogger hands out the slot, which stays empty until InitTrace fills it once.
 */
#include "backend/legacy/trace_logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "support/strings.h"

namespace backend::legacy {

namespace {

// Plain lines (no prefix, no date) on a stdio stream, closed by Close when owned.
class loggerImpl : public PrinterCloser {
 public:
  loggerImpl(std::FILE* out, bool owned) : out_(out), owned_(owned) {}
  ~loggerImpl() override {
    if (owned_ && out_) std::fclose(out_);
  }
  void Print(std::string_view text) override { Line(text); }
  void Printf(std::string_view text) override { Line(text); }
  void Println(std::string_view text) override { Line(text); }
  // Not owned (standard error): the stream is only flushed and out_ stays set, so printing goes on
  // after Close. Owned: out_ is cleared before fclose, so later prints are dropped and the
  // destructor does not close the file again.
  support::Error Close() override {
    std::lock_guard<std::mutex> lock(mu_);
    if (!out_) return {};
    std::FILE* f = out_;
    if (!owned_)
      return std::fflush(f) == 0 ? support::Error() : support::Error::New(std::strerror(errno));
    out_ = nullptr;
    return std::fclose(f) == 0 ? support::Error() : support::Error::New(std::strerror(errno));
  }

 private:
  void Line(std::string_view text) {
    std::string line(text);
    // One trailing newline is ensured: "a" becomes "a\n", "a\n" is kept, and empty text writes a
    // blank line.
    if (line.empty() || line.back() != '\n') line += '\n';
    std::lock_guard<std::mutex> lock(mu_);
    if (!out_) return;
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
  }
  std::mutex mu_;
  std::FILE* out_;
  bool owned_;
};

std::shared_ptr<Printer>& Slot() {
  static std::shared_ptr<Printer> logger;
  return logger;
}

}  // namespace

std::shared_ptr<Printer> NewLogger(std::string_view setting) {
  const std::string lower = support::ToLower(setting);
  if (lower.empty() || lower == "false") return std::make_shared<NullLogger>();
  if (lower == "true") return std::make_shared<loggerImpl>(stderr, false);
  return NewFileLogger(std::string(setting));
}

std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (f) return std::make_shared<loggerImpl>(f, true);
  // errno is read before close, which may overwrite it.
  const std::string why = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  auto logger = std::make_shared<loggerImpl>(stderr, false);
  logger->Print("An error occurred when creating log file '" + path + "':\nopen " + path + ": " +
                why + "\n\n");
  return logger;
}

std::shared_ptr<Printer> TraceLogger() { return Slot(); }

void InitTrace() {
  static std::once_flag once;
  std::call_once(once, [] { Slot() = NewLogger(""); });
}

}  // namespace backend::legacy

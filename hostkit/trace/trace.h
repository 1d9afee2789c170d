// The process-wide trace logger: nowhere, the error stream, or a log file, chosen per run
// from the trace setting. Nothing in a command writes to it; tokens and secrets never may.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/terminal/writer.h"
#include "support/error.h"
#include "support/fmt.h"

namespace hostkit::trace {

using FmtArgs = std::vector<support::FmtArg>;

class Printer {
 public:
  virtual ~Printer() = default;
  // The values in their default text form, a blank between two values that are not texts.
  template <class... A>
  void Print(const A&... values) {
    Printv({support::FmtArg(values)...});
  }
  template <class... A>
  void Printf(std::string_view format, const A&... values) {
    Printfv(format, {support::FmtArg(values)...});
  }
  // The values separated by blanks, then a line break.
  template <class... A>
  void Println(const A&... values) {
    Printlnv({support::FmtArg(values)...});
  }

  virtual void Printv(const FmtArgs& values) = 0;
  virtual void Printfv(std::string_view format, const FmtArgs& values) = 0;
  virtual void Printlnv(const FmtArgs& values) = 0;
};

class Closer {
 public:
  virtual ~Closer() = default;
  virtual support::Error Close() = 0;
};

class PrinterCloser : public Printer, public Closer {};

// Drops everything; it has no Close.
class NullLogger final : public Printer {
 public:
  void Printv(const FmtArgs&) override {}
  void Printfv(std::string_view, const FmtArgs&) override {}
  void Printlnv(const FmtArgs&) override {}
};

// Writes each message to its destination, adding a line break when it lacks one; no prefix,
// no time stamp.
class LineLogger final : public PrinterCloser {
 public:
  // A logger on a writer it does not own (Close does nothing).
  explicit LineLogger(terminal::Writer& writer) : writer_(&writer) {}
  // A logger on an open file that it owns and closes.
  explicit LineLogger(int fd);
  ~LineLogger() override;

  void Printv(const FmtArgs& values) override;
  void Printfv(std::string_view format, const FmtArgs& values) override;
  void Printlnv(const FmtArgs& values) override;
  support::Error Close() override;

 private:
  void Output(std::string message);

  terminal::Writer* writer_ = nullptr;
  std::unique_ptr<terminal::FdWriter> file_;
};

// "" or "false" (any case): nothing; "true" (any case): the error stream; anything else
// names a log file (its case kept), see NewFileLogger.
std::shared_ptr<Printer> NewLogger(std::string_view setting,
                                   terminal::Writer& error_stream = terminal::ErrOutput());
// Appends to the file, created 0600 when missing. When it cannot be opened the message
// "An error occurred when creating log file '<path>':\n<error>\n\n" goes to the error stream,
// and so does the trace from then on.
std::shared_ptr<PrinterCloser> NewFileLogger(
    const std::string& path, terminal::Writer& error_stream = terminal::ErrOutput());

// The process-wide logger: a NullLogger until the run installs its own.
std::shared_ptr<Printer> Logger();
void SetLogger(std::shared_ptr<Printer> logger);

}  // namespace hostkit::trace

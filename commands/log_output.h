// A log on its way to the terminal, written through the escape filter (hostkit/terminal/
// escape_filter.h) piece by piece as it arrives.
#pragma once

#include <string>
#include <string_view>

#include "hostkit/terminal/escape_filter.h"
#include "hostkit/terminal/writer.h"
#include "vantrel/client.h"

namespace commands {

// Writes a log to the terminal through the filter as it arrives.
class LogPrinter {
 public:
  explicit LogPrinter(hostkit::terminal::Writer& out) : out_(out) {}
  void Write(std::string_view piece);
  // Hands the log's pieces to Write.
  vantrel::TextSink Sink();
  // After the whole log: the line break that ends it.
  void End();
  // After a failure part way: a line break when the log's last line is open, so that what
  // follows starts on a line of its own.
  void Break();

 private:
  hostkit::terminal::Writer& out_;
  hostkit::terminal::LogEscapeFilter filter_;
  bool open_line_ = false;
};

}  // namespace commands

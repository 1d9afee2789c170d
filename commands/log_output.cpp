/*
 * Sends each piece through the escape filter to the writer, and remembers whether the output ends
 * mid-line so that Break adds a newline only then.
 */
#include "commands/log_output.h"

namespace commands {

void LogPrinter::Write(std::string_view piece) {
  std::string shown = filter_.Filter(piece);
  // A piece the filter removes entirely leaves open_line_ as it was.
  if (shown.empty()) return;
  out_.Write(shown);
  open_line_ = shown.back() != '\n';
}

vantrel::TextSink LogPrinter::Sink() {
  return [this](std::string_view piece) { Write(piece); };
}

void LogPrinter::End() {
  out_.Write(filter_.Finish() + "\n");
  open_line_ = false;
}

void LogPrinter::Break() {
  if (std::string rest = filter_.Finish(); !rest.empty()) {
    out_.Write(rest);
    open_line_ = true;
  }
  if (open_line_) End();
}

}  // namespace commands

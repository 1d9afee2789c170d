/*
 * Checks that End strips an escape sequence and closes the line, and that Break adds a newline
 * only after text that was left open.
 */
#include "commands/log_output.h"

#include <gtest/gtest.h>

namespace commands {
namespace {

TEST(LogPrinterTest, EndsTheLogAndOpensALineOnlyWhenNeeded) {
  hostkit::terminal::BufferWriter out;
  LogPrinter whole(out);
  whole.Sink()("line\x1b]0;t\x07");
  whole.End();
  EXPECT_EQ(out.str(), "line\n");

  // An unfinished escape sequence at the end is withheld, so only the text before it is shown, and
  // that line is then closed.
  const struct {
    std::string log;
    std::string shown;
  } broken[] = {{"", ""}, {"done\n", "done\n"}, {"part", "part\n"}, {"part\x1b[3", "part\n"}};
  for (const auto& b : broken) {
    out.clear();
    LogPrinter printer(out);
    printer.Write(b.log);
    printer.Break();
    EXPECT_EQ(out.str(), b.shown) << b.log;
  }
}

}  // namespace
}  // namespace commands

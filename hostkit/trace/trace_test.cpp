/*
 * Exercises the trace loggers through NewLogger, with a buffer in place of the error stream. It
 * covers how the setting picks a NullLogger or a LineLogger, the text each Print form produces,
 * appending to a log file and the mode it is created with, the report when the file cannot be
 * opened, and resetting the process-wide logger.
 */
#include "hostkit/trace/trace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test/harness/process.h"

namespace hostkit::trace {
namespace {

// Gives empty text when the file cannot be opened, so a check on a file that was never written
// compares against "".
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only the permission bits; 0 when stat fails.
mode_t Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(TraceTest, SettingChoosesNothingOrTheErrorStream) {
  terminal::BufferWriter err;
  for (const char* none : {"", "false", "FALSE", "False"})
    EXPECT_TRUE(std::dynamic_pointer_cast<NullLogger>(NewLogger(none, err))) << none;
  for (const char* stream : {"true", "TRUE", "True"}) {
    err.clear();
    auto logger = NewLogger(stream, err);
    ASSERT_TRUE(std::dynamic_pointer_cast<LineLogger>(logger)) << stream;
    // A blank goes only between two adjacent values that are not texts, so this gives "ab1 2c",
    // and the logger appends the line break.
    logger->Print("a", "b", 1, 2, "c");
    logger->Printf("x=%d", 5);
    // A message that already ends in a line break gets no second one.
    logger->Printf("kept\n");
    logger->Println("n", 1, true);
    EXPECT_EQ(err.str(), "ab1 2c\nx=5\nkept\nn 1 true\n");
    // A logger on a writer it does not own closes without error.
    EXPECT_FALSE(std::dynamic_pointer_cast<Closer>(logger)->Close());
  }
}

TEST(TraceTest, FileSettingAppendsToTheNamedFileCreated0600) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/Trace.LOG";
  terminal::BufferWriter err;
  for (const char* line : {"first", "second"}) {
    auto logger = NewLogger(path, err);
    logger->Printf("%s", line);
    EXPECT_FALSE(std::dynamic_pointer_cast<Closer>(logger)->Close());
  }
  EXPECT_EQ(ReadFile(path), "first\nsecond\n");
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_EQ(ReadFile(dir.path() + "/trace.log"), "");  // the name's case is kept
  EXPECT_EQ(err.str(), "");

  const std::string existing = dir.Write("old.log", "kept\n");
  // The 0600 creation mode applies only to a missing file; an existing file keeps its own mode,
  // 0644 here.
  chmod(existing.c_str(), 0644);
  NewLogger(existing, err)->Println("more");
  EXPECT_EQ(ReadFile(existing), "kept\nmore\n");
  EXPECT_EQ(Mode(existing), 0644u);
}

TEST(TraceTest, UnopenableFileReportsAndTracesToTheErrorStream) {
  testing_support::TempDir dir;
  // The setting's path as shown: its controls escaped, a line break too (it is one line).
  const struct {
    std::string path, shown;
  } cases[] = {
      {dir.path() + "/missing/x.log", dir.path() + "/missing/x.log"},
      {dir.path() + "/missing\x1b]0;t\x07/x.log\x9b"
                    "2J",
       dir.path() + "/missing\\x1b]0;t\\x07/x.log\\x9b"
                    "2J"},
      {dir.path() + "/missing\nFAILED/x.log", dir.path() + "/missing\\x0aFAILED/x.log"},
  };
  for (const auto& c : cases) {
    terminal::BufferWriter err;
    auto logger = NewLogger(c.path, err);
    EXPECT_EQ(err.str(), "An error occurred when creating log file '" + c.shown + "':\nopen " +
                             c.shown + ": No such file or directory\n\n");
    err.clear();
    // "%%" prints one percent sign, and once the open has failed the trace goes to the error
    // stream.
    logger->Printf("%d%%", 100);
    EXPECT_EQ(err.str(), "100%\n");
  }
}

TEST(TraceTest, ProcessLoggerStartsAsNullLogger) {
  EXPECT_TRUE(std::dynamic_pointer_cast<NullLogger>(Logger()));
  terminal::BufferWriter err;
  SetLogger(NewLogger("true", err));
  Logger()->Println("run");
  EXPECT_EQ(err.str(), "run\n");
  SetLogger(nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<NullLogger>(Logger()));
}

}  // namespace
}  // namespace hostkit::trace

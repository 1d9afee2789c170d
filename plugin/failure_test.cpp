/*
 * Checks the exit code and printed text of the outermost failure handlers. Integer texts become
 * exit codes reduced to eight bits, and any other text is printed with a line break and ends with
 * 1. Text printed before the run has its control characters escaped.
 */
#include "plugin/failure.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

TEST(EndWithFailureTest, IntegerTextsAreExitCodes) {
  struct Case {
    const char* text;
    int code;
    const char* printed;
  };
  // Example: -1 gives ((-1 % 256) + 256) % 256 = 255, and 256 gives 0, which is raised to 1
  // because the number is not 0. The largest 64-bit value has its low eight bits all set, so it
  // gives 255.
  const Case cases[] = {
      {"3", 3, ""},
      {"-1", 255, ""},
      {"+7", 7, ""},
      {"0", 0, ""},
      {"256", 1, ""},  // would read as success
      {"-256", 1, ""},
      {"257", 1, ""},
      {"9223372036854775807", 255, ""},
      {"9223372036854775808", 1, "9223372036854775808\n"},  // out of range: a text
      {"3x", 1, "3x\n"},
      {" 3", 1, " 3\n"},
      {"0x10", 1, "0x10\n"},
      {"1_0", 1, "1_0\n"},
      {"", 1, "\n"},
      {"configuration error: permission denied", 1, "configuration error: permission denied\n"},
  };
  for (const auto& c : cases) {
    hostkit::terminal::BufferWriter out;
    EXPECT_EQ(EndWithFailure(c.text, out), c.code) << c.text;
    EXPECT_EQ(out.str(), c.printed) << c.text;
  }
}

TEST(EndBeforeRunTest, ShowsTheTextWithItsControlsEscaped) {
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"Asset i18n\\locales\\en_US\x1b]0;pwned\x07\x1b[2J.all.json not found",
       "Asset i18n\\locales\\en_US\\x1b]0;pwned\\x07\\x1b[2J.all.json not found\n"},
      {"configuration error: read /tmp/a\x9b"
       "2J\r/config.json: not a regular file",
       "configuration error: read /tmp/a\\x9b"
       "2J\\x0d/config.json: not a regular file\n"},
      {"3", "3\n"},  // no exit code: nothing ran that could have chosen one
  };
  for (const auto& c : cases) {
    hostkit::terminal::BufferWriter err;
    EXPECT_EQ(EndBeforeRun(c.text, err), 1) << c.text;
    EXPECT_EQ(err.str(), c.printed) << c.text;
  }
}

}  // namespace
}  // namespace plugin

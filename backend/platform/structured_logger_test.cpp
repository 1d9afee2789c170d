/*
 * Checks the logger's exact line layout, its level filter and stack-trace threshold, the time
 * format, and the quote escaper against fixed inputs.
 */
#include "backend/platform/structured_logger.h"

#include <gtest/gtest.h>

#include <sstream>

#include "backend/platform/quote_escaper.h"

namespace backend::platform {
namespace {

support::Time At(int32_t offset) {
  // The 123456789 nanoseconds must show as .123, since milliseconds are truncated rather than
  // rounded.
  return support::Time::FromCivil(2021, 3, 4, 5, 6, 7, 123456789, offset);
}

TEST(StructuredLoggerTest, WritesOneJsonLinePerEntryWithPermanentFieldsFirst) {
  std::ostringstream out;
  StructuredLoggerConfig config;
  config.min_level = LogLevel::Debug;
  config.out = &out;
  config.now = [] { return At(3600); };
  // With adds component to the permanent fields, so it follows msg but comes before the entry's
  // own fields.
  StructuredLogger logger = StructuredLogger(config).With("component", "AccountCache");
  logger.Info("Entry PutInstanceCRN", {{"Account Key", "acc"}, {"isPresent", false}});
  const std::string line = out.str();
  // Only the prefix up to the caller's line number is pinned; the caller is this file's last two
  // path elements.
  EXPECT_EQ(
      line.rfind(
          R"({"level":"info","utc_date":"2021-03-04T05:06:07.123+0100","caller":"platform/structured_logger_test.cpp:)",
          0),
      0u)
      << line;
  EXPECT_NE(
      line.find(
          R"(,"msg":"Entry PutInstanceCRN","component":"AccountCache","Account Key":"acc","isPresent":false})"
          "\n"),
      std::string::npos)
      << line;
  EXPECT_EQ(line.find("stacktrace"), std::string::npos);
}

TEST(StructuredLoggerTest, FiltersByLevelAndTracesErrors) {
  std::ostringstream out;
  StructuredLoggerConfig config;
  // With min_level Warn the Info entry writes nothing, and Error meets the default
  // stacktrace_level, so the kept entry carries a trace.
  config.min_level = LogLevel::Warn;
  config.out = &out;
  StructuredLogger logger(config);
  logger.Info("dropped");
  EXPECT_EQ(out.str(), "");
  logger.Log(LogLevel::Error, "kept");
  EXPECT_NE(out.str().find(R"("level":"error")"), std::string::npos);
  EXPECT_NE(out.str().find(R"("stacktrace":)"), std::string::npos);
}

TEST(StructuredLoggerTest, TimeOffsetsHaveNoColon) {
  // -(5*3600+30*60) is -19800 seconds, printed without a colon as -0530.
  EXPECT_EQ(FormatLogTime(At(-(5 * 3600 + 30 * 60))), "2021-03-04T05:06:07.123-0530");
  EXPECT_EQ(FormatLogTime(At(0)), "2021-03-04T05:06:07.123+0000");
}

TEST(QuoteEscaperTest, EscapesBackslashesAndQuotesInOnePass) {
  EXPECT_EQ(QuoteEscape("a\"b"), "a\\\"b");
  EXPECT_EQ(QuoteEscape("\\"), "\\\\");
  EXPECT_EQ(QuoteEscape("\\\""), "\\\\\\\"");
  EXPECT_EQ(QuoteEscape("plain"), "plain");
}

}  // namespace
}  // namespace backend::platform

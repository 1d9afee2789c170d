/*
 * Checks that the copy's start-up leaves date-time reading and writing as they were, and that the
 * copy's logger sends errors and other levels to different writers.
 */
#include "core/copies/core_copy.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/date_time.h"

namespace core::copies {
namespace {

TEST(CoreCopyTest, ItsFormsFollowTheCoresAndChangeNoResult) {
  InitCoreCopy();
  // The second call returns the stored copy, so the forms are not appended again.
  InitCoreCopy();
  auto t = ParseDateTime("2021-03-04T05:06-05");
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatDateTime(*t), "2021-03-04T10:06:00.000Z");
  // A text no form reads still names the core's last form, which the copy's repeat.
  auto refused = ParseDateTime("2021-03-04");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "cannot parse \"2021-03-04\" as \"yyyy-mm-dd hh:mm:ss\"");
}

TEST(CoreCopyTest, ErrorsGoToTheErrorWriterAndTheRestToTheInfoWriter) {
  std::ostringstream info_out, error_out;
  // A fixed clock at the Unix epoch makes the timestamp prefix of each line predictable.
  auto fixed = [] { return support::Time::FromUnix(0); };
  auto logger = NewLogger(LevelWarn, std::make_shared<LineWriter>(info_out, fixed),
                          std::make_shared<LineWriter>(error_out, fixed));
  logger->Error("disk %s", {support::FmtArg("full")});
  logger->Warn("w");
  // Info is above LevelWarn and writes nothing; Warn is not an error, so it goes to the info
  // writer.
  logger->Info("i");
  EXPECT_EQ(error_out.str(), "1970/01/01 00:00:00 [Error] disk full\n");
  EXPECT_EQ(info_out.str(), "1970/01/01 00:00:00 [Warn] w\n");
  EXPECT_FALSE(logger->IsLogLevelEnabled(LevelDebug));
  logger->SetLogLevel(LevelDebug);
  EXPECT_TRUE(logger->IsLogLevelEnabled(LevelDebug));
  EXPECT_EQ(logger->GetLogLevel(), LevelDebug);
}

}  // namespace
}  // namespace core::copies

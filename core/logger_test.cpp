/*
 * Checks level filtering, tags, formatting and line endings against a writer with a fixed clock,
 * so the date prefix is predictable.
 */
#include "core/logger.h"

#include <gtest/gtest.h>

#include <sstream>

namespace core {
namespace {

std::shared_ptr<LineWriter> FixedClockWriter(std::ostringstream& out) {
  return std::make_shared<LineWriter>(
      out, [] { return support::Time::FromCivil(2021, 3, 4, 5, 6, 7, 0, 0); });
}

TEST(Logger, FiltersByLevelAndTagsLines) {
  std::ostringstream out;
  auto logger = NewLogger(LevelError, FixedClockWriter(out));
  logger->Warn("w");
  logger->Info("i");
  logger->Debug("d");
  logger->Error("disk %s", {"full"});
  logger->Error("ends with a break\n");
  EXPECT_EQ(out.str(),
            "2021/03/04 05:06:07 [Error] disk full\n"
            "2021/03/04 05:06:07 [Error] ends with a break\n");
}

TEST(Logger, LevelNoneStillWritesLogAtLevelNone) {
  std::ostringstream out;
  auto logger = NewLogger(LevelNone, FixedClockWriter(out));
  logger->Error("e");
  logger->Debug("d");
  // At LevelNone every tagged call is dropped. Log at LevelNone still passes because 0 < 0 is
  // false, and it carries no tag. "%%" prints one percent sign.
  logger->Log(LevelNone, "plain %d%%", {5});
  EXPECT_EQ(out.str(), "2021/03/04 05:06:07 plain 5%\n");
}

}  // namespace
}  // namespace core

/*
 * Tests the older platform library. It covers the trace setting that chooses between a null logger
 * and a file logger, and the file logger's permissions and error output. It also checks the values
 * that Init sets up and the sizes of the two endpoint tables.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "backend/legacy/legacy_lib.h"
#include "backend/legacy/platform_endpoints.h"
#include "backend/legacy/trace_logger.h"
#include "test/harness/process.h"

namespace backend::legacy {
namespace {

TEST(LegacyTraceTest, SettingsCompareInLowerCase) {
  // "False" in any case and the empty string both give a NullLogger, while "TRUE" gives a logger
  // of another type.
  EXPECT_NE(dynamic_cast<NullLogger*>(NewLogger("False").get()), nullptr);
  EXPECT_NE(dynamic_cast<NullLogger*>(NewLogger("").get()), nullptr);
  EXPECT_EQ(dynamic_cast<NullLogger*>(NewLogger("TRUE").get()), nullptr);
}

TEST(LegacyTraceTest, AFileSettingKeepsItsCaseAndIsPrivate) {
  testing_support::TempDir dir;
  // The mixed-case file name checks that a path setting is used as given, not lower-cased like the
  // true and false settings.
  const std::string path = dir.path() + "/Trace.LOG";
  auto logger = NewLogger(path);
  logger->Println("100% done");
  logger->Print("line\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The log file is created readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("Trace.LOG"), "100% done\nline\n");
}

TEST(LegacyTraceTest, AnUnopenableFileGivesStandardErrorWithTheReason) {
  testing::internal::CaptureStderr();
  auto logger = NewFileLogger("/nonexistent-dir/x.log");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "An error occurred when creating log file '/nonexistent-dir/x.log':\n"
            "open /nonexistent-dir/x.log: No such file or directory\n\n");
  // When the file could not be opened, Close reports false.
  EXPECT_FALSE(logger->Close());
}

TEST(LegacyLibTest, StartUpValues) {
  Init();
  ASSERT_NE(ErrEmptyResponseBody(), nullptr);
  EXPECT_EQ(ErrEmptyResponseBody()->Error(), "EmptyResponseBody: empty response body");
  EXPECT_EQ(ErrEmptyResponseBody()->Code(), "EmptyResponseBody");
  size_t endpoints = 0;
  for (const auto& kind : RegionToEndpoint()) endpoints += kind.regions.size();
  // 18 is the sum of the three kinds' row counts: 6 + 7 + 5.
  EXPECT_EQ(endpoints, 18u);
  EXPECT_EQ(PrivateRegionTable().size(), 8u);
  for (const auto& p : PrivateRegionTable()) {
    EXPECT_GE(p.regions.size(), 2u) << p.service;
    EXPECT_LE(p.regions.size(), 9u) << p.service;
  }
}

}  // namespace
}  // namespace backend::legacy

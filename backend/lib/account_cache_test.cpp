/*
 * Tests the account cache against a hand-driven clock and a debug-level logger that writes into a
 * string, so expiry and the logged fields can be checked exactly. Also tests the record JSON
 * layout and getLogger's fallbacks.
 */
#include "backend/lib/account_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "backend/lib/common_lib.h"

namespace backend::lib {
namespace {

using namespace std::chrono_literals;

// Members are built in order and destroyed in reverse, so the clock outlives the cache whose
// lifetimes read it.
struct Fixture {
  // Starts at the clock's epoch and only Advance moves it, while the sweeper schedules by the real
  // clock.
  std::atomic<platform::ExpiringCache::Clock::time_point> now{};
  std::ostringstream log;
  Context ctx;
  AccountCache cache{[this] { return now.load(); }};
  Fixture() {
    platform::StructuredLoggerConfig config;
    config.min_level = platform::LogLevel::Debug;
    config.out = &log;
    ctx = Context::Background().WithValue(
        ContextKeyLogger, Logger(std::make_shared<const platform::StructuredLogger>(config)));
  }
  void Advance(platform::ExpiringCache::Duration d) {
    now.store(now.load() + std::chrono::duration_cast<platform::ExpiringCache::Clock::duration>(d));
  }
};

TEST(AccountCacheTest, AnInstanceCrnOlderThanAnHourIsAbsentBeforeTheSweep) {
  Fixture f;
  f.cache.PutInstanceCRN(&f.ctx, "acc", "crn:1");
  EXPECT_EQ(f.cache.GetInstanceCRN(&f.ctx, "acc"), std::make_pair(std::string("crn:1"), true));
  // Past the one-hour lifetime, Get reports the entry absent although no sweep has run.
  f.Advance(61min);
  EXPECT_EQ(f.cache.GetInstanceCRN(&f.ctx, "acc"), std::make_pair(std::string(), false));
  EXPECT_NE(f.log.str().find(R"("msg":"Exit GetInstanceCRN","instanceCRN":"","isPresent":false})"),
            std::string::npos);
}

TEST(AccountCacheTest, DeletingTheRecordRemovesTheCrnToo) {
  Fixture f;
  AccountRecord record;
  record.Account = "acc";
  f.cache.PutAccountRecord(&f.ctx, "acc", record);
  f.cache.PutInstanceCRN(&f.ctx, "acc", "crn:1");
  EXPECT_TRUE(f.cache.GetAccountRecord(&f.ctx, "acc").second);
  f.cache.DeleteAccountRecord(&f.ctx, "acc");
  EXPECT_FALSE(f.cache.GetAccountRecord(&f.ctx, "acc").second);
  EXPECT_FALSE(f.cache.GetInstanceCRN(&f.ctx, "acc").second);
}

TEST(AccountCacheTest, FlushCountsExpiredUnsweptEntries) {
  Fixture f;
  f.cache.PutInstanceCRN(&f.ctx, "acc", "crn:1");
  // Two hours of fake time expire the entry, but the real sweep is not due, so the entry is still
  // stored when Flush counts.
  f.Advance(2h);
  f.cache.Flush(&f.ctx);
  EXPECT_NE(f.log.str().find(R"("msg":"Entry Flush","Number of entries":1})"), std::string::npos);
  EXPECT_NE(f.log.str().find(R"("msg":"Exit Flush","Number of entries after cleanup":0})"),
            std::string::npos);
}

TEST(AccountCacheTest, RecordsWriteTheirDocumentMembersAtTheTop) {
  AccountRecord record;
  record.ID = "id1";
  record.Type = "ACCOUNT";
  // A prefix test (rfind at 0): the empty _rev, _attachments and updated_at_ are omitted, while
  // the empty account is written.
  EXPECT_EQ(support::json::Encode(record).rfind(R"({"_id":"id1","type":"ACCOUNT","account":"")", 0),
            0u);
}

TEST(GetLoggerTest, AContextWithoutALoggerGivesTheLibrarysWithItsComponent) {
  // Sets the library logger once; getLogger then returns it for a null context, a context without
  // the key and one holding a null logger.
  Init();
  EXPECT_EQ(getLogger(nullptr), LibraryLogger());
  const Context plain = Context::Background().WithValue(ContextKeyComponent, std::string("x"));
  EXPECT_EQ(getLogger(&plain), LibraryLogger());
  const Context empty = Context::Background().WithValue(ContextKeyLogger, Logger());
  EXPECT_EQ(getLogger(&empty), LibraryLogger());
}

}  // namespace
}  // namespace backend::lib

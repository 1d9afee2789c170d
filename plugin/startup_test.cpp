/*
 * Tests that StartUp builds every library start-up value, and that a second call leaves the same
 * objects and behaviour in place. It also tests that the expiring caches start sweeping only when
 * a first entry arrives. Sweeper threads are counted by name under /proc/self/task. The order
 * matters: the thread and task counts are checked while every cache is still empty, and the
 * authentication cache is filled only at the end and flushed afterwards.
 */
#include "plugin/startup.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "backend/apilibs/api_libs.h"
#include "backend/apilibs/policy_tables.h"
#include "backend/legacy/legacy_lib.h"
#include "backend/legacy/trace_logger.h"
#include "backend/lib/common_lib.h"
#include "core/copies/core_copy.h"
#include "core/copies/sdk_user_agents.h"
#include "core/date_time.h"

namespace plugin {
namespace {

using namespace std::chrono_literals;

// Reads the comm file of each task of this process and counts those named like the sweeper thread;
// names starting with '.' are the directory's own "." and ".." entries.
int SweeperThreads() {
  int n = 0;
  DIR* d = opendir("/proc/self/task");
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name == backend::platform::kSweeperThreadName) ++n;
  }
  closedir(d);
  return n;
}

// Polls at most 2000 times with a 1 ms sleep, so about two seconds, until want sweepers exist. It
// returns the count seen last, which can still be below want on time-out, so the caller's
// EXPECT_EQ reports the shortfall.
int WaitForSweepers(int want) {
  for (int i = 0; i < 2000 && SweeperThreads() < want; ++i) std::this_thread::sleep_for(1ms);
  return SweeperThreads();
}

// The service's date-time texts read as the core's forms read them, and a text none reads names
// the last form: what the forms start-up appends (the core's, then its copy's) must keep.
void ExpectDateTimesReadAsTheCoreReadsThem() {
  // Each row pairs an input with what FormatDateTime writes in UTC. For example, 05:06:07 at
  // +01:00 becomes 04:06:07Z, fractions are cut to three digits, and a text with no zone is read
  // as UTC.
  const std::pair<const char*, const char*> rows[] = {
      {"2021-03-04T05:06:07.123456+01:00", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07.123+01", "2021-03-04T04:06:07.123Z"},
      {"2021-03-04T05:06:07+0100", "2021-03-04T04:06:07.000Z"},
      {"2021-03-04T05:06-05", "2021-03-04T10:06:00.000Z"},
      {"2021-03-04 05:06:07", "2021-03-04T05:06:07.000Z"},
  };
  for (const auto& [text, written] : rows) {
    auto t = core::ParseDateTime(text);
    ASSERT_TRUE(t) << text << ": " << t.error().Text();
    EXPECT_EQ(core::FormatDateTime(*t), written) << text;
  }
  auto refused = core::ParseDateTime("2021-03-04");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "cannot parse \"2021-03-04\" as \"yyyy-mm-dd hh:mm:ss\"");
}

// Every start-up value exists after the first call; the second call changes nothing.
TEST(StartUpTest, BuildsEveryValueOnceAndASecondCallDoesNothing) {
  // The first call in this process; every check below depends on the values it built.
  StartUp();
  // The three caches (the account cache, the authentication cache, the key cache) are empty:
  // no sweep task and no sweeper thread yet.
  EXPECT_EQ(SweeperThreads(), 0);
  // Both sweep tasks and sweeper threads stay at zero while no cache holds an entry.
  EXPECT_EQ(backend::platform::SweeperTaskCount(), 0u);

  ExpectDateTimesReadAsTheCoreReadsThem();
  // The redirect pattern must match only the quoted request-error form, not a bare message ending
  // in a period; the third pattern captures the first bracketed list.
  const auto& copy = core::copies::InitCoreCopy();
  EXPECT_TRUE(
      RE2::PartialMatch("Get \"http://x\": stopped after 10 redirects", *copy.redirectsErrorRe));
  EXPECT_FALSE(RE2::PartialMatch("stopped after 10 redirects.", *copy.redirectsErrorRe));
  EXPECT_TRUE(RE2::PartialMatch("Get \"ftp://x\": unsupported protocol scheme \"ftp\"",
                                *copy.schemeErrorRe));
  std::string inner;
  EXPECT_TRUE(RE2::PartialMatch("values [a,b] [c]", *copy.re, &inner));
  EXPECT_EQ(inner, "a,b");
  ASSERT_NE(copy.sdkLogger, nullptr);
  EXPECT_EQ(copy.sdkLogger->GetLogLevel(), core::LevelError);
  // User agents are checked by prefix only: rfind from position 0 returns 0 just when the text
  // starts with it.
  EXPECT_EQ(core::copies::InitDocumentDbUserAgent().userAgent.rfind(
                "vantrel-docdb-sdk/0.0.30 (lang=c++; ", 0),
            0u);
  EXPECT_EQ(core::copies::InitPlatformServicesUserAgent().userAgent.rfind(
                "vantrel-platform-services-sdk/0.17.18 (", 0),
            0u);

  const auto logger = backend::lib::LibraryLogger();
  ASSERT_NE(logger, nullptr);
  // The start-up context must lead back to the same library logger and must name its component.
  EXPECT_EQ(backend::lib::getLogger(&backend::lib::StartupContext()), logger);
  const auto* component = backend::lib::StartupContext().Value(backend::lib::ContextKeyComponent);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(std::any_cast<std::string>(*component), "AccountCache");
  backend::lib::AccountCache* accounts = backend::lib::ExistingAccountCache();
  ASSERT_NE(accounts, nullptr);
  // Account cache entries live one hour and are swept every two hours; nothing is stored at
  // start-up.
  EXPECT_EQ(accounts->cache().lifetime(), 1h);
  EXPECT_EQ(accounts->cache().sweep_interval(), 2h);
  EXPECT_EQ(accounts->cache().ItemCount(), 0u);

  const auto& api = backend::apilibs::InitApiLib();
  // Every compiled pattern of the API library must be valid; a failure prints the pattern with
  // RE2's error.
  for (const RE2* re :
       {api.clusterDetailsRegex.get(), api.relogTfAnsible.get(), api.relogTfCmd1.get(),
        api.relogTfCmd2.get(), api.relogTfPrefix.get(), api.relogTfNullResource.get()})
    EXPECT_TRUE(re->ok()) << re->pattern() << ": " << re->error();
  EXPECT_EQ(api.jwksCache.sweep_interval(), 30s);
  EXPECT_EQ(backend::apilibs::InitAuthenticationCache().lifetime(), 55min);
  EXPECT_FALSE(api.TestDummyBuildDate.empty());
  EXPECT_EQ(backend::apilibs::InitCodeLibrary().size(), 3u);
  EXPECT_EQ(backend::apilibs::InitPolicyTables().clientMetsMapTemplate.size(), 16u);
  EXPECT_EQ(backend::apilibs::InitPolicyTables().pdpCacheMetsMapTemplate.size(), 13u);

  ASSERT_NE(backend::legacy::ErrEmptyResponseBody(), nullptr);
  EXPECT_NE(dynamic_cast<backend::legacy::NullLogger*>(backend::legacy::TraceLogger().get()),
            nullptr);

  // Raw addresses are kept so that identity, not just equality, can be compared after the second
  // call.
  const auto* logger_before = logger.get();
  const auto* trace_before = backend::legacy::TraceLogger().get();
  // Second call: still no sweepers, the same date-time reading, and the same logger, account cache
  // and trace logger objects.
  StartUp();
  EXPECT_EQ(SweeperThreads(), 0);
  EXPECT_EQ(backend::platform::SweeperTaskCount(), 0u);
  ExpectDateTimesReadAsTheCoreReadsThem();
  EXPECT_EQ(backend::lib::LibraryLogger().get(), logger_before);
  EXPECT_EQ(backend::lib::ExistingAccountCache(), accounts);
  EXPECT_EQ(backend::legacy::TraceLogger().get(), trace_before);

  // The first entry of a cache starts its sweeps on the schedule it has had since start-up
  // (start-up + k * interval; here the first), on the one sweeper thread.
  backend::platform::ExpiringCache& auth = backend::apilibs::InitAuthenticationCache();
  // An empty cache has no sweep scheduled.
  EXPECT_FALSE(auth.NextSweep());
  // This first entry starts one sweep task on one sweeper thread.
  auth.Set("token", std::string("t"));
  EXPECT_EQ(WaitForSweepers(1), 1);
  EXPECT_EQ(backend::platform::SweeperTaskCount(), 1u);
  ASSERT_TRUE(auth.NextSweep());
  // The first sweep is due 55 minutes after the cache was created at start-up, not after this Set.
  EXPECT_EQ(*auth.NextSweep(), auth.created() + 55min);
  // Only the cache that got an entry is scheduled; the others stay idle.
  EXPECT_FALSE(accounts->cache().NextSweep());
  EXPECT_FALSE(api.jwksCache.NextSweep());
  // Empties the cache this test filled.
  auth.Flush();
}

}  // namespace
}  // namespace plugin

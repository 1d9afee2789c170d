#include "backend/platform/expiring_cache.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace backend::platform {
namespace {

using namespace std::chrono_literals;

struct FakeClock {
  ExpiringCache::Clock::time_point t{};
  ExpiringCache::Now Now() {
    return [this] { return t; };
  }
};

int SweeperThreads() {
  int n = 0;
  DIR* d = opendir("/proc/self/task");
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name == kSweeperThreadName) ++n;
  }
  closedir(d);
  return n;
}

TEST(ExpiringCacheTest, EntriesExpireBeforeTheSweepButStayCountedUntilIt) {
  FakeClock clock;
  ExpiringCache cache(1h, 2h, clock.Now());
  cache.Set("a", std::string("x"));
  ASSERT_TRUE(cache.Get("a").has_value());
  EXPECT_EQ(std::any_cast<std::string>(*cache.Get("a")), "x");
  clock.t += 59min;
  EXPECT_TRUE(cache.Get("a").has_value());
  clock.t += 1min;
  EXPECT_FALSE(cache.Get("a").has_value());
  EXPECT_EQ(cache.ItemCount(), 1u);
  cache.DeleteExpired();
  EXPECT_EQ(cache.ItemCount(), 0u);
}

TEST(ExpiringCacheTest, SetRenewsDeleteAndFlushRemove) {
  FakeClock clock;
  ExpiringCache cache(1h, 2h, clock.Now());
  cache.Set("a", 1);
  clock.t += 50min;
  cache.Set("a", 2);
  cache.Set("b", 3);
  clock.t += 50min;
  ASSERT_TRUE(cache.Get("a").has_value());
  EXPECT_EQ(std::any_cast<int>(*cache.Get("a")), 2);
  cache.Delete("a");
  EXPECT_FALSE(cache.Get("a").has_value());
  cache.Flush();
  EXPECT_EQ(cache.ItemCount(), 0u);
}

int WaitForSweepers(int want) {
  for (int i = 0; i < 1000 && SweeperThreads() < want; ++i) std::this_thread::sleep_for(1ms);
  return SweeperThreads();
}

// The caches' sweeps are tasks of one named thread, started by a cache's first entry. A sweep
// that waits two hours is woken by the last cache's end, so destruction returns at once (a hang
// here fails the test by its time limit), and the thread is gone with that cache.
TEST(ExpiringCacheTest, CachesShareOneNamedSweeperStartedByTheFirstEntryThatStopsWithTheLast) {
  const int before = SweeperThreads();
  {
    auto a = std::make_unique<ExpiringCache>(1h, 2h);
    auto b = std::make_unique<ExpiringCache>(55min, 55min);
    auto empty = std::make_unique<ExpiringCache>(1h, 30s);
    EXPECT_EQ(SweeperTaskCount(), 0u);
    EXPECT_EQ(SweeperThreads(), before);
    a->Set("k", 1);
    EXPECT_EQ(WaitForSweepers(before + 1), before + 1);
    EXPECT_EQ(SweeperTaskCount(), 1u);
    b->Set("k", 1);
    b->Set("l", 2);  // a second entry adds no task
    EXPECT_EQ(SweeperTaskCount(), 2u);
    a.reset();
    EXPECT_EQ(SweeperTaskCount(), 1u);
    EXPECT_EQ(SweeperThreads(), before + 1);
    empty.reset();  // never swept: its end changes nothing
    EXPECT_EQ(SweeperTaskCount(), 1u);
  }
  EXPECT_EQ(SweeperTaskCount(), 0u);
  EXPECT_EQ(SweeperThreads(), before);
  // A cache filled afterwards starts the thread again.
  ExpiringCache again(1h, 2h);
  again.Set("k", 1);
  EXPECT_EQ(WaitForSweepers(before + 1), before + 1);
}

// A cache sweeps at creation + k * interval whenever its first entry comes: the task starts at
// the next time of that schedule, not an interval after the entry.
TEST(ExpiringCacheTest, TheFirstEntryStartsTheSweepsOnTheCachesOwnSchedule) {
  ExpiringCache hourly(1h, 2h);
  EXPECT_FALSE(hourly.NextSweep());
  hourly.Get("k");
  hourly.Delete("k");
  EXPECT_FALSE(hourly.NextSweep());  // reading and removing start nothing
  hourly.Set("k", 1);
  ASSERT_TRUE(hourly.NextSweep());
  EXPECT_EQ(*hourly.NextSweep(), hourly.created() + 2h);

  // A first entry after some intervals have passed waits for the next one of them.
  const ExpiringCache::Clock::time_point t0{};
  struct Case {
    ExpiringCache::Duration at;
    ExpiringCache::Duration want;
  } cases[] = {{0s, 2h}, {1s, 2h}, {2h - 1ns, 2h}, {2h, 4h}, {5h, 6h}, {-1s, 2h}};
  for (const Case& c : cases)
    EXPECT_EQ(SweepTimeAfter(t0, 2h, t0 + c.at), t0 + c.want) << c.at.count();
}

TEST(ExpiringCacheTest, TheSweeperRemovesExpiredEntries) {
  // A cache that sweeps every two hours does not hold back one that sweeps every millisecond.
  ExpiringCache slow(1h, 2h);
  slow.Set("s", 1);
  FakeClock clock;
  ExpiringCache cache(1h, 1ms, clock.Now());
  cache.Set("a", 1);
  clock.t += 2h;  // the fake clock is read by the sweeper thread only after this store
  for (int i = 0; i < 5000 && cache.ItemCount() != 0; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(cache.ItemCount(), 0u);
}

}  // namespace
}  // namespace backend::platform

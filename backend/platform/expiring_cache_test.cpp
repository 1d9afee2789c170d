#include "backend/platform/expiring_cache.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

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

// The caches' sweeps are tasks of one named thread. A sweep that waits two hours is woken by
// the last cache's end, so destruction returns at once (a hang here fails the test by its time
// limit), and the thread is gone with that cache.
TEST(ExpiringCacheTest, CachesShareOneNamedSweeperThatStopsWithTheLast) {
  const int before = SweeperThreads();
  {
    auto a = std::make_unique<ExpiringCache>(1h, 2h);
    auto b = std::make_unique<ExpiringCache>(55min, 55min);
    for (int i = 0; i < 1000 && SweeperThreads() < before + 1; ++i)
      std::this_thread::sleep_for(1ms);
    EXPECT_EQ(SweeperThreads(), before + 1);
    EXPECT_EQ(SweeperTaskCount(), 2u);
    a.reset();
    EXPECT_EQ(SweeperTaskCount(), 1u);
    EXPECT_EQ(SweeperThreads(), before + 1);
  }
  EXPECT_EQ(SweeperTaskCount(), 0u);
  EXPECT_EQ(SweeperThreads(), before);
  // A cache made afterwards starts the thread again.
  ExpiringCache again(1h, 2h);
  for (int i = 0; i < 1000 && SweeperThreads() < before + 1; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(SweeperThreads(), before + 1);
}

TEST(ExpiringCacheTest, TheSweeperRemovesExpiredEntries) {
  // A cache that sweeps every two hours does not hold back one that sweeps every millisecond.
  ExpiringCache slow(1h, 2h);
  FakeClock clock;
  ExpiringCache cache(1h, 1ms, clock.Now());
  cache.Set("a", 1);
  clock.t += 2h;  // the fake clock is read by the sweeper thread only after this store
  for (int i = 0; i < 5000 && cache.ItemCount() != 0; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(cache.ItemCount(), 0u);
}

}  // namespace
}  // namespace backend::platform

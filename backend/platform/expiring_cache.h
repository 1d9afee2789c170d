// An in-memory key-value cache whose entries expire after a default lifetime, swept in the
// background at a fixed interval counted from the cache's creation. Every cache's sweep is a
// task of one shared sweeper thread. A cache's task starts with its first entry (an empty cache
// has nothing to sweep), at the next sweep time of its schedule, and the thread with the first
// task; the thread stops at once when the last cache with a task goes. A start-up that makes
// caches and never fills them starts no thread.
#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace backend::platform {

class ExpiringCache {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::nanoseconds;
  using Now = std::function<Clock::time_point()>;

  // Its sweeps fall at creation + k * sweep_interval; their task starts with the first entry.
  // `now` replaces the clock of the entries' lifetimes in tests.
  ExpiringCache(Duration lifetime, Duration sweep_interval, Now now = nullptr);
  ~ExpiringCache();
  ExpiringCache(const ExpiringCache&) = delete;
  ExpiringCache& operator=(const ExpiringCache&) = delete;

  Duration lifetime() const { return lifetime_; }
  Duration sweep_interval() const { return sweep_interval_; }
  Clock::time_point created() const { return created_; }
  // When the sweeper next sweeps this cache; nothing while its task has not started.
  std::optional<Clock::time_point> NextSweep() const;

  // Stores the value under the key for the default lifetime.
  void Set(const std::string& key, std::any value);
  // The value, or nothing when absent or past its lifetime (even before a sweep).
  std::optional<std::any> Get(const std::string& key) const;
  void Delete(const std::string& key);
  // Stored entries, expired ones not yet swept included.
  size_t ItemCount() const;
  void Flush();
  void DeleteExpired();

 private:
  struct Entry {
    std::any value;
    Clock::time_point expires;
  };
  friend class SweeperThread;
  void EraseExpired(Clock::time_point now);  // with mu_ held
  void StartSweeping();

  const Duration lifetime_;
  const Duration sweep_interval_;
  const Now now_;
  const Clock::time_point created_;
  std::once_flag sweep_task_;
  std::atomic<bool> sweeping_{false};
  mutable std::mutex mu_;
  std::unordered_map<std::string, Entry> entries_;
};

// The name the sweeper thread carries (seen in /proc/self/task/*/comm).
inline constexpr char kSweeperThreadName[] = "cache-sweeper";
// The sweep tasks running now: one per living cache that has had an entry.
size_t SweeperTaskCount();
// The first sweep time after now of a schedule created + k * interval (k >= 1).
ExpiringCache::Clock::time_point SweepTimeAfter(ExpiringCache::Clock::time_point created,
                                                ExpiringCache::Duration interval,
                                                ExpiringCache::Clock::time_point now);

}  // namespace backend::platform

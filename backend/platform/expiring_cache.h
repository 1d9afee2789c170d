// An in-memory key-value cache whose entries expire after a default lifetime, swept in the
// background at a fixed interval. Every cache's sweep is a task of one shared sweeper thread,
// which starts with the first cache and stops at once when the last one goes: a start-up that
// makes several caches pays for one thread.
#pragma once

#include <any>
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

  // The cache's sweep task starts here (and the sweeper thread with the first cache); nothing
  // is waited for. `now` replaces the clock in tests.
  ExpiringCache(Duration lifetime, Duration sweep_interval, Now now = nullptr);
  ~ExpiringCache();
  ExpiringCache(const ExpiringCache&) = delete;
  ExpiringCache& operator=(const ExpiringCache&) = delete;

  Duration lifetime() const { return lifetime_; }
  Duration sweep_interval() const { return sweep_interval_; }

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

  const Duration lifetime_;
  const Duration sweep_interval_;
  const Now now_;
  mutable std::mutex mu_;
  std::unordered_map<std::string, Entry> entries_;
};

// The name the sweeper thread carries (seen in /proc/self/task/*/comm).
inline constexpr char kSweeperThreadName[] = "cache-sweeper";
// The sweep tasks running now: one per living cache.
size_t SweeperTaskCount();

}  // namespace backend::platform

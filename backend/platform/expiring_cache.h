// An in-memory key-value cache whose entries expire after a default lifetime, swept by a
// background thread at a fixed interval; the thread stops at once when the cache goes.
#pragma once

#include <any>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>

namespace backend::platform {

class ExpiringCache {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::nanoseconds;
  using Now = std::function<Clock::time_point()>;

  // The sweeper thread starts here and is not waited for. `now` replaces the clock in tests.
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
  void Sweep(std::stop_token stop);
  void EraseExpired(Clock::time_point now);  // with mu_ held

  const Duration lifetime_;
  const Duration sweep_interval_;
  const Now now_;
  mutable std::mutex mu_;
  std::condition_variable_any wake_;
  std::unordered_map<std::string, Entry> entries_;
  std::jthread sweeper_;  // last: stopped and joined before the members above go
};

// The name every sweeper thread carries (seen in /proc/self/task/*/comm).
inline constexpr char kSweeperThreadName[] = "cache-sweeper";

}  // namespace backend::platform

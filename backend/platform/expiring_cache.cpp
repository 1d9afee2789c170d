#include "backend/platform/expiring_cache.h"

#include <pthread.h>

namespace backend::platform {

ExpiringCache::ExpiringCache(Duration lifetime, Duration sweep_interval, Now now)
    : lifetime_(lifetime),
      sweep_interval_(sweep_interval),
      now_(now ? std::move(now) : Now([] { return Clock::now(); })),
      sweeper_([this](std::stop_token stop) { Sweep(std::move(stop)); }) {}

// The jthread member asks the sweeper to stop, which wakes its wait, and joins it.
ExpiringCache::~ExpiringCache() = default;

void ExpiringCache::Sweep(std::stop_token stop) {
  pthread_setname_np(pthread_self(), kSweeperThreadName);
  std::unique_lock<std::mutex> lock(mu_);
  while (!stop.stop_requested()) {
    // Returns early, with the lock held, as soon as a stop is requested.
    wake_.wait_for(lock, stop, sweep_interval_, [] { return false; });
    if (stop.stop_requested()) return;
    EraseExpired(now_());
  }
}

void ExpiringCache::EraseExpired(Clock::time_point now) {
  std::erase_if(entries_, [&](const auto& e) { return e.second.expires <= now; });
}

void ExpiringCache::Set(const std::string& key, std::any value) {
  const auto expires = now_() + lifetime_;
  std::lock_guard<std::mutex> lock(mu_);
  entries_.insert_or_assign(key, Entry{std::move(value), expires});
}

std::optional<std::any> ExpiringCache::Get(const std::string& key) const {
  const auto now = now_();
  std::lock_guard<std::mutex> lock(mu_);
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.expires <= now) return std::nullopt;
  return it->second.value;
}

void ExpiringCache::Delete(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  entries_.erase(key);
}

size_t ExpiringCache::ItemCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return entries_.size();
}

void ExpiringCache::Flush() {
  std::lock_guard<std::mutex> lock(mu_);
  entries_.clear();
}

void ExpiringCache::DeleteExpired() {
  const auto now = now_();
  std::lock_guard<std::mutex> lock(mu_);
  EraseExpired(now);
}

}  // namespace backend::platform

#include "backend/platform/expiring_cache.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <stop_token>
#include <thread>
#include <vector>

namespace backend::platform {

// Runs every cache's sweep at its own interval on one thread. A cache's task is added with its
// first entry, due at the next time of the cache's schedule (creation + k * interval), and
// removed when the cache goes; a sweep runs with the pool's lock held, so once Remove returns
// the cache is never touched again. The thread ends (and is joined) with the last task, so
// nothing outlives the caches and the end of the process never waits for it.
class SweeperThread {
 public:
  static SweeperThread& Get() {
    // Never destroyed: caches held by pointers made before it may go after it at exit.
    static SweeperThread* const pool = new SweeperThread;
    return *pool;
  }

  void Add(ExpiringCache* cache) {
    std::lock_guard<std::mutex> lock(mu_);
    tasks_.push_back({cache, NextOnSchedule(*cache, ExpiringCache::Clock::now())});
    ++changes_;
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    wake_.notify_all();
  }

  void Remove(ExpiringCache* cache) {
    std::jthread ending;
    {
      std::lock_guard<std::mutex> lock(mu_);
      std::erase_if(tasks_, [cache](const Task& t) { return t.cache == cache; });
      ++changes_;
      if (tasks_.empty()) ending = std::move(thread_);
      wake_.notify_all();
    }
    // Joined outside the lock: the thread takes it once more to see that it is asked to stop.
    if (ending.joinable()) {
      ending.request_stop();
      ending.join();
    }
  }

  size_t Count() {
    std::lock_guard<std::mutex> lock(mu_);
    return tasks_.size();
  }

  std::optional<ExpiringCache::Clock::time_point> Due(const ExpiringCache* cache) {
    std::lock_guard<std::mutex> lock(mu_);
    for (const Task& t : tasks_)
      if (t.cache == cache) return t.due;
    return std::nullopt;
  }

 private:
  struct Task {
    ExpiringCache* cache;
    ExpiringCache::Clock::time_point due;
  };

  static ExpiringCache::Clock::time_point NextOnSchedule(const ExpiringCache& cache,
                                                         ExpiringCache::Clock::time_point now) {
    return SweepTimeAfter(cache.created_, cache.sweep_interval_, now);
  }

  void Run(std::stop_token stop) {
    pthread_setname_np(pthread_self(), kSweeperThreadName);
    std::unique_lock<std::mutex> lock(mu_);
    while (!stop.stop_requested()) {
      if (tasks_.empty()) {
        wake_.wait(lock, stop, [] { return false; });
        continue;
      }
      auto next = tasks_.front().due;
      for (const Task& t : tasks_) next = std::min(next, t.due);
      // Woken early by a stop, or by a task added or removed (the earliest due time is then
      // looked at again).
      const size_t seen = changes_;
      wake_.wait_until(lock, stop, next, [&] { return changes_ != seen; });
      if (stop.stop_requested()) return;
      const auto now = ExpiringCache::Clock::now();
      for (Task& t : tasks_) {
        if (t.due > now) continue;
        ExpiringCache& cache = *t.cache;
        const auto cache_now = cache.now_();
        {
          std::lock_guard<std::mutex> cache_lock(cache.mu_);
          cache.EraseExpired(cache_now);
        }
        t.due = now + cache.sweep_interval_;
      }
    }
  }

  std::mutex mu_;
  std::condition_variable_any wake_;
  std::vector<Task> tasks_;
  size_t changes_ = 0;  // counts additions and removals, under mu_
  std::jthread thread_;
};

ExpiringCache::ExpiringCache(Duration lifetime, Duration sweep_interval, Now now)
    : lifetime_(lifetime),
      sweep_interval_(sweep_interval),
      now_(now ? std::move(now) : Now([] { return Clock::now(); })),
      created_(Clock::now()) {}

ExpiringCache::~ExpiringCache() {
  if (sweeping_.load()) SweeperThread::Get().Remove(this);
}

void ExpiringCache::StartSweeping() {
  std::call_once(sweep_task_, [this] {
    SweeperThread::Get().Add(this);
    sweeping_.store(true);
  });
}

std::optional<ExpiringCache::Clock::time_point> ExpiringCache::NextSweep() const {
  if (!sweeping_.load()) return std::nullopt;
  return SweeperThread::Get().Due(this);
}

size_t SweeperTaskCount() { return SweeperThread::Get().Count(); }

ExpiringCache::Clock::time_point SweepTimeAfter(ExpiringCache::Clock::time_point created,
                                                ExpiringCache::Duration interval,
                                                ExpiringCache::Clock::time_point now) {
  if (interval <= ExpiringCache::Duration::zero()) return now;
  const auto elapsed = now - created;
  const auto passed = elapsed < ExpiringCache::Duration::zero() ? 0 : elapsed / interval;
  return created + (passed + 1) * interval;
}

void ExpiringCache::EraseExpired(Clock::time_point now) {
  std::erase_if(entries_, [&](const auto& e) { return e.second.expires <= now; });
}

void ExpiringCache::Set(const std::string& key, std::any value) {
  // Before the entry is stored, outside the cache's lock (a sweep takes the pool's lock, then
  // this one).
  StartSweeping();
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

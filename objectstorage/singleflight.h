// Shares one piece of work among concurrent callers that ask for the same key: the first
// caller's work runs, everyone who comes while it runs gets its result.
#pragma once

#include <condition_variable>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/error.h"

namespace objectstorage {

template <class T>
struct FlightResult {
  T Val{};
  support::Error Err;
  bool Shared = false;
};

// A queue with room for exactly one result; a send never blocks.
template <class T>
class ResultQueue {
 public:
  void Send(FlightResult<T> r) {
    {
      std::lock_guard lock(mu_);
      slot_ = std::move(r);
    }
    cv_.notify_all();
  }
  // Wakes a waiter so that it looks at its stop test again.
  void Wake() {
    { std::lock_guard lock(mu_); }
    cv_.notify_all();
  }
  // Waits for the result, or until stop() holds; stop() is tested under the queue's lock,
  // so a Wake() after the stop condition turned true is never missed.
  std::optional<FlightResult<T>> Receive(const std::function<bool()>& stop = {}) {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return slot_.has_value() || (stop && stop()); });
    if (!slot_) return std::nullopt;
    auto r = std::move(*slot_);
    slot_.reset();
    return r;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::optional<FlightResult<T>> slot_;
};

template <class T>
class SingleFlight {
 public:
  using Fn = std::function<std::pair<T, support::Error>()>;

  // Runs fn once for all concurrent callers of the key, on the first caller's thread.
  FlightResult<T> Do(const std::string& key, Fn fn) {
    std::unique_lock lock(state_->mu);
    if (auto it = state_->calls.find(key); it != state_->calls.end()) {
      auto c = it->second;
      ++c->dups;
      lock.unlock();
      c->done.wait();
      return {c->val, c->err, true};
    }
    auto c = std::make_shared<Call>();
    state_->calls[key] = c;
    lock.unlock();
    DoCall(state_, c, key, fn);
    std::lock_guard again(state_->mu);
    return {c->val, c->err, c->dups > 0};
  }

  // The same, but returns at once: the work runs in a task of its own.
  std::shared_ptr<ResultQueue<T>> DoChan(const std::string& key, Fn fn) {
    auto q = std::make_shared<ResultQueue<T>>();
    std::unique_lock lock(state_->mu);
    if (auto it = state_->calls.find(key); it != state_->calls.end()) {
      ++it->second->dups;
      it->second->chans.push_back(q);
      return q;
    }
    auto c = std::make_shared<Call>();
    c->chans.push_back(q);
    state_->calls[key] = c;
    lock.unlock();
    // The task holds the group's state, so it may outlive the group object.
    std::thread([state = state_, c, key, fn = std::move(fn)] {
      DoCall(state, c, key, fn);
    }).detach();
    return q;
  }

  // The next call of the key runs anew, even while an earlier one still runs.
  void Forget(const std::string& key) {
    std::lock_guard lock(state_->mu);
    if (auto it = state_->calls.find(key); it != state_->calls.end()) {
      it->second->forgotten = true;
      state_->calls.erase(it);
    }
  }

 private:
  struct Call {
    std::latch done{1};
    T val{};
    support::Error err;
    bool forgotten = false;
    int dups = 0;
    std::vector<std::shared_ptr<ResultQueue<T>>> chans;
  };
  struct State {
    std::mutex mu;
    std::unordered_map<std::string, std::shared_ptr<Call>> calls;
  };

  static void DoCall(const std::shared_ptr<State>& state, const std::shared_ptr<Call>& c,
                     const std::string& key, const Fn& fn) {
    auto [val, err] = fn();
    c->val = std::move(val);
    c->err = std::move(err);
    c->done.count_down();
    std::lock_guard lock(state->mu);
    if (!c->forgotten) state->calls.erase(key);
    for (auto& q : c->chans) q->Send({c->val, c->err, c->dups > 0});
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace objectstorage

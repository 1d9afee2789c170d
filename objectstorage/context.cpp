/*
 * Implements the done signal: Cancel records the first reason under the lock and then fires the
 * callbacks that OnDone registered. The background context cannot be cancelled, never ends and
 * stores no callbacks.
 */
#include "objectstorage/context.h"

#include <vector>

namespace objectstorage {

const std::shared_ptr<Context>& Context::Background() {
  static const std::shared_ptr<Context> background(new Context(false));
  return background;
}

std::shared_ptr<Context> Context::WithCancel() {
  return std::shared_ptr<Context>(new Context(true));
}

void Context::Cancel(support::Error reason) {
  if (!cancellable_) return;
  std::map<uint64_t, std::function<void()>> fire;
  {
    std::lock_guard lock(mu_);
    // Only the first Cancel counts; later reasons are dropped.
    if (err_) return;
    err_ = reason ? std::move(reason) : support::Error::New("context canceled");
    fire.swap(callbacks_);
  }
  // Outside the lock, so that a callback may use the context.
  for (auto& [id, fn] : fire) fn();
}

bool Context::Done() const {
  std::lock_guard lock(mu_);
  return static_cast<bool>(err_);
}

support::Error Context::Err() const {
  std::lock_guard lock(mu_);
  return err_;
}

uint64_t Context::OnDone(std::function<void()> fn) {
  {
    std::lock_guard lock(mu_);
    if (!err_) {
      // A callback on the background context could never fire, so it is dropped and 0 returned;
      // ids start at 1, so RemoveOnDone(0) removes nothing.
      if (!cancellable_) return 0;
      uint64_t id = next_id_++;
      callbacks_.emplace(id, std::move(fn));
      return id;
    }
  }
  fn();
  return 0;
}

void Context::RemoveOnDone(uint64_t id) {
  std::lock_guard lock(mu_);
  callbacks_.erase(id);
}

}  // namespace objectstorage

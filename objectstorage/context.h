// Cancellation contexts of the object-storage client: a done signal with the reason, which a
// waiter can watch together with other events through a done callback. The background
// context never ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "support/error.h"

namespace objectstorage {

class Context {
 public:
  // Shared, never cancelled, no deadline, no values.
  static const std::shared_ptr<Context>& Background();
  static std::shared_ptr<Context> WithCancel();

  // Ends the context; "context canceled" unless another reason is given. Later calls do
  // nothing. Background() ignores it.
  void Cancel(support::Error reason = {});
  bool Done() const;
  // Why the context ended; no error while it runs.
  support::Error Err() const;

  // Calls fn once the context ends (at once, on this thread, when it already has). The id
  // removes it again.
  uint64_t OnDone(std::function<void()> fn);
  void RemoveOnDone(uint64_t id);

 private:
  explicit Context(bool cancellable) : cancellable_(cancellable) {}

  const bool cancellable_;
  mutable std::mutex mu_;
  support::Error err_;
  uint64_t next_id_ = 1;
  std::map<uint64_t, std::function<void()>> callbacks_;
};

}  // namespace objectstorage

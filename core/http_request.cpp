/*
 * Header lookup and removal that ignore the case of names, plus a cancellable context. The
 * context's flag is guarded by a mutex, and a condition variable wakes every waiter when Cancel
 * sets it.
 */
#include "core/http_request.h"

#include "support/strings.h"

namespace core {

const std::string* FindHeader(const HeaderMap& headers, std::string_view name) {
  for (const auto& [k, values] : headers)
    if (support::EqualFold(k, name) && !values.empty()) return &values.front();
  return nullptr;
}

void RemoveHeader(HeaderMap& headers, std::string_view name) {
  for (auto it = headers.begin(); it != headers.end();)
    it = support::EqualFold(it->first, name) ? headers.erase(it) : std::next(it);
}

void Context::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    cancelled_ = true;
  }
  cv_.notify_all();
}

bool Context::Done() const {
  std::lock_guard<std::mutex> lock(mu_);
  return cancelled_;
}

support::Error Context::Err() const {
  return Done() ? support::Error::New("context canceled") : support::Error();
}

bool Context::WaitFor(std::chrono::nanoseconds d) const {
  std::unique_lock<std::mutex> lock(mu_);
  // wait_for with a predicate returns true once cancelled_ is set. Negating it makes true mean
  // that the full duration passed without cancellation.
  return !cv_.wait_for(lock, d, [this] { return cancelled_; });
}

}  // namespace core

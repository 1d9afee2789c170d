// One HTTP request of the service SDK as built and sent: method, address, headers kept under
// the names as written, optional body, and the context that can cancel waiting for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace core {

// Header name (exactly as written) to its values, sent in name order.
using HeaderMap = std::map<std::string, std::vector<std::string>>;

// The first value of a header, name compared without regard to case; nullptr when absent.
const std::string* FindHeader(const HeaderMap& headers, std::string_view name);
// Removes every header of that name, compared without regard to case.
void RemoveHeader(HeaderMap& headers, std::string_view name);

// Lets a caller end a wait early (a retry's pause); the background context never ends.
class Context {
 public:
  void Cancel();
  bool Done() const;
  support::Error Err() const;  // "context canceled" once cancelled
  // Waits up to d; false when cancelled first.
  bool WaitFor(std::chrono::nanoseconds d) const;

 private:
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  bool cancelled_ = false;
};

struct HttpRequest {
  std::string Method = "GET";
  std::string URL;
  HeaderMap Header;
  std::optional<std::string> Body;
  std::shared_ptr<Context> Ctx;  // null: the background context
};

}  // namespace core

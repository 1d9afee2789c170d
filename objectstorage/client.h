// The base of an object-storage service client: its configuration, metadata, handler lists
// and retryer, from which every request starts, and the debug dump handlers it can install.
#pragma once

#include <chrono>
#include <memory>

#include "objectstorage/config.h"
#include "objectstorage/handlers.h"
#include "objectstorage/request.h"

namespace objectstorage {

// Default retry parameters of clients.
inline constexpr int DefaultRetryerMaxNumRetries = 3;
inline constexpr std::chrono::milliseconds DefaultRetryerMinRetryDelay{30};
inline constexpr std::chrono::milliseconds DefaultRetryerMinThrottleDelay{500};
inline constexpr std::chrono::seconds DefaultRetryerMaxRetryDelay{300};
inline constexpr std::chrono::seconds DefaultRetryerMaxThrottleDelay{300};

struct Client {
  std::shared_ptr<const objectstorage::Retryer> Retryer;
  objectstorage::ClientInfo ClientInfo;
  objectstorage::Config Config;
  objectstorage::Handlers Handlers;

  // A request with copies of this client's configuration, metadata and lists.
  std::shared_ptr<Request> NewRequest(std::shared_ptr<const Operation> op,
                                      std::shared_ptr<void> params,
                                      std::shared_ptr<void> data) const;
  // Request and response dumps around the Send list, when the level is at least LogDebug.
  void AddDebugHandlers();

  int MaxRetries() const { return Retryer->MaxRetries(); }
  Duration RetryRules(Request& r) const { return Retryer->RetryRules(r); }
  bool ShouldRetry(Request& r) const { return Retryer->ShouldRetry(r); }
};

}  // namespace objectstorage

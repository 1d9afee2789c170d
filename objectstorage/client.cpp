/*
 * Builds requests from a client's state and installs its debug dump handlers around the Send list.
 */
#include "objectstorage/client.h"

#include "objectstorage/debug_logging.h"

namespace objectstorage {

std::shared_ptr<Request> Client::NewRequest(std::shared_ptr<const Operation> op,
                                            std::shared_ptr<void> params,
                                            std::shared_ptr<void> data) const {
  // The configuration is copied, so changing a request's settings leaves the client's untouched.
  return objectstorage::NewRequest(Config.Copy(), ClientInfo, Handlers, Retryer, std::move(op),
                                   std::move(params), std::move(data));
}

void Client::AddDebugHandlers() {
  // Below LogDebug nothing is added, leaving the handler lists empty.
  if (!Config.LogLevel.AtLeast(LogDebug)) return;
  // Front and back, so the request dump runs before the transport and the response dump after it.
  Handlers.Send.PushFrontNamed(LogHTTPRequestHandler());
  Handlers.Send.PushBackNamed(LogHTTPResponseHandler());
}

}  // namespace objectstorage

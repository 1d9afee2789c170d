/*
 * Formats the two endpoint-resolution errors. Each constructor keeps the identifiers and the known
 * keys, and wraps a newly made coded error with a fixed code and message. Code, Message and
 * OrigErr forward to that wrapped error. Text joins its code and message with a detail line of
 * quoted identifiers, followed by the known keys only when there are any.
 */
#include "objectstorage/endpoints/endpoint_errors.h"

#include <utility>

#include "support/fmt.h"
#include "support/strings.h"

namespace objectstorage::endpoints {
namespace {

// ", known: [a b]" when there are known keys.
std::string KnownText(const std::vector<std::string>& known) {
  // An empty list adds nothing, so the detail line then ends right after the last quoted
  // identifier.
  if (known.empty()) return "";
  return ", known: [" + support::Join(known, " ") + "]";
}

}  // namespace

UnknownServiceError::UnknownServiceError(std::string partition, std::string service,
                                         std::vector<std::string> known)
    : Partition(std::move(partition)),
      Service(std::move(service)),
      Known(std::move(known)),
      awsError_(
          awserr::New("UnknownServiceError", "could not resolve endpoint for unknown service")) {}

std::string UnknownServiceError::Text() const {
  // %q quotes and escapes each identifier, so a service named a"b prints as "a\"b".
  const std::string extra =
      support::Sprintf("partition: %q, service: %q", Partition, Service) + KnownText(Known);
  return awserr::SprintError(Code(), Message(), extra, OrigErr());
}

UnknownEndpointError::UnknownEndpointError(std::string partition, std::string service,
                                           std::string region, std::vector<std::string> known)
    : Partition(std::move(partition)),
      Service(std::move(service)),
      Region(std::move(region)),
      Known(std::move(known)),
      awsError_(awserr::New("UnknownEndpointError", "could not resolve endpoint")) {}

std::string UnknownEndpointError::Text() const {
  const std::string extra =
      support::Sprintf("partition: %q, service: %q, region: %q", Partition, Service, Region) +
      KnownText(Known);
  return awserr::SprintError(Code(), Message(), extra, OrigErr());
}

}  // namespace objectstorage::endpoints

/*
 * Puts a label-filled prefix in front of the request's URL host and of its host override.
 */
#include "objectstorage/protocol/host_prefix.h"

#include "objectstorage/protocol/url_host.h"
#include "objectstorage/request.h"
#include "support/strings.h"

namespace objectstorage::protocol {

void HostPrefixBuilder::Build(Request& r) const {
  if (BoolValue(r.Config.DisableEndpointHostPrefix)) return;
  std::string prefix = Prefix;
  if (LabelsFn)
    for (const auto& [name, value] : LabelsFn())
      prefix = support::ReplaceAll(prefix, "{" + name + "}", value);
  HttpRequest& http = *r.HTTPRequest;
  // Only the host part is replaced, so user info and the port stay where they were.
  SetUrlHost(http.URL, prefix + std::string(UrlHostPart(http.URL)));
  if (!http.Host.empty()) http.Host = prefix + http.Host;
}

}  // namespace objectstorage::protocol

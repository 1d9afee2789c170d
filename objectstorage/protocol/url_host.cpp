/*
 * Treats everything after the last '@' of a URL's authority as the host and port, and everything
 * before it as user info that SetUrlHost keeps.
 */
#include "objectstorage/protocol/url_host.h"

#include <string>

namespace objectstorage::protocol {

namespace {

size_t HostStart(std::string_view authority) {
  // With no '@' the host starts at 0. Otherwise it starts just past the last '@'.
  const auto at = authority.rfind('@');
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::string_view UrlHostPart(const core::Url& url) {
  std::string_view a = url.authority;
  return a.substr(HostStart(a));
}

void SetUrlHost(core::Url& url, std::string_view host) {
  url.authority = url.authority.substr(0, HostStart(url.authority)) + std::string(host);
  // Setting a host marks the authority as present, but never clears an existing mark.
  url.has_authority = url.has_authority || !url.authority.empty();
}

}  // namespace objectstorage::protocol

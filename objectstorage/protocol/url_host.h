// Reading and replacing the host (with any port) of a URL record, keeping its user info.
#pragma once

#include <string_view>

#include "core/url.h"

namespace objectstorage::protocol {

// The host and port part of the URL's authority, without user information.
std::string_view UrlHostPart(const core::Url& url);
// Replaces the host and port part; user information stays in front.
void SetUrlHost(core::Url& url, std::string_view host);

}  // namespace objectstorage::protocol

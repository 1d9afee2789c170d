// The HTTP request and response model of the object-storage pipeline: header maps under
// canonical names with ordered values, a URL record, a host override, a closable body with a
// callback that makes the body anew, and the one shared no-body value.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/url.h"
#include "objectstorage/context.h"
#include "objectstorage/streams.h"
#include "support/error.h"

namespace objectstorage {

// Canonical header name to its values in order.
using Header = std::map<std::string, std::vector<std::string>>;

// Replaces every value of the header.
void SetHeader(Header& h, std::string_view name, std::string value);
void AddHeader(Header& h, std::string_view name, std::string value);
// The first value, or "" when there is none.
std::string GetHeader(const Header& h, std::string_view name);
void DelHeader(Header& h, std::string_view name);

// The body that holds no bytes: a request whose body is this value is sent without a body.
const std::shared_ptr<Reader>& NoBody();

struct HttpRequest {
  std::string Method = "GET";
  core::Url URL;
  std::string Proto = "HTTP/1.1";
  objectstorage::Header Header;
  std::string Host;  // host override; the URL's host when empty
  int64_t ContentLength = 0;
  std::shared_ptr<Reader> Body;  // none, NoBody() or a closable reader
  // Called by the HTTP layer whenever it needs the body again.
  std::function<support::Result<std::shared_ptr<Reader>>()> GetBody;
  std::shared_ptr<Context> Ctx = Context::Background();
};

struct HttpResponse {
  int StatusCode = 0;
  std::string Status;  // e.g. "200 OK"
  std::string Proto = "HTTP/1.1";
  objectstorage::Header Header;
  int64_t ContentLength = -1;
  std::shared_ptr<Reader> Body;
};

// The host (with any port) that a URL names, without user information.
std::string UrlHost(const core::Url& url);

}  // namespace objectstorage

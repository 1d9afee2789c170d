// Debug dumps of a client's HTTP exchanges: the outgoing request before it is sent and the
// response head and body after it is decoded, written to the configured Logger. Credentials,
// tokens, customer keys and signatures never appear in a dump.
#pragma once

#include <string>

#include "objectstorage/handlers.h"
#include "objectstorage/http.h"
#include "support/error.h"

namespace objectstorage {

// "awssdk.client.LogRequest" and "awssdk.client.LogResponse".
const NamedHandler& LogHTTPRequestHandler();
const NamedHandler& LogHTTPResponseHandler();
inline constexpr const char* kLogResponseBodyHandler = "awsdk.client.LogResponse.ResponseBody";

// The request in its outgoing wire form, its body too when asked (the body is then read and
// the request given a fresh body with the same bytes); secrets are left out.
support::Result<std::string> DumpRequestOut(HttpRequest& r, bool body);
// The response's status line and headers; secrets are left out.
std::string DumpResponseHead(const HttpResponse& r);

}  // namespace objectstorage

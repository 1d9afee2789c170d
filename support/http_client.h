// The one HTTP transport of the program. Every request of every client goes through it:
// TLS is always verified, no wait is endless, header names and values holding CR, LF or NUL are refused before
// anything is sent, and credentials are never carried across a redirect to another origin.
// One HttpClient keeps one connection cache, so requests of a client reuse connections.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"

namespace support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;  // sent exactly as given (names as written, values unchanged)
  std::string body;    // sent for every method but GET/HEAD when has_body or not empty
  bool has_body = false;
};

struct HttpResponse {
  int status = 0;
  std::string status_line;  // e.g. "404 Not Found"
  HeaderList headers;       // as received, names as the server wrote them
  std::string body;
  // The first value of a header, compared without regard to case; "" when absent.
  std::string Header(std::string_view name) const;
};

struct HttpClientOptions {
  std::chrono::milliseconds timeout{0};          // overall limit per request; 0 = none
  // Even without an overall limit a transfer never hangs: opening the connection may take this
  // long, and a transfer that moves no byte either way for stall_timeout fails.
  std::chrono::milliseconds connect_timeout{30000};  // 0 = transport default
  std::chrono::milliseconds stall_timeout{60000};    // 0 = none
  int max_redirects = 10;                        // followed only for http and https
  bool accept_gzip = false;                      // ask for and undo gzip transparently
  std::chrono::seconds keep_alive{0};            // TCP keep-alive interval; 0 = off
  // Header names (compared without regard to case) that never go to another scheme, host
  // or port on a redirect.
  std::vector<std::string> origin_bound_headers = {"Authorization", "Refresh_token",
                                                   "X-Github-Token", "Cookie"};
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  Result<HttpResponse> Send(const HttpRequest& request);

 private:
  struct Impl;
  HttpClientOptions options_;
  std::unique_ptr<Impl> impl_;
};

// Standard reason phrase of an HTTP status code ("Not Found"); "" for an unknown code.
std::string_view HttpStatusText(int code);

}  // namespace support

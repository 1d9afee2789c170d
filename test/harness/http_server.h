// The tests' one HTTP/1.1 server, under the recording server and the stand-in: 127.0.0.1 only,
// one thread per connection, keep-alive, Content-Length and chunked bodies, every request kept
// as it came over the wire (request target, header names, order and empty values, body bytes).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error.h"

namespace testing_support {

struct HttpRequest {
  std::string method;
  std::string target;  // path and query as on the request line
  std::string path;    // as sent, still escaped
  std::string query;   // as sent, without "?"
  std::vector<std::pair<std::string, std::string>> headers;  // names as received, in order
  std::string body;

  // Values of a header, the name compared without regard to case.
  std::vector<std::string> HeaderValues(std::string_view name) const;
  // The first value of a header; "" when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

// Sends bytes of a streamed body; false once the peer has gone or the server stops.
using BodyWriter = std::function<bool(std::string_view bytes)>;

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";                  // "" sends no Content-Type
  std::vector<std::pair<std::string, std::string>> headers = {};  // sent after Content-Type
  // When set, the body is body followed by what this writes, without a Content-Length, and
  // the connection closes after it: a peer that trickles, or one that never ends. It must
  // return once the writer says false, or within its own bound.
  std::function<void(const BodyWriter& write)> stream = nullptr;
};

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // Listens on 127.0.0.1:port (0 chooses a free port) and serves until destroyed. The handler
  // runs on the connections' threads, possibly at once.
  static support::Result<std::unique_ptr<HttpServer>> Listen(int port, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  // Time since the last request arrived (or since the server started).
  std::chrono::steady_clock::duration IdleFor() const;

 private:
  struct Impl;
  explicit HttpServer(std::unique_ptr<Impl> impl, int port);
  std::unique_ptr<Impl> impl_;
  int port_;
};

}  // namespace testing_support

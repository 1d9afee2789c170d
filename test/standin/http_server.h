// The stand-in's HTTP/1.1 server: 127.0.0.1 only, one thread per connection, keep-alive,
// Content-Length and chunked request bodies, header names and values kept as received.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"

namespace standin {

struct Request {
  std::string method;
  std::string path;   // as sent, still escaped
  std::string query;  // as sent, without "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first value of a header, the name compared without regard to case; "" when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct Response {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

class HttpServer {
 public:
  using Handler = std::function<Response(const Request&)>;

  // Listens on 127.0.0.1:port (0 chooses a free port) and serves until destroyed.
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

}  // namespace standin

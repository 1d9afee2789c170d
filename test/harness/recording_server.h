// A scripted HTTP server for tests on 127.0.0.1 and an ephemeral port, on the harness's one
// HTTP server. It records every request as received and answers each from the expectations or
// routes a test sets; a request that matches neither is answered 404 and recorded as a failure
// that Verify reports.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "test/harness/http_server.h"

namespace testing_support {

struct RecordedPart {
  std::string name, filename, content_type, content;
};

struct RecordedRequest {
  std::string method;
  std::string path;       // as sent, still escaped
  std::string raw_query;  // as sent, without "?"
  std::string target;     // path and query as on the request line
  std::vector<std::pair<std::string, std::string>> headers;  // names as received, in order
  std::string body;
  std::vector<RecordedPart> parts;  // multipart/form-data parts, if any

  // Values of a header, name compared without regard to case.
  std::vector<std::string> HeaderValues(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return !HeaderValues(name).empty(); }
  std::string Header(const std::string& name) const;  // first value or ""
};

// status, body, content_type ("" sends none) and the headers sent after it, as given.
using Reply = HttpResponse;

class RecordingServer {
 public:
  using Handler = std::function<Reply(const RecordedRequest&)>;

  RecordingServer();  // starts listening at once
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  int port() const { return port_; }
  std::string url() const;  // "http://127.0.0.1:<port>"

  // Routes match the method and the escaped path exactly; a later route for the same pair
  // replaces the earlier one. "*" as method matches any.
  void On(const std::string& method, const std::string& path, Handler handler);
  void Answer(const std::string& method, const std::string& path, int status, std::string body,
              std::string content_type = "application/json");

  // Expects one request with this method and target (path and query exactly as on the request
  // line) and answers it with reply. Each expectation is met once, the earliest unmet one first;
  // expectations are tried before routes.
  void Expect(const std::string& method, const std::string& target, Reply reply);

  // What went wrong so far: each request that matched nothing, then each expectation never
  // met. Empty when the run was as expected.
  std::vector<std::string> Verify() const;

  std::vector<RecordedRequest> requests() const;
  // Forgets the requests, expectations and failures (the routes stay).
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace testing_support

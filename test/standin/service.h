// The stand-in Vantrel service: an in-memory state seeded with a few plausible records, the
// paths of the service's REST interface over it, scripted failures, the credential check and
// a log of every request received.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"
#include "support/json.h"
#include "test/harness/http_server.h"

namespace standin {

// The stand-in answers over the harness's one HTTP server.
using Request = testing_support::HttpRequest;
using Response = testing_support::HttpResponse;
using testing_support::HttpServer;

// Answers every request for method ("*" for any) and path (as sent, escaped) with status
// and body.
struct FailRule {
  std::string method;
  std::string path;
  int status = 500;
  std::string body;
};

// "METHOD,PATH,STATUS[,BODY]"; the body may hold commas.
support::Result<FailRule> ParseFailRule(std::string_view text);

struct ServiceOptions {
  std::vector<FailRule> failures;
  // When set, "Authorization" must read exactly this ("Bearer " and this on the KMS paths);
  // when empty it must only be present. The version path needs none.
  std::string token;
  // Receives one JSON line per request (credential header values masked).
  std::function<void(const std::string& line)> log;
};

class Service {
 public:
  explicit Service(ServiceOptions options);
  Service(ServiceOptions options, support::json::Value seed);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Safe to call from several connections at once.
  Response Handle(const Request& request);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The log line of a request: method, path, query, headers (values of "Authorization",
// "Refresh_token" and "X-Github-Token" masked, empty ones kept empty) and body.
std::string LogLine(const Request& request);

}  // namespace standin

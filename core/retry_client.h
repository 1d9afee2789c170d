// The HTTP clients of a base service: the default one on the program's transport with the
// core's settings, and the retrying one with the core's retry decision and wait.
#pragma once

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/http_request.h"
#include "support/error.h"
#include "support/http_client.h"
#include "support/time.h"

namespace core {

class HttpDoer {
 public:
  virtual ~HttpDoer() = default;
  virtual support::Result<support::HttpResponse> Do(const HttpRequest& request) = 0;
};

// The headers the service's operations carry credentials in (the access token, the refresh
// token, a repository token): on a redirect they never go to another origin.
inline constexpr std::string_view kCredentialHeaders[] = {"Authorization", "Refresh_token",
                                                          "X-Github-Token", "Cookie"};
// The same as the names a transport takes.
inline std::vector<std::string> CredentialHeaders() {
  return {std::begin(kCredentialHeaders), std::end(kCredentialHeaders)};
}

// The pooled default client: 30 s to connect, TCP keep-alive every 30 s, gzip answers asked
// for and undone (at most 64 MiB once undone), proxies from the environment, 30 s for the
// whole request. TLS is always
// verified: a request to skip verification is only remembered.
class DefaultHttpClient : public HttpDoer {
 public:
  explicit DefaultHttpClient(bool skip_verification_requested = false);
  support::Result<support::HttpResponse> Do(const HttpRequest& request) override;
  bool skip_verification_requested() const { return skip_verification_requested_; }

 private:
  std::mutex mu_;
  support::HttpClient client_;
  bool skip_verification_requested_;
};

using Duration = std::chrono::nanoseconds;

// Retry decision after one attempt: whether to retry, and the error to hand back.
using CheckRetryFn = std::function<std::pair<bool, support::Error>(
    const Context* ctx, const support::HttpResponse* response, const support::Error& err)>;
// Wait before the next attempt (attempt 0 is the wait after the first one).
using BackoffFn = std::function<Duration(Duration min, Duration max, int attempt,
                                         const support::HttpResponse* response)>;
// Sleeps for d or until ctx ends; false when it ended.
using SleepFn = std::function<bool(Duration d, const Context* ctx)>;

std::pair<bool, support::Error> DoduzIvevoSDKRetryPolicy(const Context* ctx,
                                                         const support::HttpResponse* response,
                                                         const support::Error& err);
Duration DoduzIvevoSDKBackoffPolicy(Duration min, Duration max, int attempt,
                                    const support::HttpResponse* response);

// The longest pause a "Retry-After" gets (the longest wait, when that is longer).
inline constexpr Duration kLongestHonouredWait = std::chrono::seconds(60);

// Sends a request, asks CheckRetry after each attempt, and waits Backoff before the next,
// at most RetryMax retries; after the last one the last answer or error is handed back, and
// so it is at once when the wait would be longer than kLongestHonouredWait and RetryWaitMax.
class RetryableHttpClient : public HttpDoer {
 public:
  std::shared_ptr<HttpDoer> HTTPClient;
  int RetryMax = 4;
  Duration RetryWaitMin = std::chrono::seconds(1);
  Duration RetryWaitMax = std::chrono::seconds(30);
  CheckRetryFn CheckRetry = DoduzIvevoSDKRetryPolicy;
  BackoffFn Backoff = DoduzIvevoSDKBackoffPolicy;
  SleepFn Sleep;

  support::Result<support::HttpResponse> Do(const HttpRequest& request) override;
};

std::shared_ptr<RetryableHttpClient> NewRetryableHTTPClient();

// How the transport reported a failure, as far as the core tells them apart.
bool IsCertificateFailure(const support::Error& err);
bool IsUnknownAuthorityFailure(const support::Error& err);

}  // namespace core

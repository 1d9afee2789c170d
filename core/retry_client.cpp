/*
 * Sends core HTTP requests through one support::HttpClient and retries them. DefaultHttpClient
 * refuses non-http(s) URLs, flattens the request into the transport's form and sends it under a
 * mutex. RetryableHttpClient calls its HTTPClient in a loop: after each attempt it asks
 * CheckRetry, takes the wait from Backoff and sleeps through Sleep or DefaultSleep, until an
 * answer, an error or the retry limit ends the loop. The default check and backoff decide by
 * transport error text, status code and the Retry-After header.
 */
#include "core/retry_client.h"

#include <re2/re2.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "core/logger.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace core {

namespace {

const RE2& RedirectsErrorRe() {
  // Anchored with \z, so only a message that ends with the redirect count matches.
  static const RE2 re(R"(stopped after \d+ redirects\z)");
  return re;
}
const RE2& SchemeErrorRe() {
  // This is the phrase Do writes for a non-http(s) URL, so such a request is never retried.
  static const RE2 re("unsupported protocol scheme");
  return re;
}

// An HTTP date (IMF-fixdate, the obsolete RFC 850 form or the asctime form), as Unix seconds.
std::optional<int64_t> ParseHttpDate(const std::string& text) {
  // Tries each layout in turn and accepts one only when strptime consumes the whole text; timegm
  // reads the fields as UTC.
  for (const char* layout :
       {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %e %H:%M:%S %Y"}) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), layout, &tm);
    if (end && *end == '\0') return static_cast<int64_t>(timegm(&tm));
  }
  return std::nullopt;
}

bool DefaultSleep(Duration d, const Context* ctx) {
  // A zero or negative wait returns at once, and returns false only if the context has already
  // ended.
  if (d <= Duration::zero()) return !(ctx && ctx->Done());
  if (ctx) return ctx->WaitFor(d);
  // Without a context, waits on a fresh Context that nothing else holds, so the full wait passes
  // and the result is true.
  Context never;
  never.WaitFor(d);
  return true;
}

}  // namespace

DefaultHttpClient::DefaultHttpClient(bool skip_verification_requested)
    : client_([] {
        support::HttpClientOptions o;
        // The overall limit of the program's other clients, so that an answer that trickles
        // cannot hold a command for ever; answers are bounded in size after decompression.
        o.limits.timeout = std::chrono::seconds(30);
        o.connect_timeout = std::chrono::seconds(30);
        o.max_redirects = 10;
        o.accept_gzip = true;
        o.keep_alive = std::chrono::seconds(30);
        // The credential header names go to the transport as origin-bound.
        o.origin_bound_headers = CredentialHeaders();
        return o;
      }()),
      skip_verification_requested_(skip_verification_requested) {}

support::Result<support::HttpResponse> DefaultHttpClient::Do(const HttpRequest& request) {
  // The transport speaks only http and https; say so in the words the retry check knows.
  auto colon = request.URL.find(':');
  std::string scheme =
      colon == std::string::npos ? "" : support::ToLower(request.URL.substr(0, colon));
  if (scheme != "http" && scheme != "https")
    return support::Fail(support::Errorf("%s %q: unsupported protocol scheme %q", request.Method,
                                         request.URL, scheme));
  support::HttpRequest out;
  out.method = request.Method;
  out.url = request.URL;
  // Each value of a header becomes its own name/value pair, so repeated values survive.
  for (const auto& [name, values] : request.Header)
    for (const auto& v : values) out.headers.emplace_back(name, v);
  if (request.Body) {
    out.body = *request.Body;
    // has_body tells an empty body apart from no body.
    out.has_body = true;
  }
  // Only one request at a time goes through each client: concurrent Do calls on the same object
  // wait here.
  std::lock_guard<std::mutex> lock(mu_);
  return client_.Send(out);
}

bool IsCertificateFailure(const support::Error& err) {
  // Decided only by phrases in the transport's error text.
  const std::string text = err.Text();
  return text.find("SSL certificate problem") != std::string::npos ||
         text.find("SSL peer certificate") != std::string::npos ||
         text.find("certificate subject name") != std::string::npos;
}

bool IsUnknownAuthorityFailure(const support::Error& err) {
  const std::string text = err.Text();
  return text.find("unable to get local issuer certificate") != std::string::npos ||
         text.find("self-signed certificate") != std::string::npos ||
         text.find("self signed certificate") != std::string::npos;
}

std::pair<bool, support::Error> DoduzIvevoSDKRetryPolicy(const Context* ctx,
                                                         const support::HttpResponse* response,
                                                         const support::Error& err) {
  // The context is checked first, so a cancelled request stops even after a 200.
  if (ctx && ctx->Done()) return {false, ctx->Err()};
  if (err) {
    const std::string text = err.Text();
    // Too many redirects, an unsupported scheme, or an unknown issuer or self-signed certificate
    // ends the loop with the error. Any other transport failure is retried with no error,
    // including one that only IsCertificateFailure matches.
    if (RE2::PartialMatch(text, RedirectsErrorRe()) || RE2::PartialMatch(text, SchemeErrorRe()) ||
        IsUnknownAuthorityFailure(err))
      return {false, err};
    return {true, {}};
  }
  const int code = response ? response->status : 0;
  if (code == 429) return {true, {}};
  // A missing response counts as status 0 and is retried; 501 is not. For 503 with status line
  // "503 Service Unavailable" the error reads "Unexpected HTTP status code 503 (503 Service
  // Unavailable)".
  if (code == 0 || (code >= 500 && code != 501))
    return {true, support::Errorf("Unexpected HTTP status code %d (%s)", code,
                                  response ? response->status_line : std::string())};
  return {false, {}};
}

Duration DoduzIvevoSDKBackoffPolicy(Duration min, Duration max, int attempt,
                                    const support::HttpResponse* response) {
  if (response) {
    std::string retry_after;
    // Only the first Retry-After header is read, and its name is matched without regard to case.
    for (const auto& [k, v] : response->headers)
      if (support::EqualFold(k, "Retry-After")) {
        retry_after = v;
        break;
      }
    if (!retry_after.empty()) {
      if (auto seconds = support::ParseInt(retry_after)) {
        // Honoured as given, not limited by the longest wait; a negative one waits not at all.
        constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000000000;
        if (*seconds <= 0) return Duration::zero();
        return std::chrono::seconds(std::min(*seconds, kMaxSeconds));
      }
      if (auto when = ParseHttpDate(retry_after)) {
        const int64_t now = support::Time::Now().unix_seconds;
        if (*when <= now) return Duration::zero();
        const int64_t wait = *when - now;
        const auto max_seconds = std::chrono::duration_cast<std::chrono::seconds>(max).count();
        // A date at or beyond max waits max, unlike the integer form.
        if (wait >= max_seconds) return max;
        return std::chrono::seconds(wait);
      }
    }
  }
  // min * 2^attempt, the longest wait when above it or too large to represent.
  if (attempt < 0) attempt = 0;
  // Computed in long double so that large attempts do not overflow; the negated comparison also
  // sends infinity to max. For example, min 1s with attempt 3 gives 8s, and attempt 5 gives 32s,
  // which is above 30s, so 30s.
  const long double wait = static_cast<long double>(min.count()) * std::exp2l(attempt);
  if (!(wait < static_cast<long double>(std::numeric_limits<Duration::rep>::max())) ||
      wait > static_cast<long double>(max.count()))
    return max;
  return Duration(static_cast<Duration::rep>(wait));
}

support::Result<support::HttpResponse> RetryableHttpClient::Do(const HttpRequest& request) {
  const Context* ctx = request.Ctx.get();
  // attempt counts retries, so there are at most RetryMax + 1 sends. With RetryMax 4, a steady 503
  // is sent five times, with waits of 1, 2, 4 and 8 s.
  for (int attempt = 0;; ++attempt) {
    auto result = HTTPClient->Do(request);
    support::Error err = result ? support::Error() : result.error();
    const support::HttpResponse* response = result ? &*result : nullptr;
    auto [retry, check_err] = CheckRetry(ctx, response, err);
    if (!retry) {
      // When the check gives an error, that error replaces the response.
      if (check_err) return support::Fail(check_err);
      return result;
    }
    if (attempt >= RetryMax) {
      // The last answer and the last error go back as they are.
      if (check_err) return support::Fail(check_err);
      return result;
    }
    const Duration wait = Backoff(RetryWaitMin, RetryWaitMax, attempt, response);
    // The cap is 60 s or RetryWaitMax, whichever is longer. A Retry-After of 3600 ends the loop
    // here without waiting.
    if (wait > std::max<Duration>(kLongestHonouredWait, RetryWaitMax)) {
      // A service that asks for a longer pause is not waited for: its answer goes back as the
      // last one would.
      if (check_err) return support::Fail(check_err);
      return result;
    }
    SdkLogger().Debug(
        "%s %s: retrying in %dms (%d left)",
        {request.Method, request.URL,
         static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()),
         static_cast<int64_t>(RetryMax - attempt)});
    // A Sleep hook, when set, replaces the real wait.
    const bool slept = Sleep ? Sleep(wait, ctx) : DefaultSleep(wait, ctx);
    // A false sleep with no context can only come from a custom Sleep; it is reported as "context
    // canceled".
    if (!slept) return support::Fail(ctx ? ctx->Err() : support::Error::New("context canceled"));
  }
}

std::shared_ptr<RetryableHttpClient> NewRetryableHTTPClient() {
  auto client = std::make_shared<RetryableHttpClient>();
  // The default transport is built with no request to skip verification; the other settings are
  // the member defaults.
  client->HTTPClient = std::make_shared<DefaultHttpClient>();
  return client;
}

}  // namespace core

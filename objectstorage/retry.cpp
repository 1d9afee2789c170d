/*
 * Classifies a failed attempt three ways: whether sending it again may succeed, whether the
 * service throttled it, and whether its credentials expired. The request-level tests check the
 * request's own code lists first, then the HTTP status, then the error itself. Codes match
 * exactly, case included, against fixed tables. The retry test also walks an error's causes, net
 * errors, URL errors and plain text.
 */
#include "objectstorage/retry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "objectstorage/coded_error.h"
#include "objectstorage/net_errors.h"
#include "objectstorage/request.h"

namespace objectstorage {

namespace {

using namespace std::string_view_literals;

// The code tables: constant data, looked up by exact comparison.
constexpr std::array kRetryableCodes = {"RequestError"sv, "RequestTimeout"sv, "ResponseTimeout"sv,
                                        "RequestTimeoutException"sv};
constexpr std::array kThrottleCodes = {"ProvisionedThroughputExceededException"sv,
                                       "ThrottledException"sv,
                                       "Throttling"sv,
                                       "ThrottlingException"sv,
                                       "RequestLimitExceeded"sv,
                                       "RequestThrottled"sv,
                                       "RequestThrottledException"sv,
                                       "TooManyRequestsException"sv,
                                       "PriorRequestNotComplete"sv,
                                       "TransactionInProgressException"sv,
                                       "EC2ThrottledException"sv};
constexpr std::array kCredsExpiredCodes = {"ExpiredToken"sv, "ExpiredTokenException"sv,
                                           "RequestExpired"sv};
constexpr std::array kValidParentCodes = {"SerializationError"sv, "ReadError"sv};

// The comparison is exact and case-sensitive, so "throttling" does not match "Throttling".
template <size_t N>
bool In(const std::array<std::string_view, N>& table, std::string_view code) {
  return std::find(table.begin(), table.end(), code) != table.end();
}

bool RetryableOrExpired(std::string_view code) {
  return In(kRetryableCodes, code) || In(kCredsExpiredCodes, code);
}

const awserr::Error* Coded(const support::Error& err) { return err.As<awserr::Error>(); }

// The read-side phrase is rejected first. So "read: connection reset" gives false, while
// "connection reset by peer" and "write: broken pipe" give true.
bool IsErrConnectionReset(const support::Error& err) {
  std::string text = err.Text();
  if (text.find("read: connection reset") != std::string::npos) return false;
  return text.find("connection reset") != std::string::npos ||
         text.find("broken pipe") != std::string::npos;
}

// Looks one level under a "SerializationError" or "ReadError" parent only. A coded cause must be
// retryable or expired, and a throttle code is not enough; an uncoded cause must be temporary or a
// connection reset.
bool IsNestedErrorRetryable(const awserr::Error* parent) {
  if (!parent || !In(kValidParentCodes, parent->Code())) return false;
  support::Error cause = parent->OrigErr();
  if (!cause) return false;
  if (auto* coded = Coded(cause)) return RetryableOrExpired(coded->Code());
  if (auto* t = cause.As<Temporary>())
    if (t->IsTemporary()) return true;
  return IsErrConnectionReset(cause);
}

// The order matters: coded errors first, then URL errors, then net errors that can report
// temporariness, then any other text. An empty error gives true, which is why IsErrorRetryable
// tests for an error before calling this.
bool ShouldRetryError(const support::Error& err) {
  if (!err) return true;
  if (auto* coded = Coded(err)) {
    std::string code = coded->Code();
    // Cancelled is final, whatever it wraps.
    if (code == "RequestCanceled") return false;
    if (IsNestedErrorRetryable(coded)) return true;
    bool nested = false;
    // A "RequestError" is retryable only if its cause is. Over "Unlisted" it gives false; with no
    // cause it falls to the table check and gives true.
    if (support::Error cause = coded->OrigErr()) {
      nested = ShouldRetryError(cause);
      if (code == "RequestError" && !nested) return false;
    }
    if (RetryableOrExpired(code)) return true;
    // An unlisted code defers to its cause: "Unlisted" over a plain text error is retryable.
    return nested;
  }
  if (auto* url = err.As<UrlError>()) {
    if (err.Text().find("connection refused") != std::string::npos) return true;
    return ShouldRetryError(url->Inner());
  }
  if (auto* t = err.As<Temporary>()) {
    // A failed dial is retried even when it is not temporary.
    if (auto* op = err.As<NetOpError>(); op && op->Op() == "dial") return true;
    if (t->IsTemporary()) return true;
    return IsErrConnectionReset(err);
  }
  std::string text = err.Text();
  // Any other error is retried unless its text is exactly one of the two cancel texts.
  return text != kRequestCanceledText && text != kRequestCanceledWaitingText;
}

bool IsErrCode(const support::Error& err, const std::vector<std::string>& codes) {
  auto* coded = Coded(err);
  if (!coded || codes.empty()) return false;
  std::string code = coded->Code();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

int Status(const Request& r) { return r.HTTPResponse ? r.HTTPResponse->StatusCode : 0; }

}  // namespace

bool IsErrorThrottle(const support::Error& err) {
  auto* coded = Coded(err);
  return coded && In(kThrottleCodes, coded->Code());
}

bool IsErrorExpiredCreds(const support::Error& err) {
  auto* coded = Coded(err);
  return coded && In(kCredsExpiredCodes, coded->Code());
}

bool IsErrorRetryable(const Request& r) {
  // The request's own list is checked first, then status 500, even when no error is set.
  if (IsErrCode(r.Error, r.RetryErrorCodes)) return true;
  if (Status(r) == 500) return true;
  if (!r.Error) return false;
  return ShouldRetryError(r.Error);
}

bool IsErrorThrottle(const Request& r) {
  if (IsErrCode(r.Error, r.ThrottleErrorCodes)) return true;
  // 429, 502, 503 and 504 count as throttling by status alone. Otherwise only the top-level code
  // is matched, never a cause's code.
  switch (Status(r)) {
    case 429:
    case 502:
    case 503:
    case 504:
      return true;
    default:
      return IsErrorThrottle(r.Error);
  }
}

bool IsErrorExpired(const Request& r) { return IsErrorExpiredCreds(r.Error); }

// Built once on first use and then shared. "ResponseTimeout" is in the retryable table, so this
// value is retried.
const support::Error& ErrResponseTimeout() {
  static const support::Error err =
      CodedError("ResponseTimeout", "read on body has reached the timeout limit");
  return err;
}

}  // namespace objectstorage

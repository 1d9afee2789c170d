// One call of one object-storage operation: the request record with its own copies of the
// client's configuration, metadata and handler lists, the operation description, the retry
// policy, the re-readable payload and the phases (build, sign, send, retry, presign).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objectstorage/config.h"
#include "objectstorage/context.h"
#include "objectstorage/handlers.h"
#include "objectstorage/http.h"
#include "objectstorage/streams.h"
#include "support/error.h"

namespace objectstorage {

class OffsetReader;
class Request;

using TimePoint = std::chrono::system_clock::time_point;
using Duration = std::chrono::nanoseconds;

// How an operation's results are paged.
struct Paginator {
  std::vector<std::string> InputTokens;
  std::vector<std::string> OutputTokens;
  std::string LimitToken;
  std::string TruncationToken;
};

// The static description of one service operation.
struct Operation {
  std::string Name;
  std::string HTTPMethod;  // empty means "POST"
  std::string HTTPPath;    // appended to the endpoint; may carry a query after "?"
  std::shared_ptr<const objectstorage::Paginator> Paginator;
  std::function<support::Error(Request&)> BeforePresignFn;
};

using Option = std::function<void(Request&)>;

// The retry policy that a request consults.
class Retryer {
 public:
  virtual ~Retryer() = default;
  virtual int MaxRetries() const = 0;
  virtual Duration RetryRules(Request& r) const = 0;
  virtual bool ShouldRetry(Request& r) const = 0;
};

// Never retries.
class NoOpRetryer : public Retryer {
 public:
  int MaxRetries() const override { return 0; }
  Duration RetryRules(Request&) const override { return Duration::zero(); }
  bool ShouldRetry(Request&) const override { return false; }
};

class Request : public std::enable_shared_from_this<Request> {
 public:
  objectstorage::Config Config;
  objectstorage::ClientInfo ClientInfo;
  objectstorage::Handlers Handlers;
  std::shared_ptr<const objectstorage::Retryer> Retryer;
  TimePoint AttemptTime{};
  TimePoint Time{};
  std::shared_ptr<const objectstorage::Operation> Operation;
  std::shared_ptr<HttpRequest> HTTPRequest;    // never null
  std::shared_ptr<HttpResponse> HTTPResponse;  // the latest attempt's answer
  std::shared_ptr<Reader> Body;                // the payload as the caller gave it
  int64_t BodyStart = 0;
  std::shared_ptr<void> Params;
  support::Error Error;
  std::shared_ptr<void> Data;
  std::string RequestID;
  int RetryCount = 0;
  std::optional<bool> Retryable;
  Duration RetryDelay{};
  bool NotHoist = false;
  Header SignedHeaderVals;
  TimePoint LastSignedAt{};
  bool DisableFollowRedirects = false;
  std::vector<std::string> RetryErrorCodes;
  std::vector<std::string> ThrottleErrorCodes;
  Duration ExpireTime{};

  // Use NewRequest; public only for make_shared.
  Request() = default;
  Request(const Request&) = default;

  void ApplyOptions(const std::vector<Option>& options);
  // The context given by SetContext, else the background context.
  const std::shared_ptr<objectstorage::Context>& Context() const;
  // A null context is a programming error and ends the program.
  void SetContext(std::shared_ptr<objectstorage::Context> ctx);
  bool ParamsFilled() const { return Params != nullptr; }
  bool DataFilled() const { return Data != nullptr; }
  bool IsPresigned() const { return ExpireTime != Duration::zero(); }
  int MaxRetries() const { return Retryer->MaxRetries(); }
  Duration RetryRules() { return Retryer->RetryRules(*this); }
  bool ShouldRetry() { return Retryer->ShouldRetry(*this); }

  // Payload: each attempt reads it afresh from BodyStart.
  void SetBufferBody(std::string bytes);
  void SetStringBody(std::string text);
  void SetReaderBody(std::shared_ptr<Reader> reader);
  // A payload handed to the HTTP layer as it is, for every attempt.
  void SetStreamingBody(std::shared_ptr<Reader> reader);
  // The newest re-readable view of the payload.
  std::shared_ptr<Reader> GetBody() const;
  // The payload set by SetStreamingBody, which every attempt sends itself; null otherwise.
  const std::shared_ptr<Reader>& StreamingBody() const { return streaming_body_; }
  void ResetBody();

  // Phases.
  support::Error Build();
  support::Error Sign();
  support::Error Send();
  bool WillRetry() const;
  support::Result<std::string> Presign(Duration expire) const;
  struct Presigned {
    std::string URL;
    Header SignedHeaders;
  };
  support::Result<Presigned> PresignRequest(Duration expire) const;

  bool built() const { return built_; }

 private:
  friend std::shared_ptr<Request> NewRequest(objectstorage::Config, objectstorage::ClientInfo,
                                             const objectstorage::Handlers&,
                                             std::shared_ptr<const objectstorage::Retryer>,
                                             std::shared_ptr<const objectstorage::Operation>,
                                             std::shared_ptr<void>, std::shared_ptr<void>);

  support::Result<std::shared_ptr<Reader>> NextRequestBody();
  support::Error SendAttempt();
  support::Error PrepareRetry();
  std::shared_ptr<Request> CopyForPresign() const;
  support::Result<Presigned> PresignedURL(Duration expire);
  void DebugLogReqError(std::string_view stage, const std::string& retry_text,
                        const support::Error& err) const;

  std::shared_ptr<Reader> streaming_body_;
  std::shared_ptr<objectstorage::Context> context_;
  bool built_ = false;
  std::shared_ptr<OffsetReader> safe_body_;
};

// A request for the operation with the client's configuration, metadata and lists (copied)
// and retryer (NoOpRetryer when null). Never fails: a bad endpoint is stored in Error.
std::shared_ptr<Request> NewRequest(objectstorage::Config cfg, objectstorage::ClientInfo info,
                                    const objectstorage::Handlers& handlers,
                                    std::shared_ptr<const objectstorage::Retryer> retryer,
                                    std::shared_ptr<const objectstorage::Operation> op,
                                    std::shared_ptr<void> params, std::shared_ptr<void> data);

// Extends the User-Agent header: its first value, a blank and the text.
void AddToUserAgent(Request& r, std::string_view text);
// A handler that adds "name/version (extra; ...)" to the User-Agent header.
std::function<void(Request&)> MakeAddToUserAgentHandler(std::string_view name,
                                                        std::string_view version,
                                                        const std::vector<std::string>& extra = {});

// Drops a default port from the host the HTTP request names, into its host override.
void SanitizeHostForHeader(HttpRequest& r);

// A copy of an HTTP request for a new attempt: own URL record and header lists.
std::shared_ptr<HttpRequest> CopyHttpRequest(const HttpRequest& r, std::shared_ptr<Reader> body);

}  // namespace objectstorage

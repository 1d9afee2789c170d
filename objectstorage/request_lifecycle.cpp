// A request's phases: creation, building once, and for every attempt signing, sending and
// decoding through its handler lists, with the retry decision left to the retry lists; and
// presigning on a copy that shares the HTTP request.
#include <algorithm>

#include "objectstorage/coded_error.h"
#include "objectstorage/offset_reader.h"
#include "objectstorage/request.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace objectstorage {

namespace {

// Runs fn on every way out of a scope.
template <class Fn>
struct Finally {
  Fn fn;
  ~Finally() { fn(); }
};
// Lets `Finally name{lambda}` deduce Fn from the lambda, so callers never spell out the lambda's
// type.
template <class Fn>
Finally(Fn) -> Finally<Fn>;

// Port text of a Host value, or "" when there is none. "[a::b]:443" yields "443" through "]:". A
// bracketed host with no "]:" has no port. Otherwise the result is everything after the first
// colon, so "a::b" yields ":b", which is never a default port.
std::string PortOnly(std::string_view host) {
  auto colon = host.find(':');
  if (colon == std::string_view::npos) return {};
  if (auto i = host.find("]:"); i != std::string_view::npos) return std::string(host.substr(i + 2));
  if (host.find(']') != std::string_view::npos) return {};
  return std::string(host.substr(colon + 1));
}

// "[a::b]:443" becomes "a::b", because the brackets are dropped along with the port, and "h:443"
// becomes "h".
std::string StripPort(std::string_view host) {
  auto colon = host.find(':');
  if (colon == std::string_view::npos) return std::string(host);
  if (auto close = host.find(']'); close != std::string_view::npos) {
    std::string_view inner = host.substr(0, close);
    if (!inner.empty() && inner.front() == '[') inner.remove_prefix(1);
    return std::string(inner);
  }
  return std::string(host.substr(0, colon));
}

// The scheme is compared in lower case, so "HTTP" with "80" counts as default. An empty port also
// counts as default, though SanitizeHostForHeader never passes one.
bool IsDefaultPort(std::string_view scheme, std::string_view port) {
  if (port.empty()) return true;
  std::string s = support::ToLower(scheme);
  return (s == "http" && port == "80") || (s == "https" && port == "443");
}

}  // namespace

// Creation never fails outright. A URL parse error is stored in Error, so a later Send runs only
// Complete and returns it. The URL is the endpoint and the path joined as plain strings.
std::shared_ptr<Request> NewRequest(objectstorage::Config cfg, objectstorage::ClientInfo info,
                                    const objectstorage::Handlers& handlers,
                                    std::shared_ptr<const objectstorage::Retryer> retryer,
                                    std::shared_ptr<const objectstorage::Operation> op,
                                    std::shared_ptr<void> params, std::shared_ptr<void> data) {
  if (!retryer) retryer = std::make_shared<NoOpRetryer>();
  if (!op) op = std::make_shared<objectstorage::Operation>();
  auto http = std::make_shared<HttpRequest>();
  // An Operation with no method is sent as POST.
  http->Method = op->HTTPMethod.empty() ? "POST" : op->HTTPMethod;
  support::Error creation;
  if (auto url = core::Url::Parse(info.Endpoint + op->HTTPPath)) {
    http->URL = std::move(*url);
  } else {
    creation = CodedError("InvalidEndpointURL", "invalid endpoint uri", url.error());
  }

  auto r = std::make_shared<Request>();
  r->Config = std::move(cfg);
  r->ClientInfo = std::move(info);
  r->Handlers = handlers.Copy();
  r->Retryer = std::move(retryer);
  r->Time = std::chrono::system_clock::now();
  r->Operation = std::move(op);
  r->HTTPRequest = std::move(http);
  r->Params = std::move(params);
  r->Error = std::move(creation);
  r->Data = std::move(data);
  // Must come last. ResetBody writes HTTPRequest->Body, NextRequestBody reads
  // Operation->HTTPMethod, and weak_from_this needs r to be owned by the shared_ptr already.
  r->SetBufferBody({});
  return r;
}

void Request::DebugLogReqError(std::string_view stage, const std::string& retry_text,
                               const support::Error& err) const {
  // Logs only when the level asks for request errors and a logger is set. retry_text is "not
  // retrying" or the "attempt n/m" text from SendAttempt.
  if (!Config.LogLevel.Matches(LogDebugWithRequestErrors) || !Config.Logger) return;
  Config.Logger->Log(support::Sprintf("DEBUG: %s %s/%s failed, %s, error %v", stage,
                                      ClientInfo.ServiceName, Operation->Name, retry_text,
                                      err.Text()));
}

support::Error Request::Build() {
  // Once built, the lists do not run again, and whatever Error holds now is returned. A failed
  // build leaves built_ false, so the next call validates again.
  if (built_) return Error;
  Handlers.Validate.Run(*this);
  if (Error) {
    DebugLogReqError("Validate Request", "not retrying", Error);
    return Error;
  }
  Handlers.Build.Run(*this);
  if (Error) {
    DebugLogReqError("Build Request", "not retrying", Error);
    return Error;
  }
  built_ = true;
  return Error;
}

support::Error Request::Sign() {
  // Build's own failure log is repeated here under "Build Request", so a failed Validate is logged
  // under three stages once Send adds "Sign Request".
  static_cast<void>(Build());  // what it returns is Error, checked here
  if (Error) {
    DebugLogReqError("Build Request", "not retrying", Error);
    return Error;
  }
  // The Host header loses a default port before the Sign lists run, so the signature covers the
  // host as it is sent.
  SanitizeHostForHeader(*HTTPRequest);
  Handlers.Sign.Run(*this);
  return Error;
}

support::Error Request::Send() {
  // Complete runs on every return, including the early return for a creation error.
  Finally complete{[this] { Handlers.Complete.Run(*this); }};
  if (Error) return Error;
  for (;;) {
    // Clears the previous attempt's error so that Sign and the lists judge this attempt alone.
    Error = {};
    AttemptTime = std::chrono::system_clock::now();
    if (auto err = Sign()) {
      DebugLogReqError("Sign Request", "not retrying", err);
      return err;
    }
    // A successful attempt ends Send with no error even if CompleteAttempt then set Error. A
    // failed one goes to the retry lists, which see Error as CompleteAttempt left it.
    if (!SendAttempt()) return {};
    Handlers.Retry.Run(*this);
    Handlers.AfterRetry.Run(*this);
    // The retry lists decide. A remaining error or an unset Retryable ends the loop, and clearing
    // Error without setting Retryable turns the failure into a success.
    if (Error || !Retryable.value_or(false)) return Error;
    if (auto err = PrepareRetry()) {
      Error = err;
      return err;
    }
  }
}

// Each error return copies Error into the return value while still inside the scope, before
// CompleteAttempt runs.
support::Error Request::SendAttempt() {
  support::Error result;
  {
    // Runs after the attempt's result is taken: what it does to Error does not change it.
    Finally attempt_done{[this] { Handlers.CompleteAttempt.Run(*this); }};
    // Cleared so that each attempt's retry decision starts unset.
    Retryable.reset();
    auto attempt = [this] { return support::Sprintf("attempt %v/%v", RetryCount, MaxRetries()); };
    Handlers.Send.Run(*this);
    if (Error) {
      DebugLogReqError("Send Request", attempt(), Error);
      return result = Error;
    }
    Handlers.UnmarshalMeta.Run(*this);
    Handlers.ValidateResponse.Run(*this);
    if (Error) {
      // UnmarshalError runs only when ValidateResponse left an error, after UnmarshalMeta has
      // already run.
      Handlers.UnmarshalError.Run(*this);
      DebugLogReqError("Validate Response", attempt(), Error);
      return result = Error;
    }
    Handlers.Unmarshal.Run(*this);
    if (Error) {
      DebugLogReqError("Unmarshal Response", attempt(), Error);
      return result = Error;
    }
  }
  return result;
}

support::Error Request::PrepareRetry() {
  if (Config.LogLevel.Matches(LogDebugWithRequestRetries) && Config.Logger)
    Config.Logger->Log(support::Sprintf("DEBUG: Retrying Request %s/%s, attempt %d",
                                        ClientInfo.ServiceName, Operation->Name, RetryCount));
  // The previous HTTP request keeps the previous body.
  HTTPRequest = CopyHttpRequest(*HTTPRequest, nullptr);
  // ResetBody reports failure only through Error, so Error is checked and wrapped. The fresh
  // reader starts again at BodyStart.
  ResetBody();
  if (Error) return CodedError("SerializationError", "failed to prepare body for retry", Error);
  if (HTTPResponse && HTTPResponse->Body)
    // The answer that failed is done with: a failed close changes nothing for the retry.
    if (auto* c = dynamic_cast<Closer*>(HTTPResponse->Body.get())) static_cast<void>(c->Close());
  return {};
}

// A body reader that cannot seek cannot be replayed, unless the HTTP layer is sending NoBody.
// After that, a retry needs an error marked retryable and RetryCount below MaxRetries.
bool Request::WillRetry() const {
  if (!IsReaderSeekable(Body.get()) && HTTPRequest->Body != NoBody()) return false;
  return Error && Retryable.value_or(false) && RetryCount < MaxRetries();
}

std::shared_ptr<Request> Request::CopyForPresign() const {
  // The member-wise copy shares everything else. Handlers and Operation get copies of their own,
  // so the presign lists and BeforePresignFn change only the copy.
  auto copy = std::make_shared<Request>(*this);
  copy->Handlers = Handlers.Copy();
  copy->Operation = std::make_shared<objectstorage::Operation>(*Operation);
  // Its own HTTP request: the copy's Build and Sign rewrite the URL (the S3 bucket moves into
  // the host), headers and query, and a shared one would leave that in the source, so that a
  // second presign or a send of the source would apply it all again.
  copy->HTTPRequest = CopyHttpRequest(*HTTPRequest, HTTPRequest->Body);
  return copy;
}

support::Result<Request::Presigned> Request::PresignedURL(Duration expire) {
  // Checked before ExpireTime is set, so a rejected duration changes nothing.
  if (expire <= Duration::zero())
    return support::Fail(CodedError("InvalidPresignExpireError",
                                    "presigned URL requires an expire duration greater than 0"));
  ExpireTime = expire;
  if (Operation->BeforePresignFn)
    if (auto err = Operation->BeforePresignFn(*this)) return support::Fail(err);
  // Sign also runs Build, so the validate and build lists run on this request first.
  if (auto err = Sign()) return support::Fail(err);
  return Presigned{HTTPRequest->URL.String(), SignedHeaderVals};
}

support::Result<std::string> Request::Presign(Duration expire) const {
  auto copy = CopyForPresign();
  // Presign always signs with NotHoist false, while PresignRequest keeps the caller's value.
  copy->NotHoist = false;
  auto got = copy->PresignedURL(expire);
  if (!got) return support::Fail(got.error());
  return got->URL;
}

support::Result<Request::Presigned> Request::PresignRequest(Duration expire) const {
  return CopyForPresign()->PresignedURL(expire);
}

void SanitizeHostForHeader(HttpRequest& r) {
  // The Host override, when set, is the only value looked at. Host is written only when a default
  // port is found. "h:443" over https sets Host to "h", while "h:8080" leaves Host as it was, and
  // the URL is never changed.
  std::string host = r.Host.empty() ? UrlHost(r.URL) : r.Host;
  std::string port = PortOnly(host);
  if (!port.empty() && IsDefaultPort(r.URL.scheme, port)) r.Host = StripPort(host);
}

}  // namespace objectstorage

/*
 * NewBaseService checks the options and builds a service with the default client and the core user
 * agent; the setters later swap its address, client or user agent. Request is the one path to the
 * network. It merges default headers, fills in a user agent, lets the authenticator sign, refuses
 * headers that hold a line break, and hands the request to the client. A non-2xx answer becomes an
 * error carrying the service's own message or the status text. A 2xx answer is stored into the
 * caller's ResultSink and into the response's Result.
 */
#include "core/base_service.h"

#include "core/validation.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace core {

namespace {

support::Error CheckURL(const std::string& url) {
  if (!url.empty() &&
      (url.front() == '{' || url.front() == '"' || url.back() == '}' || url.back() == '"'))
    return support::Errorf(
        "The %s property is invalid. Please remove any surrounding {, }, or \" characters.", "URL");
  return {};
}

// The service's list of errors: {"errors":[{"message":"..."}]}.
struct ServiceErrorItem {
  std::string message;
  // A non-string message, such as {"message":5}, makes decoding of the whole list fail.
  static constexpr auto JsonFields() {
    return support::json::Fields("Error",
                                 support::json::Field("message", &ServiceErrorItem::message));
  }
};
struct ServiceErrors {
  // Optional, so an errors member that is null decodes without error and leaves the later rules to
  // decide.
  std::optional<std::vector<ServiceErrorItem>> errors;
  static constexpr auto JsonFields() {
    return support::json::Fields("Errors", support::json::Field("errors", &ServiceErrors::errors));
  }
};

// Gives the standard reason phrase; a code without one, such as 599, gives an empty text.
std::string StatusText(int code) { return std::string(support::HttpStatusText(code)); }

// The message an error answer's JSON object carries, by the first rule that applies.
std::string GetErrorMessage(const support::json::Value& object, int status) {
  // First rule: the message of the first entry in a decodable, non-empty list, even if that
  // message is empty; a null entry gives "". An empty list, or one that fails to decode, falls
  // through.
  if (object.contains("errors")) {
    ServiceErrors parsed;
    if (!support::json::DecodeValue(object, parsed) && parsed.errors && !parsed.errors->empty())
      return parsed.errors->front().message;
  }
  // Next comes the first of these keys that holds a string. A non-string value is skipped, so
  // {"error":5,"message":"m"} gives "m". With none of them, the status text is used.
  for (const char* key : {"error", "message", "errorMessage"}) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
  }
  return StatusText(status);
}

// Also true for an empty body, so an empty or whitespace-only JSON answer is reported as EOF
// instead of a parse error.
bool IsBlank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

// Chosen at compile time from the compiler's predefined macros; any other target gives "unknown".
std::string_view Architecture() {
#if defined(__x86_64__)
  return "amd64";
#elif defined(__aarch64__)
  return "arm64";
#elif defined(__i386__)
  return "386";
#elif defined(__arm__)
  return "arm";
#else
  return "unknown";
#endif
}

std::string_view OperatingSystem() {
#if defined(__linux__)
  return "linux";
#elif defined(__APPLE__)
  return "darwin";
#elif defined(_WIN32)
  return "windows";
#else
  return "unknown";
#endif
}

// __VERSION__ is the compiler's own version string, which GCC and Clang define.
std::string_view RuntimeVersion() { return __VERSION__; }

// Built once on first use; SetUserAgent("") falls back to it.
const std::string& CoreUserAgent() {
  static const std::string agent =
      support::Sprintf("vantrel-sdk-core-4.10.0 (arch=%s; os=%s; cxx.version=%s)", Architecture(),
                       OperatingSystem(), RuntimeVersion());
  return agent;
}

// Only a generic JSON value that is an object counts. A decoded struct, text, bytes or an array
// gives nullopt.
std::optional<support::json::Value> DetailedResponse::GetResultAsMap() const {
  const auto* v = Result.Get<support::json::Value>();
  if (v && v->is_object()) return *v;
  return std::nullopt;
}

// Writes the four members with a four-space indent. RawResult is written in base64 ("hi" becomes
// "aGk=") or as null when absent. A value the writer cannot encode, such as an infinite double,
// gives an error text in place of the JSON.
std::string DetailedResponse::String() const {
  support::json::WriteOptions options;
  options.indent = "    ";
  support::json::Writer w(options);
  w.BeginObject();
  w.Key("StatusCode");
  w.Int(StatusCode);
  w.Key("Headers");
  WriteJson(w, Headers);
  w.Key("Result");
  Result.Write(w);
  w.Key("RawResult");
  if (RawResult)
    w.String(support::Base64Encode(*RawResult));
  else
    w.Null();
  w.EndObject();
  if (w.error())
    return support::Sprintf("Error marshalling DetailedResponse instance: %s", w.error());
  return w.out() + "\n";
}

// The slot is a caller-owned pointer that Request writes through, so it must outlive the call.
ResultSink ResultSink::Text(std::optional<std::string>* slot) {
  ResultSink s;
  s.kind_ = Kind::kText;
  s.text_ = slot;
  return s;
}

// A null options pointer is replaced by defaults, which then fail for want of an authenticator.
// The checks run in order (address, then an authenticator, then its Validate), and the first
// failure is returned.
support::Result<std::shared_ptr<BaseService>> NewBaseService(
    std::shared_ptr<ServiceOptions> options) {
  if (!options) options = std::make_shared<ServiceOptions>();
  if (auto err = CheckURL(options->URL)) return support::Fail(err);
  if (!options->Authenticator)
    return support::Fail("Authentication information was not properly configured.");
  if (auto err = options->Authenticator->Validate()) return support::Fail(err);
  auto service = std::make_shared<BaseService>();
  service->Options = std::move(options);
  service->Client = std::make_shared<DefaultHttpClient>();
  service->UserAgent = CoreUserAgent();
  return service;
}

// The copy gets its own ServiceOptions, so changing its address leaves the original alone. The
// authenticator, client and default headers are still shared pointers to the same objects.
std::shared_ptr<BaseService> BaseService::Clone() const {
  auto copy = std::make_shared<BaseService>(*this);
  copy->Options = std::make_shared<ServiceOptions>(*Options);
  return copy;
}

// The stored address changes only when the check passes.
support::Error BaseService::SetServiceURL(const std::string& url) {
  if (auto err = CheckURL(url)) return err;
  Options->URL = url;
  return {};
}

// Replaces whatever client was set, a retrying one included, with a default client that records
// the switch.
void BaseService::DisableSSLVerification() { Client = std::make_shared<DefaultHttpClient>(true); }

// True only while the client is a DefaultHttpClient made with the switch. After EnableRetries or
// DisableRetries it reads false again.
bool BaseService::IsSSLDisabled() const {
  const auto* client = dynamic_cast<const DefaultHttpClient*>(Client.get());
  return client && client->skip_verification_requested();
}

void BaseService::SetUserAgent(const std::string& user_agent) {
  UserAgent = user_agent.empty() ? CoreUserAgent() : user_agent;
}

// Makes a fresh retrying client on each call. Zero or negative arguments keep that client's own
// defaults. It replaces any earlier client, so an earlier verification switch is dropped.
void BaseService::EnableRetries(int max_retries, Duration max_retry_interval) {
  auto client = NewRetryableHTTPClient();
  if (max_retries > 0) client->RetryMax = max_retries;
  if (max_retry_interval > Duration::zero()) client->RetryWaitMax = max_retry_interval;
  Client = client;
}

// This also drops a custom client set with SetHTTPClient.
void BaseService::DisableRetries() { Client = std::make_shared<DefaultHttpClient>(); }

RequestOutcome BaseService::Request(HttpRequest request, const ResultSink& result) {
  // Default headers under canonical names, each value sent on its own.
  if (DefaultHeaders)
    for (const auto& [name, values] : *DefaultHeaders) {
      // Values are appended under the canonical name, so "x-extra" adds to the values the request
      // already holds under "X-Extra".
      auto& list = request.Header[support::CanonicalHeaderKey(name)];
      list.insert(list.end(), values.begin(), values.end());
    }
  // A caller's non-empty User-Agent is kept. Otherwise the old entry is removed first, so only one
  // User-Agent is sent.
  const std::string* agent = FindHeader(request.Header, "User-Agent");
  if (!agent || agent->empty()) {
    RemoveHeader(request.Header, "User-Agent");
    request.Header["User-Agent"] = {UserAgent};
  }

  // Checked again here because Options is public and can be changed after NewBaseService.
  if (!Options->Authenticator)
    return {nullptr,
            support::Error::New("Authentication information was not properly configured.")};
  // An AuthenticationError carries the token service's answer, which is handed back so the caller
  // sees its status. Any other failure returns no response.
  if (auto err = Options->Authenticator->Authenticate(request)) {
    const auto* auth = err.As<AuthenticationError>();
    return {auth ? auth->Response : nullptr,
            support::Errorf("An error occurred while performing the 'authenticate' step: %s", err)};
  }
  // Refused here, before the transport, so that no value (a token) reaches the error text.
  for (const auto& [name, values] : request.Header) {
    // A CR or LF would end the header line early. The check comes after authentication, so the
    // Authorization value is covered too, and the error names only the header.
    if (name.empty() || support::HasHeaderBreak(name))
      return {nullptr, support::Errorf("invalid header field name %q", name)};
    for (const auto& v : values)
      if (support::HasHeaderBreak(v))
        return {nullptr, support::Errorf("invalid header field value for %q", name)};
  }

  // A service built without NewBaseService may have no client; a default one is made and kept.
  if (!Client) Client = std::make_shared<DefaultHttpClient>();
  auto sent = Client->Do(request);
  if (!sent) {
    // A certificate failure gets the explanation placed before the transport's own text.
    if (IsCertificateFailure(sent.error()))
      return {nullptr,
              support::Error::New(
                  "The connection failed because the SSL certificate is not valid. To use a "
                  "self-signed certificate, disable verification of the server's SSL certificate "
                  "by invoking the DisableSSLVerification() function on your service instance "
                  "and/or use the DisableSSLVerification option of the authenticator.\n" +
                  sent.error().Text())};
    // Transport errors come with no response, since no answer arrived.
    return {nullptr, sent.error()};
  }
  support::HttpResponse& answer = *sent;

  auto response = std::make_shared<DetailedResponse>();
  response->StatusCode = answer.status;
  // Each received header line adds one value under its canonical name, so repeated headers keep
  // all their values.
  for (const auto& [name, value] : answer.headers)
    response->Headers[support::CanonicalHeaderKey(name)].push_back(value);
  // Decided from Content-Type alone; the body is never inspected for this.
  const bool is_json = IsJSONMimeType(answer.Header("Content-Type"));

  // Any status outside 200–299 is an error. The response is still returned, so the caller can read
  // the status and headers.
  if (answer.status < 200 || answer.status >= 300) {
    // An empty body gives the reason phrase, such as "Not Found" for 404, and leaves both Result
    // and RawResult unset.
    if (answer.body.empty()) return {response, support::Error::New(StatusText(answer.status))};
    if (is_json) {
      auto parsed = support::json::Parse(answer.body);
      // Only a JSON object is searched for a message. An array such as [1,2] goes to the raw-body
      // branch below.
      if (parsed && parsed->is_object()) {
        std::string message = GetErrorMessage(*parsed, answer.status);
        response->Result.Set(std::move(*parsed));
        // The service's message as an error shows it: a long one is cut.
        return {response, support::Error::New(support::EchoedBody(message))};
      }
    }
    // The body is kept undecoded, so a plain-text or non-object JSON error body is not lost.
    response->RawResult = std::move(answer.body);
    return {response, support::Error::New(StatusText(answer.status))};
  }

  // With no sink, the body is discarded and Result stays empty.
  if (result.kind_ == ResultSink::Kind::kNone) return {response, {}};
  if (is_json) {
    support::Error err;
    // A blank body is reported as EOF. Otherwise ParseFirst reads only the first JSON value, so
    // `{"a":1} trailing` decodes as {"a":1}.
    if (IsBlank(answer.body)) {
      err = support::Error::New("EOF");
    } else if (auto parsed = support::json::ParseFirst(answer.body); !parsed) {
      err = parsed.error();
    } else if (result.kind_ == ResultSink::Kind::kText) {
      // A JSON string fills the text slot, and a JSON null leaves both it and Result unset. An
      // object fails with a type error.
      std::optional<std::string> text;
      err = ReadJson(*parsed, text);
      if (!err) {
        *result.text_ = text;
        if (text) response->Result.Set(std::move(*text));
      }
    } else {
      // decode_ writes into the caller's target, and store_ copies that target into Result only
      // when decoding succeeded.
      err = result.decode_(*parsed);
      if (!err) result.store_(response->Result);
    }
    // On a decoding failure the body is kept in RawResult, and the error text gains the
    // unmarshalling prefix.
    if (err) {
      response->RawResult = std::move(answer.body);
      return {response,
              support::Errorf("An error occurred while unmarshalling the response body: %s", err)};
    }
    return {response, {}};
  }
  // For a non-JSON answer, the text sink gets the body as it stands. A JSON sink is left
  // untouched, and Result holds the body as Bytes.
  if (result.kind_ == ResultSink::Kind::kText) {
    *result.text_ = answer.body;
    response->Result.Set(std::move(answer.body));
  } else {
    response->Result.Set(Bytes{std::move(answer.body)});
  }
  return {response, {}};
}

}  // namespace core

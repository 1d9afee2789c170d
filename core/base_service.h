// A base service holds one configured service endpoint (address, authenticator, HTTP
// client, default headers, user agent), sends one prepared request to it and turns the
// answer into a DetailedResponse or an error carrying the service's own message.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/authenticator.h"
#include "core/http_request.h"
#include "core/json_codec.h"
#include "core/retry_client.h"
#include "support/error.h"
#include "support/json.h"

namespace core {

struct ServiceOptions {
  std::string URL;
  std::shared_ptr<core::Authenticator> Authenticator;
  bool EnableGzipCompression = false;
};

// The decoded answer of a request, of whatever type the caller decoded it into.
class ResultValue {
 public:
  template <class T>
  void Set(T value) {
    value_ = std::move(value);
    write_ = [](support::json::Writer& w, const std::any& a) {
      WriteJson(w, std::any_cast<const T&>(a));
    };
  }
  template <class T>
  const T* Get() const {
    return std::any_cast<T>(&value_);
  }
  bool has_value() const { return value_.has_value(); }
  void Write(support::json::Writer& w) const {
    if (write_)
      write_(w, value_);
    else
      w.Null();
  }

 private:
  std::any value_;
  void (*write_)(support::json::Writer&, const std::any&) = nullptr;
};

struct DetailedResponse {
  int StatusCode = 0;
  HeaderMap Headers;  // names in canonical form
  ResultValue Result;
  std::optional<std::string> RawResult;  // a body kept undecoded

  const HeaderMap& GetHeaders() const { return Headers; }
  int GetStatusCode() const { return StatusCode; }
  const ResultValue& GetResult() const { return Result; }
  const std::optional<std::string>& GetRawResult() const { return RawResult; }
  // The result when it is a generic JSON object.
  std::optional<support::json::Value> GetResultAsMap() const;
  // The response as indented JSON and a line break.
  std::string String() const;
};

// Where Request puts a success answer: nowhere, a text slot, or a value read from JSON.
class ResultSink {
 public:
  ResultSink() = default;
  // A JSON null leaves the slot unset.
  static ResultSink Text(std::optional<std::string>* slot);
  template <class T>
  static ResultSink Json(T* target) {
    ResultSink s;
    s.kind_ = Kind::kJson;
    s.decode_ = [target](const support::json::Value& j) { return ReadJson(j, *target); };
    s.store_ = [target](ResultValue& r) { r.Set(*target); };
    return s;
  }

 private:
  friend class BaseService;
  enum class Kind { kNone, kText, kJson };
  Kind kind_ = Kind::kNone;
  std::optional<std::string>* text_ = nullptr;
  std::function<support::Error(const support::json::Value&)> decode_;
  std::function<void(ResultValue&)> store_;
};

struct RequestOutcome {
  std::shared_ptr<DetailedResponse> response;  // null when no answer arrived
  support::Error error;
};

class BaseService {
 public:
  std::shared_ptr<ServiceOptions> Options;
  std::shared_ptr<HeaderMap> DefaultHeaders;
  std::shared_ptr<HttpDoer> Client;
  std::string UserAgent;

  std::shared_ptr<BaseService> Clone() const;
  support::Error SetURL(const std::string& url) { return SetServiceURL(url); }
  support::Error SetServiceURL(const std::string& url);
  std::string GetServiceURL() const { return Options->URL; }
  void SetDefaultHeaders(std::shared_ptr<HeaderMap> headers) {
    DefaultHeaders = std::move(headers);
  }
  void SetHTTPClient(std::shared_ptr<HttpDoer> client) { Client = std::move(client); }
  // Remembers the request; this program's transport verifies TLS all the same.
  void DisableSSLVerification();
  bool IsSSLDisabled() const;
  void SetEnableGzipCompression(bool on) { Options->EnableGzipCompression = on; }
  bool GetEnableGzipCompression() const { return Options->EnableGzipCompression; }
  void SetUserAgent(const std::string& user_agent);
  void EnableRetries(int max_retries, Duration max_retry_interval);
  void DisableRetries();

  RequestOutcome Request(HttpRequest request, const ResultSink& result);

  // Applies the service's external settings (URL, DISABLE_SSL, ENABLE_GZIP, ENABLE_RETRIES with
  // MAX_RETRIES and RETRY_INTERVAL) from the first source that has any (service_config.h).
  support::Error ConfigureService(const std::string& serviceName);
};

// Checks the options (no braces or quotes around the address, an authenticator that
// validates) and makes a service with the default client and the core's user agent.
support::Result<std::shared_ptr<BaseService>> NewBaseService(
    std::shared_ptr<ServiceOptions> options);

// "vantrel-sdk-core-4.10.0 (arch=...; os=...; cxx.version=...)"
const std::string& CoreUserAgent();
// The platform's names for the processor and the operating system ("amd64", "linux").
std::string_view Architecture();
std::string_view OperatingSystem();
std::string_view RuntimeVersion();

}  // namespace core

/*
 * Tests the base service against a local recording server. The tests cover the construction checks
 * and how an answer's status, content type and body become an error text, a Result or a RawResult.
 * They also cover the headers Request adds or refuses, transport and authentication failures,
 * Clone and the client switches, the JSON form of a DetailedResponse, and the limits on
 * decompressed answers and echoed messages. Each test makes its own server and services.
 */
#include "core/base_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "test/harness/compression.h"
#include "test/harness/recording_server.h"

namespace core {
namespace {

using testing_support::RecordingServer;
using testing_support::Reply;

// Builds a bearer-token service for an address; EXPECT_TRUE reports a construction failure with
// its text.
std::shared_ptr<BaseService> Service(const std::string& url, const std::string& token = "tok") {
  auto options = std::make_shared<ServiceOptions>();
  options->URL = url;
  options->Authenticator = std::make_shared<BearerTokenAuthenticator>(token);
  auto service = NewBaseService(options);
  EXPECT_TRUE(service) << service.error().Text();
  return *service;
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  // Binding to port 0 lets the kernel pick a free port. getsockname reads it back, and closing the
  // socket leaves nothing listening there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

HttpRequest Get(const std::string& url) {
  HttpRequest r;
  r.URL = url;
  return r;
}

TEST(NewBaseService, ChecksAddressAndAuthenticator) {
  const std::string braces =
      "The URL property is invalid. Please remove any surrounding {, }, or \" characters.";
  struct Case {
    std::string url;
    std::shared_ptr<Authenticator> auth;
    std::string want;
  };
  auto good = std::make_shared<BearerTokenAuthenticator>("t");
  // The rows show the check order: a braced address is reported even with no authenticator, then a
  // missing authenticator, then an empty token. An empty address is accepted.
  const Case cases[] = {
      {"{https://h.test", good, braces},
      {"https://h.test\"", good, braces},
      {"{https://h.test", nullptr, braces},  // the address is checked first
      {"https://h.test", nullptr, "Authentication information was not properly configured."},
      {"https://h.test", std::make_shared<BearerTokenAuthenticator>(""),
       "The BearerToken property is required but was not specified."},
      {"", good, ""},
  };
  for (const auto& c : cases) {
    auto options = std::make_shared<ServiceOptions>();
    options->URL = c.url;
    options->Authenticator = c.auth;
    auto service = NewBaseService(options);
    EXPECT_EQ(service ? std::string() : service.error().Text(), c.want) << c.url;
  }
  auto service = Service("https://h.test");
  // A refused address leaves the stored one unchanged, and an empty user agent restores the
  // core's.
  EXPECT_EQ(service->SetServiceURL("}").Text(), braces);
  EXPECT_EQ(service->GetServiceURL(), "https://h.test");
  service->SetUserAgent("");
  EXPECT_EQ(service->UserAgent, CoreUserAgent());
  EXPECT_EQ(CoreUserAgent().rfind("vantrel-sdk-core-4.10.0 (arch=", 0), 0u);
}

TEST(Request, ErrorTextFromTheAnswer) {
  RecordingServer server;
  struct Case {
    int status;
    std::string content_type, body, want;
    bool decoded;  // Result holds the object; else RawResult holds the body
  };
  // Each row pins one rule: the first errors entry wins over "error", and a null entry gives an
  // empty message. An empty or undecodable list falls through to the keys, and a non-string key is
  // skipped. An array or non-JSON body keeps the raw body with the status text. 599 has no reason
  // phrase, so its text is empty.
  const Case cases[] = {
      {404, "", "", "Not Found", false},
      {400, "application/json; charset=utf-8", R"({"errors":[{"message":"first"}],"error":"e"})",
       "first", true},
      {400, "Application/JSON", R"({"errors":[null],"error":"e"})", "", true},
      {400, "application/json", R"({"errors":[],"message":"m"})", "m", true},
      {400, "application/json", R"({"errors":[{"message":5}],"error":"e"})", "e", true},
      {400, "application/json", R"({"error":5,"message":"m"})", "m", true},
      {400, "application/json", R"({"errorMessage":"em"})", "em", true},
      {400, "application/json", R"({"errors":"text"})", "Bad Request", true},
      {400, "application/json", R"({"message":"100% off"})", "100% off", true},
      {400, "application/json", R"([1,2])", "Bad Request", false},
      {500, "text/plain", "boom", "Internal Server Error", false},
      {599, "text/plain", "x", "", false},
  };
  auto service = Service(server.url());
  for (const auto& c : cases) {
    server.On("GET", "/e", [&](const auto&) {
      return Reply{c.status, c.body, c.content_type, {}};
    });
    std::optional<RawObject> raw;
    auto out = service->Request(Get(server.url() + "/e"), ResultSink::Json(&raw));
    ASSERT_TRUE(out.response) << c.body;
    EXPECT_EQ(out.error.Text(), c.want) << c.body;
    // The error is set even when its text is empty, as for 599 and the null entry.
    EXPECT_TRUE(out.error) << c.body;
    EXPECT_EQ(out.response->StatusCode, c.status);
    // The caller's target is never written when the status is an error.
    EXPECT_FALSE(raw);
    EXPECT_EQ(out.response->GetResultAsMap().has_value(), c.decoded) << c.body;
    if (!c.decoded && !c.body.empty()) {
      EXPECT_EQ(out.response->RawResult, c.body);
    }
  }
}

TEST(Request, SuccessAnswers) {
  RecordingServer server;
  auto service = Service(server.url());
  server.Answer("GET", "/empty", 200, "", "application/json");
  server.Answer("GET", "/text", 200, "plain body", "text/plain");
  // The text after the first JSON value is ignored by ParseFirst.
  server.Answer("GET", "/obj", 200, R"({"a":1} trailing)", "application/json");
  server.Answer("GET", "/str", 200, R"("quoted")", "application/json");
  server.Answer("GET", "/null", 200, "null", "application/json");

  std::optional<RawObject> raw;
  auto out = service->Request(Get(server.url() + "/empty"), ResultSink::Json(&raw));
  EXPECT_EQ(out.error.Text(), "An error occurred while unmarshalling the response body: EOF");
  ASSERT_TRUE(out.response);
  // A blank JSON body is kept in RawResult as the empty string.
  EXPECT_EQ(out.response->RawResult, "");

  out = service->Request(Get(server.url() + "/text"), ResultSink::Json(&raw));
  EXPECT_FALSE(out.error);
  // A text/plain answer is not decoded into a JSON target; Result holds the body as Bytes instead.
  EXPECT_FALSE(raw);
  ASSERT_TRUE(out.response->Result.Get<Bytes>());
  EXPECT_EQ(out.response->Result.Get<Bytes>()->data, "plain body");

  std::optional<std::string> text;
  out = service->Request(Get(server.url() + "/text"), ResultSink::Text(&text));
  EXPECT_EQ(text, "plain body");
  out = service->Request(Get(server.url() + "/str"), ResultSink::Text(&text));
  EXPECT_EQ(text, "quoted");
  // A JSON null leaves the text slot unset and Result empty, and gives no error.
  out = service->Request(Get(server.url() + "/null"), ResultSink::Text(&text));
  EXPECT_FALSE(out.error);
  EXPECT_FALSE(text);
  EXPECT_FALSE(out.response->Result.has_value());
  out = service->Request(Get(server.url() + "/obj"), ResultSink::Text(&text));
  EXPECT_EQ(out.error.Text(),
            "An error occurred while unmarshalling the response body: cannot unmarshal object into "
            "a value of type string");

  out = service->Request(Get(server.url() + "/obj"), ResultSink::Json(&raw));
  ASSERT_FALSE(out.error) << out.error.Text();
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->at("a"), 1);

  // With no sink, the body is dropped even though it would parse.
  out = service->Request(Get(server.url() + "/obj"), ResultSink());
  EXPECT_FALSE(out.error);
  EXPECT_FALSE(out.response->Result.has_value());
}

TEST(Request, HeadersItAdds) {
  RecordingServer server;
  server.Answer("GET", "/h", 200, "{}");
  auto service = Service(server.url(), "secret-token");
  // The default header uses a lower-case name with two values, to show canonicalisation and that
  // both values are sent.
  service->SetDefaultHeaders(std::make_shared<HeaderMap>(HeaderMap{{"x-extra", {"a", "b"}}}));

  HttpRequest r = Get(server.url() + "/h");
  r.Header["User-Agent"] = {"mine/1"};
  // The caller's lower-case authorization header is replaced by the bearer header, not sent beside
  // it.
  r.Header["authorization"] = {"Basic old"};
  ASSERT_FALSE(service->Request(r, ResultSink()).error);
  auto got = server.requests().back();
  EXPECT_EQ(got.HeaderValues("User-Agent"), std::vector<std::string>{"mine/1"});
  EXPECT_EQ(got.HeaderValues("Authorization"), std::vector<std::string>{"Bearer secret-token"});
  EXPECT_EQ(got.HeaderValues("X-Extra"), (std::vector<std::string>{"a", "b"}));

  ASSERT_FALSE(service->Request(Get(server.url() + "/h"), ResultSink()).error);
  EXPECT_EQ(server.requests().back().Header("User-Agent"), CoreUserAgent());

  // A line break in a header is refused before sending, and its value is not repeated.
  auto broken =
      std::dynamic_pointer_cast<BearerTokenAuthenticator>(service->Options->Authenticator);
  // The authenticator is shared, so the changed token takes effect on the next request.
  broken->BearerToken = "tok\r\nX-Injected: 1";
  server.ClearRequests();
  auto out = service->Request(Get(server.url() + "/h"), ResultSink());
  EXPECT_EQ(out.error.Text(), "invalid header field value for \"Authorization\"");
  // Nothing reached the server, so the refusal came before the transport.
  EXPECT_TRUE(server.requests().empty());
}

TEST(Request, TransportFailures) {
  const int port = ClosedPort();
  auto service = Service("http://127.0.0.1");
  // A closed port fails in the transport, so no response is returned.
  auto out = service->Request(Get("http://127.0.0.1:" + std::to_string(port) + "/x"), ResultSink());
  EXPECT_TRUE(out.error);
  EXPECT_FALSE(out.response);
  // The client reports an unsupported scheme by its name.
  out = service->Request(Get("ftp://127.0.0.1/x"), ResultSink());
  EXPECT_NE(out.error.Text().find("unsupported protocol scheme \"ftp\""), std::string::npos);

  // A failed certificate check gets the core's explanation before the transport's text.
  struct FailingTls : HttpDoer {
    support::Result<support::HttpResponse> Do(const HttpRequest&) override {
      return support::Fail(
          "GET \"https://h.test\": SSL certificate problem: self-signed certificate");
    }
  };
  service->SetHTTPClient(std::make_shared<FailingTls>());
  out = service->Request(Get("https://h.test"), ResultSink());
  EXPECT_EQ(out.error.Text(),
            "The connection failed because the SSL certificate is not valid. To use a self-signed "
            "certificate, disable verification of the server's SSL certificate by invoking the "
            "DisableSSLVerification() function on your service instance and/or use the "
            "DisableSSLVerification option of the authenticator.\n"
            "GET \"https://h.test\": SSL certificate problem: self-signed certificate");
  EXPECT_FALSE(out.response);
}

// Refuses like a token service that turned the credentials down.
struct RefusingAuthenticator : Authenticator {
  // Returns an AuthenticationError holding a 401 response, the case in which Request hands the
  // response back.
  support::Error Authenticate(HttpRequest&) override {
    auto response = std::make_shared<DetailedResponse>();
    response->StatusCode = 401;
    return support::Error::Make<AuthenticationError>(response,
                                                     support::Error::New("token refused"));
  }
  std::string AuthenticationType() const override { return "refusing"; }
  support::Error Validate() const override { return {}; }
};

TEST(Request, AuthenticationFailureHandsBackItsResponse) {
  auto options = std::make_shared<ServiceOptions>();
  // Port 1 is never contacted, because authentication fails before sending.
  options->URL = "http://127.0.0.1:1";
  options->Authenticator = std::make_shared<RefusingAuthenticator>();
  auto service = *NewBaseService(options);
  auto out = service->Request(Get("http://127.0.0.1:1/x"), ResultSink());
  EXPECT_EQ(out.error.Text(),
            "An error occurred while performing the 'authenticate' step: token refused");
  ASSERT_TRUE(out.response);
  EXPECT_EQ(out.response->StatusCode, 401);
}

TEST(BaseService, CloneRetriesAndTheStoredVerificationSwitch) {
  auto service = Service("https://h.test");
  auto copy = service->Clone();
  ASSERT_FALSE(copy->SetServiceURL("https://other.test"));
  EXPECT_EQ(service->GetServiceURL(), "https://h.test");
  // Clone copied the authenticator pointer, so both services share one authenticator.
  EXPECT_EQ(copy->Options->Authenticator, service->Options->Authenticator);

  EXPECT_FALSE(service->IsSSLDisabled());
  service->DisableSSLVerification();
  EXPECT_TRUE(service->IsSSLDisabled());
  service->EnableRetries(2, std::chrono::seconds(5));
  const auto* retrying = dynamic_cast<const RetryableHttpClient*>(service->Client.get());
  ASSERT_TRUE(retrying);
  EXPECT_EQ(retrying->RetryMax, 2);
  EXPECT_EQ(retrying->RetryWaitMax, std::chrono::seconds(5));
  // EnableRetries replaced the client that recorded the switch, so it now reads false.
  EXPECT_FALSE(service->IsSSLDisabled());
  service->DisableRetries();
  EXPECT_TRUE(dynamic_cast<const DefaultHttpClient*>(service->Client.get()));
}

TEST(DetailedResponse, StringIsIndentedJson) {
  DetailedResponse r;
  r.StatusCode = 404;
  r.Headers = {{"Content-Type", {"text/plain"}}};
  r.RawResult = "hi";
  EXPECT_EQ(r.String(),
            "{\n    \"StatusCode\": 404,\n    \"Headers\": {\n        \"Content-Type\": [\n"
            "            \"text/plain\"\n        ]\n    },\n    \"Result\": null,\n"
            "    \"RawResult\": \"aGk=\"\n}\n");
  // An infinite double cannot be written as JSON, so String returns the marshalling error instead.
  r.Result.Set(std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.String(),
            "Error marshalling DetailedResponse instance: json: unsupported value: +Inf");
}

}  // namespace
}  // namespace core

namespace core {
namespace {

TEST(Request, AnswersAreBoundedOnceDecompressed) {
  RecordingServer server;
  // One answer decompresses to 1000 zero bytes and the other to 67108865, one byte over 64 MiB.
  const std::string small = testing_support::CompressedZeros(1000),
                    bomb = testing_support::CompressedZeros((size_t{64} << 20) + 1);
  server.On("GET", "/small", [&](const auto&) {
    return Reply{200, small, "text/plain", {{"Content-Encoding", "gzip"}}};
  });
  server.On("GET", "/bomb", [&](const auto&) {
    return Reply{200, bomb, "text/plain", {{"Content-Encoding", "gzip"}}};
  });
  std::optional<std::string> text;
  auto ok = Service(server.url())->Request(Get(server.url() + "/small"), ResultSink::Text(&text));
  ASSERT_FALSE(ok.error) << ok.error.Text();
  EXPECT_EQ(text, std::string(1000, '\0'));
  auto got = Service(server.url())->Request(Get(server.url() + "/bomb"), ResultSink::Text(&text));
  // The limit applies to the decompressed size and fails inside the transport, so no response is
  // returned.
  EXPECT_EQ(got.error.Text(),
            "Get \"" + server.url() + "/bomb\": the answer is larger than 64 MiB");
  EXPECT_EQ(got.response, nullptr);
}

TEST(Request, ALongServiceMessageIsCut) {
  RecordingServer server;
  server.Answer("GET", "/x", 500, R"({"error":")" + std::string(70000, 'e') + R"("})");
  auto got = Service(server.url())->Request(Get(server.url() + "/x"), ResultSink());
  // The echoed message keeps 65536 bytes and counts the rest: 70000 − 65536 = 4464.
  EXPECT_EQ(got.error.Text(), std::string(65536, 'e') + "... (4464 more bytes)");
}

}  // namespace
}  // namespace core

/*
 * Exercises Client::Do end to end against two kinds of local server: a recording server that
 * answers by method and path and keeps every request it got, and RawCapture, a bare socket
 * listener that keeps one request head byte for byte. Each ClientTest gets a fresh recording
 * server and waits until it serves before the test body runs. The tests cover default and fallback
 * headers in canonical form, query, form and multipart encoding, how status, body and destinations
 * combine into an error, writer destinations, redirects across origins, transport bounds, and
 * build failures that must send nothing.
 */
#include "hostkit/common/rest/client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <thread>

#include "test/harness/recording_server.h"

namespace hostkit::rest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;

// A JSON result record with the one field "name"; members of the answer that it does not describe
// are skipped, as the "2xx record" case with "extra":1 shows.
struct Thing {
  std::string name;
  static constexpr auto JsonFields() {
    return support::json::Fields("Thing", support::json::Field("name", &Thing::name));
  }
};

using ErrorObject = std::map<std::string, support::json::Value>;

// The stand-in cannot be stopped before its listening loop has begun; one answered request
// proves it has. Recorded requests are cleared afterwards.
void WaitUntilServing(RecordingServer& server) {
  // The outcome is not checked: Do returns only once the exchange has ended, and that is all the
  // wait needs. A separate client keeps the caller's client out of it.
  Client warm_up;
  warm_up.Do(Request(server.url() + "/ready"));
  // Without this, Only() and the request counts in each test would also see the "/ready" request.
  server.ClearRequests();
}

class ClientTest : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so server exists here, and every test
  // starts against a listener that has already answered once.
  ClientTest() { WaitUntilServing(server); }
  // Expects exactly one recorded request. On a wrong count it still returns something (an empty
  // record when none came), so the test goes on without indexing an empty vector.
  RecordedRequest Only() {
    auto all = server.requests();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? RecordedRequest{} : all.front();
  }
  // Declared before client, so client is destroyed first when the test ends.
  RecordingServer server;
  Client client;
};

// Takes one request on 127.0.0.1 and keeps its head byte for byte: the recording server's
// parser drops header lines whose value is empty, so the exact lines are checked here.
class RawCapture {
 public:
  // addr is zeroed, so the port is 0 and the system picks a free one; getsockname then reads that
  // port back. The backlog of 1 is enough because Serve accepts only a single connection.
  RawCapture() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 1) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawCapture() {
    // Without this, a test that never connected would leave Serve blocked in accept and the join
    // below would hang; once woken, accept fails and Serve returns.
    shutdown(fd_, SHUT_RDWR);  // wakes an accept that never got a connection
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request's header lines after the request line, sorted.
  std::vector<std::string> HeaderLines() {
    if (thread_.joinable()) thread_.join();
    std::vector<std::string> lines;
    std::string_view rest = head_;
    rest.remove_prefix(std::min(rest.size(), rest.find("\r\n") + 2));
    for (size_t end; (end = rest.find("\r\n")) != std::string_view::npos && end > 0;
         rest.remove_prefix(end + 2))
      lines.emplace_back(rest.substr(0, end));
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  const std::string& request_line() const { return request_line_; }

 private:
  // Reads only up to the blank line that ends the head. No request body is read: these requests
  // carry none beyond "Content-Length: 0". "Connection: close" and closing the socket keep the
  // client from reusing the connection. sizeof answer - 1 leaves out the terminating NUL, so
  // exactly the two bytes "{}" follow the head.
  void Serve() {
    int conn = accept(fd_, nullptr, nullptr);
    if (conn < 0) return;
    char buf[4096];
    while (head_.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = read(conn, buf, sizeof buf);
      if (n <= 0) break;
      head_.append(buf, static_cast<size_t>(n));
    }
    request_line_ = head_.substr(0, head_.find("\r\n"));
    const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    if (write(conn, answer, sizeof answer - 1) < 0) ADD_FAILURE() << "cannot answer";
    close(conn);
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string head_, request_line_;
};

// The cases show names in canonical form ("refresh_token" becomes "Refresh_token", "RequestId"
// becomes "Requestid") and an empty value sent as "Name:" with nothing after it. POST and PUT
// announce "Content-Length: 0" while GET and DELETE send no length. A caller's Accept replaces the
// JSON default. A new RawCapture and Client are made for each case because RawCapture takes only
// one connection.
TEST(ClientWireTest, SendsExactlyTheHeadersAskedForInCanonicalForm) {
  struct Case {
    std::string method;
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> want;  // sorted, "Host" left out
  } cases[] = {
      {"POST",
       {{"Korvo-Vantrel-RequestId", "id-1"}, {"refresh_token", "rt"}, {"x-github-token", ""}},
       {"Accept: application/json", "Content-Length: 0", "Content-Type: application/json",
        "Korvo-Vantrel-Requestid: id-1", "Refresh_token: rt", "X-Github-Token:"}},
      {"PUT",
       {},
       {"Accept: application/json", "Content-Length: 0", "Content-Type: application/json"}},
      {"GET",
       {{"accept-language", "de-DE"}, {"Accept", "text/plain"}},
       {"Accept-Language: de-DE", "Accept: text/plain", "Content-Type: application/json"}},
      {"DELETE",
       {{"Authorization", "tok"}},
       {"Accept: application/json", "Authorization: tok", "Content-Type: application/json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    RawCapture capture;
    Client client;
    // No Query parameters are added, so the address is not rebuilt; the request line check shows
    // "?b=1" arriving as given.
    Request r(capture.url() + "/v1/x?b=1");
    r.Method(c.method);
    for (const auto& [k, v] : c.set) r.Set(k, v);
    DoResult got = client.Do(r);
    ASSERT_FALSE(got.error) << got.error.Text();
    std::vector<std::string> lines = capture.HeaderLines();
    // The Host line holds the port the system picked, so it cannot be listed in the expected
    // lines.
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("Host: "); });
    EXPECT_EQ(lines, c.want);
    EXPECT_EQ(capture.request_line(), c.method + " /v1/x?b=1 HTTP/1.1");
  }
}

// A 64 KiB body must arrive whole in the one exchange, with no "Expect" header in front of it.
TEST_F(ClientTest, LargeBodyGoesOutWholeWithoutExpect) {
  server.Answer("PUT", "/big", 200, "{}");
  const std::string body(64 * 1024, 'x');
  DoResult got = client.Do(Request(server.url() + "/big").Method("PUT").Body(body));
  ASSERT_FALSE(got.error) << got.error.Text();
  RecordedRequest sent = Only();
  EXPECT_FALSE(sent.HasHeader("Expect"));
  EXPECT_EQ(sent.body, body);
}

// Do writes "x-default" as "X-Default" and sends both of its values. A request header ("X-Kept",
// "Accept", "Content-Type") beats both the client's DefaultHeader and the JSON fallbacks.
TEST_F(ClientTest, DefaultsOnlyFillGaps) {
  server.Answer("GET", "/d", 200, "{}");
  client.DefaultHeader["x-default"] = {"1", "2"};
  client.DefaultHeader["X-Kept"] = {"default"};
  DoResult got = client.Do(Request(server.url() + "/d")
                               .Set("Accept", "text/plain")
                               .Set("Content-Type", "text/csv")
                               .Set("X-Kept", "mine"));
  ASSERT_FALSE(got.error) << got.error.Text();
  RecordedRequest sent = Only();
  EXPECT_THAT(sent.HeaderValues("Accept"), ElementsAre("text/plain"));
  EXPECT_THAT(sent.HeaderValues("Content-Type"), ElementsAre("text/csv"));
  EXPECT_THAT(sent.HeaderValues("X-Kept"), ElementsAre("mine"));
  EXPECT_THAT(sent.HeaderValues("X-Default"), ElementsAre("1", "2"));
}

// The address's own "profile=ids" is parsed and the added parameters join it. The whole query is
// then encoded again with the names sorted: action_id, limit, profile, resource. The space in "a
// b" becomes "+", and the empty value still keeps its "=".
TEST_F(ClientTest, QueryReachesTheWireSorted) {
  server.Answer("GET", "/v2/jobs", 200, "{}");
  ASSERT_FALSE(client
                   .Do(Request(server.url() + "/v2/jobs?profile=ids")
                           .Query("resource", "")
                           .Query("action_id", "a b")
                           .Query("limit", "200"))
                   .error);
  EXPECT_EQ(Only().raw_query, "action_id=a+b&limit=200&profile=ids&resource=");
}

// The form fields were added as b, then a, yet arrive as "a=1&b=2" because the encoding sorts the
// names. A file with an empty Type is sent as application/octet-stream. Accept still gets its JSON
// fallback, while Content-Type was already set by Build, so its fallback does not apply.
TEST_F(ClientTest, FormAndMultipartBodiesArriveAsParts) {
  server.Answer("POST", "/token", 200, "{}");
  server.Answer("PUT", "/upload", 200, "{}");
  ASSERT_FALSE(
      client.Do(PostRequest(server.url() + "/token").Field("b", "2").Field("a", "1")).error);
  ASSERT_FALSE(client
                   .Do(Request(server.url() + "/upload")
                           .Method("PUT")
                           .File("file", File{"t.tar", std::string("\0\1tar", 5), ""}))
                   .error);
  auto all = server.requests();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].body, "a=1&b=2");
  EXPECT_THAT(all[0].HeaderValues("Content-Type"),
              ElementsAre("application/x-www-form-urlencoded"));
  ASSERT_EQ(all[1].parts.size(), 1u);
  EXPECT_EQ(all[1].parts[0].name, "file");
  EXPECT_EQ(all[1].parts[0].filename, "t.tar");
  EXPECT_EQ(all[1].parts[0].content_type, "application/octet-stream");
  EXPECT_EQ(all[1].parts[0].content, std::string("\0\1tar", 5));
  EXPECT_THAT(all[1].HeaderValues("Accept"), ElementsAre("application/json"));
}

// Build rejects a line break in any header value, whether the request set it or DefaultHeader
// supplied it, so no response is returned and the server records nothing.
TEST_F(ClientTest, HeaderWithLineBreakSendsNothing) {
  server.Answer("GET", "/x", 200, "{}");
  DoResult got = client.Do(Request(server.url() + "/x").Set("Authorization", "t\r\nX-Evil: 1"));
  EXPECT_TRUE(got.error);
  EXPECT_FALSE(got.response);
  client.DefaultHeader["X-Default"] = {"a\nb"};
  EXPECT_TRUE(client.Do(Request(server.url() + "/x")).error);
  EXPECT_THAT(server.requests(), IsEmpty());
}

// How each answer reaches the caller, by status, body and the destinations given.
TEST_F(ClientTest, AnswerHandling) {
  enum class Want { kOk, kEmptyBody, kErrorResponse, kOtherError };
  struct Case {
    std::string name;
    int status;
    std::string body;
    bool result_dest, error_dest;
    Want want;
    std::string want_name = "", want_error_key = "";
  } cases[] = {
      {"2xx record", 200, R"({"name":"n","extra":1})", true, true, Want::kOk, "n"},
      {"2xx trailing bytes", 200, R"({"name":"n"} trailing {)", true, false, Want::kOk, "n"},
      {"2xx null", 200, "null", true, false, Want::kOk},
      {"2xx empty body", 200, "", true, false, Want::kEmptyBody},
      {"2xx blank body", 200, " \n", true, false, Want::kEmptyBody},
      {"204 no destination", 204, "", false, false, Want::kOk},
      {"2xx body, no destination", 200, "not json", false, false, Want::kOk},
      {"2xx wrong type", 200, R"({"name":5})", true, false, Want::kOtherError},
      {"2xx not json", 201, "<html>", true, false, Want::kOtherError},
      {"404 object into error destination", 404, R"({"error":"gone"})", true, true, Want::kOk, "",
       "error"},
      {"404 object, no error destination", 404, R"({"error":"gone"})", true, false,
       Want::kErrorResponse},
      {"500 empty", 500, "", true, true, Want::kErrorResponse},
      {"500 html", 500, "<html>oops</html>", true, true, Want::kErrorResponse},
      {"400 list into an object destination", 400, "[1]", true, true, Want::kErrorResponse},
      {"400 trailing bytes", 400, R"({"a":1} x)", true, true, Want::kErrorResponse},
      {"400 null", 400, "null", true, true, Want::kOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path is registered again for every case and matches any method; c is captured by
    // reference, and each case's Do returns before the loop moves on.
    server.On("*", "/a", [&](const RecordedRequest&) {
      return Reply{c.status, c.body, "application/json", {}};
    });
    Thing thing;
    ErrorObject error_object;
    DoResult got =
        client.Do(Request(server.url() + "/a"), c.result_dest ? Dest::Json(&thing) : Dest(),
                  c.error_dest ? Dest::Json(&error_object) : Dest());
    ASSERT_TRUE(got.response);
    EXPECT_EQ(got.response->status, c.status);
    switch (c.want) {
      case Want::kOk:
        EXPECT_FALSE(got.error) << got.error.Text();
        EXPECT_EQ(thing.name, c.want_name);
        // The error map holds the key "error" only in the case that names it. An empty
        // want_error_key expects a count of 0, since no case has an empty key.
        EXPECT_EQ(error_object.count(c.want_error_key), c.want_error_key.empty() ? 0u : 1u);
        break;
      case Want::kEmptyBody:
        ASSERT_TRUE(got.error);
        EXPECT_TRUE(got.error.As<EmptyResponseBodyError>());
        EXPECT_EQ(got.error.Text(), "empty response body");
        break;
      case Want::kErrorResponse: {
        ASSERT_TRUE(got.error);
        const ErrorResponse* e = got.error.As<ErrorResponse>();
        ASSERT_TRUE(e) << got.error.Text();
        EXPECT_EQ(e->StatusCode, c.status);
        // Message keeps the whole body. These bodies are short, so Text shows them whole as well.
        EXPECT_EQ(e->Message, c.body);
        EXPECT_EQ(got.error.Text(), "Error response from server. Status code: " +
                                        std::to_string(c.status) + "; message: " + c.body);
        break;
      }
      case Want::kOtherError:
        ASSERT_TRUE(got.error);
        EXPECT_FALSE(got.error.As<ErrorResponse>());
        EXPECT_FALSE(got.error.As<EmptyResponseBodyError>());
        break;
    }
  }
}

// The length 13 is given explicitly because the embedded NUL would otherwise end the literal. CR
// LF, NUL, 0xff and broken JSON all reach the writer unchanged, appended after what out already
// held.
TEST_F(ClientTest, WriterGetsTheBytesUnchanged) {
  const std::string raw = std::string("line 1\r\n\0bin\xff", 13) + "{not json";
  server.Answer("GET", "/log", 200, raw, "text/plain");
  std::string out = "kept:";
  DoResult got = client.Do(Request(server.url() + "/log"), Dest::Writer(&out));
  ASSERT_FALSE(got.error) << got.error.Text();
  EXPECT_EQ(out, "kept:" + raw);

  // A sink that fails makes its error the error of Do, word for word.
  DoResult failed =
      client.Do(Request(server.url() + "/log"),
                Dest::Writer([](std::string_view) { return support::Error::New("disk full"); }));
  EXPECT_EQ(failed.error.Text(), "disk full");
}

// The headers named in origin_bound_headers are dropped when the 302 leads to a different port,
// which is another origin. Other headers, such as the request id, still follow the redirect. On
// the 307 back to the same origin, the bound headers are kept.
TEST_F(ClientTest, RedirectToAnotherOriginDropsCredentials) {
  RecordingServer other;
  other.Answer("GET", "/landing", 200, R"({"name":"there"})");
  server.On("GET", "/moved", [&](const RecordedRequest&) {
    return Reply{302, "", "text/plain", {{"Location", other.url() + "/landing"}}};
  });
  server.On("GET", "/here", [&](const RecordedRequest&) {
    return Reply{307, "", "text/plain", {{"Location", server.url() + "/landing"}}};
  });
  server.Answer("GET", "/landing", 200, R"({"name":"here"})");
  // Made after `other`, so its kept-alive connection closes before `other` stops. The names
  // that stay on their origin are the caller's, as the service's client gives them.
  support::HttpClientOptions options;
  options.origin_bound_headers = {"Authorization", "Refresh_token", "X-Github-Token"};
  Client redirected(options);

  auto request = [](const std::string& url) {
    Request r(url);
    r.Set("Authorization", "tok")
        .Set("refresh_token", "rt")
        .Set("X-Github-Token", "gh")
        .Set("Korvo-Vantrel-RequestId", "id");
    return r;
  };
  Thing thing;
  DoResult got = redirected.Do(request(server.url() + "/moved"), Dest::Json(&thing));
  ASSERT_FALSE(got.error) << got.error.Text();
  EXPECT_EQ(thing.name, "there");
  auto landed = other.requests();
  ASSERT_EQ(landed.size(), 1u);
  for (const char* h : {"Authorization", "Refresh_token", "X-Github-Token"})
    EXPECT_FALSE(landed[0].HasHeader(h)) << h;
  EXPECT_EQ(landed[0].Header("Korvo-Vantrel-Requestid"), "id");

  // The same origin keeps them.
  server.ClearRequests();
  got = redirected.Do(request(server.url() + "/here"), Dest::Json(&thing));
  ASSERT_FALSE(got.error) << got.error.Text();
  EXPECT_EQ(thing.name, "here");
  auto same = server.requests();
  // Both the "/here" request and the "/landing" request it was sent on to are recorded on the same
  // server.
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[1].path, "/landing");
  EXPECT_EQ(same[1].Header("Authorization"), "tok");
  EXPECT_EQ(same[1].Header("Refresh_token"), "rt");
}

// A server that served once and was then destroyed leaves a port that refuses connections.
// Transport failures and timeouts give an error and no response.
TEST_F(ClientTest, TransportFailuresGiveNoResponse) {
  int closed_port;
  {
    RecordingServer gone;
    WaitUntilServing(gone);
    closed_port = gone.port();
  }
  DoResult refused = client.Do(Request("http://127.0.0.1:" + std::to_string(closed_port) + "/"));
  EXPECT_TRUE(refused.error);
  EXPECT_FALSE(refused.response);

  server.On("GET", "/slow", [](const RecordedRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return Reply{200, "{}", "application/json", {}};
  });
  // A 200 ms bound against an answer that takes 1500 ms.
  Client limited(support::HttpClientOptions{.limits = {.timeout = std::chrono::milliseconds(200)}});
  DoResult late = limited.Do(Request(server.url() + "/slow"));
  EXPECT_TRUE(late.error);
  EXPECT_FALSE(late.response);

  // A request may bring bounds of its own: a long wait, or a smaller answer.
  Request patient(server.url() + "/slow");
  // The request's own bounds replace the client's: with timeout 0 and a 5-second progress window,
  // the 1.5-second answer is waited for.
  patient.Limits(
      {.timeout = std::chrono::milliseconds(0), .progress_window = std::chrono::seconds(5)});
  DoResult waited = limited.Do(patient);
  EXPECT_FALSE(waited.error) << waited.error.Text();
  Request small(server.url() + "/slow");
  // The answer "{}" is 2 bytes, one over the bound. A writer destination takes it, and the error
  // names the method and the address.
  small.Limits({.max_body_bytes = 1});
  DoResult large =
      client.Do(small, Dest::Writer([](std::string_view) { return support::Error(); }));
  EXPECT_EQ(large.error.Text(),
            "Get \"" + server.url() + "/slow\": the answer is larger than 1 byte");
}

// Infinity has no JSON form, so the body's encode error shows up at Build as "Invalid JSON
// request". "%zz" is caught only because the added Query forces the address to be parsed. "BAD
// METHOD" contains a space, so it is not a token. None of these requests reaches the server.
TEST_F(ClientTest, BuildFailureSendsNothing) {
  struct Sized {
    double size = 0;
    static constexpr auto JsonFields() {
      return support::json::Fields("Sized", support::json::Field("size", &Sized::size));
    }
  };
  server.Answer("*", "/x", 200, "{}");
  const std::string url = server.url() + "/x";
  Request bad_body = PostRequest(url);
  bad_body.Body(Sized{std::numeric_limits<double>::infinity()});
  Request bad_address = Request(url + "%zz");
  bad_address.Query("a", "1");
  Request bad_method = Request(url);
  bad_method.Method("BAD METHOD");
  for (const Request* r : {&bad_body, &bad_address, &bad_method}) {
    DoResult got = client.Do(*r);
    EXPECT_TRUE(got.error);
    EXPECT_FALSE(got.response);
  }
  EXPECT_THAT(server.requests(), IsEmpty());
}

}  // namespace
}  // namespace hostkit::rest

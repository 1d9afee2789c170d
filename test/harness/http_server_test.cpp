/*
 * Tests drive the HTTP server with raw bytes over a loopback socket and compare the exact bytes it
 * writes back. A fixture records, under a mutex, every request its handler receives and answers
 * each with one response the test sets beforehand. One test checks that a request is kept as sent
 * and checks the layout of the reply. The other covers keep-alive, 100 Continue, 204 replies and
 * malformed requests.
 */
#include "test/harness/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {
namespace {

using namespace std::string_literals;

// Sends raw bytes over one connection and returns everything the server wrote back until it
// closed the connection.
std::string Exchange(int port, const std::string& bytes) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // MSG_NOSIGNAL turns a write to a connection the server has already closed into an error instead
  // of a SIGPIPE that would end the test binary.
  EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  std::string out;
  char buf[4096];
  // The loop ends only when recv returns 0 or an error, so every exchange here must leave the
  // server closing the connection, as the Connection: close headers and the malformed requests do.
  for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fd);
  return out;
}

struct Fixture {
  std::mutex mu;
  std::vector<HttpRequest> seen;
  HttpResponse answer;
  std::unique_ptr<HttpServer> server;

  Fixture() {
    auto s = HttpServer::Listen(0, [this](const HttpRequest& r) {
      // The handler may run on several connection threads at once, so both the record and the read
      // of answer happen under the lock.
      std::lock_guard<std::mutex> lock(mu);
      seen.push_back(r);
      return answer;
    });
    EXPECT_TRUE(s);
    server = std::move(*s);
  }
};

TEST(HttpServerTest, KeepsTheRequestAsItCameOverTheWire) {
  Fixture f;
  // The fields are status, body, content type and extra headers; the expected reply shows
  // Content-Type first, the extra headers in order (an empty value still sent), then
  // Content-Length 4 for "made" and the request's Connection: close.
  f.answer = {201, "made", "text/plain", {{"Location", "/x"}, {"X-Empty", ""}}};
  // The s suffix keeps the embedded NUL: the first chunk is the 3 bytes "ab\0", and the second
  // chunk's ";ext=1" extension is dropped, giving a 5-byte body.
  const std::string reply = Exchange(
      f.server->port(),
      "PUT /a%2Fb?x=%20y&z HTTP/1.1\r\nHost: h\r\nX-Github-Token:\r\nzeta: 1\r\nAlpha:  a%41b \r\n"
      "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
      "3\r\nab\0\r\n2;ext=1\r\ncd\r\n0\r\n\r\n"s);
  EXPECT_EQ(reply,
            "HTTP/1.1 201 Created\r\nContent-Type: text/plain\r\nLocation: /x\r\nX-Empty: \r\n"
            "Content-Length: 4\r\nConnection: close\r\n\r\nmade");
  ASSERT_EQ(f.seen.size(), 1u);
  const HttpRequest& r = f.seen[0];
  EXPECT_EQ(r.method, "PUT");
  EXPECT_EQ(r.target, "/a%2Fb?x=%20y&z");
  EXPECT_EQ(r.path, "/a%2Fb");
  EXPECT_EQ(r.query, "x=%20y&z");
  // Names as sent, in order, empty values kept, values not decoded.
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"Host", "h"},      {"X-Github-Token", ""},           {"zeta", "1"},
      {"Alpha", "a%41b"}, {"Transfer-Encoding", "chunked"}, {"Connection", "close"}};
  // "Alpha:  a%41b " shows that spaces around a value are trimmed but escapes are left as they
  // are.
  EXPECT_EQ(r.headers, headers);
  EXPECT_EQ(r.HeaderValues("x-github-token"), std::vector<std::string>{""});
  EXPECT_TRUE(r.HasHeader("X-GITHUB-TOKEN"));
  EXPECT_FALSE(r.HasHeader("X-Other"));
  EXPECT_EQ(r.body, std::string("ab\0cd", 5));
}

TEST(HttpServerTest, AnswersKeepAliveContinueNoContentAndMalformedRequests) {
  Fixture f;
  // An empty content type sends no Content-Type, and a 204 gets no Content-Length, as the expected
  // bytes below show.
  f.answer = {204, "", "", {}};
  // Two requests on one connection, the first with a Content-Length body after 100 Continue;
  // a 204 carries no length.
  EXPECT_EQ(Exchange(f.server->port(),
                     "POST /p HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nhi"
                     "HEAD /h HTTP/1.1\r\nConnection: close\r\n\r\n"),
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n"
            "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
  ASSERT_EQ(f.seen.size(), 2u);
  EXPECT_EQ(f.seen[0].body, "hi");
  EXPECT_EQ(f.seen[1].method, "HEAD");

  // What does not parse is answered 400 or 413 and never reaches the handler.
  for (const char* bad : {"GET\r\n\r\n", "GET / HTTP/1.1\r\nno colon\r\n\r\n",
                          "POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n"}) {
    const std::string reply = Exchange(f.server->port(), bad);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 400 ") || reply.starts_with("HTTP/1.1 413 ")) << reply;
  }
  EXPECT_EQ(f.seen.size(), 2u);
}

}  // namespace
}  // namespace testing_support

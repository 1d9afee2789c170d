/*
 * Serves HTTP/1.1 on the loopback for tests. An acceptor thread polls the listening socket and
 * starts a worker thread for each connection. Each worker reads one request at a time from its own
 * buffer, passes it to the handler and writes the reply with Render. Bytes beyond a request stay
 * in that buffer, so keep-alive connections work. The workers list, guarded by mu, pairs each
 * thread with a shared descriptor that its worker sets to -1 after closing it; the destructor
 * shuts down the live ones before joining. IdleFor measures the time since a request head was last
 * read.
 */
#include "test/harness/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "support/fmt.h"
#include "support/http_client.h"
#include "support/strings.h"

namespace testing_support {

namespace {

// A head that grows past kMaxHead without a blank line gets 431. A Content-Length or a running
// chunked total above kMaxBody is refused.
constexpr size_t kMaxHead = 1 << 20;
constexpr size_t kMaxBody = size_t{1} << 30;
constexpr int kPollMillis = 200;
// A connection with nothing to say for this long is closed.
constexpr auto kConnectionIdle = std::chrono::seconds(30);

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL stops a vanished peer from raising SIGPIPE in the test process; such a send
    // fails and SendAll returns false.
    ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string Status(int status) {
  std::string_view text = support::HttpStatusText(status);
  // A code for which HttpStatusText gives no text is rendered as the number followed by "Status".
  return std::to_string(status) + " " + std::string(text.empty() ? "Status" : text);
}

// A 204 carries neither a body nor its length; the handler's own headers follow as given, so a
// test can serve what a hostile peer would.
std::string Render(const HttpResponse& r, bool head, bool close) {
  std::string out = "HTTP/1.1 " + Status(r.status) + "\r\n";
  if (!r.content_type.empty()) out += "Content-Type: " + r.content_type + "\r\n";
  for (const auto& [k, v] : r.headers) out += k + ": " + v + "\r\n";
  // A streamed body has no length in advance, so its end is marked by closing the connection,
  // which Serve does after the stream.
  if (r.status != 204 && !r.stream)
    out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  if (close || r.stream) out += "Connection: close\r\n";
  out += "\r\n";
  if (!head && r.status != 204) out += r.body;
  return out;
}

}  // namespace

// Header returns the first match, or an empty string when there is none, so HasHeader is what
// tells a missing header from an empty one.
std::vector<std::string> HttpRequest::HeaderValues(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : headers)
    if (support::EqualFold(k, name)) out.push_back(v);
  return out;
}

std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (support::EqualFold(k, name)) return v;
  return {};
}

bool HttpRequest::HasHeader(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (support::EqualFold(k, name)) return true;
  return false;
}

struct HttpServer::Impl {
  int listen_fd = -1;
  Handler handler;
  std::atomic<bool> stopping{false};
  // Kept as a plain tick count so that it can be atomic; IdleFor turns it back into a duration.
  std::atomic<int64_t> last_request{0};  // steady clock ticks
  std::thread acceptor;
  std::mutex mu;
  // One connection: its thread and its socket, -1 once closed (under mu, so that a stop never
  // shuts down a number the system has handed out again).
  struct Worker {
    std::thread thread;
    std::shared_ptr<int> fd;
  };
  std::vector<Worker> workers;

  void Touch() { last_request = std::chrono::steady_clock::now().time_since_epoch().count(); }
  // Appends what arrives to buf; false when the peer closed, the connection idled out or the
  // server stops.
  bool ReadMore(int fd, std::string& buf) {
    auto deadline = std::chrono::steady_clock::now() + kConnectionIdle;
    // The idle deadline restarts on each call, so a peer that sends a little every few seconds is
    // never cut off; only kConnectionIdle of silence ends the read.
    while (!stopping && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      int ready = poll(&p, 1, kPollMillis);
      if (ready < 0 && errno != EINTR) return false;
      if (ready <= 0) continue;
      char chunk[65536];
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      buf.append(chunk, static_cast<size_t>(n));
      return true;
    }
    return false;
  }
  void Serve(int fd);
  // Reads one request off the connection; nullopt ends the connection, with *reply set when
  // the request was malformed and deserves an answer.
  std::optional<HttpRequest> ReadHttpRequest(int fd, std::string& buf,
                                             std::optional<HttpResponse>* reply);
};

std::optional<HttpRequest> HttpServer::Impl::ReadHttpRequest(int fd, std::string& buf,
                                                             std::optional<HttpResponse>* reply) {
  auto bad = [reply](int status, const char* why) -> std::optional<HttpRequest> {
    *reply =
        HttpResponse{status, support::Sprintf("{\"code\":\"bad_request\",\"message\":%q}", why)};
    return std::nullopt;
  };
  size_t head_end;
  // Reading stops at the first blank line, and the bytes after it stay in buf as the start of the
  // body. The size check comes before each read, so a head can pass kMaxHead by up to one 64 KiB
  // read before it is refused.
  while ((head_end = buf.find("\r\n\r\n")) == std::string::npos) {
    if (buf.size() > kMaxHead) return bad(431, "request head too large");
    if (!ReadMore(fd, buf)) return std::nullopt;
  }
  std::string head = buf.substr(0, head_end);
  buf.erase(0, head_end + 4);
  Touch();

  HttpRequest req;
  size_t line_end = head.find("\r\n");
  std::string line = head.substr(0, line_end);
  // The method runs to the first space and the target lies between the first and the last space,
  // so "GET /a b HTTP/1.1" gives the target "/a b". A line with a single space is rejected.
  size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1) return bad(400, "malformed request line");
  req.method = line.substr(0, sp1);
  req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t q = req.target.find('?');
  req.path = req.target.substr(0, q);
  if (q != std::string::npos) req.query = req.target.substr(q + 1);

  size_t content_length = 0;
  bool chunked = false;
  size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    std::string field = head.substr(pos, end - pos);
    pos = end + 2;
    size_t colon = field.find(':');
    if (colon == std::string::npos) return bad(400, "malformed header line");
    std::string name = field.substr(0, colon), value = Trim(field.substr(colon + 1));
    if (strcasecmp(name.c_str(), "Content-Length") == 0) {
      auto n = support::ParseUint(value);
      // An unreadable Content-Length, or one above kMaxBody, is answered with 413. When several
      // Content-Length headers are sent, the last one wins.
      if (!n || *n > kMaxBody) return bad(413, "bad or too large Content-Length");
      content_length = static_cast<size_t>(*n);
    }
    if (strcasecmp(name.c_str(), "Transfer-Encoding") == 0 &&
        support::ToLower(value).find("chunked") != std::string::npos)
      chunked = true;
    req.headers.emplace_back(std::move(name), std::move(value));
  }
  // The interim reply is sent before the body is read, so a client that waits for it goes on to
  // send the body.
  if (support::EqualFold(req.Header("Expect"), "100-continue"))
    SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");

  if (chunked) {
    while (true) {
      size_t le;
      while ((le = buf.find("\r\n")) == std::string::npos)
        if (!ReadMore(fd, buf)) return std::nullopt;
      // The chunk size is hex up to any ';' extension or CR, so "1a;x=y" gives 26.
      auto size = support::ParseUint(Trim(buf.substr(0, buf.find_first_of(";\r"))), 16);
      if (!size || req.body.size() + *size > kMaxBody) return bad(400, "bad chunk size");
      // Waits for the size line, the data and the CRLF after it; those two closing bytes are
      // erased without being checked.
      while (buf.size() < le + 2 + *size + 2)
        if (!ReadMore(fd, buf)) return std::nullopt;
      req.body.append(buf, le + 2, *size);
      buf.erase(0, le + 2 + *size + 2);
      if (*size == 0) break;  // no client of these servers sends trailers
    }
  } else {
    while (buf.size() < content_length)
      if (!ReadMore(fd, buf)) return std::nullopt;
    req.body = buf.substr(0, content_length);
    buf.erase(0, content_length);
  }
  return req;
}

void HttpServer::Impl::Serve(int fd) {
  std::string buf;
  while (!stopping) {
    std::optional<HttpResponse> reply;
    auto req = ReadHttpRequest(fd, buf, &reply);
    if (!req) {
      // A malformed request gets its error reply with Connection: close, and the connection ends
      // in either case.
      if (reply) SendAll(fd, Render(*reply, false, true));
      break;
    }
    HttpResponse r = handler(*req);
    bool close = support::EqualFold(req->Header("Connection"), "close");
    SendAll(fd, Render(r, req->method == "HEAD", close));
    if (r.stream && req->method != "HEAD") {
      // The writer passed to the stream returns false once the server is stopping or a send fails.
      // The connection then ends, which marks the end of the streamed body.
      r.stream([this, fd](std::string_view bytes) { return !stopping && SendAll(fd, bytes); });
      break;
    }
    if (close) break;
  }
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl, int port)
    : impl_(std::move(impl)), port_(port) {}

support::Result<std::unique_ptr<HttpServer>> HttpServer::Listen(int port, Handler handler) {
  if (port < 0 || port > 65535) return support::Fail(support::Errorf("invalid port %d", port));
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return support::Fail(support::Errorf("socket: %s", std::strerror(errno)));
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
    int err = errno;
    close(fd);
    return support::Fail(support::Errorf("listen on 127.0.0.1:%d: %s", port, std::strerror(err)));
  }
  socklen_t len = sizeof addr;
  // getsockname reads back the actual port, so Listen(0) gets a port chosen by the system and the
  // server records it.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

  auto impl = std::make_unique<Impl>();
  impl->listen_fd = fd;
  impl->handler = std::move(handler);
  impl->Touch();
  // The acceptor captures the raw Impl; the destructor joins the acceptor before the Impl is
  // destroyed.
  Impl* raw = impl.get();
  impl->acceptor = std::thread([raw] {
    while (!raw->stopping) {
      pollfd p{raw->listen_fd, POLLIN, 0};
      if (poll(&p, 1, kPollMillis) <= 0) continue;
      int c = accept4(raw->listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      auto conn = std::make_shared<int>(c);
      std::lock_guard<std::mutex> lock(raw->mu);
      // Finished connections are joined as new ones come, so a long demo does not pile them up.
      std::erase_if(raw->workers, [](Impl::Worker& w) {
        if (*w.fd >= 0) return false;
        w.thread.join();
        return true;
      });
      raw->workers.push_back({std::thread([raw, conn] {
                                raw->Serve(*conn);
                                std::lock_guard<std::mutex> lock(raw->mu);
                                close(*conn);
                                *conn = -1;
                              }),
                              conn});
    }
  });
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl), ntohs(addr.sin_port)));
}

HttpServer::~HttpServer() {
  impl_->stopping = true;
  // Shutting the sockets down wakes the acceptor and every connection at once.
  shutdown(impl_->listen_fd, SHUT_RDWR);
  impl_->acceptor.join();
  std::vector<Impl::Worker> workers;
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Only live descriptors are shut down. The list is swapped out so that the threads are joined
    // without holding mu, because each worker takes mu on its way out.
    for (Impl::Worker& w : impl_->workers)
      if (*w.fd >= 0) shutdown(*w.fd, SHUT_RDWR);
    workers.swap(impl_->workers);
  }
  for (auto& w : workers) w.thread.join();
  // The listening socket is closed only after the acceptor has been joined, so accept4 is never
  // called on a descriptor number the system has handed out again.
  close(impl_->listen_fd);
}

std::chrono::steady_clock::duration HttpServer::IdleFor() const {
  auto last = std::chrono::steady_clock::duration(impl_->last_request.load());
  return std::chrono::steady_clock::now().time_since_epoch() - last;
}

}  // namespace testing_support

#include "test/harness/recording_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace testing_support {

// A deliberately small HTTP/1.1 server: it keeps every header exactly as it came over the
// wire (empty values included), which general-purpose servers normalise away.

std::vector<std::string> RecordedRequest::HeaderValues(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) out.push_back(v);
  return out;
}

std::string RecordedRequest::Header(const std::string& name) const {
  auto values = HeaderValues(name);
  return values.empty() ? std::string() : values.front();
}

struct RecordingServer::Impl {
  int listen_fd = -1;
  std::atomic<bool> stopping{false};
  std::thread acceptor;
  std::mutex mu;
  std::vector<std::thread> workers;
  std::vector<int> open_fds;
  std::vector<RecordedRequest> requests;
  std::map<std::pair<std::string, std::string>, Handler> routes;
  struct Expectation {
    std::string method, target;
    Reply reply;
    bool met = false;
  };
  std::vector<Expectation> expectations;
  std::vector<std::string> unmatched;  // "METHOD target" of each request that matched nothing

  void Serve(int fd);
  Reply Dispatch(const RecordedRequest& rec);
};

namespace {

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// Reads from fd into buf until it holds `need` bytes past `from`, or the peer closes.
bool ReadMore(int fd, std::string& buf) {
  char chunk[65536];
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 10000) <= 0) return false;
  ssize_t n = recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buf.append(chunk, static_cast<size_t>(n));
  return true;
}

std::string Param(const std::string& header, const std::string& name) {
  auto pos = header.find(name + "=");
  if (pos == std::string::npos) return {};
  pos += name.size() + 1;
  if (pos < header.size() && header[pos] == '"') {
    auto end = header.find('"', pos + 1);
    return header.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
  }
  auto end = header.find(';', pos);
  return Trim(header.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
}

std::vector<RecordedPart> ParseMultipart(const std::string& content_type, const std::string& body) {
  std::vector<RecordedPart> parts;
  if (content_type.find("multipart/") == std::string::npos) return parts;
  std::string boundary = Param(content_type, "boundary");
  if (boundary.empty()) return parts;
  const std::string delim = "--" + boundary;
  size_t pos = body.find(delim);
  while (pos != std::string::npos) {
    pos += delim.size();
    if (body.compare(pos, 2, "--") == 0) break;
    pos += 2;  // CRLF
    size_t head_end = body.find("\r\n\r\n", pos);
    if (head_end == std::string::npos) break;
    RecordedPart part;
    std::string head = body.substr(pos, head_end - pos);
    size_t line_start = 0;
    while (line_start <= head.size()) {
      size_t line_end = head.find("\r\n", line_start);
      std::string line = head.substr(line_start, line_end == std::string::npos ? std::string::npos : line_end - line_start);
      auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string key = line.substr(0, colon), value = Trim(line.substr(colon + 1));
        if (strcasecmp(key.c_str(), "Content-Disposition") == 0) {
          part.name = Param(value, "name");
          part.filename = Param(value, "filename");
        } else if (strcasecmp(key.c_str(), "Content-Type") == 0) {
          part.content_type = value;
        }
      }
      if (line_end == std::string::npos) break;
      line_start = line_end + 2;
    }
    size_t content_start = head_end + 4;
    size_t next = body.find("\r\n" + delim, content_start);
    if (next == std::string::npos) break;
    part.content = body.substr(content_start, next - content_start);
    parts.push_back(std::move(part));
    pos = next + 2;
  }
  return parts;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

Reply RecordingServer::Impl::Dispatch(const RecordedRequest& rec) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(mu);
    requests.push_back(rec);
    for (Expectation& e : expectations) {
      if (e.met || e.method != rec.method || e.target != rec.target) continue;
      e.met = true;
      return e.reply;
    }
    auto it = routes.find({rec.method, rec.path});
    if (it == routes.end()) it = routes.find({"*", rec.path});
    if (it != routes.end()) handler = it->second;
    else unmatched.push_back(rec.method + " " + rec.target);
  }
  if (handler) return handler(rec);
  return Reply{404, "{\"error\":\"no route\"}", "application/json", {}};
}

void RecordingServer::Impl::Serve(int fd) {
  std::string buf;
  while (!stopping) {
    size_t head_end;
    while ((head_end = buf.find("\r\n\r\n")) == std::string::npos)
      if (!ReadMore(fd, buf)) return;
    RecordedRequest rec;
    std::string head = buf.substr(0, head_end);
    buf.erase(0, head_end + 4);
    size_t line_end = head.find("\r\n");
    std::string request_line = head.substr(0, line_end);
    auto sp1 = request_line.find(' '), sp2 = request_line.rfind(' ');
    if (sp1 == std::string::npos || sp2 == sp1) return;
    rec.method = request_line.substr(0, sp1);
    rec.target = request_line.substr(sp1 + 1, sp2 - sp1 - 1);
    auto q = rec.target.find('?');
    rec.path = rec.target.substr(0, q);
    rec.raw_query = q == std::string::npos ? std::string() : rec.target.substr(q + 1);
    size_t content_length = 0;
    bool chunked = false;
    size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
    while (pos < head.size()) {
      size_t end = head.find("\r\n", pos);
      std::string line = head.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? head.size() : end + 2;
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string key = line.substr(0, colon), value = Trim(line.substr(colon + 1));
      if (strcasecmp(key.c_str(), "Content-Length") == 0) content_length = std::stoul(value);
      if (strcasecmp(key.c_str(), "Transfer-Encoding") == 0 && value.find("chunked") != std::string::npos) chunked = true;
      rec.headers.emplace_back(key, value);
    }
    if (chunked) {
      while (true) {
        size_t le;
        while ((le = buf.find("\r\n")) == std::string::npos)
          if (!ReadMore(fd, buf)) return;
        size_t size = std::stoul(buf.substr(0, le), nullptr, 16);
        while (buf.size() < le + 2 + size + 2)
          if (!ReadMore(fd, buf)) return;
        rec.body.append(buf, le + 2, size);
        buf.erase(0, le + 2 + size + 2);
        if (size == 0) break;
      }
    } else {
      while (buf.size() < content_length)
        if (!ReadMore(fd, buf)) return;
      rec.body = buf.substr(0, content_length);
      buf.erase(0, content_length);
    }
    rec.parts = ParseMultipart(rec.Header("Content-Type"), rec.body);
    Reply reply = Dispatch(rec);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.content_type.empty()) out += "Content-Type: " + reply.content_type + "\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    if (rec.method != "HEAD") out += reply.body;
    SendAll(fd, out);
  }
}

RecordingServer::RecordingServer() : impl_(std::make_unique<Impl>()) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0)
    throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  impl_->listen_fd = fd;
  impl_->acceptor = std::thread([impl = impl_.get()] {
    while (!impl->stopping) {
      pollfd p{impl->listen_fd, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept(impl->listen_fd, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard<std::mutex> lock(impl->mu);
      impl->open_fds.push_back(c);
      impl->workers.emplace_back([impl, c] { impl->Serve(c); });
    }
  });
}

RecordingServer::~RecordingServer() {
  impl_->stopping = true;
  impl_->acceptor.join();
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (int fd : impl_->open_fds) shutdown(fd, SHUT_RDWR);
  }
  for (auto& t : impl_->workers) t.join();
  for (int fd : impl_->open_fds) close(fd);
  close(impl_->listen_fd);
}

std::string RecordingServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RecordingServer::On(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->routes[{method, path}] = std::move(handler);
}

void RecordingServer::Answer(const std::string& method, const std::string& path, int status,
                             std::string body, std::string content_type) {
  On(method, path, [status, body = std::move(body), content_type = std::move(content_type)](
                       const RecordedRequest&) { return Reply{status, body, content_type, {}}; });
}

void RecordingServer::Expect(const std::string& method, const std::string& target, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->expectations.push_back({method, target, std::move(reply)});
}

std::vector<std::string> RecordingServer::Verify() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  std::vector<std::string> out;
  for (const std::string& r : impl_->unmatched) out.push_back("unexpected request: " + r);
  for (const auto& e : impl_->expectations)
    if (!e.met) out.push_back("expected request not received: " + e.method + " " + e.target);
  return out;
}

std::vector<RecordedRequest> RecordingServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->requests;
}

void RecordingServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->requests.clear();
  impl_->expectations.clear();
  impl_->unmatched.clear();
}

}  // namespace testing_support

/*
 * Wraps the HTTP server to record every request, with multipart bodies split into parts, and to
 * answer it. Dispatch first tries one-shot expectations matched by method and exact target, then
 * routes keyed by method and path with "*" standing for any method; otherwise it answers 404 and
 * logs the request as unmatched. Every table lives in Impl under one mutex, and route handlers run
 * after it is released. Verify reports the unmatched requests and the expectations not yet met.
 */
#include "test/harness/recording_server.h"

#include <stdexcept>

#include "support/strings.h"
#include "test/harness/http_server.h"

namespace testing_support {

std::vector<std::string> RecordedRequest::HeaderValues(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : headers)
    if (support::EqualFold(k, name)) out.push_back(v);
  return out;
}

std::string RecordedRequest::Header(const std::string& name) const {
  auto values = HeaderValues(name);
  return values.empty() ? std::string() : values.front();
}

struct RecordingServer::Impl {
  // Declared first, it would be destroyed last, after the mutex and tables its handler uses; the
  // destructor resets it explicitly first.
  std::unique_ptr<HttpServer> server;
  std::mutex mu;
  std::vector<RecordedRequest> requests;
  // Keyed by method and path without the query, so "/a?x=1" and "/a" share a route.
  std::map<std::pair<std::string, std::string>, Handler> routes;
  struct Expectation {
    std::string method, target;
    Reply reply;
    // Each expectation answers one request only; two identical ones answer two requests in the
    // order they were added.
    bool met = false;
  };
  std::vector<Expectation> expectations;
  std::vector<std::string> unmatched;  // "METHOD target" of each request that matched nothing

  Reply Dispatch(const RecordedRequest& rec);
};

namespace {

// A quoted value runs to the closing quote (the rest of the string if none); an unquoted one runs
// to the next ';' and is trimmed, so `multipart/form-data; boundary=abc ; x` gives "abc".
std::string Param(const std::string& header, const std::string& name) {
  auto pos = header.find(name + "=");
  if (pos == std::string::npos) return {};
  pos += name.size() + 1;
  if (pos < header.size() && header[pos] == '"') {
    auto end = header.find('"', pos + 1);
    return header.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
  }
  auto end = header.find(';', pos);
  return support::TrimSpace(
      header.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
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
    // A delimiter followed by "--" is the closing one.
    if (body.compare(pos, 2, "--") == 0) break;
    pos += 2;  // CRLF
    size_t head_end = body.find("\r\n\r\n", pos);
    if (head_end == std::string::npos) break;
    RecordedPart part;
    std::string head = body.substr(pos, head_end - pos);
    size_t line_start = 0;
    // The <= bound lets the last header line, which has no CRLF after it, be read before the npos
    // break.
    while (line_start <= head.size()) {
      size_t line_end = head.find("\r\n", line_start);
      std::string line = head.substr(
          line_start, line_end == std::string::npos ? std::string::npos : line_end - line_start);
      auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string key = line.substr(0, colon), value = support::TrimSpace(line.substr(colon + 1));
        if (support::EqualFold(key, "Content-Disposition")) {
          part.name = Param(value, "name");
          part.filename = Param(value, "filename");
        } else if (support::EqualFold(key, "Content-Type")) {
          part.content_type = value;
        }
      }
      if (line_end == std::string::npos) break;
      line_start = line_end + 2;
    }
    size_t content_start = head_end + 4;
    // Content ends at the CRLF before the next delimiter, so that CRLF is not part of it; a part
    // with no following delimiter is dropped.
    size_t next = body.find("\r\n" + delim, content_start);
    if (next == std::string::npos) break;
    part.content = body.substr(content_start, next - content_start);
    parts.push_back(std::move(part));
    // Skipping the CRLF puts pos back on the delimiter, which the loop steps over again.
    pos = next + 2;
  }
  return parts;
}

}  // namespace

Reply RecordingServer::Impl::Dispatch(const RecordedRequest& rec) {
  // The handler is copied out and called after the lock is released, so it may call On, Expect or
  // requests() without deadlocking on the non-recursive mutex.
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(mu);
    // Every request is recorded, whether or not anything answers it.
    requests.push_back(rec);
    for (Expectation& e : expectations) {
      if (e.met || e.method != rec.method || e.target != rec.target) continue;
      e.met = true;
      return e.reply;
    }
    auto it = routes.find({rec.method, rec.path});
    if (it == routes.end()) it = routes.find({"*", rec.path});
    if (it != routes.end())
      handler = it->second;
    else
      unmatched.push_back(rec.method + " " + rec.target);
  }
  if (handler) return handler(rec);
  return Reply{404, "{\"error\":\"no route\"}", "application/json", {}};
}

RecordingServer::RecordingServer() : impl_(std::make_unique<Impl>()) {
  // The raw Impl pointer stays valid because the destructor stops the server before impl_ is
  // freed.
  auto server = HttpServer::Listen(0, [impl = impl_.get()](const HttpRequest& r) {
    // parts starts empty and is filled on the next line.
    RecordedRequest rec{r.method, r.path, r.query, r.target, r.headers, r.body, {}};
    rec.parts = ParseMultipart(rec.Header("Content-Type"), rec.body);
    return impl->Dispatch(rec);
  });
  if (!server) throw std::runtime_error(server.error().Text());
  port_ = (*server)->port();
  impl_->server = std::move(*server);
}

// The server goes first, so that no connection still dispatches into what is destroyed.
RecordingServer::~RecordingServer() { impl_->server.reset(); }

std::string RecordingServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RecordingServer::On(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // A second route for the same method and path replaces the first.
  impl_->routes[{method, path}] = std::move(handler);
}

void RecordingServer::Answer(const std::string& method, const std::string& path, int status,
                             std::string body, std::string content_type) {
  // The fixed reply is copied out for each request it answers.
  On(method, path,
     [status, body = std::move(body),
      content_type = std::move(content_type)](const RecordedRequest&) {
       return Reply{status, body, content_type, {}};
     });
}

void RecordingServer::Expect(const std::string& method, const std::string& target, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // target is compared exactly, query included.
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
  // Expectations and unmatched requests are cleared too, but routes are kept.
  impl_->expectations.clear();
  impl_->unmatched.clear();
}

}  // namespace testing_support

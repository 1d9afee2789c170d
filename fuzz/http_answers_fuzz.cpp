// The transport's reading of answers: status lines, headers, chunked and coded bodies, as a
// server on 127.0.0.1 writes them to support::HttpClient::Send, then the retry decision and
// wait that the core takes from the answer.
//
// An input's first byte chooses how the rest is used:
// - even ('R'): the rest is written raw as the whole answer, whatever it holds;
// - odd ('S'): the rest describes an answer the target frames itself (status, one header,
//   chunked or not, in a content coding or not, then the body), and what Send hands back must
//   be exactly that status, header and body.
//
// The loopback server is also every request's proxy (http_proxy, https_proxy), so a redirect
// to any address comes back to it: nothing an input says leaves this machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/retry_client.h"
#include "fuzz/harness.h"
#include "support/http_client.h"

namespace {

// What the server answers to every connection of the current input.
struct Answer {
  std::mutex mu;
  std::string bytes;
};

Answer& Current() {
  static Answer answer;
  return answer;
}

std::string& ServerUrl() {
  static std::string url;
  return url;
}

// Reads the request head (a GET or a proxy's CONNECT carries no body), so that closing after
// the answer sends no reset that could drop answer bytes the client has not read yet.
void ReadRequestHead(int fd) {
  std::string head;
  char buf[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < (64 << 10)) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
}

void Serve(int listener) {
  for (;;) {
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0) continue;
    const timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    ReadRequestHead(fd);
    std::string bytes;
    {
      std::lock_guard<std::mutex> lock(Current().mu);
      bytes = Current().bytes;
    }
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::close(fd);
  }
}

void StartServer() {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) fuzz::Broken("no socket for the loopback server");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 64) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    fuzz::Broken("the loopback server cannot listen");
  ServerUrl() = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  std::thread(Serve, listener).detach();
  // Every request, the first and each redirect, goes through the server as its proxy.
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::setenv(name, ServerUrl().c_str(), 1);
  for (const char* name : {"no_proxy", "NO_PROXY"}) ::unsetenv(name);
}

// Takes bytes from the front of the input; past its end, zeros.
struct Cursor {
  std::string_view rest;
  uint8_t Byte() {
    if (rest.empty()) return 0;
    const auto b = static_cast<uint8_t>(rest.front());
    rest.remove_prefix(1);
    return b;
  }
};

// body compressed by zlib: window_bits 16 + 15 for gzip, 15 for zlib-wrapped deflate, -15 raw.
std::string Compress(std::string_view body, int window_bits) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    fuzz::Broken("deflateInit2");
  std::string out(deflateBound(&z, body.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) fuzz::Broken("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Cuts the payload into chunks whose sizes come from the seed; some carry an extension.
std::string Chunked(std::string_view payload, uint8_t seed) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  uint32_t state = seed | 1u;
  while (!payload.empty()) {
    state = state * 1103515245u + 12345u;
    const size_t size = std::min<size_t>(payload.size(), 1 + (state >> 16) % 97);
    std::string hex;
    for (size_t v = size; v != 0; v >>= 4) hex.insert(hex.begin(), kHex[v & 15]);
    out += hex;
    if ((state >> 8) % 5 == 0) out += ";name=value";
    out += "\r\n";
    out.append(payload.substr(0, size));
    out += "\r\n";
    payload.remove_prefix(size);
  }
  out += "0\r\n\r\n";
  return out;
}

struct Framed {
  std::string answer;
  int status = 0;
  std::string value;  // of the header X-Fuzz-Value
  std::string body;
};

// flags: 1 chunked, 2 compressed, 4 Content-Length (when not chunked; else the end of the
// connection ends the body); bits 6 and 7 choose the coding of a compressed body (gzip, x-gzip,
// zlib-wrapped deflate, raw deflate); the other bits seed the chunk sizes.
Framed Frame(std::string_view description) {
  Cursor in{description};
  Framed f;
  const uint8_t flags = in.Byte();
  const int low = in.Byte();
  const int code = low | (in.Byte() << 8);
  // 200-599 without the codes that carry no body.
  f.status = 200 + code % 400;
  if (f.status == 204 || f.status == 304) f.status += 1;
  const size_t value_size = in.Byte() % 33;
  for (size_t i = 0; i < value_size; ++i) f.value += static_cast<char>(0x21 + in.Byte() % 94);
  f.body = std::string(in.rest);

  const bool chunked = flags & 1, compressed = flags & 2, length = flags & 4;
  static constexpr struct {
    const char* name;
    int window_bits;
  } kCodings[] = {{"gzip", 16 + 15}, {"x-gzip", 16 + 15}, {"deflate", 15}, {"deflate", -15}};
  const auto& coding = kCodings[flags >> 6];
  const std::string payload = compressed ? Compress(f.body, coding.window_bits) : f.body;
  f.answer = "HTTP/1.1 " + std::to_string(f.status) + " Fuzzed\r\nConnection: close\r\n";
  if (!f.value.empty()) f.answer += "X-Fuzz-Value: " + f.value + "\r\n";
  if (compressed) f.answer += std::string("Content-Encoding: ") + coding.name + "\r\n";
  if (chunked) {
    f.answer += "Transfer-Encoding: chunked\r\n\r\n" + Chunked(payload, flags);
  } else {
    if (length) f.answer += "Content-Length: " + std::to_string(payload.size()) + "\r\n";
    f.answer += "\r\n" + payload;
  }
  return f;
}

support::HttpClientOptions Options() {
  support::HttpClientOptions o;
  o.limits.timeout = std::chrono::seconds(5);
  o.limits.progress_window = std::chrono::seconds(2);
  o.connect_timeout = std::chrono::seconds(2);
  o.max_redirects = 3;
  o.accept_gzip = true;
  return o;
}

support::Result<support::HttpResponse> Send(std::string answer) {
  {
    std::lock_guard<std::mutex> lock(Current().mu);
    Current().bytes = std::move(answer);
  }
  // A client per input: no connection of one input serves the next.
  support::HttpClient client(Options());
  support::HttpRequest request;
  request.url = ServerUrl() + "/v1/answer";
  request.headers = {{"Accept", "application/json"}};
  return client.Send(request);
}

// What the core decides from an answer; the wait is computed, never slept.
void Retry(const support::Result<support::HttpResponse>& got) {
  const support::HttpResponse* response = got ? &*got : nullptr;
  const support::Error err = got ? support::Error() : got.error();
  (void)core::DoduzIvevoSDKRetryPolicy(nullptr, response, err);
  for (int attempt : {0, 3, 70}) {
    const auto wait = core::DoduzIvevoSDKBackoffPolicy(std::chrono::seconds(1),
                                                       std::chrono::seconds(30), attempt, response);
    if (wait.count() < 0) fuzz::Broken("negative wait before a retry");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartServer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0) {
    auto got = Send(std::string(rest));
    if (got) {
      for (const auto& [name, value] : got->headers)
        if (name.find('\n') != std::string::npos || value.find('\n') != std::string::npos)
          fuzz::Broken("a header holds a line break");
      (void)got->Header("Content-Type");
    }
    Retry(got);
    return 0;
  }
  const Framed f = Frame(rest);
  auto got = Send(f.answer);
  if (!got) fuzz::Broken("a well-framed answer failed: " + got.error().Text());
  if (got->status != f.status) fuzz::Broken("status differs from the answer's");
  if (got->Header("X-Fuzz-Value") != f.value)
    fuzz::Broken("header value differs from the answer's");
  if (got->body != f.body) fuzz::Broken("body differs from the answer's");
  Retry(got);
  return 0;
}

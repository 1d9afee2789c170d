// The one HTTP transport of the program. Every request of every client goes through it:
// TLS is always verified, no wait is endless, every answer has a size bound, header names and
// values holding CR, LF or NUL are refused before anything is sent, credentials are never
// carried across a redirect to another origin, and a write is never turned into a read by one.
// An answer's coding (of its content, or of its transfer beside chunked) is undone whether the
// request asked for one or not: gzip (x-gzip) and deflate (zlib-wrapped or raw); any other
// coding, or several at once, fails the request, and so does a body that does not decode, so
// that no coded body is ever taken for its text. A redirect that is followed is not read.
// One HttpClient keeps one connection cache, so requests of a client reuse connections.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error.h"

namespace support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The largest answer body of a record request, and of a download (a state, a log).
inline constexpr uint64_t kRecordBodyBytes = uint64_t{64} << 20;
inline constexpr uint64_t kDownloadBodyBytes = uint64_t{256} << 20;

// What bounds one transfer. A transfer fails when one exchange of it outlasts timeout (the HTTP
// library's words say so), when no byte moves either way for progress_window, when the whole
// of it, redirects followed included, outlasts ceiling, or when the answer's body, after any
// decoding, exceeds max_body_bytes.
struct HttpLimits {
  std::chrono::milliseconds timeout{30000};          // 0 = none
  std::chrono::milliseconds progress_window{60000};  // 0 = none
  std::chrono::milliseconds ceiling{0};              // 0 = none
  uint64_t max_body_bytes = kRecordBodyBytes;
};

// The longest a download or an upload may take while it moves.
inline constexpr std::chrono::hours kMovingTransferCeiling{1};

// For a transfer that may take long while it moves (a large download or upload): no byte moved
// for a minute ends it, and so does the hour's ceiling; a body of at most max_body_bytes.
HttpLimits MovingTransferLimits(uint64_t max_body_bytes);

// An open file sent as a piece of a request body, read as it is sent (closed when the last
// holder drops it). Its size is taken when it is opened; name is for error texts.
class BodyFile {
 public:
  BodyFile(int fd, uint64_t size, std::string name)
      : fd_(fd), size_(size), name_(std::move(name)) {}
  ~BodyFile();
  BodyFile(const BodyFile&) = delete;
  BodyFile& operator=(const BodyFile&) = delete;
  int fd() const { return fd_; }
  uint64_t size() const { return size_; }
  const std::string& name() const { return name_; }

 private:
  int fd_;
  uint64_t size_;
  std::string name_;
};

// One piece of a streamed request body: bytes held, or a whole file when file is set.
struct BodyPiece {
  std::string bytes;
  std::shared_ptr<const BodyFile> file;
  uint64_t size() const { return file ? file->size() : bytes.size(); }
};

// Takes an answer's body piece by piece as it arrives; an error ends the transfer and is the
// error of Send.
using BodySink = std::function<Error(std::string_view bytes)>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;  // sent exactly as given (names as written, values unchanged)
  std::string body;    // sent for every method but GET/HEAD when has_body or not empty
  bool has_body = false;
  // When not empty, the body instead of `body`: its pieces read in order as they are sent.
  std::vector<BodyPiece> body_stream = {};
  std::optional<HttpLimits> limits = std::nullopt;  // replaces the client's for this request
  // When set, the body of a 2xx answer goes here as it arrives instead of into
  // HttpResponse::body (the size bound holds all the same).
  BodySink body_sink = nullptr;
};

struct HttpResponse {
  int status = 0;
  std::string status_line;  // e.g. "404 Not Found"
  HeaderList headers;       // as received, names as the server wrote them
  std::string body;
  // The first value of a header, compared without regard to case; "" when absent.
  std::string Header(std::string_view name) const;
};

struct HttpClientOptions {
  HttpLimits limits;                                 // of every request that brings none of its own
  std::chrono::milliseconds connect_timeout{30000};  // 0 = transport default
  int max_redirects = 10;                            // followed only for http and https
  bool accept_gzip = false;                          // ask for gzip ("Accept-Encoding: gzip")
  std::chrono::seconds keep_alive{0};                // TCP keep-alive interval; 0 = off
  // Header names (compared without regard to case) that never go to another scheme, host
  // or port on a redirect: HTTP's own credentials, and a caller adds the ones its service
  // takes credentials in.
  std::vector<std::string> origin_bound_headers = {"Authorization", "Cookie"};
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Redirects: GET and HEAD follow 301, 302, 303, 307 and 308; any other method follows only
  // 307 and 308 (with its body, to the same origin only), and a 301, 302 or 303 answer to it
  // is a failure: the service did not take the write where it was sent.
  Result<HttpResponse> Send(const HttpRequest& request);

 private:
  struct Impl;
  HttpClientOptions options_;
  std::unique_ptr<Impl> impl_;
};

// Standard reason phrase of an HTTP status code ("Not Found"); "" for an unknown code.
std::string_view HttpStatusText(int code);

// An answer's text as an error shows it: whole up to max_bytes, else its head cut on a UTF-8
// character boundary and "... (N more bytes)".
inline constexpr size_t kEchoedBodyBytes = size_t{64} << 10;
std::string EchoedBody(std::string_view text, size_t max_bytes = kEchoedBodyBytes);
// A piece of an answer quoted in an error (as %q quotes it): whole up to max_bytes, by default a
// quarter of kEchoedBodyBytes, as a quoted byte takes at most four; else that much of its head,
// cut as EchoedBody cuts, quoted, then "... (N more bytes)". Like an echoed body, the quote takes
// at most kEchoedBodyBytes and a few bytes more.
std::string EchoedQuote(std::string_view text, size_t max_bytes = kEchoedBodyBytes / 4);

// "64 MiB", "16 KiB", "100 bytes".
std::string ByteCount(uint64_t n);

}  // namespace support

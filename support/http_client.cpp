#include "support/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <strings.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "support/dynamic_library.h"
#include "support/fmt.h"
#include "support/inflate.h"
#include "support/strings.h"

namespace support {

namespace {

// libcurl and its many dependent libraries are loaded on the first request only, so the
// commands that send nothing start as fast as a program without them.
struct Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  void (*easy_reset)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLU* (*url)();
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
  void (*url_cleanup)(CURLU*);
  void (*free)(void*);
  bool ok = false;
  std::string error;
};

const Curl& GetCurl() {
  static Curl curl;
  static std::once_flag once;
  std::call_once(once, [] {
    // Bound lazily, as a program linked with libcurl is: RTLD_NOW would resolve every symbol
    // of its thirty-odd libraries now, also of those built to be bound on first call.
    void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) {
      curl.error = "cannot load the HTTP library (libcurl.so.4)";
      return;
    }
    bool ok = LoadSymbol(lib, "curl_global_init", curl.global_init) &&
              LoadSymbol(lib, "curl_easy_init", curl.easy_init) &&
              LoadSymbol(lib, "curl_easy_setopt", curl.easy_setopt) &&
              LoadSymbol(lib, "curl_easy_perform", curl.easy_perform) &&
              LoadSymbol(lib, "curl_easy_getinfo", curl.easy_getinfo) &&
              LoadSymbol(lib, "curl_easy_cleanup", curl.easy_cleanup) &&
              LoadSymbol(lib, "curl_easy_reset", curl.easy_reset) &&
              LoadSymbol(lib, "curl_easy_strerror", curl.easy_strerror) &&
              LoadSymbol(lib, "curl_slist_append", curl.slist_append) &&
              LoadSymbol(lib, "curl_slist_free_all", curl.slist_free_all) &&
              LoadSymbol(lib, "curl_url", curl.url) &&
              LoadSymbol(lib, "curl_url_set", curl.url_set) &&
              LoadSymbol(lib, "curl_url_get", curl.url_get) &&
              LoadSymbol(lib, "curl_url_cleanup", curl.url_cleanup) &&
              LoadSymbol(lib, "curl_free", curl.free);
    if (!ok) {
      curl.error = "the HTTP library (libcurl.so.4) lacks a needed function";
      return;
    }
    curl.global_init(CURL_GLOBAL_DEFAULT);
    curl.ok = true;
  });
  return curl;
}

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

std::string UrlPart(const Curl& c, CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* s = nullptr;
  if (c.url_get(u, part, &s, flags) != CURLUE_OK || !s) return {};
  std::string out = s;
  c.free(s);
  return out;
}

Origin OriginOf(const Curl& c, const std::string& url) {
  CURLU* u = c.url();
  Origin o;
  if (c.url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    o.scheme = ToLower(UrlPart(c, u, CURLUPART_SCHEME));
    o.host = ToLower(UrlPart(c, u, CURLUPART_HOST));
    o.port = UrlPart(c, u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  }
  c.url_cleanup(u);
  return o;
}

// Resolves a Location header against the URL it answered.
std::string Resolve(const Curl& c, const std::string& base, const std::string& location) {
  CURLU* u = c.url();
  std::string out;
  if (c.url_set(u, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      c.url_set(u, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE) ==
          CURLUE_OK)
    out = UrlPart(c, u, CURLUPART_URL);
  c.url_cleanup(u);
  return out;
}

// The address as error texts show it: without the user name and password of its authority.
std::string ShownAddress(std::string_view url) {
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos) return std::string(url);
  const size_t start = sep + 3;
  const size_t end = std::min(url.find_first_of("/?#", start), url.size());
  const size_t at = url.substr(start, end - start).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)).append(url.substr(start + at + 1));
}

std::string MethodWord(const std::string& method) {
  // Errors name the method the way people write it: "Get", "Post".
  std::string out = ToLower(method);
  if (!out.empty()) out[0] = static_cast<char>(toupper(out[0]));
  return out;
}

// One answer as it arrives: its head, and its body kept, or handed to the request's sink,
// within the size bound; a body in a coding is undone on the way, and the bound counts
// what it decodes to.
struct Transfer {
  HttpResponse* response = nullptr;
  uint64_t max_body = 0;
  const BodySink* sink = nullptr;
  int status = 0;  // of the answer whose head came last
  uint64_t body_bytes = 0;
  bool body_too_large = false;
  Error sink_error;
  bool follows_redirects = false;  // a redirect's body is dropped unread when it is followed
  bool coding_read = false;        // the answer's codings, read at its first body byte
  std::string coding;  // the coding undone, as failures name it: "content coding "gzip""
  std::unique_ptr<Inflater> decoder;
  std::string coding_failure;  // why the body could not be read in its coding
};

// Takes a piece of the body as it is to be read: false ends the transfer.
bool TakeBody(Transfer& t, std::string_view piece) {
  const uint64_t room = t.max_body - t.body_bytes;
  const size_t take = piece.size() > room ? static_cast<size_t>(room) : piece.size();
  if (take > 0) {
    if (t.sink && *t.sink && t.status >= 200 && t.status <= 299) {
      if (Error err = (*t.sink)(piece.substr(0, take))) {
        t.sink_error = std::move(err);
        return false;
      }
    } else {
      t.response->body.append(piece.data(), take);
    }
    t.body_bytes += take;
  }
  if (take < piece.size()) {
    t.body_too_large = true;
    return false;
  }
  return true;
}

// A name from the answer as a failure quotes it: escaped, and cut short past 100 bytes.
std::string ShownName(std::string_view name) { return EchoedQuote(name, 100); }

// Header names and the tokens of their values compare without regard to ASCII case.
bool SameToken(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Reads the answer's codings and makes the decoder of the one it names; false (with the failure
// said) when this program cannot read it. identity, or no coding, leaves the body as it is. A
// coding of the transfer (Transfer-Encoding, beside the chunked framing the library undoes) is
// a coding of the body as one of its content is: either kind is undone here. Codings applied
// one over another are refused rather than undone in turn: no server stacks them on purpose,
// and one decoder keeps the work per byte of an answer that of one inflate. The body of a
// redirect that is followed is never read, so its coding is not looked at.
bool StartDecoding(Transfer& t) {
  if (t.follows_redirects && IsRedirect(t.status) && !t.response->Header("Location").empty())
    return true;
  std::vector<std::string_view> codings;
  const char* kind = "content coding";
  for (const auto& [name, value] : t.response->headers) {
    const bool transfer = SameToken(name, "Transfer-Encoding");
    if (!transfer && !SameToken(name, "Content-Encoding")) continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const size_t comma = std::min(rest.find(','), rest.size());
      std::string_view one = rest.substr(0, comma);
      rest.remove_prefix(std::min(comma + 1, rest.size()));
      while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
      while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
      if (one.empty() || SameToken(one, "identity") || (transfer && SameToken(one, "chunked")))
        continue;
      codings.push_back(one);
      if (transfer) kind = "transfer coding";
    }
  }
  if (codings.empty()) return true;
  if (codings.size() > 1) {
    std::string all;
    for (std::string_view one : codings) all.append(all.empty() ? "" : ", ").append(one);
    t.coding_failure = "the service answered in several codings at once (" + ShownName(all) +
                       "), which this program cannot read";
    return false;
  }
  const std::string_view one = codings.front();
  t.coding = std::string(kind) + " " + ShownName(one);
  if (SameToken(one, "gzip") || SameToken(one, "x-gzip")) {
    t.decoder = std::make_unique<Inflater>(Inflater::Format::kGzip);
  } else if (SameToken(one, "deflate")) {
    t.decoder = std::make_unique<Inflater>(Inflater::Format::kDeflate);
  } else {
    t.coding_failure =
        "the service answered in the " + t.coding + ", which this program cannot read";
    return false;
  }
  return true;
}

// Why a body did not decode in the coding its answer names.
std::string DecodingFailure(const Transfer& t, Inflater::Fault fault) {
  switch (fault) {
    case Inflater::Fault::kTruncated:
      return "the answer's body in the " + t.coding + " is cut short";
    case Inflater::Fault::kTrailing:
      return "the answer's body in the " + t.coding + " goes on after its end";
    case Inflater::Fault::kNoMemory:
      return "the answer's body in the " + t.coding + " cannot be decoded: out of memory";
    default:
      return "the answer's body is not in the " + t.coding + " it names (" +
             std::string(t.decoder->detail()) + ")";
  }
}

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t count = size * n;
  if (count == 0) return 0;  // an empty body is empty in any coding
  if (!t->coding_read) {
    t->coding_read = true;
    if (!StartDecoding(*t)) return 0;  // anything but count ends the transfer
  }
  if (!t->decoder) return TakeBody(*t, std::string_view(data, count)) ? count : 0;
  const Inflater::Fault fault = t->decoder->Write(
      std::string_view(data, count), [t](std::string_view piece) { return TakeBody(*t, piece); });
  if (fault == Inflater::Fault::kNone) return count;
  // A stop is the bound's or the sink's, which say so themselves.
  if (fault != Inflater::Fault::kStopped) t->coding_failure = DecodingFailure(*t, fault);
  return 0;
}

int StatusOf(std::string_view status_line) {
  int code = 0;
  for (size_t i = 0; i < status_line.size() && i < 3; ++i) {
    if (status_line[i] < '0' || status_line[i] > '9') return 0;
    code = code * 10 + (status_line[i] - '0');
  }
  return code;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t count = size * n;
  std::string_view line(data, count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new response (after 100 Continue, for instance) starts over.
    t->response->headers.clear();
    auto sp = line.find(' ');
    t->response->status_line =
        sp == std::string_view::npos ? std::string() : std::string(line.substr(sp + 1));
    t->status = StatusOf(t->response->status_line);
    return count;
  }
  // A line folded onto the one before (it starts with a blank) goes on that header's value, as
  // one blank and its text: a coding named there is the answer's as much as one on its own line.
  if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!t->response->headers.empty() && !line.empty())
      t->response->headers.back().second.append(" ").append(line);
    return count;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return count;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  t->response->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return count;
}

// A streamed request body being read: the piece and the offset in it.
struct Upload {
  const std::vector<BodyPiece>* pieces = nullptr;
  size_t index = 0;
  uint64_t offset = 0;
  Error error;
};

size_t OnRead(char* buffer, size_t size, size_t n, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t want = size * n;
  while (u->index < u->pieces->size()) {
    const BodyPiece& piece = (*u->pieces)[u->index];
    const uint64_t left = piece.size() - u->offset;
    if (left == 0) {
      ++u->index;
      u->offset = 0;
      continue;
    }
    const size_t take = left < want ? static_cast<size_t>(left) : want;
    if (!piece.file) {
      std::memcpy(buffer, piece.bytes.data() + u->offset, take);
      u->offset += take;
      return take;
    }
    for (;;) {
      ssize_t got = ::pread(piece.file->fd(), buffer, take, static_cast<off_t>(u->offset));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        u->error = Errorf("read %s: %s", piece.file->name(), std::strerror(errno));
        return CURL_READFUNC_ABORT;
      }
      if (got == 0) {
        u->error = Errorf("read %s: the file became shorter while it was sent", piece.file->name());
        return CURL_READFUNC_ABORT;
      }
      u->offset += static_cast<uint64_t>(got);
      return static_cast<size_t>(got);
    }
  }
  return 0;
}

std::string Duration(std::chrono::milliseconds d) {
  if (d.count() % 3600000 == 0) return std::to_string(d.count() / 3600000) + "h";
  if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + "s";
  return std::to_string(d.count()) + "ms";
}

// Watches a transfer: one in which no byte moved either way for a window, or that outlasts its
// ceiling, is ended. A trickle keeps it going, so the ceiling bounds how long it may take.
struct Progress {
  std::chrono::milliseconds window;
  std::chrono::milliseconds ceiling;
  std::chrono::steady_clock::time_point start;  // of the first request, redirects followed after
  std::chrono::steady_clock::time_point since;  // when a byte last moved
  curl_off_t moved_then = 0;
  bool stalled = false;
  bool too_long = false;
};

int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto* p = static_cast<Progress*>(user);
  const auto now = std::chrono::steady_clock::now();
  if (p->ceiling.count() > 0 && now - p->start >= p->ceiling) {
    p->too_long = true;
    return 1;
  }
  const curl_off_t moved = down + up;
  if (moved != p->moved_then) {
    p->since = now;
    p->moved_then = moved;
    return 0;
  }
  if (p->window.count() > 0 && now - p->since >= p->window) {
    p->stalled = true;
    return 1;
  }
  return 0;
}

// An address as a failure names a redirect's target: scheme, host, port and path only.
std::string BareAddress(const Curl& c, const std::string& url) {
  CURLU* u = c.url();
  std::string out;
  if (c.url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    c.url_set(u, CURLUPART_USER, nullptr, 0);
    c.url_set(u, CURLUPART_PASSWORD, nullptr, 0);
    c.url_set(u, CURLUPART_OPTIONS, nullptr, 0);
    c.url_set(u, CURLUPART_QUERY, nullptr, 0);
    c.url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
    out = UrlPart(c, u, CURLUPART_URL);
  }
  c.url_cleanup(u);
  return out;
}

bool IsOriginBound(const HttpClientOptions& o, const std::string& name) {
  for (const auto& h : o.origin_bound_headers)
    if (strcasecmp(h.c_str(), name.c_str()) == 0) return true;
  return false;
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (SameToken(k, name)) return v;
  return {};
}

HttpLimits MovingTransferLimits(uint64_t max_body_bytes) {
  HttpLimits limits;
  limits.timeout = std::chrono::milliseconds(0);
  limits.progress_window = std::chrono::seconds(60);
  limits.ceiling = kMovingTransferCeiling;
  limits.max_body_bytes = max_body_bytes;
  return limits;
}

BodyFile::~BodyFile() {
  if (fd_ >= 0) ::close(fd_);
}

struct HttpClient::Impl {
  CURL* handle = nullptr;
};

HttpClient::HttpClient(HttpClientOptions options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  if (impl_->handle) GetCurl().easy_cleanup(impl_->handle);
}

Result<HttpResponse> HttpClient::Send(const HttpRequest& original) {
  for (const auto& [k, v] : original.headers)
    if (HasHeaderBreak(k) || HasHeaderBreak(v) || k.empty())
      return Fail("invalid header field for request " + MethodWord(original.method) +
                  ": a header name or value holds a line break or NUL");
  const Curl& c = GetCurl();
  if (!c.ok) return Fail(c.error);
  if (!impl_->handle) impl_->handle = c.easy_init();
  if (!impl_->handle) return Fail("cannot start an HTTP transfer");
  CURL* h = impl_->handle;
  const HttpLimits& limits = original.limits ? *original.limits : options_.limits;

  HttpRequest req = original;
  const Origin first = OriginOf(c, original.url);
  const auto started = std::chrono::steady_clock::now();
  for (int redirects = 0;; ++redirects) {
    c.easy_reset(h);
    HttpResponse response;
    Transfer transfer;
    transfer.response = &response;
    transfer.max_body = limits.max_body_bytes;
    transfer.sink = &req.body_sink;
    transfer.follows_redirects = options_.max_redirects > 0;
    char errbuf[CURL_ERROR_SIZE] = {0};
    c.easy_setopt(h, CURLOPT_URL, req.url.c_str());
    c.easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    c.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    c.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    c.easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    c.easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    c.easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (limits.timeout.count() > 0)
      c.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    if (options_.connect_timeout.count() > 0)
      c.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(options_.connect_timeout.count()));
    if (options_.keep_alive.count() > 0) {
      c.easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
      c.easy_setopt(h, CURLOPT_TCP_KEEPIDLE, static_cast<long>(options_.keep_alive.count()));
      c.easy_setopt(h, CURLOPT_TCP_KEEPINTVL, static_cast<long>(options_.keep_alive.count()));
    }
    // Codings are undone here (OnBody), whether asked for or not, so that what is read
    // does not depend on the codings the installed library was built with, and the size bound
    // counts the decoded bytes: a small compressed answer cannot inflate past it.
    c.easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (options_.accept_gzip) c.easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    Progress progress{limits.progress_window, limits.ceiling, started,
                      std::chrono::steady_clock::now()};
    if (limits.progress_window.count() > 0 || limits.ceiling.count() > 0) {
      c.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
      c.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
      c.easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
    }

    const std::string method = req.method.empty() ? "GET" : req.method;
    const bool streamed = !req.body_stream.empty();
    const bool always_body = method == "POST" || method == "PUT" || method == "PATCH";
    const bool send_body = always_body || req.has_body || !req.body.empty() || streamed;
    Upload upload;
    upload.pieces = &req.body_stream;
    if (method == "GET" && !send_body) {
      c.easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
      c.easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
      if (send_body && streamed) {
        uint64_t total = 0;
        for (const BodyPiece& piece : req.body_stream) total += piece.size();
        c.easy_setopt(h, CURLOPT_POST, 1L);
        c.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(total));
        c.easy_setopt(h, CURLOPT_READFUNCTION, OnRead);
        c.easy_setopt(h, CURLOPT_READDATA, &upload);
      } else if (send_body) {
        c.easy_setopt(h, CURLOPT_POST, 1L);
        c.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
        c.easy_setopt(h, CURLOPT_POSTFIELDS, req.body.data());
      }
      if (method != "POST") c.easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    // Exactly the caller's headers: switch off what the library would add by itself.
    curl_slist* list = nullptr;
    bool has_accept = false, has_content_type = false, has_expect = false;
    for (const auto& [k, v] : req.headers) {
      if (strcasecmp(k.c_str(), "Accept") == 0) has_accept = true;
      if (strcasecmp(k.c_str(), "Content-Type") == 0) has_content_type = true;
      if (strcasecmp(k.c_str(), "Expect") == 0) has_expect = true;
      std::string line = v.empty() ? k + ";" : k + ": " + v;
      list = c.slist_append(list, line.c_str());
    }
    if (!has_accept) list = c.slist_append(list, "Accept:");
    if (!has_content_type) list = c.slist_append(list, "Content-Type:");
    if (!has_expect) list = c.slist_append(list, "Expect:");
    c.easy_setopt(h, CURLOPT_HTTPHEADER, list);

    CURLcode rc = c.easy_perform(h);
    c.slist_free_all(list);
    const std::string named = MethodWord(method) + " \"" + ShownAddress(req.url) + "\": ";
    if (rc != CURLE_OK) {
      if (transfer.sink_error) return Fail(transfer.sink_error);
      if (upload.error) return Fail(upload.error);
      if (!transfer.coding_failure.empty()) return Fail(named + transfer.coding_failure);
      std::string detail = errbuf[0] ? errbuf : c.easy_strerror(rc);
      if (transfer.body_too_large)
        detail = "the answer is larger than " + ByteCount(limits.max_body_bytes);
      else if (progress.too_long)
        detail = "the transfer took longer than " + Duration(limits.ceiling);
      else if (progress.stalled)
        detail = "the transfer stalled: no data moved for " + Duration(limits.progress_window);
      return Fail(named + detail);
    }
    if (transfer.decoder) {
      if (const Inflater::Fault fault = transfer.decoder->Finish(); fault != Inflater::Fault::kNone)
        return Fail(named + DecodingFailure(transfer, fault));
    }
    long status = 0;
    c.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);

    const bool redirect = IsRedirect(static_cast<int>(status));
    std::string location = response.Header("Location");
    if (!redirect || location.empty() || options_.max_redirects <= 0) return response;
    const bool moved = status == 301 || status == 302 || status == 303;
    if (moved && method != "GET" && method != "HEAD") {
      // Following would turn the write into a GET whose answer says nothing of the write.
      std::string next = Resolve(c, req.url, location);
      std::string shown = next.empty() ? std::string() : BareAddress(c, next);
      return Fail(named + "the service answered the write with a redirect (" +
                  std::to_string(status) + " " +
                  std::string(HttpStatusText(static_cast<int>(status))) + ")" +
                  (shown.empty() ? std::string() : " to \"" + shown + "\"") +
                  "; a write is not redirected, so it was not carried out");
    }
    if (redirects + 1 > options_.max_redirects)
      return Fail(named + "stopped after " + std::to_string(options_.max_redirects) + " redirects");
    std::string next = Resolve(c, req.url, location);
    Origin to = OriginOf(c, next);
    if (next.empty() || (to.scheme != "http" && to.scheme != "https"))
      return Fail(named + "refusing a redirect to " + ShownAddress(next.empty() ? location : next));
    const bool keeps_body = !moved && send_body;
    if (!(to == first) && keeps_body)
      // The body may hold credentials (a refresh token in a form): it never goes to another origin.
      return Fail(named + "refusing to resend the request body to another origin");
    if (!(to == first)) {
      HeaderList kept;
      for (auto& hdr : req.headers)
        if (!IsOriginBound(options_, hdr.first)) kept.push_back(std::move(hdr));
      req.headers = std::move(kept);
    }
    if (moved) {
      // A read that moved is read again without a body.
      req.body.clear();
      req.has_body = false;
      req.body_stream.clear();
    }
    req.url = next;
  }
}

std::string_view HttpStatusText(int code) {
  switch (code) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 102:
      return "Processing";
    case 103:
      return "Early Hints";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "Non-Authoritative Information";
    case 204:
      return "No Content";
    case 205:
      return "Reset Content";
    case 206:
      return "Partial Content";
    case 207:
      return "Multi-Status";
    case 208:
      return "Already Reported";
    case 226:
      return "IM Used";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 305:
      return "Use Proxy";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Request Entity Too Large";
    case 414:
      return "Request URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Requested Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 418:
      return "I'm a teapot";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Entity";
    case 423:
      return "Locked";
    case 424:
      return "Failed Dependency";
    case 425:
      return "Too Early";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 451:
      return "Unavailable For Legal Reasons";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    case 506:
      return "Variant Also Negotiates";
    case 507:
      return "Insufficient Storage";
    case 508:
      return "Loop Detected";
    case 510:
      return "Not Extended";
    case 511:
      return "Network Authentication Required";
    default:
      return "";
  }
}

}  // namespace support

namespace support {

std::string ByteCount(uint64_t n) {
  if (n != 0 && n % (uint64_t{1} << 30) == 0) return std::to_string(n >> 30) + " GiB";
  if (n != 0 && n % (uint64_t{1} << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n != 0 && n % (uint64_t{1} << 10) == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

namespace {

// Where a text longer than max_bytes is cut: at max_bytes, backed up over continuation bytes so
// that no character is split (at most three of them).
size_t CutAt(std::string_view text, size_t max_bytes) {
  size_t cut = max_bytes;
  for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i)
    --cut;
  if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut = max_bytes;  // not UTF-8 there
  return cut;
}

std::string MoreBytes(size_t left) {
  return "... (" + std::to_string(left) + (left == 1 ? " more byte)" : " more bytes)");
}

}  // namespace

std::string EchoedBody(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  const size_t cut = CutAt(text, max_bytes);
  return std::string(text.substr(0, cut)) + MoreBytes(text.size() - cut);
}

std::string EchoedQuote(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return Quote(text);
  const size_t cut = CutAt(text, max_bytes);
  return Quote(text.substr(0, cut)) + MoreBytes(text.size() - cut);
}

}  // namespace support

/*
 * Logs a client's HTTP exchanges through the configured Logger. LogRequest writes the signed
 * request in wire form, restoring the request's payload when the dump consumed a body that cannot
 * be read again. LogResponse wraps the response body in a tee that copies every byte the decoders
 * read. It then installs one named handler at the back of Unmarshal and UnmarshalError that logs
 * the response head and the copied body after decoding. Secret header values and secret query
 * values are written as "[redacted]". Nothing happens when the request has no Logger.
 */
#include "objectstorage/debug_logging.h"

#include <array>
#include <string_view>

#include "objectstorage/request.h"
#include "support/fmt.h"
#include "support/http_client.h"
#include "support/strings.h"

namespace objectstorage {

namespace {

using namespace std::string_view_literals;

// Headers and query parameters whose values never reach a log.
constexpr std::array kSecretHeaders = {"Authorization"sv, "X-Amz-Security-Token"sv,
                                       "X-Amz-Server-Side-Encryption-Customer-Key"sv,
                                       "X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key"sv};
// Names are compared ignoring case, and query names are also compared after unescaping.
constexpr std::array kSecretQuery = {"X-Amz-Signature"sv, "X-Amz-Security-Token"sv, "Signature"sv};
constexpr std::string_view kRedacted = "[redacted]";

// A linear case-insensitive scan, for example "authorization" matches "Authorization".
bool IsSecret(std::string_view name, const auto& table) {
  for (auto s : table)
    if (support::EqualFold(name, s)) return true;
  return false;
}

// Writes one line per value, so a header with two values gives two lines with the name repeated.
void WriteHeaders(std::string& out, const Header& h) {
  for (const auto& [name, values] : h)
    for (const auto& v : values) {
      out += name;
      out += ": ";
      out += IsSecret(name, kSecretHeaders) ? kRedacted : std::string_view(v);
      out += "\r\n";
    }
}

// The query with the values of signature and token parameters left out.
std::string RedactQuery(std::string_view query) {
  // Each &-separated pair keeps its name, and only a secret parameter's value is replaced, so
  // "a=1&X-Amz-Signature=abc" becomes "a=1&X-Amz-Signature=[redacted]". A pair without '=' is kept
  // as written.
  std::string out;
  for (const auto& pair : support::Split(query, "&")) {
    if (!out.empty()) out += '&';
    auto eq = pair.find('=');
    std::string name = pair.substr(0, eq);
    // The escaped form of a name such as "X%2DAmz%2DSignature" is also caught. When unescaping
    // fails, the raw name is compared.
    auto unescaped = support::QueryUnescape(name);
    if (eq != std::string::npos && IsSecret(unescaped.value_or(name), kSecretQuery))
      out += name + "=" + std::string(kRedacted);
    else
      out += pair;
  }
  return out;
}

std::string Banner(std::string_view title, size_t hyphens) {
  return std::string(title) + std::string(hyphens, '-');
}

// `head` must hold two %s, filled with the service and operation names. The hyphen counts differ
// per message and are passed in.
std::string Message(std::string_view head, const std::string& service, const std::string& op,
                    std::string_view title, size_t title_hyphens, const std::string& body,
                    size_t closing) {
  return support::Sprintf(std::string(head), service, op) + "\n" + Banner(title, title_hyphens) +
         "\n" + body + "\n" + std::string(closing, '-');
}

// Empty when the request has no operation.
std::string OpName(const Request& r) { return r.Operation ? r.Operation->Name : std::string(); }

void LogRequestDumpError(const Request& r, const std::string& err) {
  r.Config.Logger->Log(Message("DEBUG ERROR: Request %s/%s:", r.ClientInfo.ServiceName, OpName(r),
                               "---[ REQUEST DUMP ERROR ]", 29, err, 54));
}

void LogResponseDumpError(const Request& r, const std::string& err) {
  r.Config.Logger->Log(Message("DEBUG ERROR: Response %s/%s:", r.ClientInfo.ServiceName, OpName(r),
                               "---[ RESPONSE DUMP ERROR ]", 29, err, 53));
}

void LogRequest(Request& r) {
  if (!r.Config.Logger) return;
  // Seekability is read before the dump because the dump gives HTTPRequest a new body.
  bool body_seekable = IsReaderSeekable(r.Body.get());
  bool log_body = r.Config.LogLevel.Matches(LogDebugWithHTTPBody);
  auto dump = DumpRequestOut(*r.HTTPRequest, log_body);
  if (!dump) {
    LogRequestDumpError(r, dump.error().Text());
    return;
  }
  // When a body was dumped and the request's own reader cannot seek, the request body is reset
  // from the copy. An error on the request is then logged in place of the dump.
  if (log_body) {
    // The dump read the body; a payload that cannot be read again is replaced by the copy.
    if (!body_seekable) r.SetReaderBody(std::make_shared<ReaderSeekerCloser>(r.HTTPRequest->Body));
    if (r.Error) {
      LogRequestDumpError(r, r.Error.Text());
      return;
    }
  }
  r.Config.Logger->Log(Message("DEBUG: Request %s/%s Details:", r.ClientInfo.ServiceName, OpName(r),
                               "---[ REQUEST POST-SIGN ]", 29, *dump, 53));
}

// Copies what the decoding handlers read from the response body.
struct LogWriter {
  // Shared through a shared_ptr by the tee and the logging handler, so the copy outlives
  // LogResponse.
  std::string buf;
};

// Passes each read through unchanged and appends exactly the `got.n` bytes that were read. Close
// is forwarded only when the source is a Closer, and otherwise succeeds.
class TeeReaderCloser : public Reader, public Closer {
 public:
  TeeReaderCloser(std::shared_ptr<Reader> source, std::shared_ptr<LogWriter> writer)
      : source_(std::move(source)), writer_(std::move(writer)) {}
  ReadResult Read(std::span<char> buf) override {
    ReadResult got = source_->Read(buf);
    writer_->buf.append(buf.data(), got.n);
    return got;
  }
  support::Error Close() override {
    if (auto* c = dynamic_cast<Closer*>(source_.get())) return c->Close();
    return {};
  }

 private:
  std::shared_ptr<Reader> source_;
  std::shared_ptr<LogWriter> writer_;
};

// The body is wrapped only at the with-body level and only when there is one. The handler captures
// the writer and `log_body` by value because it runs later, after the decoders have read what they
// need.
void LogResponse(Request& r) {
  if (!r.Config.Logger) return;
  auto writer = std::make_shared<LogWriter>();
  if (!r.HTTPResponse) {
    LogResponseDumpError(r, "request's HTTPResponse is nil");
    return;
  }
  bool log_body = r.Config.LogLevel.Matches(LogDebugWithHTTPBody);
  if (log_body && r.HTTPResponse->Body)
    r.HTTPResponse->Body = std::make_shared<TeeReaderCloser>(r.HTTPResponse->Body, writer);
  NamedHandler body_logger{
      kLogResponseBodyHandler, [writer, log_body](Request& req) {
        // Checked again because the handler runs later, when the response or Logger may be gone.
        if (!req.HTTPResponse || !req.Config.Logger) return;
        req.Config.Logger->Log(Message("DEBUG: Response %s/%s Details:", req.ClientInfo.ServiceName,
                                       OpName(req), "---[ RESPONSE ]", 38,
                                       DumpResponseHead(*req.HTTPResponse), 53));
        // Only the bytes the decoders actually read are logged, as a separate entry.
        if (log_body) req.Config.Logger->Log(writer->buf);
      }};
  r.Handlers.Unmarshal.SetBackNamed(body_logger);
  r.Handlers.UnmarshalError.SetBackNamed(body_logger);
}

}  // namespace

// Function-local statics are built once, so every call returns the same handler object.
const NamedHandler& LogHTTPRequestHandler() {
  static const NamedHandler h{"awssdk.client.LogRequest", LogRequest};
  return h;
}

const NamedHandler& LogHTTPResponseHandler() {
  static const NamedHandler h{"awssdk.client.LogResponse", LogResponse};
  return h;
}

// The body is read only when asked for and only when it is neither absent nor NoBody. A read
// failure is returned before anything is written. The request then gets a fresh reader over the
// same bytes so it can still be sent.
support::Result<std::string> DumpRequestOut(HttpRequest& r, bool body) {
  std::string bytes;
  bool has_body = r.Body && r.Body != NoBody();
  if (body && has_body) {
    auto read = ReadAll(*r.Body);
    if (!read) return support::Fail(read.error());
    bytes = std::move(*read);
    r.Body = std::make_shared<BytesReader>(bytes);
  }
  // An empty path is written as "/", and the query is redacted before it is added.
  std::string uri = r.URL.path.empty() ? "/" : r.URL.path;
  if (!r.URL.raw_query.empty()) uri += "?" + RedactQuery(r.URL.raw_query);
  std::string out = r.Method + " " + uri + " " + r.Proto + "\r\n";
  out += "Host: " + (r.Host.empty() ? UrlHost(r.URL) : r.Host) + "\r\n";
  WriteHeaders(out, r.Header);
  // Content-Length is added only when it is positive and the header is not already set. For
  // example, a dumped 5-byte body with no such header adds "Content-Length: 5"; without the body,
  // the request's ContentLength is used.
  int64_t length = body && has_body ? static_cast<int64_t>(bytes.size()) : r.ContentLength;
  if (length > 0 && r.Header.find("Content-Length") == r.Header.end())
    out += "Content-Length: " + std::to_string(length) + "\r\n";
  out += "\r\n";
  out += bytes;
  return out;
}

std::string DumpResponseHead(const HttpResponse& r) {
  std::string status = r.Status;
  // An empty Status line text is built from the code and its standard status text, for example 404
  // followed by its reason phrase.
  if (status.empty())
    status =
        std::to_string(r.StatusCode) + " " + std::string(support::HttpStatusText(r.StatusCode));
  std::string out = r.Proto + " " + status + "\r\n";
  WriteHeaders(out, r.Header);
  out += "\r\n";
  return out;
}

}  // namespace objectstorage

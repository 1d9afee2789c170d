/*
 * Request gathers a method, an address, headers, query parameters, form fields, files and a body
 * through chained setters; Build then turns them into one support::HttpRequest without sending it.
 * Build checks that the method is a token and rebuilds the query only when parameters were added.
 * It picks one body by precedence: files as multipart, then form fields, then bytes, then a
 * stream. It fills missing headers from the fallbacks and rejects any bad header name or value.
 * Any failure returns an error and no request.
 */
#include "hostkit/common/rest/request.h"

#include <cctype>
#include <string_view>

#include "support/fmt.h"
#include "support/multipart.h"
#include "support/strings.h"

namespace hostkit::rest {

namespace {

// Letters, digits and the listed symbols are the characters an HTTP token allows.
bool IsTokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Used for both methods and header names; an empty string is never a token.
bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!IsTokenChar(c)) return false;
  return true;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

support::Error AddressError(std::string_view reason) {
  // The address itself is left out: it may carry credentials in its user part.
  return support::Errorf("invalid address: %s", reason);
}

// Checks the parts before the query that must be well formed before the query is rewritten:
// escapes, the scheme and the port.
support::Error CheckAddress(std::string_view base) {
  for (size_t i = 0; i < base.size(); ++i) {
    if (base[i] != '%') continue;
    if (i + 2 >= base.size() || !IsHex(base[i + 1]) || !IsHex(base[i + 2]))
      return AddressError(support::Sprintf("invalid URL escape %q", base.substr(i, 3)));
  }
  // The scheme: letters first, then letters, digits, "+", "-" or "."; ends at ":".
  std::string_view rest = base;
  bool has_scheme = false;
  for (size_t i = 0; i < base.size(); ++i) {
    unsigned char c = base[i];
    if (std::isalpha(c)) continue;
    if (std::isdigit(c) || c == '+' || c == '-' || c == '.') {
      if (i == 0) break;
      continue;
    }
    if (c == ':') {
      if (i == 0) return AddressError("missing protocol scheme");
      has_scheme = true;
      rest = base.substr(i + 1);
    }
    break;
  }
  // With no scheme the address is relative, and a colon before the first slash is rejected, e.g.
  // "8080:x".
  if (!has_scheme) {
    size_t colon = rest.find(':'), slash = rest.find('/');
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash))
      return AddressError("first path segment in URL cannot contain colon");
    return {};
  }
  // Without "//" there is no host or port to check.
  if (!rest.starts_with("//")) return {};
  std::string_view authority = rest.substr(2);
  authority = authority.substr(0, authority.find('/'));
  // Cutting at the last '@' drops any user part, so a ':' inside a password is not taken for the
  // port.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  std::string_view port;
  // A bracketed host such as "[::1]:80" has its port only after ']' (":80"). Any other host uses
  // its last colon, so "h:8a" gives ":8a" and fails, while a bare ":" passes.
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return AddressError("missing ']' in host");
    port = authority.substr(close + 1);
    if (!port.empty() && port.front() != ':')
      return AddressError(support::Sprintf("invalid port %q after host", port));
  } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    port = authority.substr(colon);
  }
  // Starts at 1 to skip the colon itself.
  for (size_t i = 1; i < port.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(port[i])))
      return AddressError(support::Sprintf("invalid port %q after host", port));
  return {};
}

// The address with the parameters added to its own query, the whole query encoded again
// (names sorted, values in the order added); the fragment stays as it was.
support::Result<std::string> MergeQuery(const std::string& raw, const ValuesMap& params) {
  // Control characters are rejected before any parsing.
  for (unsigned char c : raw)
    if (c < 0x20 || c == 0x7f) return support::Fail(AddressError("control character in URL"));
  std::string_view rest = raw, fragment;
  // The fragment is cut first, so a '?' inside it is not taken for the start of the query.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  std::string_view base = rest, query;
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    base = rest.substr(0, q);
    query = rest.substr(q + 1);
  }
  if (support::Error err = CheckAddress(base)) return support::Fail(err);
  support::QueryValues values = support::QueryValues::Parse(query);
  for (const auto& [name, list] : params)
    for (const auto& value : list) values.Add(name, value);
  std::string out(base);
  out += '?';
  out += values.Encode();
  if (!fragment.empty()) {
    out += '#';
    out += fragment;
  }
  return out;
}

bool HasBodyByDefault(std::string_view method) {
  // These methods announce an empty body ("Content-Length: 0") when they have none.
  return method == "POST" || method == "PUT" || method == "PATCH";
}

// The name must be a non-empty token, so "X Evil" or "" fails.
support::Error CheckHeader(const std::string& name, const std::string& value) {
  if (!IsToken(name)) return support::Errorf("invalid header field name %q", name);
  // The value may be a credential: only the name is named.
  if (support::HasHeaderBreak(value))
    return support::Errorf("invalid header field value for %q", name);
  return {};
}

}  // namespace

Request& Request::Method(std::string method) {
  method_ = std::move(method);
  return *this;
}

// Replaces every earlier value under the canonical key, so Set("accept", ...) and a later fallback
// for "Accept" meet on the same key.
Request& Request::Set(std::string_view name, std::string value) {
  header_[support::CanonicalHeaderKey(name)] = {std::move(value)};
  return *this;
}

// Appends, so a header can be sent on several lines.
Request& Request::Add(std::string_view name, std::string value) {
  header_[support::CanonicalHeaderKey(name)].push_back(std::move(value));
  return *this;
}

Request& Request::Query(std::string name, std::string value) {
  query_params_[std::move(name)].push_back(std::move(value));
  return *this;
}

Request& Request::Field(std::string name, std::string value) {
  form_params_[std::move(name)].push_back(std::move(value));
  return *this;
}

Request& Request::File(std::string field, hostkit::rest::File file) {
  files_[std::move(field)].push_back(std::move(file));
  return *this;
}

Request& Request::Body(std::string_view bytes) { return SetBody(std::string(bytes), {}); }

// A stream replaces any byte body and its pending encode error, and SetBody in turn clears the
// stream; only the last one set is kept.
Request& Request::BodyStream(std::vector<support::BodyPiece> pieces) {
  body_.reset();
  body_stream_ = std::move(pieces);
  body_error_ = {};
  return *this;
}

Request& Request::Limits(support::HttpLimits limits) {
  limits_ = limits;
  return *this;
}

// An encode error is kept rather than returned, so the chain of setters goes on; Build reports it.
Request& Request::SetBody(std::string bytes, support::Error encode_error) {
  body_stream_.clear();
  body_ = std::move(bytes);
  body_error_ = std::move(encode_error);
  return *this;
}

// Nothing is sent here; the first problem found returns an error and no request.
support::Result<support::HttpRequest> Request::Build(const HeaderMap& fallbacks) const {
  support::HttpRequest out;
  // An empty method, as NewRequest leaves it, becomes GET.
  out.method = method_.empty() ? "GET" : method_;
  if (!IsToken(out.method)) return support::Fail(support::Errorf("invalid method %q", out.method));

  // The address is parsed and rebuilt only when parameters were added; otherwise it goes on
  // exactly as given.
  if (!raw_url_.empty() && !query_params_.empty()) {
    auto merged = MergeQuery(raw_url_, query_params_);
    if (!merged) return support::Fail(merged.error());
    out.url = std::move(*merged);
  } else {
    out.url = raw_url_;
  }

  HeaderMap headers = header_;
  // Files win over everything else. Form fields join the same multipart body after the files, and
  // the writer's Content-Type replaces any the caller set. Only an empty Type or
  // application/octet-stream is accepted for a file.
  if (!files_.empty()) {
    support::MultipartWriter writer;
    for (const auto& [field, list] : files_) {
      for (const auto& file : list) {
        if (!file.Type.empty() && file.Type != "application/octet-stream")
          return support::Fail(
              support::Errorf("multipart: file content type %q is not supported", file.Type));
        if (support::Error err = writer.AddFile(field, file.Name, file.Content))
          return support::Fail(err);
      }
    }
    for (const auto& [name, list] : form_params_)
      for (const auto& value : list)
        if (support::Error err = writer.AddField(name, value)) return support::Fail(err);
    out.body = writer.Finish();
    headers["Content-Type"] = {writer.ContentType()};
  } else if (!form_params_.empty()) {
    support::QueryValues form;
    for (const auto& [name, list] : form_params_)
      for (const auto& value : list) form.Add(name, value);
    out.body = form.Encode();
    headers["Content-Type"] = {"application/x-www-form-urlencoded"};
  } else if (body_) {
    if (body_error_) return support::Fail(support::Errorf("Invalid JSON request: %v", body_error_));
    out.body = *body_;
  } else if (!body_stream_.empty()) {
    out.body_stream = body_stream_;
  }
  // POST, PUT and PATCH always count as having a body; any other method counts only with a
  // non-empty body or stream. That is why GET went out without a Content-Length line.
  out.has_body = HasBodyByDefault(out.method) || !out.body.empty() || !out.body_stream.empty();
  out.limits = limits_;

  // Fallbacks fill only missing canonical keys, so the Content-Type set above for form or
  // multipart bodies is kept.
  for (const auto& [name, values] : fallbacks) {
    std::string key = support::CanonicalHeaderKey(name);
    if (!headers.contains(key)) headers[key] = values;
  }
  // Every value is checked, fallbacks included, and each becomes one header line in map order.
  for (const auto& [name, values] : headers) {
    for (const auto& value : values) {
      if (support::Error err = CheckHeader(name, value)) return support::Fail(err);
      out.headers.emplace_back(name, value);
    }
  }
  return out;
}

Request NewRequest(std::string raw_url) { return Request(std::move(raw_url)); }

Request GetRequest(std::string raw_url) { return Request(std::move(raw_url)).Method("GET"); }

Request PostRequest(std::string raw_url) { return Request(std::move(raw_url)).Method("POST"); }

}  // namespace hostkit::rest

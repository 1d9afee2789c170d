/*
 * Build turns the builder's fields into an HttpRequest. The body is taken first from Body and
 * replaced by the form when Form has parts, either URL-encoded or multipart as the Content-Type
 * header decides. It is gzip-compressed last when enabled. The URL must already be set by
 * ConstructHTTPURL or ResolveRequestURL. Query values are merged with the address's own at Build
 * time.
 */
#include "core/request_builder.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <iterator>

#include "support/fmt.h"
#include "support/multipart.h"
#include "support/strings.h"

namespace core {

namespace {

// A null stream reads as an empty body; otherwise the whole stream is read into memory.
support::Result<std::string> ReadAll(const std::shared_ptr<std::istream>& stream) {
  if (!stream) return std::string();
  std::string data((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
  // Only bad() counts as failure; reaching the end of input is normal.
  if (stream->bad()) return support::Fail("an error occurred while reading the body stream");
  return data;
}

support::Result<std::string> Materialize(const BodyContent& body) {
  if (const auto* text = std::get_if<std::string>(&body)) return *text;
  return ReadAll(std::get<std::shared_ptr<std::istream>>(body));
}

// HTTP token characters. The c != 0 test is needed because strchr would match the string's
// terminating NUL.
bool IsTokenChar(unsigned char c) {
  return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// The bytes of one multipart part's contents.
support::Result<std::string> PartBytes(const FormData& part) {
  // A stream is read as is, whatever the content type.
  if (const auto* stream = std::get_if<std::shared_ptr<std::istream>>(&part.contents))
    return ReadAll(*stream);
  // Under a JSON content type, text is encoded as a JSON string, so abc goes out quoted and
  // followed by a line break.
  if (IsJSONMimeType(part.contentType) || IsJSONPatchMimeType(part.contentType)) {
    if (const auto* json = std::get_if<JsonContent>(&part.contents)) return json->Encode();
    return JsonContent::Of(std::get<std::string>(part.contents)).Encode();
  }
  if (const auto* text = std::get_if<std::string>(&part.contents)) return *text;
  // Reached only for JsonContent under a non-JSON content type.
  return support::Fail("Error: unable to determine the type of 'content' provided");
}

support::Result<std::string> MultipartBody(const std::map<std::string, std::vector<FormData>>& form,
                                           std::string& boundary) {
  // 30 random bytes give a 60-character hex boundary, new on each call.
  boundary = support::HexEncode(support::RandomBytes(30));
  std::string body;
  bool first = true;
  for (const auto& [field, parts] : form) {
    for (const auto& part : parts) {
      // Name, file name and type go into part headers unescaped, so a break in any of them is
      // refused before that part is written.
      if (support::HasHeaderBreak(field) || support::HasHeaderBreak(part.fileName) ||
          support::HasHeaderBreak(part.contentType))
        return support::Fail(
            "a form part's name, file name or content type holds a line break or NUL");
      // Every delimiter after the first starts with CRLF, which ends the previous part's bytes.
      body += first ? "--" : "\r\n--";
      first = false;
      body += boundary + "\r\n";
      body += "Content-Disposition: form-data; name=\"" + field + "\"";
      if (!part.fileName.empty()) body += "; filename=\"" + part.fileName + "\"";
      body += "\r\n";
      if (!part.contentType.empty()) body += "Content-Type: " + part.contentType + "\r\n";
      body += "\r\n";
      auto bytes = PartBytes(part);
      if (!bytes) return bytes;
      body += *bytes;
    }
  }
  body += "\r\n--" + boundary + "--\r\n";
  return body;
}

}  // namespace

support::Result<std::string> JsonContent::Encode() const {
  support::json::Writer w;  // "<", ">" and "&" escaped
  write_(w);
  if (w.error()) return support::Fail(w.error());
  std::string out = std::move(w.out());
  // The trailing line break is part of every encoded JSON body and JSON form part.
  out += '\n';
  return out;
}

support::Result<std::string> GzipCompress(std::string_view data) {
  z_stream zs{};
  // Window bits 15 + 16 ask zlib for a gzip header and trailer instead of a zlib wrapper.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return support::Fail("cannot start gzip compression");
  std::string out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  char buf[16384];
  int rc;
  // Each pass drains up to 16 KiB of output. Z_OK and Z_BUF_ERROR keep the loop going, and
  // Z_STREAM_END ends it.
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = deflate(&zs, Z_FINISH);
    out.append(buf, sizeof buf - zs.avail_out);
  } while (rc == Z_OK || rc == Z_BUF_ERROR);
  deflateEnd(&zs);
  // Any other code is an error; deflateEnd has already released zlib's state.
  if (rc != Z_STREAM_END) return support::Fail("gzip compression failed");
  return out;
}

RequestBuilder& RequestBuilder::WithContext(std::shared_ptr<Context> ctx) {
  ctx_ = std::move(ctx);
  return *this;
}

support::Error RequestBuilder::ConstructHTTPURL(std::string_view service_url,
                                                const std::vector<std::string>& segments,
                                                const std::vector<std::string>* path_parameters) {
  if (service_url.empty()) return support::Error::New("service URL is empty");
  auto url = Url::Parse(service_url);
  if (!url) return support::Errorf("error parsing service URL: %s", url.error());
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i].empty()) url->path += "/" + support::PathEscape(segments[i]);
    // Parameters past the last segment are ignored. An empty one is refused and named by its
    // index, as in "[0]".
    if (path_parameters && i < path_parameters->size()) {
      const std::string& p = (*path_parameters)[i];
      if (p.empty())
        return support::Errorf("path parameter '%s' is empty",
                               support::Sprintf("[%d]", static_cast<int64_t>(i)));
      // One segment whatever the id holds: "/" and "." never change the path's shape.
      url->path += "/" + support::PathSegmentEscape(p);
    }
  }
  URL = std::move(*url);
  return {};
}

support::Error RequestBuilder::ResolveRequestURL(
    std::string_view service_url, std::string_view path,
    const std::map<std::string, std::string>* path_parameters) {
  if (service_url.empty()) return support::Error::New("service URL is empty");
  std::string joined(service_url);
  if (!path.empty()) {
    std::string p(path);
    if (path_parameters) {
      for (const auto& [name, value] : *path_parameters) {
        if (value.empty()) return support::Errorf("path parameter '%s' is empty", name);
        // Every occurrence of "{name}" is replaced; a placeholder with no matching parameter stays
        // in the path as written.
        p = support::ReplaceAll(p, "{" + name + "}", support::PathSegmentEscape(value));
      }
    }
    const bool ends = support::HasSuffix(joined, "/"), begins = support::HasPrefix(p, "/");
    if (ends && begins)
      p.erase(0, 1);
    else if (!ends && !begins)
      p.insert(0, "/");
    joined += p;
  }
  auto url = Url::Parse(joined);
  if (!url) return support::Errorf("error parsing service URL: %s", url.error());
  URL = std::move(*url);
  return {};
}

RequestBuilder& RequestBuilder::AddQuery(std::string_view name, std::string_view value) {
  // Query values accumulate under a name. AddHeader instead replaces all values of its exact name,
  // and a differently cased name stays a separate header.
  Query[std::string(name)].emplace_back(value);
  return *this;
}

RequestBuilder& RequestBuilder::AddHeader(std::string_view name, std::string_view value) {
  Header[std::string(name)] = {std::string(value)};
  return *this;
}

RequestBuilder& RequestBuilder::AddFormData(std::string_view field, std::string_view file_name,
                                            std::string_view content_type, FormContents contents) {
  Form[std::string(field)].push_back(
      FormData{std::string(file_name), std::string(content_type), std::move(contents)});
  return *this;
}

support::Error RequestBuilder::SetBodyContentJSON(const JsonContent& content) {
  auto encoded = content.Encode();
  // On failure the body becomes empty text rather than keeping its earlier value.
  if (!encoded) {
    Body = BodyContent(std::string());
    return encoded.error();
  }
  Body = BodyContent(std::move(*encoded));
  return {};
}

RequestBuilder& RequestBuilder::SetBodyContentString(std::string text) {
  Body = BodyContent(std::move(text));
  return *this;
}

RequestBuilder& RequestBuilder::SetBodyContentStream(std::shared_ptr<std::istream> stream) {
  Body = BodyContent(std::move(stream));
  return *this;
}

// The content type is not used; only which pointer is non-null decides.
support::Error RequestBuilder::SetBodyContent(std::string_view, const JsonContent* json,
                                              const JsonContent* json_patch,
                                              const BodyContent* other) {
  if (json) return SetBodyContentJSON(*json);
  if (json_patch) return SetBodyContentJSON(*json_patch);
  if (other) {
    // The content is copied; a stream inside it stays shared with the caller.
    Body = *other;
    return {};
  }
  return support::Error::New("No body content provided");
}

support::Result<HttpRequest> RequestBuilder::Build() {
  std::optional<std::string> body;
  if (Body) {
    // This runs before the form check, so a stream body is read even when a form then replaces it.
    auto bytes = Materialize(*Body);
    if (!bytes) return support::Fail(bytes.error());
    body = std::move(*bytes);
  }

  if (!Form.empty()) {
    auto ct = Header.find("Content-Type");
    // Header key and value are matched exactly, so "content-type" or a value with a charset suffix
    // selects multipart.
    if (ct != Header.end() && !ct->second.empty() &&
        ct->second.front() == "application/x-www-form-urlencoded") {
      support::QueryValues values;
      for (const auto& [field, parts] : Form) {
        for (const auto& part : parts) {
          const auto* text = std::get_if<std::string>(&part.contents);
          // URL-encoded forms take only text parts; streams and JsonContent are refused.
          if (!text)
            return support::Fail(
                support::Errorf("form field %q holds contents that are not text", field));
          values.Add(field, *text);
        }
      }
      body = values.Encode();
    } else {
      std::string boundary;
      auto multipart = MultipartBody(Form, boundary);
      if (!multipart) return support::Fail(multipart.error());
      body = std::move(*multipart);
      // Replaces any Content-Type stored under this exact name so that it carries the boundary.
      Header["Content-Type"] = {"multipart/form-data; boundary=" + boundary};
    }
  }

  // operator[] adds an empty "Content-Encoding" entry when none exists. Gzip is skipped when the
  // caller already listed it.
  if (body && EnableGzipCompression && !SliceContains(Header["Content-Encoding"], "gzip")) {
    auto compressed = GzipCompress(*body);
    if (!compressed) return support::Fail(compressed.error());
    body = std::move(*compressed);
    Header["Content-Encoding"].push_back("gzip");
  }
  // Removes that empty entry so no blank Content-Encoding header is sent.
  if (auto it = Header.find("Content-Encoding"); it != Header.end() && it->second.empty())
    Header.erase(it);

  HttpRequest request;
  request.Method = Method.empty() ? "GET" : Method;
  // Every byte of the method must be a token character, so "GET" passes and "GE T" fails.
  for (unsigned char c : request.Method)
    if (!IsTokenChar(c)) return support::Fail(support::Errorf("invalid method %q", Method));
  if (!URL) return support::Fail("service URL is empty");

  Url url = *URL;
  // The address's own query and the builder's Query are merged and encoded together into the
  // request URL.
  support::QueryValues query = support::QueryValues::Parse(url.raw_query);
  for (const auto& [name, values] : Query)
    for (const auto& v : values) query.Add(name, v);
  url.raw_query = query.Encode();
  request.URL = url.String();
  request.Header = Header;
  request.Body = std::move(body);
  request.Ctx = ctx_;
  return request;
}

}  // namespace core

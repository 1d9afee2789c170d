// A builder for one HTTP request of the REST client: method, address, headers in canonical
// form, query parameters merged into the address, form fields, files sent as a multipart body,
// and a raw or JSON body. Built once and sent once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/error.h"
#include "support/http_client.h"
#include "support/json.h"

namespace hostkit::rest {

// Header names (canonical) or parameter names to their values in the order added.
using HeaderMap = std::map<std::string, std::vector<std::string>>;
using ValuesMap = std::map<std::string, std::vector<std::string>>;

// One file of a multipart body.
struct File {
  std::string Name;     // the file name sent in the part header
  std::string Content;  // the bytes
  std::string Type;     // media type; empty means "application/octet-stream"
};

class Request {
 public:
  explicit Request(std::string raw_url) : raw_url_(std::move(raw_url)) {}

  // Empty means GET.
  Request& Method(std::string method);
  // Replaces every value of the header with this one.
  Request& Set(std::string_view name, std::string value);
  Request& Add(std::string_view name, std::string value);
  Request& Query(std::string name, std::string value);
  Request& Field(std::string name, std::string value);
  Request& File(std::string field, hostkit::rest::File file);
  // Bytes or text, sent unchanged.
  Request& Body(std::string_view bytes);
  // Sent unchanged too, its pieces read as they are sent (a file is not held in memory).
  Request& BodyStream(std::vector<support::BodyPiece> pieces);
  // Replaces the client's bounds for this request (a download that may take long).
  Request& Limits(support::HttpLimits limits);
  // Any described value, sent as compact JSON ("<", ">", "&" escaped in strings).
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string_view>) Request& Body(const T& value) {
    support::Error err;
    std::string encoded = support::json::Encode(value, support::json::WriteOptions{}, &err);
    return SetBody(std::move(encoded), std::move(err));
  }

  // The transport request, or the first failure: an address that cannot be parsed, an invalid
  // method, a body that cannot be encoded or a multipart part that cannot be written.
  support::Result<support::HttpRequest> Build() const { return Build(HeaderMap()); }

  const std::string& method() const { return method_; }
  const std::string& raw_url() const { return raw_url_; }
  const HeaderMap& header() const { return header_; }

 private:
  friend class Client;
  // Builds with the headers of fallbacks added under every name the request lacks after its
  // body is made (so a form or multipart "Content-Type" is never overridden).
  support::Result<support::HttpRequest> Build(const HeaderMap& fallbacks) const;
  Request& SetBody(std::string bytes, support::Error encode_error);

  std::string method_;
  std::string raw_url_;
  HeaderMap header_;
  ValuesMap query_params_;
  ValuesMap form_params_;
  std::map<std::string, std::vector<hostkit::rest::File>> files_;
  std::optional<std::string> body_;
  std::vector<support::BodyPiece> body_stream_;
  support::Error body_error_;
  std::optional<support::HttpLimits> limits_;
};

Request NewRequest(std::string raw_url);
Request GetRequest(std::string raw_url);
Request PostRequest(std::string raw_url);

}  // namespace hostkit::rest

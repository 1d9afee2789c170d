// Builds one HTTP request of the generated client: the service address joined with the
// operation's path, sorted query parameters merged with the address's own, headers under
// the names as written, and a JSON, text, stream, multipart or URL-encoded form body,
// optionally gzip-compressed.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/http_request.h"
#include "core/json_codec.h"
#include "core/url.h"
#include "core/validation.h"
#include "support/error.h"
#include "support/json.h"

namespace core {

// A value to be written as JSON, of whatever type the caller has.
class JsonContent {
 public:
  using WriteFn = std::function<void(support::json::Writer&)>;
  explicit JsonContent(WriteFn write) : write_(std::move(write)) {}
  template <class T>
  static JsonContent Of(T value) {
    return JsonContent([v = std::move(value)](support::json::Writer& w) { WriteJson(w, v); });
  }
  // The value's JSON text ("<", ">", "&" escaped) followed by a line break.
  support::Result<std::string> Encode() const;

 private:
  WriteFn write_;
};

// Contents of a form part or a non-JSON body.
using BodyContent = std::variant<std::string, std::shared_ptr<std::istream>>;
using FormContents = std::variant<std::string, std::shared_ptr<std::istream>, JsonContent>;

struct FormData {
  std::string fileName;
  std::string contentType;
  FormContents contents;
};

class RequestBuilder {
 public:
  explicit RequestBuilder(std::string method) : Method(std::move(method)) {}

  RequestBuilder& WithContext(std::shared_ptr<Context> ctx);
  // Appends "/" and each non-empty segment, then "/" and the parameter of its position
  // (escaped as one path segment) to the address's path.
  support::Error ConstructHTTPURL(std::string_view service_url,
                                  const std::vector<std::string>& segments,
                                  const std::vector<std::string>* path_parameters);
  // Replaces "{name}" in path by the escaped parameter and joins it to the address.
  support::Error ResolveRequestURL(std::string_view service_url, std::string_view path,
                                   const std::map<std::string, std::string>* path_parameters);
  RequestBuilder& AddQuery(std::string_view name, std::string_view value);
  template <class T>
  support::Error AddQuerySlice(std::string_view name, const std::vector<T>* values) {
    auto texts = ConvertSlice(values);
    if (!texts) return texts.error();
    Query[std::string(name)].push_back(support::Join(*texts, ","));
    return {};
  }
  RequestBuilder& AddHeader(std::string_view name, std::string_view value);
  RequestBuilder& AddFormData(std::string_view field, std::string_view file_name,
                              std::string_view content_type, FormContents contents);
  support::Error SetBodyContentJSON(const JsonContent& content);
  RequestBuilder& SetBodyContentString(std::string text);
  RequestBuilder& SetBodyContentStream(std::shared_ptr<std::istream> stream);
  // The first content given wins: JSON, then JSON patch, then the other content.
  support::Error SetBodyContent(std::string_view content_type, const JsonContent* json,
                                const JsonContent* json_patch, const BodyContent* other);
  support::Result<HttpRequest> Build();

  std::string Method;
  std::optional<Url> URL;
  HeaderMap Header;
  std::optional<BodyContent> Body;
  std::map<std::string, std::vector<std::string>> Query;
  std::map<std::string, std::vector<FormData>> Form;
  bool EnableGzipCompression = false;

 private:
  std::shared_ptr<Context> ctx_;
};

// gzip (default level) of a whole body.
support::Result<std::string> GzipCompress(std::string_view data);

}  // namespace core

#include "hostkit/common/rest/client.h"

#include <string_view>

#include "support/strings.h"

namespace hostkit::rest {

namespace {

bool IsBlank(std::string_view body) {
  return body.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

support::Error DecodeResult(const Dest& dest, const std::string& body) {
  // A body of nothing but white space holds no JSON value either.
  if (IsBlank(body)) return ErrEmptyResponseBody;
  return dest.decoder()(body, Dest::Extent::kFirstValue);
}

// True when the whole body decodes into the error destination.
bool DecodeError(const Dest& dest, const std::string& body) {
  if (dest.is_writer()) return !dest.sink()(body);
  return !dest.decoder()(body, Dest::Extent::kWhole);
}

}  // namespace

Client::Client(support::HttpClientOptions options)
    : http_(std::make_unique<support::HttpClient>(std::move(options))) {}

DoResult Client::Do(const Request& request, const Dest& result, const Dest& error) {
  HeaderMap fallbacks;
  for (const auto& [name, values] : DefaultHeader)
    fallbacks[support::CanonicalHeaderKey(name)] = values;
  fallbacks.try_emplace("Accept", std::vector<std::string>{"application/json"});
  fallbacks.try_emplace("Content-Type", std::vector<std::string>{"application/json"});

  auto built = request.Build(fallbacks);
  if (!built) return {std::nullopt, built.error()};
  // A writer takes a 2xx body as it arrives, so a long one is neither held nor waited for.
  if (result.is_writer()) built->body_sink = result.sink();
  auto sent = http_->Send(*built);
  if (!sent) return {std::nullopt, sent.error()};

  DoResult out{std::move(*sent), {}};
  const support::HttpResponse& response = *out.response;
  if (response.status < 200 || response.status > 299) {
    if (!response.body.empty() && !error.empty() && DecodeError(error, response.body)) return out;
    out.error = support::Error::Make<ErrorResponse>(response.status, response.body);
    return out;
  }
  if (!result.empty() && !result.is_writer()) out.error = DecodeResult(result, response.body);
  return out;
}

Client NewClient() { return Client(); }

}  // namespace hostkit::rest

/*
 * Implements Request's options and context, and the User-Agent helpers that append text to the
 * header.
 */
#include "objectstorage/request.h"

#include <cstdio>
#include <cstdlib>

#include "objectstorage/offset_reader.h"
#include "support/strings.h"

namespace objectstorage {

void Request::ApplyOptions(const std::vector<Option>& options) {
  // Options run in list order, so later ones can override earlier ones.
  for (const auto& opt : options) opt(*this);
}

const std::shared_ptr<objectstorage::Context>& Request::Context() const {
  // With no context set, the shared background context is returned.
  return context_ ? context_ : Context::Background();
}

void Request::SetContext(std::shared_ptr<objectstorage::Context> ctx) {
  if (!ctx) {
    std::fputs("context cannot be nil\n", stderr);
    std::abort();
  }
  context_ = ctx;
  // Makes a new HttpRequest carrying the context instead of changing the current one, so holders
  // of the old one keep theirs.
  auto copy = std::make_shared<HttpRequest>(*HTTPRequest);
  copy->Ctx = std::move(ctx);
  HTTPRequest = std::move(copy);
}

void AddToUserAgent(Request& r, std::string_view text) {
  std::string value = GetHeader(r.HTTPRequest->Header, "User-Agent");
  // The blank goes in only when there is existing text, so no leading space appears.
  if (!value.empty()) value += " ";
  value += text;
  SetHeader(r.HTTPRequest->Header, "User-Agent", std::move(value));
}

std::function<void(Request&)> MakeAddToUserAgentHandler(std::string_view name,
                                                        std::string_view version,
                                                        const std::vector<std::string>& extra) {
  std::string text = std::string(name) + "/" + std::string(version);
  if (!extra.empty()) text += " (" + support::Join(extra, "; ") + ")";
  // The text is built once. With name "app", version "1.0" and extra {"x", "y"}, each call appends
  // "app/1.0 (x; y)".
  return [text](Request& r) { AddToUserAgent(r, text); };
}

}  // namespace objectstorage

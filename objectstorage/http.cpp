/*
 * Helpers for header maps that canonicalize names, so "content-type" and "Content-Type" reach the
 * same entry. Also provides one shared empty body and the host part of a URL.
 */
#include "objectstorage/http.h"

#include "support/strings.h"

namespace objectstorage {

namespace {

// Reads nothing, closing does nothing.
class NoBodyReader : public Reader, public Closer {
 public:
  ReadResult Read(std::span<char>) override { return {0, Eof()}; }
  support::Error Close() override { return {}; }
};

}  // namespace

void SetHeader(Header& h, std::string_view name, std::string value) {
  // Any earlier values are dropped, leaving exactly one.
  h[support::CanonicalHeaderKey(name)] = {std::move(value)};
}

void AddHeader(Header& h, std::string_view name, std::string value) {
  h[support::CanonicalHeaderKey(name)].push_back(std::move(value));
}

std::string GetHeader(const Header& h, std::string_view name) {
  auto it = h.find(support::CanonicalHeaderKey(name));
  // A name whose value list is empty also gives "".
  if (it == h.end() || it->second.empty()) return {};
  return it->second.front();
}

void DelHeader(Header& h, std::string_view name) { h.erase(support::CanonicalHeaderKey(name)); }

const std::shared_ptr<Reader>& NoBody() {
  // Every call returns the same pointer, so a body can be recognized as NoBody() by comparing
  // pointers.
  static const std::shared_ptr<Reader> none = std::make_shared<NoBodyReader>();
  return none;
}

std::string UrlHost(const core::Url& url) {
  std::string_view a = url.authority;
  // The last '@' ends the user information: "u:p@host:80" gives "host:80".
  if (auto at = a.rfind('@'); at != std::string_view::npos) a = a.substr(at + 1);
  return std::string(a);
}

}  // namespace objectstorage

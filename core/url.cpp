/*
 * Splits address text into a Url. Control characters are rejected first. The fragment, scheme,
 * query, opaque part or authority, and path are then taken off in that order; the authority and
 * the percent escapes are checked, and path bytes outside the allowed set are escaped. String puts
 * the parts back together in the same order.
 */
#include "core/url.h"

#include <cctype>
#include <cstring>

#include "support/fmt.h"
#include "support/strings.h"

namespace core {

namespace {

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Each '%' must be followed by two hex digits: in "a%4" the '%' at index 1 has 1+2 >= 3, so "%4"
// is reported.
support::Error CheckEscapes(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 2 >= s.size() || !IsHex(s[i + 1]) || !IsHex(s[i + 2]))
      return support::Errorf("invalid URL escape %q", s.substr(i, 3));
  }
  return {};
}

// Bytes a path may hold as they are (RFC 3986 pchar and "/"); others are escaped.
std::string NormalizePath(std::string_view path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // The c != 0 test is needed because strchr also matches the terminating NUL. '%' is kept so
    // escapes that passed CheckEscapes stay as written, and any other byte becomes %XX: a space
    // (0x20) becomes "%20".
    bool keep = std::isalnum(c) || (c != 0 && std::strchr("-._~!$&'()*+,;=:@/%", c) != nullptr);
    if (keep) {
      out += static_cast<char>(c);
    } else {
      static const char* kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// User info up to the last '@' is skipped. A bracketed host ends at ']', and anything after it
// must be a ':' port. Otherwise the last ':' starts the port. The port must then be digits, and
// the host only unreserved, sub-delimiter, '%', bracket or ':' characters.
support::Error CheckAuthority(std::string_view authority) {
  std::string_view host = authority;
  if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    auto close = host.find(']');
    if (close == std::string_view::npos) return support::Error::New("missing ']' in host");
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':')
      return support::Errorf("invalid port %q after host", port);
    host = host.substr(0, close + 1);
  } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  // Starts at 1 to skip the ':'; an empty port or a bare ":" passes.
  for (size_t i = 1; i < port.size(); ++i)
    if (port[i] < '0' || port[i] > '9') return support::Errorf("invalid port %q after host", port);
  for (unsigned char c : host)
    if (!(std::isalnum(c) || std::strchr("-._~!$&'()*+,;=%[]:", c) != nullptr) || c == 0)
      return support::Errorf("invalid character %q in host name",
                             std::string(1, static_cast<char>(c)));
  return {};
}

}  // namespace

support::Result<Url> Url::Parse(std::string_view text) {
  // Any byte below 0x20 or DEL rejects the whole text, tab included.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return support::Fail("invalid control character in URL");
  Url u;
  std::string_view rest = text;
  // The fragment is cut off first, so a '?' or ':' after '#' belongs to it.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    u.fragment = std::string(rest.substr(hash + 1));
    u.has_fragment = true;
    rest = rest.substr(0, hash);
  }
  // Scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (std::isalpha(static_cast<unsigned char>(c))) continue;
    if (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
      continue;
    // A character that cannot be part of a scheme ends the loop with no scheme: "/a:b" stops at
    // '/', and "1x:" stops at '1'. ":x" is rejected.
    if (c == ':') {
      if (i == 0) return support::Fail("missing protocol scheme");
      u.scheme = support::ToLower(rest.substr(0, i));
      rest = rest.substr(i + 1);
    }
    break;
  }
  if (auto q = rest.find('?'); q != std::string_view::npos) {
    u.raw_query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  // With a scheme and no leading '/', the rest is opaque: "mailto:x?y" keeps opaque "x" and query
  // "y".
  if (!u.scheme.empty() && !rest.empty() && rest.front() != '/') {
    u.opaque = std::string(rest);
    return u;
  }
  if (support::HasPrefix(rest, "//")) {
    rest = rest.substr(2);
    auto slash = rest.find('/');
    // The authority runs to the first '/' after "//", or to the end when there is none, which
    // leaves an empty path.
    u.authority = std::string(rest.substr(0, slash));
    u.has_authority = true;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (auto err = CheckAuthority(u.authority)) return support::Fail(err);
  } else if (u.scheme.empty()) {
    auto colon = rest.find(':');
    // When there is no '/', find gives npos, so a colon anywhere in a relative reference is
    // rejected: "a:b" fails, while "./a:b" passes.
    if (colon != std::string_view::npos && colon < rest.find('/'))
      return support::Fail("first path segment in URL cannot contain colon");
  }
  if (auto err = CheckEscapes(rest)) return support::Fail(err);
  u.path = NormalizePath(rest);
  return u;
}

std::string Url::String() const {
  std::string out;
  if (!scheme.empty()) out += scheme + ":";
  if (!opaque.empty()) {
    out += opaque;
  } else {
    if (has_authority) out += "//" + authority;
    // A slash is put between the authority and a path without one, so the two do not run together.
    if (!path.empty() && path.front() != '/' && has_authority) out += '/';
    out += path;
  }
  if (!raw_query.empty()) out += "?" + raw_query;
  // has_fragment keeps a bare "#" that has an empty fragment.
  if (has_fragment) out += "#" + fragment;
  return out;
}

}  // namespace core

#include "hostkit/authentication/credentials.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>
#include <cstring>

#include "support/fmt.h"
#include "support/strings.h"

namespace hostkit::authentication {

namespace {

// The scheme of an absolute address, in lower case; empty when there is none.
std::string SchemeOf(std::string_view url, std::string_view* rest) {
  for (size_t i = 0; i < url.size(); ++i) {
    unsigned char c = url[i];
    if (std::isalpha(c)) continue;
    if (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.')) continue;
    if (c == ':' && i > 0) {
      *rest = url.substr(i + 1);
      std::string scheme(url.substr(0, i));
      for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return scheme;
    }
    break;
  }
  return {};
}

bool IsLoopbackHost(std::string_view host) {
  if (support::EqualFold(host, "localhost")) return true;
  std::string text(host);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    text = std::string(host.substr(1, host.size() - 2));
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 &&
           std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  }
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) != 1) return false;
  return (ntohl(v4.s_addr) >> 24) == 127;
}

// The host of a plain http address when its authority is nothing but a host and a port, in the
// few characters such an authority needs (no user part, no escapes, no back slashes), so that
// no other reader of the address can see another host in it.
bool PlainHost(std::string_view rest, std::string_view* host) {
  if (!rest.starts_with("//")) return false;
  std::string_view authority = rest.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  for (unsigned char c : authority)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
  std::string_view port;
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    *host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else {
    size_t colon = authority.find(':');
    *host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon);
  }
  for (size_t i = 1; i < port.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(port[i]))) return false;
  return !host->empty();
}

}  // namespace

std::string BasicAuthorization(std::string_view client_id, std::string_view client_secret) {
  std::string pair;
  pair.reserve(client_id.size() + 1 + client_secret.size());
  pair.append(client_id).append(":").append(client_secret);
  return "Basic " + support::Base64Encode(pair);
}

support::Error CheckCredentialAddress(std::string_view url, std::string_view what) {
  std::string_view rest;
  std::string scheme = SchemeOf(url, &rest);
  if (scheme == "https") return {};
  if (scheme == "http") {
    std::string_view host;
    if (PlainHost(rest, &host) && IsLoopbackHost(host)) return {};
    return support::Errorf(
        "refusing to send credentials to the %s over plain http: use an https address (plain "
        "http is accepted only for a loopback address)",
        what);
  }
  return support::Errorf("the %s must be an https address", what);
}

}  // namespace hostkit::authentication

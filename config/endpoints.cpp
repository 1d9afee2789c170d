/*
 * Chooses and checks the service base address. VantrelEndpoint chooses the staging or the
 * production table by looking for the staging marker in the host's API endpoint. It then chooses a
 * region group by an exact match on the region. CheckServerURL accepts any https address, and
 * plain http only when the host that HostOf parses out is a loopback name or address.
 */
#include "config/endpoints.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "support/strings.h"

namespace config {

// The at() call below throws on a missing group, so each table must keep all three keys.
const std::map<std::string, std::string>& ProdServerList() {
  static const std::map<std::string, std::string> list = {
      {"us_geo", "https://us.vantrel.cloud.korvo.example"},
      {"eu_geo", "https://eu.vantrel.cloud.korvo.example"},
      {"default", "https://vantrel.cloud.korvo.example"},
  };
  return list;
}

const std::map<std::string, std::string>& StageServerList() {
  static const std::map<std::string, std::string> list = {
      {"us_geo", "https://us.vantrel.test.cloud.korvo.example"},
      {"eu_geo", "https://eu.vantrel.test.cloud.korvo.example"},
      {"default", "https://vantrel.test.cloud.korvo.example"},
  };
  return list;
}

std::string VantrelEndpoint(std::string_view apiEndpoint, std::string_view region) {
  const char* group = "default";
  // The comparison is exact and case-sensitive, so "EU-DE" or an empty region gives the default
  // group.
  if (region == "eu-de" || region == "eu-gb")
    group = "eu_geo";
  else if (region == "us-south" || region == "us-east")
    group = "us_geo";
  // The marker is searched for case-sensitively anywhere in the endpoint, so an empty endpoint or
  // "api.TEST.cloud..." selects production.
  const auto& list = apiEndpoint.find(StagingMarker) != std::string_view::npos ? StageServerList()
                                                                               : ProdServerList();
  return list.at(group);
}

namespace {

// The host of "scheme://[userinfo@]host[:port][/...]", brackets of an IPv6 literal removed.
std::string_view HostOf(std::string_view rest) {
  // Path, query and fragment are cut off first, so an '@' or ':' inside them is not taken for
  // userinfo or a port.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // A bracket that is never closed yields an empty host, which the loopback check refuses.
  if (rest.starts_with('[')) {
    size_t close = rest.find(']');
    return close == std::string_view::npos ? std::string_view() : rest.substr(1, close - 1);
  }
  // Without a port the whole remainder is the host, and an empty remainder gives an empty host.
  return rest.substr(0, rest.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
  if (support::EqualFold(host, "localhost")) return true;
  const std::string text(host);
  in_addr v4{};
  // Any 127.x.y.z address counts, because the top byte in host order must be 127. inet_pton needs
  // the exact dotted form, so "127.0.0.1.x.example" does not parse.
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  // Only ::1 itself counts as IPv6 loopback, so "[::2]" is refused.
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
    return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  return false;
}

}  // namespace

support::Error CheckServerURL(std::string_view url) {
  // Without "://" there is no scheme, so a bare host is refused.
  const size_t sep = url.find("://");
  if (sep != std::string_view::npos) {
    const std::string scheme = support::ToLower(url.substr(0, sep));
    if (scheme == "https") return {};
    if (scheme == "http" && IsLoopbackHost(HostOf(url.substr(sep + 3)))) return {};
  }
  // The address itself is not repeated: it may carry credentials.
  return support::Error::New(
      "VANTREL_SERVER_URL must be an https address; plain http is accepted only for a loopback "
      "host (localhost, 127.0.0.0/8 or [::1]).");
}

}  // namespace config

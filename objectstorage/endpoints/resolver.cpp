/*
 * Resolves a service and a region against one partition. EndpointFor applies the options, finds
 * the service, rewrites the region for the legacy empty-region services and for the s3 global
 * case, and picks the endpoint entry. resolve then merges partition defaults, service defaults and
 * that entry, fills the hostname placeholders, and chooses the scheme and signature method from
 * fixed priority lists. AddScheme is a separate helper that puts a scheme in front of a bare
 * endpoint.
 */
#include "objectstorage/endpoints/resolver.h"

#include <array>
#include <utility>

#include "objectstorage/endpoints/endpoint_errors.h"

namespace objectstorage::endpoints {
namespace {

constexpr std::array<std::string_view, 2> protocolPriority = {"https", "http"};
constexpr std::array<std::string_view, 2> signerPriority = {"v4", "v2"};

// Services whose regions map to their global endpoint unless the regional s3 option is set.
struct LegacyGlobalRegion {
  std::string_view service;
  std::string_view region;
};
constexpr std::array<LegacyGlobalRegion, 1> legacyGlobalRegions = {{{"s3", "us-east-1"}}};

// Services that accept an empty region and then use their partition endpoint.
constexpr std::array<std::string_view, 12> legacyEmptyRegionServices = {
    "budgets",       "ce",      "chime", "cloudfront", "ec2metadata", "iam", "importexport",
    "organizations", "route53", "sts",   "support",    "waf"};

template <class Table>
bool Contains(const Table& table, std::string_view s) {
  for (std::string_view entry : table)
    if (entry == s) return true;
  return false;
}

bool IsLegacyGlobalRegion(std::string_view service, std::string_view region) {
  for (const auto& row : legacyGlobalRegions)
    if (row.service == service && row.region == region) return true;
  return false;
}

// The priority list drives the outer loop, so priority order beats offered order, and with no
// match the first offered value is used. Signers {"s3","s3v4"} match neither v4 nor v2 and give
// "s3"; protocols {"ftp","gopher"} give "ftp"; an empty list gives def.
template <class Priority>
std::string getByPriority(const std::vector<std::string>& offered, const Priority& priority,
                          std::string_view def) {
  if (offered.empty()) return std::string(def);
  for (std::string_view want : priority)
    for (const auto& have : offered)
      if (have == want) return have;
  return offered.front();
}

// Replaces the first occurrence of `placeholder` only.
void ReplaceFirst(std::string& s, std::string_view placeholder, std::string_view value) {
  // With "{region}.{region}" the second placeholder stays in the URL.
  const auto at = s.find(placeholder);
  if (at != std::string::npos) s.replace(at, placeholder.size(), value);
}

template <class Map>
std::vector<std::string> Keys(const Map& map) {
  // std::map iterates in key order, so the key lists in errors come out sorted.
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

ResolvedEndpoint resolve(const endpoint& e, const std::vector<const endpoint*>& defaults,
                         std::string_view service_id, const std::string& partition_id,
                         std::string region, std::string_view dns_suffix, const Options& opts) {
  // Because each mergeIn overrides only set fields, the entry beats the service defaults, which
  // beat the partition defaults.
  endpoint merged;
  for (const endpoint* d : defaults) merged.mergeIn(*d);
  merged.mergeIn(e);

  ResolvedEndpoint out;
  out.PartitionID = partition_id;
  // Without a credential-scope region, the signing region is the region key itself, after any
  // rewrite done by EndpointFor.
  out.SigningRegion =
      merged.CredentialScope.Region.empty() ? region : merged.CredentialScope.Region;
  if (merged.CredentialScope.Service.empty()) {
    out.SigningName = std::string(service_id);
    out.SigningNameDerived = true;
  } else {
    out.SigningName = merged.CredentialScope.Service;
  }

  std::string host = merged.Hostname;
  // Dual stack needs both the option and a merged HasDualStack of true. The dual-stack template is
  // then filled with the signing region instead of the region key.
  if (opts.UseDualStack && merged.HasDualStack == boxedTrue) {
    host = merged.DualStackHostname;
    region = out.SigningRegion;
  }
  ReplaceFirst(host, "{service}", service_id);
  ReplaceFirst(host, "{region}", region);
  ReplaceFirst(host, "{dnsSuffix}", dns_suffix);

  // DisableSSL forces http even when the endpoint offers only https.
  const std::string scheme = opts.DisableSSL
                                 ? std::string("http")
                                 : getByPriority(merged.Protocols, protocolPriority, "https");
  out.URL = scheme + "://" + host;
  out.SigningMethod = getByPriority(merged.SignatureVersions, signerPriority, "v4");
  return out;
}

}  // namespace

std::string String(S3UsEast1RegionalEndpoint v) {
  switch (v) {
    case UnsetS3UsEast1Endpoint:
      return "";
    case LegacyS3UsEast1Endpoint:
      return "legacy";
    case RegionalS3UsEast1Endpoint:
      return "regional";
  }
  return "unknown";
}

// Empty functions are skipped, and each option sees the fields left by the ones before it.
void Options::Set(const std::vector<Option>& opts) {
  for (const auto& fn : opts)
    if (fn) fn(*this);
}

support::Result<ResolvedEndpoint> EndpointFor(const partition& p, std::string_view service_id,
                                              std::string_view region_in,
                                              const std::vector<Option>& opts) {
  Options options;
  options.Set(opts);

  static const serviceMap kNoServices;
  const serviceMap& known_services = p.Services ? *p.Services : kNoServices;
  // Used for a service absent from the map when ResolveUnknownService is set. It has no endpoints
  // and no defaults, so only the partition defaults shape the result.
  const service empty_service;
  const service* s = nullptr;
  if (!service_id.empty()) {
    if (auto it = known_services.find(service_id); it != known_services.end()) s = &it->second;
  }
  // An empty service identifier fails even with ResolveUnknownService set.
  if (service_id.empty() || (s == nullptr && !options.ResolveUnknownService)) {
    return support::Fail(support::Error::Make<UnknownServiceError>(p.ID, std::string(service_id),
                                                                   Keys(known_services)));
  }
  if (s == nullptr) s = &empty_service;

  std::string region(region_in);
  // For example, iam with an empty region resolves as region "aws-global" when that is its
  // partition endpoint; other services keep the empty region and fail below.
  if (region.empty() && Contains(legacyEmptyRegionServices, service_id) &&
      !s->PartitionEndpoint.empty()) {
    region = s->PartitionEndpoint;
  }
  // Both the unset and the legacy setting send s3 in us-east-1 to the aws-global entry.
  if (options.S3UsEast1RegionalEndpoint != RegionalS3UsEast1Endpoint &&
      IsLegacyGlobalRegion(service_id, region)) {
    region = "aws-global";
  }

  static const endpoint kNoEndpoint;
  const endpoint* e = &kNoEndpoint;
  bool found = false;
  // Only an explicit false means non-regionalized; unset is treated as regionalized. For a
  // non-regionalized service every region uses the partition endpoint's entry, but counts as found
  // only when the region names that key, which matters under StrictMatching.
  if (s->IsRegionalized == boxedFalse) {
    if (auto it = s->Endpoints.find(s->PartitionEndpoint); it != s->Endpoints.end())
      e = &it->second;
    found = region == s->PartitionEndpoint;
  } else if (auto it = s->Endpoints.find(region); it != s->Endpoints.end()) {
    e = &it->second;
    found = true;
  }

  // An empty region always fails. Otherwise an unmatched region fails only under StrictMatching;
  // without it the empty kNoEndpoint is merged and the defaults alone build the host.
  if (region.empty() || (!found && options.StrictMatching)) {
    return support::Fail(support::Error::Make<UnknownEndpointError>(p.ID, std::string(service_id),
                                                                    region, Keys(s->Endpoints)));
  }
  return resolve(*e, {&p.Defaults, &s->Defaults}, service_id, p.ID, region, p.DNSSuffix, options);
}

std::string AddScheme(std::string_view endpoint, bool disable_ssl) {
  // The pattern "^([^:]+)://": at least one character before the first colon, then "//".
  const auto colon = endpoint.find(':');
  if (colon != std::string_view::npos && colon > 0 && endpoint.substr(colon + 1, 2) == "//") {
    return std::string(endpoint);
  }
  return std::string(disable_ssl ? "http" : "https") + "://" + std::string(endpoint);
}

}  // namespace objectstorage::endpoints

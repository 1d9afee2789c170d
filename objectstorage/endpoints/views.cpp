/*
 * Gives read-only views of one endpoint partition record. Partition copies the record once into a
 * shared const pointer, and every Region, Service and Endpoint it hands out holds that same
 * pointer plus the identifiers it needs. Every resolve call forwards to endpoints::EndpointFor
 * with the record, a service id and a region id, each taken from the view or from the argument.
 * The listing methods build a new map on each call, ordered by key.
 */
#include "objectstorage/endpoints/views.h"

namespace objectstorage::endpoints {
namespace {

// A partition whose Regions pointer is null counts as having no regions; the static empty map lets
// callers loop without a null check, and the returned reference stays valid for the whole program.
const regionMap& RegionsOf(const partition& p) {
  static const regionMap kNone;
  return p.Regions ? *p.Regions : kNone;
}

const serviceMap& ServicesOf(const partition& p) {
  static const serviceMap kNone;
  return p.Services ? *p.Services : kNone;
}

}  // namespace

Partition::Partition(const partition& p)
    : id_(p.ID), dnsSuffix_(p.DNSSuffix), p_(std::make_shared<const partition>(p)) {}

support::Result<ResolvedEndpoint> Partition::EndpointFor(std::string_view service,
                                                         std::string_view region,
                                                         const std::vector<Option>& opts) const {
  return endpoints::EndpointFor(*p_, service, region, opts);
}

std::map<std::string, Region> Partition::Regions() const {
  std::map<std::string, Region> out;
  // The description comes from the region record; the Region shares p_, so it outlives this
  // Partition safely.
  for (const auto& [id, r] : RegionsOf(*p_)) out.emplace(id, Region(id, r.Description, p_));
  return out;
}

std::map<std::string, Service> Partition::Services() const {
  std::map<std::string, Service> out;
  for (const auto& [id, s] : ServicesOf(*p_)) out.emplace(id, Service(id, p_));
  return out;
}

support::Result<ResolvedEndpoint> Region::ResolveEndpoint(std::string_view service,
                                                          const std::vector<Option>& opts) const {
  return endpoints::EndpointFor(*p_, service, id_, opts);
}

std::map<std::string, Service> Region::Services() const {
  std::map<std::string, Service> out;
  // Only services whose endpoint map has a key equal to this region's id are kept; a service with
  // no such key is left out.
  for (const auto& [id, s] : ServicesOf(*p_))
    if (s.Endpoints.contains(id_)) out.emplace(id, Service(id, p_));
  return out;
}

support::Result<ResolvedEndpoint> Service::ResolveEndpoint(std::string_view region,
                                                           const std::vector<Option>& opts) const {
  return endpoints::EndpointFor(*p_, id_, region, opts);
}

std::map<std::string, Region> Service::Regions() const {
  std::map<std::string, Region> out;
  const auto& all = ServicesOf(*p_);
  const auto s = all.find(id_);
  // An id absent from the partition gives an empty map, not an error.
  if (s == all.end()) return out;
  const auto& partition_regions = RegionsOf(*p_);
  // Endpoint keys that are not regions of the partition are skipped: keys "r1" and "k" with only
  // "r1" in the region map give one Region.
  for (const auto& [key, e] : s->second.Endpoints)
    if (auto r = partition_regions.find(key); r != partition_regions.end())
      out.emplace(key, Region(key, r->second.Description, p_));
  return out;
}

std::map<std::string, Endpoint> Service::Endpoints() const {
  std::map<std::string, Endpoint> out;
  const auto& all = ServicesOf(*p_);
  const auto s = all.find(id_);
  if (s == all.end()) return out;
  // Unlike Regions, every endpoint key is kept, whether or not it names a partition region.
  for (const auto& [key, e] : s->second.Endpoints) out.emplace(key, Endpoint(key, id_, p_));
  return out;
}

support::Result<ResolvedEndpoint> Endpoint::ResolveEndpoint(const std::vector<Option>& opts) const {
  // The endpoint's own key is passed as the region.
  return endpoints::EndpointFor(*p_, serviceID_, id_, opts);
}

}  // namespace objectstorage::endpoints

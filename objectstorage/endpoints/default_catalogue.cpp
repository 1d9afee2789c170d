/*
 * Builds the endpoint partitions from static rule tables. Each partition row first gathers its own
 * regions. Each listed service then gets region keys from the last region rule naming it, or every
 * region of the partition. Service-wide rules fill defaults and partition endpoints next, and
 * entry rules are merged into single endpoint keys last, with "*" using the keys from the first
 * step. Rule texts use $service, $region, $dnsSuffix and $partition, which Expand fills per
 * service and region. DefaultPartitions builds the list once and keeps it.
 */
#include "objectstorage/endpoints/default_catalogue.h"

#include <re2/re2.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "objectstorage/endpoints/default_rules.h"

namespace objectstorage::endpoints {
namespace {

// Calls fn for every blank-separated word of `list`.
template <class Fn>
void ForEachWord(std::string_view list, Fn&& fn) {
  // Splits on single spaces and yields no empty words, so "a  b " gives "a" and "b". When no space
  // is left, find's npos is cut down to the end.
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = std::min(list.find(' ', at), list.size());
    if (end > at) fn(list.substr(at, end - at));
    at = end + 1;
  }
}

// A word must match whole, so "us" does not match "us-east".
bool HasWord(std::string_view list, std::string_view word) {
  bool found = false;
  ForEachWord(list, [&](std::string_view w) { found = found || w == word; });
  return found;
}

std::vector<std::string> Words(std::string_view list) {
  std::vector<std::string> out;
  ForEachWord(list, [&](std::string_view w) { out.emplace_back(w); });
  return out;
}

// The values a rule's $-words stand for.
struct Fill {
  // These are views, valid only while the rule table or row strings they point into are.
  std::string_view service;
  std::string_view region;
  std::string_view dnsSuffix;
  std::string_view partition;
};

// Copies text up to each '$' and replaces the first table word that starts there.
// "$service.$region" with "s3" and "r1" gives "s3.r1". A '$' followed by none of the words is
// kept, so "$x" stays "$x".
std::string Expand(std::string_view text, const Fill& fill) {
  static constexpr std::pair<std::string_view, std::string_view Fill::*> kWords[] = {
      {"$service", &Fill::service},
      {"$region", &Fill::region},
      {"$dnsSuffix", &Fill::dnsSuffix},
      {"$partition", &Fill::partition},
  };
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t dollar = text.find('$', at);
    // When no '$' is left, `dollar - at` is still large enough for substr to take the rest.
    out.append(text.substr(at, dollar - at));
    if (dollar == std::string_view::npos) break;
    at = dollar + 1;
    bool replaced = false;
    for (const auto& [word, field] : kWords) {
      if (text.substr(dollar).starts_with(word)) {
        out.append(fill.*field);
        at = dollar + word.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += '$';
  }
  return out;
}

// The host, credential region and SSL name are expanded. The credential service and dual-stack
// host are copied as written. HasDualStack is set only when a dual-stack host is given.
endpoint ToEndpoint(const rules::EndpointShape& shape, const Fill& fill) {
  endpoint e;
  e.Hostname = Expand(shape.host, fill);
  e.Protocols = Words(shape.protocols);
  e.CredentialScope.Region = Expand(shape.credentialRegion, fill);
  e.CredentialScope.Service = std::string(shape.credentialService);
  e.SignatureVersions = Words(shape.signatureVersions);
  e.SSLCommonName = Expand(shape.sslCommonName, fill);
  if (!shape.dualStackHost.empty()) {
    e.HasDualStack = boxedTrue;
    e.DualStackHostname = std::string(shape.dualStackHost);
  }
  return e;
}

boxedBool ToBoxed(rules::Regionalized r) {
  switch (r) {
    case rules::Regionalized::kFalse:
      return boxedFalse;
    case rules::Regionalized::kTrue:
      return boxedTrue;
    case rules::Regionalized::kUnset:
      break;
  }
  return boxedBoolUnset;
}

// The region codes a service lists in its partition.
std::vector<std::string_view> RegionKeys(const rules::RegionRule* rule,
                                         const std::vector<std::string_view>& all) {
  std::vector<std::string_view> out;
  if (rule == nullptr) return all;
  switch (rule->keys) {
    case rules::Keys::kNone:
      break;
    case rules::Keys::kOnly:
      ForEachWord(rule->regions, [&](std::string_view r) { out.push_back(r); });
      break;
    case rules::Keys::kAllBut:
      for (auto r : all)
        if (!HasWord(rule->regions, r)) out.push_back(r);
      break;
    case rules::Keys::kFirst:
      for (int i = 0; i < rule->count; ++i) out.push_back(settings::kRegionLaunchOrder[i]);
      break;
  }
  return out;
}

partition BuildPartition(const rules::PartitionRow& row) {
  partition p;
  p.ID = std::string(row.id);
  p.Name = std::string(row.name);
  p.DNSSuffix = std::string(row.dnsSuffix);
  // These defaults use braces, not $-words, so they are not expanded here.
  p.Defaults.Hostname = "{service}.{region}.{dnsSuffix}";
  p.Defaults.Protocols = {"https"};
  p.Defaults.SignatureVersions = {"v4"};
  // A pattern that fails to compile leaves RegionRegex empty. Quiet keeps RE2 from logging the
  // failure.
  auto re = std::make_shared<const re2::RE2>(row.regionRegex, re2::RE2::Quiet);
  if (re->ok()) p.RegionRegex.Regexp = std::move(re);

  auto regions = std::make_shared<regionMap>();
  std::vector<std::string_view> all_regions;
  for (const auto& r : rules::kRegions) {
    if (r.partition != row.id) continue;
    (*regions)[std::string(r.code)].Description = std::string(r.description);
    all_regions.push_back(r.code);
  }

  // When several rules for this partition name one service, the last one wins.
  std::map<std::string_view, const rules::RegionRule*> region_rule;
  for (const auto& rule : rules::kRegionRules)
    if (HasWord(rule.partitions, row.id))
      ForEachWord(rule.services, [&](std::string_view s) { region_rule[s] = &rule; });

  auto services = std::make_shared<serviceMap>();
  std::map<std::string_view, std::vector<std::string_view>> keys_of;
  ForEachWord(row.services, [&](std::string_view id) {
    const auto it = region_rule.find(id);
    auto keys = RegionKeys(it == region_rule.end() ? nullptr : it->second, all_regions);
    service& s = (*services)[std::string(id)];
    // try_emplace creates an empty endpoint for each key and leaves existing ones as they are.
    for (auto key : keys) s.Endpoints.try_emplace(std::string(key));
    keys_of[id] = std::move(keys);
  });

  // Only services the row lists are touched. A later matching rule overwrites the fields an
  // earlier one set.
  for (const auto& rule : rules::kServiceRules) {
    if (!HasWord(rule.partitions, row.id)) continue;
    ForEachWord(rule.services, [&](std::string_view id) {
      const auto it = services->find(id);
      if (it == services->end()) return;
      const Fill fill{id, "", row.dnsSuffix, row.id};
      it->second.PartitionEndpoint = Expand(rule.partitionEndpoint, fill);
      it->second.IsRegionalized = ToBoxed(rule.regionalized);
      it->second.Defaults = ToEndpoint(rule.defaults, fill);
    });
  }

  for (const auto& rule : rules::kEntryRules) {
    if (!HasWord(rule.partitions, row.id)) continue;
    ForEachWord(rule.services, [&](std::string_view id) {
      const auto it = services->find(id);
      if (it == services->end()) return;
      auto add = [&](std::string_view region) {
        const Fill fill{id, region, row.dnsSuffix, row.id};
        const endpoint e = ToEndpoint(rule.entry, fill);
        // The key is expanded too, so a "$region" key gives one entry per region. mergeIn adds the
        // rule's fields to the endpoint found or created there.
        it->second.Endpoints[Expand(rule.key, fill)].mergeIn(e);
      };
      // No regions means one entry, with the raw credential region as its region. "*" means every
      // key the service got from its region rule. Anything else is the listed regions.
      if (rule.regions.empty()) {
        add(rule.entry.credentialRegion);
      } else if (rule.regions == "*") {
        for (auto r : keys_of[id]) add(r);
      } else {
        ForEachWord(rule.regions, add);
      }
    });
  }

  p.Regions = std::move(regions);
  p.Services = std::move(services);
  return p;
}

}  // namespace

void Init() {}

std::vector<partition> BuildDefaultPartitions() {
  std::vector<partition> out;
  out.reserve(std::size(rules::kPartitions));
  for (const auto& row : rules::kPartitions) out.push_back(BuildPartition(row));
  return out;
}

// Built on the first call, with the initialization done once even under concurrent first calls.
// Every later call returns the same vector.
const std::vector<partition>& DefaultPartitions() {
  static const std::vector<partition> kPartitions = BuildDefaultPartitions();
  return kPartitions;
}

// Builds a fresh list on each call, one Partition per cached partition, in the same order.
std::vector<Partition> DefaultPartitionList() {
  std::vector<Partition> out;
  for (const auto& p : DefaultPartitions()) out.emplace_back(p);
  return out;
}

}  // namespace objectstorage::endpoints

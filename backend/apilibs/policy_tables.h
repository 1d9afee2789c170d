// The policy-enforcement library's metric maps: the client and decision-cache templates, every
// count at zero, and their names in sorted order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace backend::apilibs {

using MetName = std::string;
using MetsMap = std::unordered_map<MetName, uint64_t>;

// Names in ascending byte order.
std::vector<MetName> SortedMapKeys(const MetsMap& m);

struct PolicyTables {
  MetsMap clientMetsMapTemplate;
  MetsMap pdpCacheMetsMapTemplate;
};
// Built once, at the first call.
const PolicyTables& InitPolicyTables();

}  // namespace backend::apilibs

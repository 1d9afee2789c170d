// The default endpoint catalogue: five partitions with their regions, services and endpoints.
// Its rules are constant data; the partition records are expanded from them on first use.
#pragma once

#include <vector>

#include "objectstorage/endpoints/model.h"
#include "objectstorage/endpoints/views.h"

namespace objectstorage::endpoints {

// The catalogue's start-up step. The catalogue is laid out at compile time, so this does no
// work: it is the one place the program's start-up names, and it may be called any number of
// times. The maps are filled when something first asks for them.
void Init();

// The five partition records, in the order aws, aws-cn, aws-us-gov, aws-iso, aws-iso-b;
// expanded once, on the first call, and never changed afterwards.
const std::vector<partition>& DefaultPartitions();

// Views over the default partitions, in the same order.
std::vector<Partition> DefaultPartitionList();

// Expands a fresh copy of the default partitions (what DefaultPartitions() holds).
std::vector<partition> BuildDefaultPartitions();

}  // namespace objectstorage::endpoints

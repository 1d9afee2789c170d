// The records the stand-in service starts with: a few workspaces with their activities,
// shared datasets, actions, jobs, inventories, resource queries, KMS settings and instances,
// and the service version.
#pragma once

#include "support/json.h"

namespace standin {

// An object with the members "workspaces", "activities" (by workspace id), "shared_datasets",
// "actions", "jobs", "inventories", "resource_queries", "kms_settings", "kms_instances" and
// "version".
support::json::Value SeedState();

}  // namespace standin

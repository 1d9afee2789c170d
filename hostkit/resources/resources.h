// The kit's own stored message catalogues ("i18n/resources/<locale>.all.json"), carried in
// the program gzip-compressed and as tables of their entries.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/resources/asset_store.h"
#include "support/error.h"

namespace hostkit::resources {

// The kit's stored files (written by the build).
std::span<const StoredFile> KitStoredFiles();
std::span<const CatalogueTable> KitStoredTables();
const AssetStore& KitAssets();

// Asset and AssetNames of the kit's stored files (see AssetStore).
support::Result<std::string> Asset(std::string_view name);
std::vector<std::string> AssetNames();

}  // namespace hostkit::resources

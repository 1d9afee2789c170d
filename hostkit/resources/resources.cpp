#include "hostkit/resources/resources.h"

namespace hostkit::resources {

// Builds the kit's asset store once, on first use, from the build-written files and tables; the
// free functions forward to it.
const AssetStore& KitAssets() {
  static const AssetStore store(KitStoredFiles(), KitStoredTables());
  return store;
}

support::Result<std::string> Asset(std::string_view name) { return KitAssets().Asset(name); }

std::vector<std::string> AssetNames() { return KitAssets().AssetNames(); }

}  // namespace hostkit::resources

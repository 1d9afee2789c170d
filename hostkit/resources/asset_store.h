// Files carried inside the program, stored gzip-compressed by the build (embed_assets.cmake),
// and the lookup that hands out their decompressed bytes by name; for message catalogues the
// build also stores their decoded entries, so that start-up neither decompresses nor parses.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/resources/catalogue_table.h"
#include "support/error.h"

namespace hostkit::resources {

// One stored file: its name, its compressed bytes and its size once decompressed.
struct StoredFile {
  std::string_view name;
  const unsigned char* data;
  size_t size;
  size_t original_size;
};

class AssetStore {
 public:
  explicit AssetStore(std::span<const StoredFile> files,
                      std::span<const CatalogueTable> tables = {})
      : files_(files), tables_(tables) {}

  // The decompressed bytes of a stored file. Backslashes in the name are read as "/", the
  // lookup is exact; every call decompresses anew.
  // Errors: "Asset %s not found", "Asset %s can't read by error: %v" (name as passed).
  support::Result<std::string> Asset(std::string_view name) const;
  // The stored names, in no promised order.
  std::vector<std::string> AssetNames() const;
  // The decoded entries of a stored catalogue (same name rules as Asset), or null when the
  // build stored none for it; the bytes of Asset stay the source of truth for everything else.
  const CatalogueTable* Table(std::string_view name) const;

 private:
  std::span<const StoredFile> files_;
  std::span<const CatalogueTable> tables_;
};

// Decompresses gzip (its members one after another); size_hint only reserves room.
support::Result<std::string> Gunzip(std::string_view compressed, size_t size_hint = 0);

}  // namespace hostkit::resources

/*
 * Looks up embedded gzip files by name and decompresses them on each request, mapping inflater
 * faults to fixed error texts. Catalogue tables are found by the same name rule without
 * decompressing anything.
 */
#include "hostkit/resources/asset_store.h"

#include <algorithm>

#include "support/fmt.h"
#include "support/inflate.h"

namespace hostkit::resources {

support::Result<std::string> Gunzip(std::string_view compressed, size_t size_hint) {
  // Input shorter than two bytes, or without the gzip magic bytes, is rejected before inflating.
  // Empty input reports "EOF" rather than a header error.
  if (compressed.size() < 2 || static_cast<unsigned char>(compressed[0]) != 0x1f ||
      static_cast<unsigned char>(compressed[1]) != 0x8b)
    return support::Fail(compressed.empty() ? "EOF" : "gzip: invalid header");

  std::string out;
  out.reserve(size_hint);
  support::Inflater inflater(support::Inflater::Format::kGzip);
  using Fault = support::Inflater::Fault;
  Fault fault = inflater.Write(compressed, [&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
  // Finish runs only after a clean Write, so it can report a stream that ended mid-member.
  if (fault == Fault::kNone) fault = inflater.Finish();
  switch (fault) {
    case Fault::kNone:
      return out;
    case Fault::kChecksum:
      return support::Fail("gzip: invalid checksum");
    case Fault::kTruncated:
      return support::Fail("unexpected EOF");
    // Bytes trailing the last member are reported as a header error.
    case Fault::kTrailing:
      return support::Fail("gzip: invalid header");
    case Fault::kNoMemory:
      return support::Fail("gzip: out of memory");
    default:
      return support::Fail("flate: corrupt input");
  }
}

support::Result<std::string> AssetStore::Asset(std::string_view name) const {
  // Backslashes become slashes in a copy, so "a\\b" matches a stored "a/b"; the outer error texts
  // still quote name as passed.
  std::string canonical(name);
  std::replace(canonical.begin(), canonical.end(), '\\', '/');
  for (const StoredFile& file : files_) {
    if (file.name != canonical) continue;
    auto bytes = Gunzip(std::string_view(reinterpret_cast<const char*>(file.data), file.size),
                        file.original_size);
    if (!bytes) {
      support::Error read = support::Errorf("Read %q: %v", file.name, bytes.error());
      return support::Fail(support::Errorf("Asset %s can't read by error: %v", name, read));
    }
    return bytes;
  }
  return support::Fail(support::Errorf("Asset %s not found", name));
}

const CatalogueTable* AssetStore::Table(std::string_view name) const {
  for (const CatalogueTable& table : tables_) {
    // Compares in place, reading each backslash as a slash, instead of building a normalised copy
    // as Asset does.
    if (table.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < name.size(); ++i)
      same = table.name[i] == (name[i] == '\\' ? '/' : name[i]);
    if (same) return &table;
  }
  return nullptr;
}

std::vector<std::string> AssetStore::AssetNames() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const StoredFile& file : files_) names.emplace_back(file.name);
  return names;
}

}  // namespace hostkit::resources

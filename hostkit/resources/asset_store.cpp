#include "hostkit/resources/asset_store.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "support/fmt.h"

namespace hostkit::resources {

support::Result<std::string> Gunzip(std::string_view compressed, size_t size_hint) {
  if (compressed.size() < 2 || static_cast<unsigned char>(compressed[0]) != 0x1f ||
      static_cast<unsigned char>(compressed[1]) != 0x8b)
    return support::Fail(compressed.empty() ? "EOF" : "gzip: invalid header");

  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return support::Fail("gzip: cannot start");
  std::string out;
  out.reserve(size_hint);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  zs.avail_in = static_cast<uInt>(compressed.size());
  char buffer[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - zs.avail_out);
    if (rc == Z_STREAM_END) break;
    if (rc == Z_DATA_ERROR) {
      const bool checksum = zs.msg && std::strstr(zs.msg, "check") != nullptr;
      inflateEnd(&zs);
      return support::Fail(checksum ? "gzip: invalid checksum" : "flate: corrupt input");
    }
    if (rc == Z_MEM_ERROR) {
      inflateEnd(&zs);
      return support::Fail("gzip: out of memory");
    }
    // No progress possible: the stream ended before its end marker.
    if (rc == Z_BUF_ERROR || (zs.avail_in == 0 && zs.avail_out != 0)) {
      inflateEnd(&zs);
      return support::Fail("unexpected EOF");
    }
  }
  inflateEnd(&zs);
  return out;
}

support::Result<std::string> AssetStore::Asset(std::string_view name) const {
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

// A message catalogue as the build stores it beside the compressed file: its entries (one per
// id, sorted by id bytes, the duplicate-id rule already applied) as offsets into one text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hostkit::resources {

// Offsets rather than pointers: a table of them needs no relocation when the program loads.
struct TableEntry {
  uint32_t id_offset;
  uint32_t id_size;
  uint32_t text_offset;
  uint32_t text_size;
};

struct CatalogueTable {
  std::string_view name;  // the stored file's name
  std::string_view text;  // every id and text, back to back
  std::span<const TableEntry> entries;

  std::string_view Id(const TableEntry& e) const { return text.substr(e.id_offset, e.id_size); }
  std::string_view Text(const TableEntry& e) const {
    return text.substr(e.text_offset, e.text_size);
  }
};

}  // namespace hostkit::resources

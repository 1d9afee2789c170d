// One locale's message catalogue: message ids and their texts, read from a translation file
// (a JSON list of {"id", "translation"} objects) or from the table the build made of one, and
// the translate function over it.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostkit/resources/catalogue_table.h"
#include "support/error.h"
#include "support/json.h"

namespace hostkit::i18n {

// Message id and template values (an object of named fields, or null) to text.
using TranslateFunc =
    std::function<std::string(std::string_view id, const support::json::Value& values)>;

class Catalogue {
 public:
  // Entries are taken in order; an id that stands twice keeps the later text unless that
  // text is empty.
  static support::Result<Catalogue> Parse(std::string_view file_bytes);
  // Over a table the build made with Parse's rules; the table's storage outlives the catalogue.
  static Catalogue FromTable(const resources::CatalogueTable& table);

  // The text of the id rendered with the values ({{.Name}}; a field the values lack renders
  // as "<no value>"); the id itself when there is no entry or the text renders empty.
  std::string Translate(std::string_view id, const support::json::Value& values) const;

  size_t size() const { return entries_.size(); }
  // One (id, text) per id, sorted by id bytes.
  std::span<const std::pair<std::string_view, std::string_view>> entries() const {
    return entries_;
  }

 private:
  std::vector<std::pair<std::string_view, std::string_view>> entries_;
  // The parsed file's texts, which entries_ points into (empty over a stored table).
  std::shared_ptr<const std::vector<std::string>> storage_;
};

// A translate function over a shared catalogue.
TranslateFunc MakeTranslateFunc(std::shared_ptr<const Catalogue> catalogue);

}  // namespace hostkit::i18n

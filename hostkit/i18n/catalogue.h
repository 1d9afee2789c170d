// One locale's message catalogue: message ids and their texts, read from a translation file
// (a JSON list of {"id", "translation"} objects), and the translate function over it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "support/error.h"
#include "support/json.h"

namespace hostkit::i18n {

// Message id and template values (an object of named fields, or null) to text.
using TranslateFunc = std::function<std::string(std::string_view id, const support::json::Value& values)>;

class Catalogue {
 public:
  // Entries are taken in order; an id that stands twice keeps the later text unless that
  // text is empty.
  static support::Result<Catalogue> Parse(std::string_view file_bytes);

  // The text of the id rendered with the values ({{.Name}}; a field the values lack renders
  // as "<no value>"); the id itself when there is no entry or the text renders empty.
  std::string Translate(std::string_view id, const support::json::Value& values) const;

  size_t size() const { return texts_.size(); }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// A translate function over a shared catalogue.
TranslateFunc MakeTranslateFunc(std::shared_ptr<const Catalogue> catalogue);

}  // namespace hostkit::i18n

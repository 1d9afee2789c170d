/*
 * Builds a Catalogue from a translation file or a build table and looks texts up by id. Parse
 * stores each id once in a shared string store, pairs views of ids and texts into entries_ and
 * sorts them by id. Translate binary-searches those entries, so they must stay in id order, and it
 * renders only texts that hold "{{". Copies of a parsed catalogue share storage_, which keeps the
 * viewed strings alive.
 */
#include "hostkit/i18n/catalogue.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "support/fmt.h"
#include "support/text_template.h"

namespace hostkit::i18n {

support::Result<Catalogue> Catalogue::Parse(std::string_view file_bytes) {
  auto parsed = support::json::Parse(file_bytes);
  if (!parsed) return support::Fail(parsed.error());
  const support::json::Value& list = *parsed;
  if (!list.is_array())
    return support::Fail(support::Errorf("translation file is a JSON %s, not a list",
                                         support::json::TypeWord(list)));
  auto texts = std::make_shared<std::vector<std::string>>();
  // Each entry adds at most two strings, so this reserve means push_back never reallocates. A
  // reallocation would move the strings and leave the views held in position dangling.
  texts->reserve(2 * list.size());
  std::unordered_map<std::string_view, size_t> position;  // id to its text's index in texts
  position.reserve(list.size());
  size_t index = 0;
  for (const auto& entry : list) {
    const auto* id = entry.is_object() && entry.contains("id") ? &entry["id"] : nullptr;
    const auto* text =
        entry.is_object() && entry.contains("translation") ? &entry["translation"] : nullptr;
    if (!id || !id->is_string() || !text || !text->is_string())
      return support::Fail(support::Errorf(
          "entry %d of the translation file needs the texts \"id\" and \"translation\"", index));
    const auto& key = id->get_ref<const std::string&>();
    const auto& value = text->get_ref<const std::string&>();
    // A repeated id overwrites its stored text only with a non-empty one: "first", "second", ""
    // for one id leaves "second".
    if (auto it = position.find(key); it != position.end()) {
      if (!value.empty()) (*texts)[it->second] = value;
    } else {
      // Reserved above: the views into texts stay valid.
      texts->push_back(key);
      texts->push_back(value);
      // The key view points at the copied id inside texts, not at the JSON value. The index stored
      // is that of the text just pushed.
      position.emplace(texts->end()[-2], texts->size() - 1);
    }
    ++index;
  }
  Catalogue catalogue;
  catalogue.entries_.reserve(texts->size() / 2);
  for (size_t i = 0; i < texts->size(); i += 2)
    catalogue.entries_.emplace_back((*texts)[i], (*texts)[i + 1]);
  std::sort(catalogue.entries_.begin(), catalogue.entries_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  catalogue.storage_ = std::move(texts);
  return catalogue;
}

Catalogue Catalogue::FromTable(const resources::CatalogueTable& table) {
  Catalogue catalogue;
  catalogue.entries_.reserve(table.entries.size());
  // Entries keep the table's order, with no sort; Translate's search needs the table already
  // sorted by id, as Parse would leave it.
  for (const resources::TableEntry& e : table.entries)
    catalogue.entries_.emplace_back(table.Id(e), table.Text(e));
  return catalogue;
}

std::string Catalogue::Translate(std::string_view id, const support::json::Value& values) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id,
                       [](const auto& entry, std::string_view key) { return entry.first < key; });
  if (it == entries_.end() || it->first != id) return std::string(id);
  const std::string_view text = it->second;
  std::string rendered = text.find("{{") == std::string_view::npos
                             ? std::string(text)
                             : support::RenderTemplate(text, values);
  // An entry whose text renders empty answers like a missing id.
  if (rendered.empty()) return std::string(id);
  return rendered;
}

TranslateFunc MakeTranslateFunc(std::shared_ptr<const Catalogue> catalogue) {
  return
      [catalogue = std::move(catalogue)](std::string_view id, const support::json::Value& values) {
        return catalogue->Translate(id, values);
      };
}

}  // namespace hostkit::i18n

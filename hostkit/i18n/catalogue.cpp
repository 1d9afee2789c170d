#include "hostkit/i18n/catalogue.h"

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
  Catalogue catalogue;
  catalogue.texts_.reserve(list.size());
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
    auto [it, inserted] = catalogue.texts_.try_emplace(key, value);
    if (!inserted && !value.empty()) it->second = value;
    ++index;
  }
  return catalogue;
}

std::string Catalogue::Translate(std::string_view id, const support::json::Value& values) const {
  auto it = texts_.find(std::string(id));
  if (it == texts_.end()) return std::string(id);
  const std::string& text = it->second;
  std::string rendered = text.find("{{") == std::string::npos
                             ? text
                             : support::RenderTemplate(text, values);
  if (rendered.empty()) return std::string(id);
  return rendered;
}

TranslateFunc MakeTranslateFunc(std::shared_ptr<const Catalogue> catalogue) {
  return [catalogue = std::move(catalogue)](std::string_view id,
                                            const support::json::Value& values) {
    return catalogue->Translate(id, values);
  };
}

}  // namespace hostkit::i18n

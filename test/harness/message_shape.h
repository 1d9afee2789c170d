// What a translation must keep of its English text: the printf verbs, in order, the template
// fields and the white space at either end. The checks over the stored catalogues of the kit
// (hostkit/resources) and of the plug-in (i18n) share it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// The printf directives of a text ("%s", "%-10d", "%.2f"), in order; "%%" is not one.
inline std::vector<std::string> FormatVerbs(std::string_view text) {
  std::vector<std::string> verbs;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::string_view("-+# 0").find(text[j]) != std::string_view::npos)
      ++j;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' ||
                               text[j] == '*' || text[j] == '[' || text[j] == ']'))
      ++j;
    if (j < text.size()) {
      verbs.emplace_back(text.substr(i, j - i + 1));
      i = j;
    } else {
      verbs.emplace_back(text.substr(i));
    }
  }
  return verbs;
}

// The names of the {{.Name}} fields of a text, sorted (a translation may reorder them).
inline std::vector<std::string> TemplateFields(std::string_view text) {
  std::vector<std::string> fields;
  for (size_t pos = text.find("{{"); pos != std::string_view::npos;
       pos = text.find("{{", pos + 2)) {
    const size_t end = text.find("}}", pos);
    if (end == std::string_view::npos) {
      fields.emplace_back(text.substr(pos));
      break;
    }
    std::string_view inner = text.substr(pos + 2, end - pos - 2);
    while (!inner.empty() && inner.front() == ' ') inner.remove_prefix(1);
    while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
    fields.emplace_back(inner);
  }
  std::sort(fields.begin(), fields.end());
  return fields;
}

// The white space before the first and after the last other character: a translation keeps
// the line breaks and the indent its text is printed with.
inline std::pair<std::string_view, std::string_view> EdgeSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {text, {}};
  const size_t last = text.find_last_not_of(kSpace);
  return {text.substr(0, first), text.substr(last + 1)};
}

}  // namespace testing_support

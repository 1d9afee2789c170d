// A small text-template renderer over JSON data: {{.Field}} and {{ .A.B }}, with
// {{if}}/{{else}}/{{end}}, {{range}}, {{with}}, quoted literals ({{"\t"}}) and a few
// functions (join). A missing field renders as "<no value>". Parse once, render many times.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/error.h"
#include "support/json.h"

namespace support {

class TextTemplate {
 public:
  static Result<TextTemplate> Parse(std::string_view text);
  Result<std::string> Render(const json::Value& data) const;

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
};

// Parses and renders in one step; a template that does not parse renders as itself.
std::string RenderTemplate(std::string_view text, const json::Value& data);

}  // namespace support

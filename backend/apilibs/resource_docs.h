// The API library's two "resource-docs" templates, which write Terraform configuration text
// for providers, resources and outputs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/error.h"
#include "support/text_template.h"

namespace backend::apilibs {

using TextMap = std::map<std::string, std::string>;  // written in ascending key order

struct Provider {
  std::string ProviderName;
  TextMap Attributes;
};

struct ResourceDoc {
  std::string ResourceOrData;  // "resource" or "data"
  std::string ResourceType;
  std::string ResourceName;
  TextMap Attributes;
};

struct TfDocs {
  Provider KorvoProvider;
  Provider HelmProvider;
  std::vector<ResourceDoc> Resource;
};

struct ScriptDocs {
  std::vector<ResourceDoc> Resource;
  TextMap Output;
};

// The template texts; parsed once at start-up.
extern const char kTfTemplate[];
extern const char kScriptTemplate[];

support::Result<std::string> RenderTf(const support::TextTemplate& tfTemplate, const TfDocs& docs);
support::Result<std::string> RenderScript(const support::TextTemplate& scriptTemplate,
                                          const ScriptDocs& docs);

}  // namespace backend::apilibs

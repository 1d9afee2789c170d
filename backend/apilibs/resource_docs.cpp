#include "backend/apilibs/resource_docs.h"

namespace backend::apilibs {

// A null_resource gets its attributes inside a local-exec provisioner and its offering version
// as a trigger; other types get plain lines, "values" and "depends_on" unquoted.
const char kTfTemplate[] = R"(provider "{{.KorvoProvider.ProviderName}}" {
{{- range $k, $v := .KorvoProvider.Attributes}}
  {{$k}} = "{{$v}}"
{{- end}}
}

provider "{{.HelmProvider.ProviderName}}" {
  namespace  = "vantrel"
  service_account = "tiller"
  kubernetes {
{{- range $k, $v := .HelmProvider.Attributes}}
    {{$k}} = "{{$v}}"
{{- end}}
  }
}
{{range .Resource}}
{{.ResourceOrData}} "{{.ResourceType}}" "{{.ResourceName}}" {
{{- if eq .ResourceType "null_resource"}}
  provisioner "local-exec" {
{{- range $k, $v := .Attributes}}{{if ne $k "offering_version"}}
    {{$k}} =  "{{$v}}"
{{- end}}{{end}}
  }
{{- if .Attributes.offering_version}}
  triggers = {
    offering_version = "{{.Attributes.offering_version}}"
  }
{{- end}}
{{- else}}
{{- range $k, $v := .Attributes}}
{{- if eq $k "offering_version"}}
  {{$v}}
{{- else if eq $k "values"}}
  {{$k}} = {{$v}}
{{- else if eq $k "depends_on"}}
  {{$k}} = {{$v}}
{{- else}}
  {{$k}} = "{{$v}}"
{{- end}}
{{- end}}
{{- end}}
}
{{end}})";

// As above without providers; KUBECONFIG goes into the provisioner's environment block, and
// other types write every attribute, the offering version included; then the outputs.
const char kScriptTemplate[] = R"({{range .Resource}}
{{.ResourceOrData}} "{{.ResourceType}}" "{{.ResourceName}}" {
{{- if eq .ResourceType "null_resource"}}
  provisioner "local-exec" {
{{- range $k, $v := .Attributes}}{{if eq $k "KUBECONFIG"}}
    environment {
      KUBECONFIG = "{{$v}}"
    }
{{- else if ne $k "offering_version"}}
    {{$k}} =  "{{$v}}"
{{- end}}{{end}}
  }
{{- if .Attributes.offering_version}}
  triggers = {
    offering_version = "{{.Attributes.offering_version}}"
  }
{{- end}}
{{- else}}
{{- range $k, $v := .Attributes}}
{{- if eq $k "values"}}
  {{$k}} = {{$v}}
{{- else if eq $k "depends_on"}}
  {{$k}} = {{$v}}
{{- else}}
  {{$k}} = "{{$v}}"
{{- end}}
{{- end}}
{{- end}}
}
{{end}}
output "resource_cloud" {
  value = {
{{- range $k, $v := .Output}}
    "{{$k}}" = "{{$v}}"
{{- end}}
  }
}
)";

namespace {

using support::json::Value;

// std::map iterates in key order, so the objects' document order is ascending.
Value Map(const TextMap& a) {
  Value v = Value::object();
  for (const auto& [k, x] : a) v[k] = x;
  return v;
}

Value Resources(const std::vector<ResourceDoc>& list) {
  Value v = Value::array();
  for (const auto& r : list)
    v.push_back({{"ResourceOrData", r.ResourceOrData},
                 {"ResourceType", r.ResourceType},
                 {"ResourceName", r.ResourceName},
                 {"Attributes", Map(r.Attributes)}});
  return v;
}

Value ProviderValue(const Provider& p) {
  return {{"ProviderName", p.ProviderName}, {"Attributes", Map(p.Attributes)}};
}

}  // namespace

support::Result<std::string> RenderTf(const support::TextTemplate& tfTemplate, const TfDocs& docs) {
  return tfTemplate.Render({{"KorvoProvider", ProviderValue(docs.KorvoProvider)},
                            {"HelmProvider", ProviderValue(docs.HelmProvider)},
                            {"Resource", Resources(docs.Resource)}});
}

support::Result<std::string> RenderScript(const support::TextTemplate& scriptTemplate,
                                          const ScriptDocs& docs) {
  return scriptTemplate.Render(
      {{"Resource", Resources(docs.Resource)}, {"Output", Map(docs.Output)}});
}

}  // namespace backend::apilibs

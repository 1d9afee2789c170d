#include "vantrelserviceapiv1/operation.h"

#include <algorithm>

namespace vantrelserviceapiv1::internal {

support::Result<core::HttpRequest> BuildRequest(const core::BaseService& service,
                                                const Operation& op,
                                                const std::map<std::string, std::string>& headers,
                                                const std::vector<FieldValue>& fields) {
  // A form part cannot be sent without its contents; this comes before the address so that
  // a missing stream is reported whatever else is wrong.
  for (const FieldValue& f : fields)
    if (f.stream && !*f.stream)
      return support::Fail(support::Errorf("%s must be supplied", RecordName(f.name)));

  core::RequestBuilder builder(op.method);
  std::vector<std::string> path_parameters;
  bool json_body = false;
  for (const FieldValue& f : fields) {
    if (f.Is(core::kPath) && f.text) path_parameters.push_back(*f.text);
    if (f.Is(core::kBody)) json_body = true;
  }
  if (auto err =
          builder.ConstructHTTPURL(service.GetServiceURL(), op.path_segments, &path_parameters))
    return support::Fail(err);

  for (const auto& [name, value] : headers) builder.Header[name] = {value};
  builder.Header["User-Agent"] = {UserAgent()};
  if (op.accepts_json) builder.Header["Accept"] = {"application/json"};
  if (json_body) builder.Header["Content-Type"] = {"application/json"};

  // Set body members, written in ascending order of their names. A form part takes its
  // content type from the text field of the same wire name, when set.
  std::vector<const FieldValue*> members;
  std::map<std::string_view, std::string> part_types;
  std::vector<std::pair<std::string_view, std::shared_ptr<std::istream>>> parts;
  for (const FieldValue& f : fields) {
    if (!f.set) continue;
    if (f.stream) {
      parts.emplace_back(f.key, *f.stream);
      continue;
    }
    if (f.text) {
      if (f.Is(core::kHeader)) builder.Header[std::string(f.key)] = {*f.text};
      if (f.Is(core::kQuery)) builder.Query[std::string(f.key)].push_back(*f.text);
      if (f.Is(core::kForm)) part_types[f.key] = *f.text;
    }
    if (f.Is(core::kBody)) members.push_back(&f);
  }
  // Every part goes out under the file name "filename", whatever the stream holds.
  for (const auto& [key, stream] : parts)
    builder.AddFormData(key, "filename", part_types[key], stream);
  if (json_body) {
    std::sort(members.begin(), members.end(),
              [](const FieldValue* a, const FieldValue* b) { return a->key < b->key; });
    core::JsonContent body([&members](support::json::Writer& w) {
      w.BeginObject();
      for (const FieldValue* f : members) {
        w.Key(f->key);
        f->write(w, f->member);
      }
      w.EndObject();
    });
    if (auto err = builder.SetBodyContentJSON(body)) return support::Fail(err);
  }
  return builder.Build();
}

}  // namespace vantrelserviceapiv1::internal

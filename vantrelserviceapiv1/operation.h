// The operation pattern every generated operation follows: check and validate its option
// record, build the request from the record's field table (path, query, header and JSON body
// fields), send it through the base service and decode the answer.
#pragma once

#include <algorithm>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base_service.h"
#include "core/fields.h"
#include "core/request_builder.h"
#include "core/unmarshal.h"
#include "core/validation.h"
#include "support/error.h"
#include "support/fmt.h"

namespace vantrelserviceapiv1 {

// What an operation returns: the typed result, the response when an answer arrived, and
// the error.
template <class T>
struct Outcome {
  std::optional<T> result;
  std::shared_ptr<core::DetailedResponse> response;
  support::Error error;
};

// The parts of an operation that its option record does not say.
struct Operation {
  const char* method;
  std::vector<std::string> path_segments;  // without a leading "/"
  bool accepts_json = true;                // sends "Accept: application/json"
};

// The generated client's "User-Agent".
const std::string& UserAgent();

namespace internal {

// A header, query or path value as text.
template <class V>
std::string ToText(const V& v) {
  if constexpr (std::is_same_v<V, std::string>)
    return v;
  else if constexpr (std::is_same_v<V, bool>)
    return v ? "true" : "false";
  else
    return support::FormatValue(support::FmtArg(v));
}

std::string RecordName(std::string_view type_name);

// A stream field: the contents of a multipart form part.
template <class M>
inline constexpr bool kIsStream = std::is_same_v<M, std::shared_ptr<std::istream>>;

template <class Options>
support::Result<core::HttpRequest> Prepare(const core::BaseService& service, const Operation& op,
                                           const Options* options) {
  const std::string record = RecordName(Options::Fields().ShortName());
  if (!options) return support::Fail(support::Errorf("%s cannot be nil", record));
  if (auto err = core::ValidateStruct(options, record)) return support::Fail(err);

  // A form part cannot be sent without its contents; this comes before the address so that
  // a missing stream is reported whatever else is wrong.
  support::Error missing;
  core::ForEachField<Options>([&](const auto& f) {
    using M = std::remove_cvref_t<decltype(options->*(f.member))>;
    if constexpr (kIsStream<M>)
      if (!(options->*(f.member)))
        missing = support::Errorf("%s must be supplied", RecordName(f.name));
    return !missing;
  });
  if (missing) return support::Fail(missing);

  core::RequestBuilder builder(op.method);
  std::vector<std::string> path_parameters;
  bool json_body = false;
  core::ForEachField<Options>([&](const auto& f) {
    const auto& m = options->*(f.member);
    if constexpr (core::Scalar<core::ValueOfT<std::remove_cvref_t<decltype(m)>>>)
      if (f.Is(core::kPath) && m) path_parameters.push_back(ToText(*m));
    if (f.Is(core::kBody)) json_body = true;
    return true;
  });
  if (auto err =
          builder.ConstructHTTPURL(service.GetServiceURL(), op.path_segments, &path_parameters))
    return support::Fail(err);

  for (const auto& [name, value] : options->Headers) builder.Header[name] = {value};
  builder.Header["User-Agent"] = {UserAgent()};
  if (op.accepts_json) builder.Header["Accept"] = {"application/json"};
  if (json_body) builder.Header["Content-Type"] = {"application/json"};

  // Set body members, written in ascending order of their names. A form part takes its
  // content type from the text field of the same wire name, when set.
  std::vector<std::pair<std::string_view, std::function<void(support::json::Writer&)>>> members;
  std::map<std::string_view, std::string> part_types;
  std::vector<std::pair<std::string_view, std::shared_ptr<std::istream>>> parts;
  core::ForEachField<Options>([&](const auto& f) {
    const auto& m = options->*(f.member);
    using M = std::remove_cvref_t<decltype(m)>;
    if (!core::IsSet(m)) return true;
    if constexpr (kIsStream<M>) {
      parts.emplace_back(f.key, m);
    } else {
      if constexpr (core::Scalar<core::ValueOfT<M>>) {
        if (f.Is(core::kHeader)) builder.Header[std::string(f.key)] = {ToText(*m)};
        if (f.Is(core::kQuery)) builder.Query[std::string(f.key)].push_back(ToText(*m));
        if (f.Is(core::kForm)) part_types[f.key] = ToText(*m);
      }
      if (f.Is(core::kBody))
        members.emplace_back(f.key, [&m](support::json::Writer& w) { core::WriteJson(w, m); });
    }
    return true;
  });
  // Every part goes out under the file name "filename", whatever the stream holds.
  for (const auto& [key, stream] : parts)
    builder.AddFormData(key, "filename", part_types[key], stream);
  if (json_body) {
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    core::JsonContent body([&members](support::json::Writer& w) {
      w.BeginObject();
      for (const auto& [key, write] : members) {
        w.Key(key);
        write(w);
      }
      w.EndObject();
    });
    if (auto err = builder.SetBodyContentJSON(body)) return support::Fail(err);
  }
  return builder.Build();
}

}  // namespace internal

// Runs an operation whose answer decodes into Model.
template <class Model, class Options>
Outcome<Model> CallForModel(core::BaseService& service, const Operation& op, const Options* options,
                            core::ModelUnmarshaller<Model> decode) {
  auto request = internal::Prepare(service, op, options);
  if (!request) return {std::nullopt, nullptr, request.error()};
  std::optional<core::RawObject> raw;
  auto sent = service.Request(std::move(*request), core::ResultSink::Json(&raw));
  if (sent.error) return {std::nullopt, sent.response, sent.error};
  std::optional<Model> result;
  if (auto err = core::UnmarshalModel(raw ? &*raw : nullptr, "", &result, decode))
    return {std::nullopt, sent.response, err};
  sent.response->Result.Set(result);
  return {std::move(result), sent.response, {}};
}

// Runs an operation whose answer is text (the body itself, or the JSON string it holds).
template <class Options>
Outcome<std::string> CallForText(core::BaseService& service, const Operation& op,
                                 const Options* options) {
  auto request = internal::Prepare(service, op, options);
  if (!request) return {std::nullopt, nullptr, request.error()};
  std::optional<std::string> text;  // stays unset for a JSON null
  auto sent = service.Request(std::move(*request), core::ResultSink::Text(&text));
  if (sent.error) return {std::nullopt, sent.response, sent.error};
  return {std::move(text), sent.response, {}};
}

// Runs an operation that decodes nothing: only the response and the error come back.
template <class Options>
core::RequestOutcome CallForNothing(core::BaseService& service, const Operation& op,
                                    const Options* options) {
  auto request = internal::Prepare(service, op, options);
  if (!request) return {nullptr, request.error()};
  return service.Request(std::move(*request), core::ResultSink());
}

}  // namespace vantrelserviceapiv1

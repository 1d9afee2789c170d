// The operation pattern every generated operation follows: check and validate its option
// record, build the request from the record's field table (path, query, header and JSON body
// fields), send it through the base service and decode the answer.
#pragma once

#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// One field of an option record as the request sees it, without its member type: the request
// is built from these by BuildRequest, once for every operation, and only the look at each
// member is made per record.
struct FieldValue {
  std::string_view name;
  std::string_view key;
  unsigned flags;
  bool set;                         // core::IsSet of the member
  std::optional<std::string> text;  // a set text, number or yes/no value, as sent
  const std::shared_ptr<std::istream>* stream = nullptr;  // a form part's contents
  const void* member = nullptr;                           // any other member, for write
  void (*write)(support::json::Writer&, const void* member) = nullptr;
  bool Is(unsigned flag) const { return (flags & flag) != 0; }
};

template <class M>
void WriteMember(support::json::Writer& w, const void* member) {
  core::WriteJson(w, *static_cast<const M*>(member));
}

template <class M>
FieldValue ValueOf(std::string_view name, std::string_view key, unsigned flags, const M& m) {
  FieldValue v{name, key, flags, core::IsSet(m), std::nullopt};
  if constexpr (kIsStream<M>) {
    v.stream = &m;
  } else {
    if constexpr (core::Scalar<core::ValueOfT<M>>)
      if (v.set) v.text = ToText(*m);
    v.member = &m;
    v.write = &WriteMember<M>;
  }
  return v;
}

// The request of an operation from its option record's fields in table order, with the
// record's extra headers.
support::Result<core::HttpRequest> BuildRequest(const core::BaseService& service,
                                                const Operation& op,
                                                const std::map<std::string, std::string>& headers,
                                                const std::vector<FieldValue>& fields);

template <class Options>
support::Result<core::HttpRequest> Prepare(const core::BaseService& service, const Operation& op,
                                           const Options* options) {
  const std::string record = RecordName(Options::Fields().ShortName());
  if (!options) return support::Fail(support::Errorf("%s cannot be nil", record));
  if (auto err = core::ValidateStruct(options, record)) return support::Fail(err);
  std::vector<FieldValue> fields;
  fields.reserve(decltype(Options::Fields().fields)::kSize);
  core::ForEachField<Options>([&](const auto& f) {
    fields.push_back(ValueOf(f.name, f.key, f.flags, options->*(f.member)));
    return true;
  });
  return BuildRequest(service, op, options->Headers, fields);
}

}  // namespace internal

namespace internal {

// The answer of a sent request decoded into Model: made once for each model, whatever the
// operations that answer with it.
template <class Model>
Outcome<Model> DecodeAnswer(core::BaseService& service, core::HttpRequest request,
                            core::ModelUnmarshaller<Model> decode) {
  std::optional<core::RawObject> raw;
  auto sent = service.Request(std::move(request), core::ResultSink::Json(&raw));
  if (sent.error) return {std::nullopt, sent.response, sent.error};
  std::optional<Model> result;
  if (auto err = core::UnmarshalModel(raw ? &*raw : nullptr, "", &result, decode))
    return {std::nullopt, sent.response, err};
  sent.response->Result.Set(result);
  return {std::move(result), sent.response, {}};
}

}  // namespace internal

// Runs an operation whose answer decodes into Model.
template <class Model, class Options>
Outcome<Model> CallForModel(core::BaseService& service, const Operation& op, const Options* options,
                            core::ModelUnmarshaller<Model> decode) {
  auto request = internal::Prepare(service, op, options);
  if (!request) return {std::nullopt, nullptr, request.error()};
  return internal::DecodeAnswer(service, std::move(*request), decode);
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

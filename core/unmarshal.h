// Model decoding: a decoded JSON answer becomes one model, a list, a map or a map of lists
// of models through a model decoder, with nested error texts naming the failing member.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/json_codec.h"
#include "support/error.h"
#include "support/fmt.h"

namespace core {

// A model decoder: builds a model from a raw object (null = absent) into the destination.
template <class T>
using ModelUnmarshaller = support::Error (*)(const RawObject* raw, std::optional<T>* result);

namespace internal {

support::Error Wrap(std::string_view property, const std::string& type_name,
                    const support::Error& cause);
support::Error ExpectedInput(std::string_view want, std::string_view got);

// Finds the member to decode: found=false for an absent or null member.
struct InputSource {
  bool found = false;
  std::optional<RawObject> object;  // the decoded member; unset when absent
  const RawObject* source = nullptr;
};
support::Error GetUnmarshalInputSource(const RawObject* raw, std::string_view property,
                                       InputSource& out);
// The member's value when present and not null.
const support::json::Value* Member(const RawObject* raw, std::string_view property);

// Decodes one element (an object or null) with the decoder and appends/stores it.
template <class T>
support::Error DecodeElement(const support::json::Value& element, ModelUnmarshaller<T> fn,
                             std::optional<T>& holder) {
  std::optional<RawObject> object;
  if (auto err = ReadJson(element, object)) return err;
  return fn(object ? &*object : nullptr, &holder);
}

template <class T>
support::Error SliceFromList(const RawList* list, std::string_view property,
                             std::optional<std::vector<T>>* result, ModelUnmarshaller<T> fn) {
  const std::string type = TypeName<std::vector<T>>();
  result->emplace();
  if (!list) return {};
  (*result)->reserve(list->size());
  for (const auto& element : *list) {
    std::optional<T> holder;
    if (auto err = DecodeElement(element, fn, holder)) return Wrap(property, type, err);
    (*result)->push_back(holder ? std::move(*holder) : T{});
  }
  return {};
}

}  // namespace internal

// Decodes the member property of raw into *result. An absent member leaves the field as it
// was; null clears it.
template <class T>
support::Error UnmarshalPrimitive(const RawObject* raw, std::string_view property, T* result) {
  if (property.empty()) return support::Error::New("the 'propertyName' parameter is required");
  const auto* value = raw ? [&]() -> const support::json::Value* {
    auto it = raw->find(std::string(property));
    return it == raw->end() ? nullptr : &it->second;
  }()
      : nullptr;
  if (!value) return {};
  T decoded = *result;
  if (auto err = ReadJson(*value, decoded))
    return support::Errorf("error unmarshalling property '%s': %s", property, err);
  *result = std::move(decoded);
  return {};
}

// One model. With an empty property the raw object itself is decoded.
template <class T>
support::Error UnmarshalModel(const RawObject* raw, std::string_view property,
                              std::optional<T>* result, ModelUnmarshaller<T> fn) {
  const std::string type = TypeName<T>();
  internal::InputSource in;
  if (auto err = internal::GetUnmarshalInputSource(raw, property, in))
    return internal::Wrap(property, type, err);
  result->reset();
  if (!in.found || !in.source) return {};
  if (auto err = fn(in.source, result)) return internal::Wrap(property, type, err);
  return {};
}

// A list of models from the member property of a raw object.
template <class T>
support::Error UnmarshalModel(const RawObject* raw, std::string_view property,
                              std::optional<std::vector<T>>* result, ModelUnmarshaller<T> fn) {
  const std::string type = TypeName<std::vector<T>>();
  if (property.empty())
    return internal::Wrap(property, type,
                          internal::ExpectedInput("core.RawList", "core.RawObject"));
  const auto* value = internal::Member(raw, property);
  if (!value) return {};
  std::optional<RawList> list;
  if (auto err = ReadJson(*value, list)) return internal::Wrap(property, type, err);
  return internal::SliceFromList(list ? &*list : nullptr, property, result, fn);
}

// A list of models from a raw list (property must be empty).
template <class T>
support::Error UnmarshalModel(const RawList* raw, std::string_view property,
                              std::optional<std::vector<T>>* result, ModelUnmarshaller<T> fn) {
  if (!property.empty())
    return internal::Wrap(property, TypeName<std::vector<T>>(),
                          internal::ExpectedInput("core.RawObject", "core.RawList"));
  return internal::SliceFromList(raw, property, result, fn);
}

// A map of models.
template <class T>
support::Error UnmarshalModel(const RawObject* raw, std::string_view property,
                              std::optional<std::map<std::string, T>>* result,
                              ModelUnmarshaller<T> fn) {
  const std::string type = TypeName<std::map<std::string, T>>();
  internal::InputSource in;
  if (auto err = internal::GetUnmarshalInputSource(raw, property, in))
    return internal::Wrap(property, type, err);
  if (!in.found) return {};
  result->emplace();
  if (!in.source) return {};
  for (const auto& [name, element] : *in.source) {
    std::optional<T> holder;
    if (auto err = internal::DecodeElement(element, fn, holder))
      return internal::Wrap(property, type, err);
    (**result)[name] = holder ? std::move(*holder) : T{};
  }
  return {};
}

// A map of lists of models; null entries are skipped.
template <class T>
support::Error UnmarshalModel(const RawObject* raw, std::string_view property,
                              std::optional<std::map<std::string, std::vector<T>>>* result,
                              ModelUnmarshaller<T> fn) {
  const std::string type = TypeName<std::map<std::string, std::vector<T>>>();
  internal::InputSource in;
  if (auto err = internal::GetUnmarshalInputSource(raw, property, in))
    return internal::Wrap(property, type, err);
  if (!in.found) return {};
  result->emplace();
  if (!in.source) return {};
  for (const auto& [name, element] : *in.source) {
    if (element.is_null()) continue;
    RawList list;
    if (auto err = ReadJson(element, list)) return internal::Wrap(property, type, err);
    std::optional<std::vector<T>> models;
    if (auto err = UnmarshalModel(&list, "", &models, fn))
      return internal::Wrap(property, type, err);
    (**result)[name] = std::move(*models);
  }
  return {};
}

// The decoder of a described model: each member in field order, the first failure returned
// and the destination left as it was.
template <class M>
support::Error UnmarshalFromTable(const RawObject* raw, std::optional<M>* result) {
  M model;
  support::Error err;
  ForEachField<M>([&](const auto& f) {
    auto& member = model.*(f.member);
    using Member = std::remove_cvref_t<decltype(member)>;
    using V = ValueOfT<Member>;
    if constexpr (Described<V>) {
      err = UnmarshalModel(raw, f.key, &member, &UnmarshalFromTable<V>);
    } else if constexpr (DescribedList<V>) {
      err = UnmarshalModel(raw, f.key, &member, &UnmarshalFromTable<typename V::value_type>);
    } else if constexpr (DescribedMap<V>) {
      err = UnmarshalModel(raw, f.key, &member, &UnmarshalFromTable<typename V::mapped_type>);
    } else {
      err = UnmarshalPrimitive(raw, f.key, &member);
    }
    return !err;
  });
  if (err) return err;
  *result = std::move(model);
  return {};
}

}  // namespace core

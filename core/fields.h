// Field tables: the one description of an option record or a model. Each field names its
// member, its C++ field name, its wire name and where it goes (path, query, header, body,
// form) and whether it is required; validation, request building, JSON writing and
// decoding are all derived from it.
// This style serves the generated service client (vantrelserviceapiv1: its option records and
// models, each declared from one field list through vantrelserviceapiv1/record.h); the
// plug-in's own records and the host's use support::json::Fields (support/json.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/field_list.h"
#include "support/json.h"
#include "support/type_traits.h"

namespace core {

enum FieldFlag : unsigned {
  kOptional = 0,
  kRequired = 1u << 0,  // must be set for validation to pass; written as null when unset
  kPath = 1u << 1,
  kQuery = 1u << 2,
  kHeader = 1u << 3,
  kBody = 1u << 4,
  kForm = 1u << 5,
};

template <class C, class M>
struct FieldDef {
  std::string_view name;  // the field's own name, as validation messages show it
  std::string_view key;   // JSON member, query or header name
  M C::*member;
  unsigned flags;
  constexpr bool Is(unsigned flag) const { return (flags & flag) != 0; }
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, std::string_view key, M C::*member,
                               unsigned flags = kOptional) {
  return {name, key, member, flags};
}

template <class... F>
struct TableDef {
  std::string_view type_name;  // qualified: "vantrelserviceapiv1.KMSSettings"
  support::FieldList<F...> fields;
  constexpr std::string_view ShortName() const {
    auto dot = type_name.rfind('.');
    return dot == std::string_view::npos ? type_name : type_name.substr(dot + 1);
  }
};

template <class... F>
constexpr TableDef<F...> Table(std::string_view type_name, F... fields) {
  return {type_name, {{{fields}...}}};
}

// A record described by a field table (static constexpr auto Fields()).
template <class T>
concept Described = requires {
  T::Fields();
};

// Calls fn(field) for each field in table order while fn returns true; false when stopped.
template <class T, class Fn>
bool ForEachField(Fn&& fn) {
  static constexpr auto table = T::Fields();
  return table.fields.All(fn);
}

// ---- type traits over member types ----

using support::IsOptional;
using support::IsStringMap;  // a JSON object's map: std::map<std::string, T>
using support::IsVector;

// A list of described models, and a map of them.
template <class T>
concept DescribedList = IsVector<T>::value && requires {
  T::value_type::Fields();
};
template <class T>
concept DescribedMap = IsStringMap<T>::value && requires {
  T::mapped_type::Fields();
};
// A value that goes into a path, a query parameter or a header as text.
template <class T>
concept Scalar = std::is_same_v<T, std::string> || std::is_arithmetic_v<T>;

// The value type of a member: T of std::optional<T>, else the member type itself.
template <class M>
using ValueOfT = support::UnwrapOptionalT<M>;

// True when a member holds a value (a free-form JSON value is set unless null).
template <class M>
bool IsSet(const M& m) {
  if constexpr (IsOptional<M>::value)
    return m.has_value();
  else if constexpr (std::is_same_v<M, support::json::Value>)
    return !m.is_null();
  else
    return m != M{};
}

}  // namespace core

// Field(#Name, key, &Record::Name, flags...): a table line that names the member once (the
// generated client's records make theirs from their field lists).
#define VANTREL_FIELD(Record, Name, key, ...) \
  ::core::Field(#Name, key, &Record::Name __VA_OPT__(, ) __VA_ARGS__)

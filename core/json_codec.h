// Reading and writing the values of option records and models as JSON: the typed reader
// behind model decoding (with its own error texts) and the writer that puts models on the
// wire and on the screen (members in field order, unset members left out, required ones
// written as null, empty lists and maps left out).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/date_time.h"
#include "core/fields.h"
#include "support/error.h"
#include "support/fmt.h"
#include "support/json.h"
#include "support/strings.h"

namespace core {

// A JSON object decoded one level deep: member name to the member's undecoded value.
// An absent raw object (JSON null) is passed as a null pointer.
using RawObject = std::map<std::string, support::json::Value>;
// A JSON array decoded one level deep.
using RawList = std::vector<support::json::Value>;

// A byte list, written and read as standard base64.
struct Bytes {
  std::string data;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};

// ---- type names used in error texts ----

template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, int64_t>)
    return "int64";
  else if constexpr (std::is_same_v<T, double>)
    return "float64";
  else if constexpr (std::is_same_v<T, DateTime>)
    return "date-time";
  else if constexpr (std::is_same_v<T, Bytes>)
    return "bytes";
  else if constexpr (std::is_same_v<T, support::json::Value>)
    return "JSON value";
  else if constexpr (std::is_same_v<T, RawObject>)
    return "core.RawObject";
  else if constexpr (std::is_same_v<T, RawList>)
    return "core.RawList";
  else if constexpr (IsOptional<T>::value)
    return TypeName<typename T::value_type>();
  else if constexpr (IsVector<T>::value)
    return "list of " + TypeName<typename T::value_type>();
  else if constexpr (IsStringMap<T>::value)
    return "map of " + TypeName<typename T::mapped_type>();
  else if constexpr (Described<T>)
    return std::string(T::Fields().type_name);
  else
    static_assert(sizeof(T) == 0, "no JSON form for this type");
}

std::string_view JsonKindWord(const support::json::Value& j);
support::Error MismatchError(const support::json::Value& j, const std::string& type_name);

// ---- reading ----

// Reads a JSON value into out. out is changed only on success. A null element of a list or
// map reads as the element's zero value; a null optional is reset.
template <class T>
support::Error ReadJson(const support::json::Value& j, T& out) {
  using support::json::Value;
  if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    typename T::value_type v{};
    if (auto err = ReadJson(j, v)) return err;
    out = std::move(v);
    return {};
  } else if constexpr (std::is_same_v<T, Value>) {
    out = j;
    return {};
  } else {
    if (j.is_null()) {
      out = T{};
      return {};
    }
    if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return MismatchError(j, TypeName<T>());
      out = j.template get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return MismatchError(j, TypeName<T>());
      out = j.template get<bool>();
    } else if constexpr (std::is_same_v<T, int64_t>) {
      // Integers only: 3.0, 1e2 and anything beyond the 64-bit range are refused.
      if (j.is_number_unsigned()) {
        uint64_t u = j.template get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return MismatchError(j, TypeName<T>());
        out = static_cast<int64_t>(u);
      } else if (j.is_number_integer()) {
        out = j.template get<int64_t>();
      } else if (support::json::IsIntegerNegativeZero(j)) {
        out = 0;
      } else {
        return MismatchError(j, TypeName<T>());
      }
    } else if constexpr (std::is_same_v<T, double>) {
      const std::optional<double> d = support::json::ToDouble(j);
      if (!d) return MismatchError(j, TypeName<T>());
      out = *d;
    } else if constexpr (std::is_same_v<T, DateTime>) {
      if (!j.is_string()) return MismatchError(j, TypeName<T>());
      auto t = ParseDateTime(j.template get_ref<const std::string&>());
      if (!t) return t.error();
      out = *t;
    } else if constexpr (std::is_same_v<T, Bytes>) {
      if (!j.is_string()) return MismatchError(j, TypeName<T>());
      auto decoded = support::Base64Decode(j.template get_ref<const std::string&>());
      if (!decoded) return support::Error::New("illegal base64 data");
      out = Bytes{std::move(*decoded)};
    } else if constexpr (std::is_same_v<T, RawObject>) {
      if (!j.is_object()) return MismatchError(j, TypeName<T>());
      RawObject o;
      for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = it.value();
      out = std::move(o);
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return MismatchError(j, TypeName<T>());
      T list(j.size());
      for (size_t i = 0; i < j.size(); ++i)
        if (auto err = ReadJson(j[i], list[i])) return err;
      out = std::move(list);
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) return MismatchError(j, TypeName<T>());
      T map;
      for (auto it = j.begin(); it != j.end(); ++it)
        if (auto err = ReadJson(it.value(), map[it.key()])) return err;
      out = std::move(map);
    } else {
      static_assert(sizeof(T) == 0, "no JSON reader for this type");
    }
    return {};
  }
}

// ---- writing ----

template <class T>
void WriteJson(support::json::Writer& w, const T& v);

// True when a model member is left out of the model's JSON form.
template <class M>
bool LeftOut(const M& m) {
  if constexpr (IsOptional<M>::value) {
    if (!m) return true;
    if constexpr (IsVector<typename M::value_type>::value ||
                  IsStringMap<typename M::value_type>::value)
      return m->empty();
    return false;
  } else if constexpr (std::is_same_v<M, support::json::Value>) {
    return m.is_null();
  } else if constexpr (IsVector<M>::value || IsStringMap<M>::value) {
    return m.empty();
  } else {
    return false;
  }
}

template <class T>
void WriteJson(support::json::Writer& w, const T& v) {
  if constexpr (IsOptional<T>::value) {
    if (v)
      WriteJson(w, *v);
    else
      w.Null();
  } else if constexpr (std::is_same_v<T, support::json::Value>) {
    w.Raw(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    w.Int(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Float64(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    w.String(FormatDateTime(v));
  } else if constexpr (std::is_same_v<T, Bytes>) {
    w.String(support::Base64Encode(v.data));
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& e : v) WriteJson(w, e);
    w.EndArray();
  } else if constexpr (IsStringMap<T>::value) {
    w.BeginObject();
    for (const auto& [k, e] : v) {
      w.Key(k);
      WriteJson(w, e);
    }
    w.EndObject();
  } else if constexpr (Described<T>) {
    w.BeginObject();
    ForEachField<T>([&](const auto& f) {
      const auto& m = v.*(f.member);
      if (!f.Is(kRequired) && LeftOut(m)) return true;
      w.Key(f.key);
      WriteJson(w, m);
      return true;
    });
    w.EndObject();
  } else {
    static_assert(sizeof(T) == 0, "no JSON writer for this type");
  }
}

// The JSON text of a value (a model, a list of models, ...), for the wire or for printing.
// An unwritable value (a non-finite number) is an error.
template <class T>
support::Result<std::string> ToJson(const T& v, const support::json::WriteOptions& options = {}) {
  support::json::Writer w(options);
  WriteJson(w, v);
  if (w.error()) return support::Fail(w.error());
  return std::move(w.out());
}

}  // namespace core

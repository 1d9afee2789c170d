// JSON reading and writing with the wire rules of the service and the host tool:
// records described once (a field table), encoded in field order, map keys sorted by bytes,
// Go-style escaping (optionally HTML-safe), shortest round-trip floats, exact integers,
// and decoding that matches keys exactly then case-insensitively, skips wrong-typed members
// while reporting the first such error, and never throws.
// Its field tables (JsonFields) serve the plug-in's records (vantrel/models_v*.h) and the host
// kit's; the generated service client's records use core/fields.h, which adds where each field
// goes in a request and whether it is required.
//
// Describing a record:
//   struct Version {
//     std::string version;
//     std::optional<std::string> build;
//     static constexpr auto JsonFields() {
//       return support::json::Fields("Version",
//           support::json::Field("version", &Version::version),
//           support::json::Field("build", &Version::build, support::json::kOmitEmpty));
//     }
//   };
//
// Type mapping: std::string, bool, int32_t/int64_t (and other integers), double, float;
// std::optional<T> (unset = null, or omitted with kOmitEmpty); std::vector<T> (always a list);
// std::optional<std::vector<T>> (unset = null); std::map<std::string, T> and its optional;
// support::json::Value for free-form values; support::Time; support::json::Marked<I> (an
// integer that tells whether the document held it); any record with JsonFields().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/error.h"
#include "support/field_list.h"
#include "support/json_reader.h"
#include "support/strings.h"
#include "support/time.h"
#include "support/type_traits.h"

namespace support::json {

// A free-form JSON value; object members keep document order (they are written sorted).
using Value = nlohmann::ordered_json;

struct WriteOptions {
  bool escape_html = true;  // write "<", ">", "&" as \u003c, \u003e, \u0026
  std::string indent;       // "" for compact, "  " for two-blank indentation
  std::string prefix;       // written before each indented line (after the line break)
};

// A streaming writer producing exact bytes.
class Writer {
 public:
  explicit Writer(WriteOptions options = {});

  void Null();
  void Bool(bool b);
  void Int(int64_t i);
  void Uint(uint64_t u);
  void Float64(double d);  // non-finite values set an error
  void Float32(float f);
  void String(std::string_view s);
  void BeginObject();
  void Key(std::string_view key);
  void EndObject();
  void BeginArray();
  void EndArray();
  // A free-form value: objects written with keys in ascending byte order.
  void Raw(const Value& v);

  const Error& error() const { return error_; }
  void SetError(Error e) {
    if (!error_) error_ = std::move(e);
  }
  std::string& out() { return out_; }

  // Hands the text to sink in pieces of about flush_at bytes as it is written, instead of
  // keeping it whole; Flush hands over the rest.
  void StreamTo(std::function<void(std::string_view)> sink, size_t flush_at = 64 * 1024);
  void Flush();
  // Writes nothing and only notes the error a value would give (see EncodeTo).
  void CheckOnly() { check_only_ = true; }
  // A value encoded by another writer with these options but no prefix, placed here as the
  // next value and handed over in pieces: BeginEncoded places it, EncodedPiece appends each
  // piece in order, re-indented for the depth the value goes at. A line break of encoded JSON
  // is only ever layout (strings hold theirs escaped), so re-indenting is exact.
  void BeginEncoded();
  void EncodedPiece(std::string_view piece);

 private:
  void BeforeValue();
  void NewLine(size_t depth);
  void Spill() {
    if (check_only_)
      out_.clear();
    else if (sink_ && out_.size() >= flush_at_)
      Flush();
  }

  struct Frame {
    bool object;
    size_t count;
  };
  WriteOptions options_;
  std::string out_;
  std::vector<Frame> stack_;
  bool after_key_ = false;
  bool check_only_ = false;
  Error error_;
  std::function<void(std::string_view)> sink_;
  size_t flush_at_ = 0;
  size_t encoded_depth_ = 0;  // of the value BeginEncoded placed
};

// ---- numbers kept as written ----

// A number that no 64-bit integer holds and that no double gives back exactly (an integer past
// 64 bits, 1e400, more digits than a double keeps) is kept as the text the document wrote, so
// that a value passed through (a state pulled and printed) never changes; so is a negative zero
// ("-0", "-0.0", "-0e400"), whose sign neither the integer 0 nor the double's text "-0" (read
// back as that integer) would keep across a save. It is held as a binary value of a subtype of
// its own, which no JSON document can produce otherwise; the writer writes its text, %v prints
// its text, and the typed readers convert it as they would the number itself.
inline constexpr uint64_t kKeptNumberSubtype = 0x6e756d;
// The value of a valid JSON number's text: an integer when a 64-bit one holds it, a double
// when the double reads back as the same decimal value, else the text kept.
Value NumberValue(std::string_view text);
bool IsKeptNumber(const Value& v);
// The text of a kept number; empty for any other value.
std::string_view KeptNumberText(const Value& v);
// Any JSON number, kept as written or not.
inline bool IsNumber(const Value& v) { return v.is_number() || IsKeptNumber(v); }
// A negative zero, kept as written ("-0", "-0.0", "-0e400").
bool IsNegativeZero(const Value& v);
// The one negative zero written as an integer: integer readers take it as 0.
inline bool IsIntegerNegativeZero(const Value& v) { return KeptNumberText(v) == "-0"; }
// A number as a double: nullopt for a value that is not a number or lies beyond the double
// range (a number too small for a double reads as zero).
std::optional<double> ToDouble(const Value& v);
// A number written as an integer that an int64_t holds ("-0" reads as 0): nullopt for any other
// value, among them a fraction or an exponent form (3.0, 1e2) and an integer past the range.
inline std::optional<int64_t> ToInt64(const Value& v) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (IsIntegerNegativeZero(v)) return 0;
  return std::nullopt;
}
// As ToInt64, for a uint64_t: a negative integer is nullopt.
inline std::optional<uint64_t> ToUint64(const Value& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < 0) return std::nullopt;
    return static_cast<uint64_t>(i);
  }
  if (IsIntegerNegativeZero(v)) return 0;
  return std::nullopt;
}
// A number with its fraction dropped (toward zero) as an int64_t: nullopt for a value that is
// not a number, or whose whole part no int64_t holds.
std::optional<int64_t> TruncatedInt64(const Value& v);
// A number in plain decimal form, never with an exponent: an integer's digits, a double's
// shortest digits that read back as it (0.1 as "0.1", 1e21 as "1000000000000000000000"), a kept
// number's own value (1e400 as a 1 and 400 zeros); nullopt for a value that is not a number or
// whose form takes more than 512 bytes.
std::optional<std::string> PlainDecimal(const Value& v);
// A number's text as an error names it: whole up to 40 digits, else up to its 40th digit and
// "... (N digits)", N every digit of it, so that a number of millions of digits in an answer
// shows as a line.
std::string NumberInError(std::string_view text);

// Escapes a text as a JSON string (with the quotes).
void AppendString(std::string& out, std::string_view s, bool escape_html);
// Float forms of the wire: plain from 1e-6 up to below 1e21, exponent form ("1e-7", "1e+21")
// outside.
std::string FormatFloat64(double d);
std::string FormatFloat32(float f);

// ---- field tables ----

enum : unsigned {
  kNone = 0,
  kOmitEmpty = 1,  // left out when empty (records and times are never "empty")
};

template <class C, class M>
struct FieldDesc {
  using Member = M;
  std::string_view key;
  M C::*member;
  unsigned flags;
};

template <class C, class M>
constexpr FieldDesc<C, M> Field(std::string_view key, M C::*member, unsigned flags = kNone) {
  return {key, member, flags};
}

template <class... F>
struct RecordDesc {
  std::string_view name;
  FieldList<F...> fields;
};

template <class... F>
constexpr RecordDesc<F...> Fields(std::string_view name, F... fields) {
  return {name, {{{fields}...}}};
}

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::JsonFields())>> : std::true_type {};

// ---- decoding context ----

// Collects the first decoding error; decoding goes on after a wrong-typed member.
struct DecodeState {
  Error first;
  void Note(Error e) {
    if (!first) first = std::move(e);
  }
};

// The JSON type word used in decoding errors ("string", "number", "bool", "array", "object").
std::string_view TypeWord(const Value& v);
Error MismatchError(const Value& v, std::string_view target_type, std::string_view where);
// True when key names the field: exactly, or equal under Unicode simple case folding.
bool KeyMatches(std::string_view key, std::string_view field);

// Where a value sits, for decoding errors: "Record.key" of the innermost record, or nothing
// at the top. Kept as its two parts so that the text is built only for an error.
struct Where {
  std::string_view record;
  std::string_view key;
  bool set = false;
  std::string str() const {
    if (!set) return {};
    std::string s;
    s.reserve(record.size() + 1 + key.size());
    s.append(record).append(".").append(key);
    return s;
  }
};

// Reads a value that does not suit the target: the first error is noted as the tree decoder
// would note it, and the value is skipped.
void PullMismatch(Reader& r, DecodeState& st, std::string_view target_type, const Where& where);

template <class T, class = void>
struct Traits;

// Decoding straight from the reader: a type whose traits have no Pull of their own is read as
// a free-form value and decoded from it, with exactly the rules of Read.
template <class T>
void PullInto(Reader& r, T& v, DecodeState& st, const Where& where) {
  if constexpr (requires { Traits<T>::Pull(r, v, st, where); }) {
    Traits<T>::Pull(r, v, st, where);
  } else {
    Value j;
    r.ReadValue(j);
    if (!r.failed()) Traits<T>::Read(j, v, st, where.str());
  }
}

// ---- traits: Write, Read, IsEmpty per type ----

template <>
struct Traits<std::string> {
  static void Write(Writer& w, const std::string& v) { w.String(v); }
  static void Read(const Value& j, std::string& v, DecodeState& st, std::string_view where) {
    if (j.is_string())
      v = j.get_ref<const std::string&>();
    else
      st.Note(MismatchError(j, "string", where));
  }
  static void Pull(Reader& r, std::string& v, DecodeState& st, const Where& where) {
    if (r.Peek() == Reader::Kind::kString)
      r.ReadString(v);
    else
      PullMismatch(r, st, "string", where);
  }
  static bool IsEmpty(const std::string& v) { return v.empty(); }
  static constexpr std::string_view kTypeName = "string";
};

template <>
struct Traits<bool> {
  static void Write(Writer& w, bool v) { w.Bool(v); }
  static void Read(const Value& j, bool& v, DecodeState& st, std::string_view where) {
    if (j.is_boolean())
      v = j.get<bool>();
    else
      st.Note(MismatchError(j, "bool", where));
  }
  static bool IsEmpty(bool v) { return !v; }
  static constexpr std::string_view kTypeName = "bool";
};

std::string_view IntTypeName(bool is_signed, int bits);

template <class I>
struct Traits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static void Write(Writer& w, I v) {
    if constexpr (std::is_signed_v<I>)
      w.Int(v);
    else
      w.Uint(v);
  }
  static void Read(const Value& j, I& v, DecodeState& st, std::string_view where) {
    if constexpr (std::is_signed_v<I>) {
      if (const std::optional<int64_t> x = ToInt64(j);
          x && *x >= std::numeric_limits<I>::min() && *x <= std::numeric_limits<I>::max()) {
        v = static_cast<I>(*x);
        return;
      }
    } else {
      if (const std::optional<uint64_t> x = ToUint64(j); x && *x <= std::numeric_limits<I>::max()) {
        v = static_cast<I>(*x);
        return;
      }
    }
    st.Note(MismatchError(j, IntTypeName(std::is_signed_v<I>, sizeof(I) * 8), where));
  }
  static bool IsEmpty(I v) { return v == 0; }
};

// An integer member that a document may leave out or give as null: it reads as 0 then and is
// written as a plain integer member is, while `held` tells whether the document gave it a value,
// so that what reads it does not take a 0 the document never held for one it did. Null leaves
// it as it was, as it leaves a plain integer.
template <class I>
struct Marked {
  I value = 0;
  bool held = false;

  std::optional<I> IfHeld() const { return held ? std::optional<I>(value) : std::nullopt; }
};

template <class I>
struct Traits<Marked<I>> {
  static void Write(Writer& w, const Marked<I>& v) { Traits<I>::Write(w, v.value); }
  static void Read(const Value& j, Marked<I>& v, DecodeState& st, std::string_view where) {
    Traits<I>::Read(j, v.value, st, where);
    v.held = true;
  }
  static void Pull(Reader& r, Marked<I>& v, DecodeState& st, const Where& where) {
    PullInto(r, v.value, st, where);
    v.held = true;
  }
  static bool IsEmpty(const Marked<I>& v) { return v.value == 0; }
};

template <>
struct Traits<double> {
  static void Write(Writer& w, double v) { w.Float64(v); }
  static void Read(const Value& j, double& v, DecodeState& st, std::string_view where);
  static bool IsEmpty(double v) { return v == 0; }
};

template <>
struct Traits<float> {
  static void Write(Writer& w, float v) { w.Float32(v); }
  static void Read(const Value& j, float& v, DecodeState& st, std::string_view where);
  static bool IsEmpty(float v) { return v == 0; }
};

template <>
struct Traits<Value> {
  static void Write(Writer& w, const Value& v) { w.Raw(v); }
  static void Read(const Value& j, Value& v, DecodeState&, std::string_view) { v = j; }
  // A free-form value is empty when it is null (an unset interface).
  static bool IsEmpty(const Value& v) { return v.is_null(); }
  static constexpr bool kNullClears = true;
};

template <>
struct Traits<Time> {
  static void Write(Writer& w, const Time& v);
  static void Read(const Value& j, Time& v, DecodeState& st, std::string_view where);
  static bool IsEmpty(const Time&) { return false; }
};

template <class T>
struct Traits<std::optional<T>> {
  static void Write(Writer& w, const std::optional<T>& v) {
    if (v)
      Traits<T>::Write(w, *v);
    else
      w.Null();
  }
  static void Read(const Value& j, std::optional<T>& v, DecodeState& st, std::string_view where) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // A list or map member of the wrong type stays unset, as a never-set one would.
    if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return Traits<T>::Read(j, v.emplace(), st, where), v.reset();
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) return Traits<T>::Read(j, v.emplace(), st, where), v.reset();
    }
    if (!v) v.emplace();
    Traits<T>::Read(j, *v, st, where);
  }
  static void Pull(Reader& r, std::optional<T>& v, DecodeState& st, const Where& where) {
    const Reader::Kind kind = r.Peek();
    if (kind == Reader::Kind::kNull) {
      r.ReadNull();
      v.reset();
      return;
    }
    if constexpr (IsVector<T>::value) {
      if (kind != Reader::Kind::kArray) return PullInto(r, v.emplace(), st, where), v.reset();
    } else if constexpr (IsStringMap<T>::value) {
      if (kind != Reader::Kind::kObject) return PullInto(r, v.emplace(), st, where), v.reset();
    }
    if (!v) v.emplace();
    PullInto(r, *v, st, where);
  }
  static bool IsEmpty(const std::optional<T>& v) {
    if (!v) return true;
    // An optional list or map set empty is still empty for omission.
    if constexpr (requires { v->empty(); } && !std::is_same_v<T, std::string>) return v->empty();
    return false;
  }
  static constexpr bool kNullClears = true;
};

template <class T>
struct Traits<std::vector<T>> {
  static void Write(Writer& w, const std::vector<T>& v) {
    w.BeginArray();
    for (const auto& e : v) Traits<T>::Write(w, e);
    w.EndArray();
  }
  static void Read(const Value& j, std::vector<T>& v, DecodeState& st, std::string_view where) {
    if (!j.is_array()) {
      st.Note(MismatchError(j, "list", where));
      return;
    }
    v.clear();
    v.resize(j.size());
    // A null element is the element's zero value.
    for (size_t i = 0; i < j.size(); ++i)
      if (!j[i].is_null() || std::is_same_v<T, Value>) Traits<T>::Read(j[i], v[i], st, where);
  }
  static void Pull(Reader& r, std::vector<T>& v, DecodeState& st, const Where& where) {
    if (r.Peek() != Reader::Kind::kArray) return PullMismatch(r, st, "list", where);
    r.BeginArray();
    v.clear();
    bool first = true;
    while (r.NextElement(first)) {
      T& e = v.emplace_back();
      if (r.Peek() == Reader::Kind::kNull)
        r.ReadNull();  // the element's zero value
      else
        PullInto(r, e, st, where);
    }
  }
  static bool IsEmpty(const std::vector<T>& v) { return v.empty(); }
  static constexpr bool kNullClears = true;
};

template <class T>
struct Traits<std::map<std::string, T>> {
  static void Write(Writer& w, const std::map<std::string, T>& v) {
    w.BeginObject();
    for (const auto& [k, e] : v) {  // std::map orders keys by bytes
      w.Key(k);
      Traits<T>::Write(w, e);
    }
    w.EndObject();
  }
  static void Read(const Value& j, std::map<std::string, T>& v, DecodeState& st,
                   std::string_view where) {
    if (!j.is_object()) {
      st.Note(MismatchError(j, "map", where));
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      T& slot = v[it.key()];
      if (it.value().is_null() && !std::is_same_v<T, Value>)
        slot = T{};
      else
        Traits<T>::Read(it.value(), slot, st, where);
    }
  }
  static void Pull(Reader& r, std::map<std::string, T>& v, DecodeState& st, const Where& where) {
    if (r.Peek() != Reader::Kind::kObject) return PullMismatch(r, st, "map", where);
    r.BeginObject();
    std::string key;
    bool first = true;
    while (r.NextKey(key, first)) {
      auto [it, added] = v.try_emplace(key);
      // A key met twice (or a map that held it before) is left to the tree decoder, which
      // reads a repeated key's last value only.
      if (!added) return r.Fail();
      if (r.Peek() == Reader::Kind::kNull)
        r.ReadNull();
      else
        PullInto(r, it->second, st, where);
    }
  }
  static bool IsEmpty(const std::map<std::string, T>& v) { return v.empty(); }
  static constexpr bool kNullClears = true;
};

template <class T, class = void>
struct NullClears : std::false_type {};
template <class T>
struct NullClears<T, std::void_t<decltype(Traits<T>::kNullClears)>>
    : std::bool_constant<Traits<T>::kNullClears> {};

namespace internal {

// What one member type does in the records that hold it: a record's decoders and writer are
// then the same few loops over a table of its fields (json_record.cpp), instead of a copy of
// every member's code in every record.
struct MemberOps {
  void (*write)(Writer& w, const void* m);
  bool (*is_empty)(const void* m);
  void (*read)(const Value& j, void* m, DecodeState& st, std::string_view where);
  void (*pull)(Reader& r, void* m, DecodeState& st, const Where& where);
  void (*clear)(void* m);  // what a null does to the member: nothing when null
};

template <class M>
inline constexpr MemberOps kMemberOps = {
    [](Writer& w, const void* m) { Traits<M>::Write(w, *static_cast<const M*>(m)); },
    [](const void* m) { return Traits<M>::IsEmpty(*static_cast<const M*>(m)); },
    [](const Value& j, void* m, DecodeState& st, std::string_view where) {
      Traits<M>::Read(j, *static_cast<M*>(m), st, where);
    },
    [](Reader& r, void* m, DecodeState& st, const Where& where) {
      PullInto(r, *static_cast<M*>(m), st, where);
    },
    NullClears<M>::value ? +[](void* m) { *static_cast<M*>(m) = M{}; } : nullptr,
};

// One field of a record's table: its key and flags, where the member lies in a record, and
// what its type does.
struct FieldRow {
  std::string_view key;
  unsigned flags;
  void* (*address)(void* record);
  const MemberOps* ops;
};

struct RecordTable {
  std::string_view name;
  const FieldRow* rows;
  size_t count;
};

template <class R>
inline constexpr size_t kFieldCount = decltype(R::JsonFields().fields)::kSize;

template <class R, size_t I>
void* FieldAddress(void* record) {
  return &(static_cast<R*>(record)->*(Get<I>(R::JsonFields().fields).member));
}

template <class R, size_t... I>
constexpr auto MakeRows(std::index_sequence<I...>) {
  constexpr auto desc = R::JsonFields();
  return std::array<FieldRow, sizeof...(I)>{FieldRow{
      Get<I>(desc.fields).key, Get<I>(desc.fields).flags, &FieldAddress<R, I>,
      &kMemberOps<typename std::remove_cvref_t<decltype(Get<I>(desc.fields))>::Member>}...};
}

// A splice: the value written in place of a member.
using SpliceFn = void (*)(const void* splice, Writer& w);
template <class Splice>
void CallSplice(const void* splice, Writer& w) {
  (*static_cast<const Splice*>(splice))(w);
}

// The record's members in table order (a member at splice_at written by splice instead);
// omitted when kOmitEmpty and empty.
void WriteRecord(Writer& w, const void* record, const RecordTable& table, const void* splice_at,
                 SpliceFn splice, const void* splice_arg);
void ReadRecord(const Value& j, void* record, const RecordTable& table, DecodeState& st,
                std::string_view where);
void PullRecord(Reader& r, void* record, const RecordTable& table, DecodeState& st,
                const Where& where);

}  // namespace internal

template <class R>
struct Traits<R, std::enable_if_t<IsRecord<R>::value>> {
  static constexpr auto kRows =
      internal::MakeRows<R>(std::make_index_sequence<internal::kFieldCount<R>>{});
  static constexpr internal::RecordTable kTable{R::JsonFields().name, kRows.data(), kRows.size()};

  static void Write(Writer& w, const R& r) {
    internal::WriteRecord(w, &r, kTable, nullptr, nullptr, nullptr);
  }
  // Write with the value of the field at member (none for a null one) written by splice(w),
  // after its key, instead of the member's own (which is not looked at, not even to omit it).
  template <class S, class Splice>
  static void Write(Writer& w, const R& r, S R::*member, Splice&& splice) {
    using Fn = std::remove_cvref_t<Splice>;
    internal::WriteRecord(w, &r, kTable, member ? &(r.*member) : nullptr, &internal::CallSplice<Fn>,
                          &splice);
  }
  // Decoding: each member an exact key names, else the first a key names case-insensitively;
  // null clears a list, map, optional or free-form member and leaves any other as it is.
  static void Read(const Value& j, R& r, DecodeState& st, std::string_view where) {
    internal::ReadRecord(j, &r, kTable, st, where);
  }
  static void Pull(Reader& r, R& rec, DecodeState& st, const Where& where) {
    internal::PullRecord(r, &rec, kTable, st, where);
  }
  static bool IsEmpty(const R&) { return false; }
};

// ---- reading limits shared by every decoding path ----

// The deepest nesting of arrays and objects a document may have. Everything that walks a
// decoded value (copying, writing, error texts) recurses at most this deep.
inline constexpr size_t kMaxDepth = 1000;
// The decoding failure of a document nested deeper than kMaxDepth.
Error DepthError();

// Finds an object's members by key while the object is being filled, in constant time per key
// whatever the object's size (the insertion-ordered map itself searches linearly).
class MemberIndex {
 public:
  // The member named key: a new null member at the end, or the earlier member of that name
  // set back to null (a later duplicate key replaces the value in the first one's place).
  Value& Slot(Value::object_t& object, std::string&& key);

 private:
  std::unordered_map<std::string, size_t>
      positions_;  // built once the object grows past a few keys
};

// ---- entry points ----

// A document that Parse does not take: a syntax fault or nesting past kMaxDepth. Text() is the
// error text; fault() says what is wrong without the place ("invalid character 'x'",
// "unexpected end of JSON input", "JSON input nested deeper than 1000 levels"), and offset()
// is the place in the text as given: the byte at fault, the text's size when it ended first,
// or the bracket that went past the depth.
class SyntaxError : public ErrorInfo {
 public:
  SyntaxError(std::string text, std::string fault, size_t offset)
      : text_(std::move(text)), fault_(std::move(fault)), offset_(offset) {}
  std::string Text() const override { return text_; }
  const std::string& fault() const { return fault_; }
  size_t offset() const { return offset_; }

 private:
  std::string text_;
  std::string fault_;
  size_t offset_;
};

// Parses one JSON document with the Reader (after replacing invalid UTF-8 with U+FFFD); a byte
// order mark at the start is passed over, trailing non-blank bytes are an error. An escaped
// surrogate that is not half of an escaped pair ("\ud800" alone, "\udc00") reads as U+FFFD, as
// its bytes would. A syntax error (a SyntaxError) names the byte at fault (see
// Reader::FaultOffset; the offset of the text after the repair): "invalid character 'x' at
// offset 7 of JSON input", or "unexpected end of JSON input".
Result<Value> Parse(std::string_view text);
// Parses the first JSON value of text (a byte order mark before it passed over, as by Parse) and
// ignores what follows it.
Result<Value> ParseFirst(std::string_view text);
// Whether the first JSON value of text, as DecodeFirst and ParseFirst take it (a byte order mark
// and blanks before it passed over), is null: an answer that holds no record. Only the bytes up
// to the end of that null are looked at, so a long record or page is not read again.
bool FirstValueIsNull(std::string_view text);

template <class T>
std::string Encode(const T& v, const WriteOptions& options = {}, Error* err = nullptr) {
  Writer w(options);
  Traits<T>::Write(w, v);
  if (err) *err = w.error();
  return std::move(w.out());
}

// Encodes v into sink piece by piece, never holding the whole text. A value that cannot be
// encoded (a non-finite number) hands nothing to sink: its error is returned.
template <class T>
Error EncodeTo(const T& v, const WriteOptions& options,
               const std::function<void(std::string_view)>& sink) {
  {
    Writer check(options);
    check.CheckOnly();
    Traits<T>::Write(check, v);
    if (check.error()) return check.error();
  }
  Writer w(options);
  w.StreamTo(sink);
  Traits<T>::Write(w, v);
  w.Flush();
  return {};
}

// Decodes a parsed value into out; null leaves out as it is.
template <class T>
Error DecodeValue(const Value& j, T& out) {
  DecodeState st;
  if (j.is_null()) {
    if constexpr (NullClears<T>::value) out = T{};
    return {};
  }
  Traits<T>::Read(j, out, st, "");
  return st.first;
}

namespace internal {
size_t FirstValueEnd(std::string_view text);
}  // namespace internal

// Decodes a document straight from its text; nullopt when the reader gave up (see Reader),
// with out unchanged.
template <class T>
std::optional<Error> PullDecode(std::string_view text, T& out) {
  if (!IsValidUtf8(text)) return std::nullopt;  // the tree decoder repairs it
  Reader r(text);
  r.SkipByteOrderMark();
  T value = out;
  DecodeState st;
  if (r.Peek() == Reader::Kind::kNull) {
    r.ReadNull();
    if constexpr (NullClears<T>::value) value = T{};
  } else {
    PullInto(r, value, st, Where{});
  }
  if (!r.AtEnd()) return std::nullopt;
  out = std::move(value);
  return std::move(st.first);
}

// Decodes a whole JSON document into out. A syntax error sets nothing.
template <class T>
Error Decode(std::string_view text, T& out) {
  if (auto done = PullDecode(text, out)) return std::move(*done);
  auto parsed = Parse(text);
  if (!parsed) return parsed.error();
  return DecodeValue(*parsed, out);
}

// As Decode, of the first JSON value of text; what follows it is ignored (see ParseFirst).
template <class T>
Error DecodeFirst(std::string_view text, T& out) {
  const size_t end = internal::FirstValueEnd(text);
  return Decode(end == std::string_view::npos ? text : text.substr(0, end), out);
}

}  // namespace support::json

// The run-time view of values through which the record utilities (deep copy, path walks,
// queries, the pretty printer) work: every C++ type maps to one Kind with its operations, and
// a record lists its fields once, in a static RecordFields() made of AWSUTIL_FIELD lines.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/time.h"
#include "support/type_traits.h"

namespace objectstorage::awsutil {

// How the C++ types map:
//   Reference  std::shared_ptr<T>, std::optional<T> (T not a list or map): unset or set
//   Record     a type with `static constexpr auto RecordFields()`
//   List       std::vector<T>, and std::optional<std::vector<T>> for a list that can be unset
//   ByteList   the same with uint8_t elements
//   Map        std::map<K, V> or std::unordered_map<K, V>, optional likewise
//   Dynamic    Any: holds one value of any type, or nothing
//   Time       support::Time
//   Stream     a type that offers Read(std::span<char>)
//   Plain      text (std::string), bool, numbers, enums, and everything else
enum class Kind : uint8_t { Reference, Record, List, ByteList, Map, Dynamic, Time, Stream, Plain };

// What a plain value is.
enum class Scalar : uint8_t { Text, Bool, Number, Other };

class Type;
using TypeFn = const Type& (*)();
template <class T>
const Type& TypeOf();

// One field of a record: its name, its type and where it lies in a record.
struct Field {
  std::string_view name;
  TypeFn type;
  void* (*at)(void* record);

  // Public fields begin with an upper-case letter; the others are hidden.
  constexpr bool Public() const {
    return !name.empty() && name.front() >= 'A' && name.front() <= 'Z';
  }
};

// Every type: make, copy and clear values.
class Type {
 public:
  const Kind kind;
  // A new zero value; null for a type that cannot be made (an abstract stream).
  virtual std::shared_ptr<void> New() const = 0;
  // *dst = *src for two values of this type; a type that cannot be copied ends the program.
  virtual void Assign(void* dst, const void* src) const = 0;
  // *dst = the zero value (unset for references, lists and maps that can be unset).
  virtual void Reset(void* dst) const = 0;

 protected:
  constexpr explicit Type(Kind k) : kind(k) {}
  ~Type() = default;
};

class ReferenceType : public Type {
 public:
  virtual const Type& Elem() const = 0;
  virtual bool IsSet(const void* v) const = 0;
  // The referenced value, or null when unset.
  virtual void* Target(void* v) const = 0;
  // Makes v refer to a new zero value and returns it (null when the target cannot be made).
  virtual void* SetNew(void* v) const = 0;

 protected:
  using Type::Type;
};

// Lists and byte lists.
class ListType : public Type {
 public:
  virtual const Type& Elem() const = 0;
  virtual bool IsSet(const void* v) const = 0;
  virtual size_t Len(const void* v) const = 0;
  virtual size_t Cap(const void* v) const = 0;
  virtual void* At(void* v, size_t i) const = 0;
  // Replaces v by a set list of len zero elements with room for cap.
  virtual void Make(void* v, size_t len, size_t cap) const = 0;

 protected:
  using Type::Type;
};

class MapType : public Type {
 public:
  struct Entry {
    const void* key;
    void* value;
  };
  virtual const Type& Key() const = 0;
  virtual const Type& Elem() const = 0;
  virtual bool IsSet(const void* v) const = 0;
  virtual size_t Len(const void* v) const = 0;
  // In the map's own order.
  virtual std::vector<Entry> Entries(void* v) const = 0;
  // Replaces v by a set, empty map.
  virtual void MakeEmpty(void* v) const = 0;
  // Stores a zero value under a copy of key and returns it.
  virtual void* Insert(void* v, const void* key) const = 0;

 protected:
  using Type::Type;
};

class RecordType : public Type {
 public:
  virtual std::span<const Field> Fields() const = 0;

 protected:
  using Type::Type;
};

class PlainType : public Type {
 public:
  const Scalar scalar;
  // The default text form: a text unquoted, numbers in decimal, true or false.
  virtual std::string Format(const void* v) const = 0;

 protected:
  constexpr explicit PlainType(Scalar s) : Type(Kind::Plain), scalar(s) {}
};

// A dynamic value: one value of any type, or nothing. Copies share the held value, and a
// value viewed with View is not owned at all.
class Any {
 public:
  Any() = default;
  // Holds its own copy of value; Of(std::shared_ptr<T>) holds a reference to the T.
  template <class T>
  static Any Of(T value) {
    if constexpr (std::is_same_v<T, Any>)
      return value;
    else
      return Any(TypeOf<T>(), std::make_shared<T>(std::move(value)));
  }
  // Refers to value, which must outlive every use; a const value must only be read.
  template <class T>
  static Any View(const T& value) {
    return Any(TypeOf<T>(), std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<T*>(&value)));
  }
  // Holds p, a value of type t.
  static Any Holding(const Type& t, std::shared_ptr<void> p) { return Any(t, std::move(p)); }
  // A value of type t at p, inside what this holds, kept alive with it.
  Any Inner(const Type& t, void* p) const { return Any(t, std::shared_ptr<void>(ptr_, p)); }

  bool has_value() const { return type_ != nullptr; }
  const Type* type() const { return type_; }
  void* get() const { return ptr_.get(); }
  // The held value when it is a T, else null.
  template <class T>
  T* As() const {
    return type_ == &TypeOf<T>() ? static_cast<T*>(ptr_.get()) : nullptr;
  }

 private:
  Any(const Type& t, std::shared_ptr<void> p) : type_(&t), ptr_(std::move(p)) {}

  const Type* type_ = nullptr;
  std::shared_ptr<void> ptr_;
};

// What v holds when it is a dynamic value (a slot of type Any), else v itself.
inline Any Unwrapped(Any v) {
  while (v.has_value() && v.type()->kind == Kind::Dynamic)
    v = Any(*static_cast<const Any*>(v.get()));
  return v;
}

// ---- record fields ----

namespace detail {
template <class>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using Class = C;
  using Value = M;
};
template <auto P>
void* FieldAt(void* record) {
  using C = typename MemberOf<decltype(P)>::Class;
  return &(static_cast<C*>(record)->*P);
}
}  // namespace detail

template <auto P>
constexpr Field FieldOf(std::string_view name) {
  return {name, &TypeOf<typename detail::MemberOf<decltype(P)>::Value>, &detail::FieldAt<P>};
}

// One line of a record's field list, in declaration order:
//   struct Output {
//     std::shared_ptr<std::string> LocationConstraint;
//     static constexpr auto RecordFields() { return std::array{AWSUTIL_FIELD(Output,
//     LocationConstraint)}; }
//   };
#define AWSUTIL_FIELD(Record, Name) ::objectstorage::awsutil::FieldOf<&Record::Name>(#Name)

// ---- the types behind TypeOf ----

namespace detail {

using support::IsMap;  // any key: std::map<K, V> and std::unordered_map<K, V>
using support::IsOptional;
using support::IsVector;
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// T itself, or U of std::optional<U>.
template <class T>
using UnwrapT = support::UnwrapOptionalT<T>;

template <class T>
concept IsRecord = requires {
  T::RecordFields();
};
template <class T>
concept IsStream = requires(T& t, std::span<char> b) {
  t.Read(b);
};
template <class T>
concept IsListLike = IsVector<UnwrapT<T>>::value;
template <class T>
concept IsMapLike = IsMap<UnwrapT<T>>::value;
template <class T>
concept IsReference = IsShared<T>::value ||
    (IsOptional<T>::value && !IsListLike<T> && !IsMapLike<T>);

[[noreturn]] void Fatal(const char* what);

template <class T>
std::shared_ptr<void> MakeZero() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return std::make_shared<T>();
  else
    return nullptr;
}
template <class T>
void AssignValue(void* dst, const void* src) {
  if constexpr (std::is_copy_assignable_v<T>)
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
  else
    Fatal("a value of this type cannot be copied");
}
template <class T>
void ResetValue(void* dst) {
  if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
    *static_cast<T*>(dst) = T{};
  else
    Fatal("a value of this type cannot be cleared");
}

#define AWSUTIL_COMMON_OPS(T)                                                  \
  std::shared_ptr<void> New() const override { return MakeZero<T>(); }         \
  void Assign(void* d, const void* s) const override { AssignValue<T>(d, s); } \
  void Reset(void* d) const override { ResetValue<T>(d); }

template <class T>
class ReferenceImpl final : public ReferenceType {
  using E = typename T::element_type;

 public:
  constexpr ReferenceImpl() : ReferenceType(Kind::Reference) {}
  AWSUTIL_COMMON_OPS(T)
  const Type& Elem() const override { return TypeOf<E>(); }
  bool IsSet(const void* v) const override { return static_cast<bool>(*static_cast<const T*>(v)); }
  void* Target(void* v) const override {
    T& ref = *static_cast<T*>(v);
    if (!ref) return nullptr;
    if constexpr (IsShared<T>::value)
      return ref.get();
    else
      return &*ref;
  }
  void* SetNew(void* v) const override {
    T& ref = *static_cast<T*>(v);
    if constexpr (IsShared<T>::value) {
      if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>) {
        ref = std::make_shared<E>();
        return ref.get();
      } else {
        return nullptr;
      }
    } else {
      return &ref.emplace();
    }
  }
};

// std::optional has value_type, not element_type.
template <class U>
class ReferenceImpl<std::optional<U>> final : public ReferenceType {
  using T = std::optional<U>;

 public:
  constexpr ReferenceImpl() : ReferenceType(Kind::Reference) {}
  AWSUTIL_COMMON_OPS(T)
  const Type& Elem() const override { return TypeOf<U>(); }
  bool IsSet(const void* v) const override { return static_cast<const T*>(v)->has_value(); }
  void* Target(void* v) const override {
    T& ref = *static_cast<T*>(v);
    return ref ? &*ref : nullptr;
  }
  void* SetNew(void* v) const override { return &static_cast<T*>(v)->emplace(); }
};

template <class T>
class ListImpl final : public ListType {
  using V = UnwrapT<T>;
  using E = typename V::value_type;
  static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element places");
  static const V* Vec(const void* v) {
    if constexpr (IsOptional<T>::value) {
      auto& o = *static_cast<const T*>(v);
      return o ? &*o : nullptr;
    } else {
      return static_cast<const V*>(v);
    }
  }

 public:
  constexpr ListImpl(Kind k) : ListType(k) {}
  AWSUTIL_COMMON_OPS(T)
  const Type& Elem() const override { return TypeOf<E>(); }
  bool IsSet(const void* v) const override { return Vec(v) != nullptr; }
  size_t Len(const void* v) const override { return Vec(v) ? Vec(v)->size() : 0; }
  size_t Cap(const void* v) const override { return Vec(v) ? Vec(v)->capacity() : 0; }
  void* At(void* v, size_t i) const override { return const_cast<E*>(&(*Vec(v))[i]); }
  void Make(void* v, size_t len, size_t cap) const override {
    V fresh;
    fresh.reserve(cap);
    fresh.resize(len);
    *static_cast<T*>(v) = std::move(fresh);
  }
};

template <class T>
class MapImpl final : public MapType {
  using M = UnwrapT<T>;
  using K = typename M::key_type;
  using E = typename M::mapped_type;
  static M* Get(const void* v) {
    if constexpr (IsOptional<T>::value) {
      auto& o = *const_cast<T*>(static_cast<const T*>(v));
      return o ? &*o : nullptr;
    } else {
      return const_cast<M*>(static_cast<const M*>(v));
    }
  }

 public:
  constexpr MapImpl() : MapType(Kind::Map) {}
  AWSUTIL_COMMON_OPS(T)
  const Type& Key() const override { return TypeOf<K>(); }
  const Type& Elem() const override { return TypeOf<E>(); }
  bool IsSet(const void* v) const override { return Get(v) != nullptr; }
  size_t Len(const void* v) const override { return Get(v) ? Get(v)->size() : 0; }
  std::vector<Entry> Entries(void* v) const override {
    std::vector<Entry> out;
    if (M* m = Get(v))
      for (auto& [key, value] : *m) out.push_back({&key, &value});
    return out;
  }
  void MakeEmpty(void* v) const override { *static_cast<T*>(v) = M{}; }
  void* Insert(void* v, const void* key) const override {
    return &Get(v)->insert_or_assign(*static_cast<const K*>(key), E{}).first->second;
  }
};

template <class T>
class RecordImpl final : public RecordType {
  static constexpr auto kFields = T::RecordFields();

 public:
  constexpr RecordImpl() : RecordType(Kind::Record) {}
  AWSUTIL_COMMON_OPS(T)
  std::span<const Field> Fields() const override { return kFields; }
};

// Kinds without operations of their own: dynamic values, time values and streams.
template <class T>
class SimpleImpl final : public Type {
 public:
  constexpr SimpleImpl(Kind k) : Type(k) {}
  AWSUTIL_COMMON_OPS(T)
};

std::string FormatNumber(double v);
std::string FormatNumber(float v);
std::string FormatNumber(int64_t v);
std::string FormatNumber(uint64_t v);

template <class T>
class PlainImpl final : public PlainType {
  static constexpr Scalar Of() {
    if constexpr (std::is_same_v<T, std::string>)
      return Scalar::Text;
    else if constexpr (std::is_same_v<T, bool>)
      return Scalar::Bool;
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
      return Scalar::Number;
    else
      return Scalar::Other;
  }

 public:
  constexpr PlainImpl() : PlainType(Of()) {}
  AWSUTIL_COMMON_OPS(T)
  std::string Format(const void* v) const override {
    const T& x = *static_cast<const T*>(v);
    if constexpr (std::is_same_v<T, std::string>)
      return x;
    else if constexpr (std::is_same_v<T, bool>)
      return x ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
      return FormatNumber(static_cast<int64_t>(x));
    else if constexpr (std::is_same_v<T, float>)
      return FormatNumber(x);
    else if constexpr (std::is_floating_point_v<T>)
      return FormatNumber(static_cast<double>(x));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
      return FormatNumber(static_cast<int64_t>(x));
    else if constexpr (std::is_integral_v<T>)
      return FormatNumber(static_cast<uint64_t>(x));
    else
      return "<value>";
  }
};

#undef AWSUTIL_COMMON_OPS

}  // namespace detail

// The one description of T; constant data, so asking for it costs nothing.
template <class T>
const Type& TypeOf() {
  using U = std::remove_cv_t<T>;
  using E = detail::UnwrapT<U>;
  if constexpr (std::is_same_v<U, Any>) {
    static constexpr detail::SimpleImpl<U> t(Kind::Dynamic);
    return t;
  } else if constexpr (std::is_same_v<U, support::Time>) {
    static constexpr detail::SimpleImpl<U> t(Kind::Time);
    return t;
  } else if constexpr (detail::IsListLike<U>) {
    static constexpr detail::ListImpl<U> t(
        std::is_same_v<typename E::value_type, uint8_t> ? Kind::ByteList : Kind::List);
    return t;
  } else if constexpr (detail::IsMapLike<U>) {
    static constexpr detail::MapImpl<U> t;
    return t;
  } else if constexpr (detail::IsReference<U>) {
    static constexpr detail::ReferenceImpl<U> t;
    return t;
  } else if constexpr (detail::IsRecord<U>) {
    static constexpr detail::RecordImpl<U> t;
    return t;
  } else if constexpr (detail::IsStream<U>) {
    static constexpr detail::SimpleImpl<U> t(Kind::Stream);
    return t;
  } else {
    static constexpr detail::PlainImpl<U> t;
    return t;
  }
}

}  // namespace objectstorage::awsutil

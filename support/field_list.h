// The rows of a record's field table, each of a type of its own, held in one plain aggregate.
// Both field tables (core/fields.h, support/json.h) build one per record at compile time, and
// a few hundred records are described: std::tuple's constraint-checked constructors made up
// most of the time spent compiling a file that includes the record headers.
#pragma once

#include <cstddef>
#include <utility>

namespace support {

namespace internal {

template <size_t I, class T>
struct FieldListLeaf {
  T value;
};

template <class Indices, class... T>
struct FieldListBase;

template <size_t... I, class... T>
struct FieldListBase<std::index_sequence<I...>, T...> : FieldListLeaf<I, T>... {
  // fn(row) for each row in order while fn returns true; false when stopped.
  template <class Fn>
  constexpr bool All(Fn&& fn) const {
    return (true && ... && fn(static_cast<const FieldListLeaf<I, T>&>(*this).value));
  }
};

}  // namespace internal

template <class... T>
struct FieldList : internal::FieldListBase<std::index_sequence_for<T...>, T...> {
  static constexpr size_t kSize = sizeof...(T);
};

// FieldList<F...>{rows...}: each row initialises its own leaf.
template <class... T>
constexpr FieldList<T...> MakeFieldList(T... rows) {
  return {{{rows}...}};
}

// The row at index I.
template <size_t I, class T>
constexpr const T& Get(const internal::FieldListLeaf<I, T>& leaf) {
  return leaf.value;
}

}  // namespace support

// The texts of a constant table kept in one character array, each text as its place in it.
// A table of such texts holds no pointer: it stays in read-only data, and the loader has
// nothing to relocate in it when the program starts (a table of std::string_view costs one
// relocation per text, and every page of it is written at each start).
//
// The table is written readably, with std::string_view texts, and packed at compile time; the
// readable table is not part of the program. A row type names its texts once, in Map:
//
//   template <class Text>
//   struct Row {
//     Text id;
//     Text name;
//     int size = 0;
//     template <class F>
//     constexpr auto Map(F&& f) const { return Row<decltype(f(id))>{f(id), f(name), size}; }
//   };
//   constexpr Row<std::string_view> kSource[] = {{"a", "Alpha", 1}, {"b", "Beta", 2}};
//   inline constexpr auto kRows = support::PackTexts<kSource>();  // std::array of packed rows
//
//   kRows[1].name == "Beta";                 // a packed text reads as a std::string_view
//   std::string_view name = kRows[0].name;
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace support {

template <size_t N>
struct TextPool {
  char chars[N > 0 ? N : 1] = {};
};

// A text of the pool Pool.
template <const auto& Pool>
struct PackedText {
  uint32_t offset = 0;
  uint32_t length = 0;

  constexpr std::string_view view() const { return {Pool.chars + offset, length}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr size_t size() const { return length; }
  constexpr bool empty() const { return length == 0; }
  constexpr const char* data() const { return Pool.chars + offset; }
  constexpr auto begin() const { return view().begin(); }
  constexpr auto end() const { return view().end(); }
  friend constexpr bool operator==(const PackedText& a, std::string_view b) {
    return a.view() == b;
  }
};

// Two packed texts, of one pool or of two, compare without a conversion: otherwise `a != b`
// finds the operator above both ways round (as written and reversed), which is ambiguous.
template <const auto& A, const auto& B>
constexpr bool operator==(const PackedText<A>& a, const PackedText<B>& b) {
  return a.view() == b.view();
}

namespace packed_text_internal {

template <const auto& Source>
consteval size_t PoolSize() {
  size_t n = 0;
  for (const auto& row : Source)
    row.Map([&n](std::string_view s) {
      n += s.size();
      return 0;
    });
  return n;
}

template <const auto& Source>
consteval auto MakePool() {
  TextPool<PoolSize<Source>()> pool;
  size_t at = 0;
  for (const auto& row : Source)
    row.Map([&](std::string_view s) {
      for (char c : s) pool.chars[at++] = c;
      return 0;
    });
  return pool;
}

template <const auto& Source>
inline constexpr auto kPool = MakePool<Source>();

// Hands out the places of the texts in the order MakePool laid them down.
template <const auto& Pool>
struct Placer {
  uint32_t* at;
  constexpr PackedText<Pool> operator()(std::string_view s) const {
    const PackedText<Pool> text{*at, static_cast<uint32_t>(s.size())};
    *at += static_cast<uint32_t>(s.size());
    return text;
  }
};

}  // namespace packed_text_internal

// The rows of Source (an array of rows with Map) with their texts packed into one pool.
template <const auto& Source>
consteval auto PackTexts() {
  constexpr const auto& pool = packed_text_internal::kPool<Source>;
  using Placer = packed_text_internal::Placer<pool>;
  using Packed = decltype(std::begin(Source)->Map(Placer{nullptr}));
  std::array<Packed, std::size(Source)> rows{};
  uint32_t at = 0;
  size_t i = 0;
  for (const auto& row : Source) rows[i++] = row.Map(Placer{&at});
  return rows;
}

}  // namespace support

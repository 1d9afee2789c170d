// A family's rows as the program stores them: made at compile time from the readable rows of
// family.h, with every text in one character array and every list a range of an array of its
// own, so that the table holds no pointer. It stays in read-only data, and the loader has
// nothing to relocate in it when the program starts. Only the handlers, which are addresses,
// are kept apart in a short table of their own.
//
// A new member of Row is packed by giving it a place in PackedRow and one line in
// family_pack::Packer::Place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cli/app.h"
#include "commands/family.h"

namespace commands {

// A text of a packed table: its place in the table's character array.
struct PackedText {
  uint32_t offset = 0;
  uint32_t size = 0;
};

// A range of one of a packed table's arrays.
struct PackedRange {
  uint16_t begin = 0;
  uint16_t size = 0;
};

struct PackedOwnFlag {
  PackedText name;
  PackedText usage_id;
  cli::FlagKind kind = cli::FlagKind::kText;
};

// A Row as stored; the usage line is the finished text. Its handler is the one at the row's own
// index in the handler table.
struct PackedRow {
  PackedText name;
  PackedRange aliases;  // of PackedFamily::aliases
  PackedText description_id;
  PackedText usage;
  PackedRange flags;      // of PackedFamily::flags
  PackedRange own_flags;  // of PackedFamily::own_flags
  PackedRange subcommands;  // of PackedFamily::rows
};

// The packed table of one family: the top rows first, each row's subcommands next to each other.
template <size_t kChars, size_t kRows, size_t kAliases, size_t kFlags, size_t kOwnFlags>
struct PackedFamily {
  char chars[kChars > 0 ? kChars : 1] = {};
  PackedRow rows[kRows > 0 ? kRows : 1] = {};
  PackedText aliases[kAliases > 0 ? kAliases : 1] = {};
  uint16_t flags[kFlags > 0 ? kFlags : 1] = {};
  PackedOwnFlag own_flags[kOwnFlags > 0 ? kOwnFlags : 1] = {};
};

// A packed table as the builder reads it, whatever its sizes.
struct PackedView {
  const char* chars;
  std::span<const PackedRow> rows;
  const PackedText* aliases;
  const uint16_t* flags;
  const PackedOwnFlag* own_flags;
  const Handler* handlers;  // one per row, nullptr for none
  size_t tops;              // the first rows

  std::string_view Text(PackedText t) const { return {chars + t.offset, t.size}; }
  std::optional<size_t> TopNamed(std::string_view name) const {
    for (size_t i = 0; i < tops; ++i)
      if (Text(rows[i].name) == name) return i;
    return std::nullopt;
  }
};

// Builds the command of the top row at index top (see BuildFamily).
cli::Command BuildPackedFamily(const Services& s, const PackedView& family, size_t top,
                               UsageHook on_usage_error);

namespace family_pack {

constexpr std::span<const Row> Tops(const Row& top) { return {&top, 1}; }
template <size_t N>
constexpr std::span<const Row> Tops(const Row (&tops)[N]) {
  return tops;
}

struct Sizes {
  size_t chars = 0, rows = 0, aliases = 0, flags = 0, own_flags = 0;
};

// The usage line a Usage stands for: the pieces concatenated, or filled into the format in
// order. A format with another directive than "%s", or with more or fewer of them than pieces,
// does not compile.
template <class Sink>
constexpr void UsageText(const Usage& usage, Sink&& append) {
  if (usage.format.empty()) {
    for (std::string_view piece : usage.pieces) append(piece);
    return;
  }
  const std::string_view f = usage.format;
  size_t used = 0;
  size_t from = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (i + 1 >= f.size() || f[i + 1] != 's') throw "usage format: only %s is filled in";
    if (used >= usage.pieces.size()) throw "usage format: more %s than pieces";
    append(f.substr(from, i - from));
    append(usage.pieces.begin()[used++]);
    from = i + 2;
    ++i;
  }
  if (used != usage.pieces.size()) throw "usage format: fewer %s than pieces";
  append(f.substr(from));
}

// Lays the rows out, counting (Out = nullptr) or filling a table.
template <class Out>
struct Packer {
  Out* out = nullptr;
  Sizes at;

  constexpr void Append(std::string_view text) {
    if (out)
      for (size_t i = 0; i < text.size(); ++i) out->chars[at.chars + i] = text[i];
    at.chars += text.size();
  }
  constexpr PackedText Text(std::string_view text) {
    const auto offset = static_cast<uint32_t>(at.chars);
    Append(text);
    return {offset, static_cast<uint32_t>(text.size())};
  }
  static constexpr uint16_t Index(size_t i) {
    if (i > UINT16_MAX) throw "packed family: too many items";
    return static_cast<uint16_t>(i);
  }

  constexpr void Place(const Row& row, size_t slot) {
    PackedRow packed;
    packed.name = Text(row.name);
    packed.aliases = {Index(at.aliases), Index(row.aliases.size())};
    for (std::string_view alias : row.aliases) {
      const PackedText t = Text(alias);
      if (out) out->aliases[at.aliases] = t;
      ++at.aliases;
    }
    packed.description_id = Text(row.description_id);
    const auto usage_at = static_cast<uint32_t>(at.chars);
    UsageText(row.usage, [this](std::string_view piece) { Append(piece); });
    packed.usage = {usage_at, static_cast<uint32_t>(at.chars - usage_at)};
    packed.flags = {Index(at.flags), Index(row.flags.size())};
    for (utils::FlagVar var : row.flags) {
      if (out) out->flags[at.flags] = Index(static_cast<size_t>(var));
      ++at.flags;
    }
    packed.own_flags = {Index(at.own_flags), Index(row.own_flags.size())};
    for (const OwnFlag& f : row.own_flags) {
      const PackedOwnFlag p{Text(f.name), Text(f.usage_id), f.kind};
      if (out) out->own_flags[at.own_flags] = p;
      ++at.own_flags;
    }
    // The subcommands side by side, then each one's own below it.
    const size_t first = at.rows;
    at.rows += row.subcommands.size();
    packed.subcommands = {Index(first), Index(row.subcommands.size())};
    if (out) out->rows[slot] = packed;
    for (size_t i = 0; i < row.subcommands.size(); ++i) Place(row.subcommands[i], first + i);
  }

  constexpr void PlaceAll(std::span<const Row> tops) {
    at.rows = tops.size();
    for (size_t i = 0; i < tops.size(); ++i) Place(tops[i], i);
  }
};

// The handlers in the rows' packed order.
template <size_t kRows>
struct HandlerOrder {
  std::array<Handler, kRows> handlers{};
  size_t at = 0;
  constexpr void Place(const Row& row, size_t slot) {
    handlers[slot] = row.handler;
    const size_t first = at;
    at += row.subcommands.size();
    for (size_t i = 0; i < row.subcommands.size(); ++i) Place(row.subcommands[i], first + i);
  }
};

template <const auto& Top>
consteval Sizes Count() {
  Packer<PackedFamily<1, 1, 1, 1, 1>> p;
  p.PlaceAll(Tops(Top));
  return p.at;
}

template <const auto& Top>
consteval auto Pack() {
  constexpr Sizes n = Count<Top>();
  PackedFamily<n.chars, n.rows, n.aliases, n.flags, n.own_flags> table;
  Packer<decltype(table)> p{&table, {}};
  p.PlaceAll(Tops(Top));
  return table;
}

template <const auto& Top>
consteval auto PackHandlers() {
  constexpr Sizes n = Count<Top>();
  HandlerOrder<n.rows> order;
  const std::span<const Row> tops = Tops(Top);
  order.at = tops.size();
  for (size_t i = 0; i < tops.size(); ++i) order.Place(tops[i], i);
  return order.handlers;
}

template <const auto& Top>
inline constexpr auto kTable = Pack<Top>();
template <const auto& Top>
inline constexpr auto kHandlers = PackHandlers<Top>();

}  // namespace family_pack

// The packed table of the row (or array of top rows) Top.
template <const auto& Top>
PackedView PackedRows() {
  const auto& t = family_pack::kTable<Top>;
  return {t.chars,     std::span<const PackedRow>(t.rows, std::size(t.rows)),
          t.aliases,   t.flags,
          t.own_flags, family_pack::kHandlers<Top>.data(),
          family_pack::Tops(Top).size()};
}

// The family's top-level command: the row `Top` (a Row, or an array of top rows of which the
// one at index `top` is built) with its subcommands, every handler and the usage-error hook
// bound to a copy of `s`, in the namespace's category. Descriptions and flag usages are
// translated as they are built.
template <const auto& Top>
cli::Command BuildFamily(const Services& s, UsageHook on_usage_error, size_t top = 0) {
  return BuildPackedFamily(s, PackedRows<Top>(), top, on_usage_error);
}

// The index of the top row named `name` of Tops (a Row, or an array of top rows), or none.
template <const auto& Tops>
std::optional<size_t> FamilyTop(std::string_view name) {
  return PackedRows<Tops>().TopNamed(name);
}

}  // namespace commands

// A family's rows as the program stores them: made at compile time from the readable rows of
// family.h, with every text in one character array and every list a range of an array of its
// own, so that the table holds no pointer. It stays in read-only data, and the loader has
// nothing to relocate in it when the program starts. Only the handlers, which are addresses,
// are kept apart in a short table of their own: for each row, a function made at compile time
// that checks the row's required flags and then calls the row's handler.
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
#include <utility>

#include "cli/app.h"
#include "commands/family.h"
#include "config/constants.h"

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
  PackedRange flags;        // of PackedFamily::flags
  PackedRange own_flags;    // of PackedFamily::own_flags
  PackedRange required;     // of PackedFamily::required
  PackedRange subcommands;  // of PackedFamily::rows
};

// The packed table of one family: the top rows first, each row's subcommands next to each other.
template <size_t kChars, size_t kRows, size_t kAliases, size_t kFlags, size_t kOwnFlags,
          size_t kRequired>
struct PackedFamily {
  char chars[kChars > 0 ? kChars : 1] = {};
  PackedRow rows[kRows > 0 ? kRows : 1] = {};
  PackedText aliases[kAliases > 0 ? kAliases : 1] = {};
  uint16_t flags[kFlags > 0 ? kFlags : 1] = {};
  PackedOwnFlag own_flags[kOwnFlags > 0 ? kOwnFlags : 1] = {};
  PackedText required[kRequired > 0 ? kRequired : 1] = {};
};

// What a packed row runs: the row's required flags checked, then its handler.
using RowRun = support::Error (*)(UI& ui, const Services& s, const cli::Context& ctx);

// A packed table as the builder reads it, whatever its sizes.
struct PackedView {
  const char* chars;
  std::span<const PackedRow> rows;
  const PackedText* aliases;
  const uint16_t* flags;
  const PackedOwnFlag* own_flags;
  const Handler* handlers;  // one per row, nullptr for none
  const RowRun* runs;       // one per row: what runs when the row has a handler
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

// A row's run: the missing-flag usage when one of the required flags (count texts of chars) is
// not given, else the handler's answer.
support::Error RunHandler(UI& ui, const Services& s, const cli::Context& ctx, const char* chars,
                          const PackedText* required, size_t count, Handler handler);

namespace family_pack {

constexpr std::span<const Row> Tops(const Row& top) { return {&top, 1}; }
template <size_t N>
constexpr std::span<const Row> Tops(const Row (&tops)[N]) {
  return tops;
}

struct Sizes {
  size_t chars = 0, rows = 0, aliases = 0, flags = 0, own_flags = 0, required = 0;
};

// The usage line as printed: the row's text with "{plugin}" replaced by the plug-in's name.
template <class Sink>
constexpr void UsageText(std::string_view usage, Sink&& append) {
  constexpr std::string_view kPlugin = "{plugin}";
  for (size_t at = usage.find(kPlugin); at != std::string_view::npos; at = usage.find(kPlugin)) {
    append(usage.substr(0, at));
    append(config::PluginName);
    usage.remove_prefix(at + kPlugin.size());
  }
  append(usage);
}

// Whether a row declares a flag of the long name `name`.
constexpr bool RowDeclares(const Row& row, std::string_view name) {
  for (utils::FlagVar var : row.flags)
    if (utils::LongName(utils::kFlagNames[var]) == name) return true;
  for (const OwnFlag& f : row.own_flags)
    if (utils::LongName(f.name) == name) return true;
  return false;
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
      // A handler reads a flag by a FlagName, which knows the own flags from kOwnFlagNames.
      if (!IsFlagName(utils::LongName(f.name)))
        throw "own flag: its long name is not in kOwnFlagNames";
      const PackedOwnFlag p{Text(f.name), Text(f.usage_id), f.kind};
      if (out) out->own_flags[at.own_flags] = p;
      ++at.own_flags;
    }
    packed.required = {Index(at.required), Index(row.required.size())};
    for (std::string_view name : row.required) {
      if (!RowDeclares(row, name)) throw "required flag: not one of the row's flags";
      const PackedText t = Text(name);
      if (out) out->required[at.required] = t;
      ++at.required;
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
  Packer<PackedFamily<1, 1, 1, 1, 1, 1>> p;
  p.PlaceAll(Tops(Top));
  return p.at;
}

template <const auto& Top>
consteval auto Pack() {
  constexpr Sizes n = Count<Top>();
  PackedFamily<n.chars, n.rows, n.aliases, n.flags, n.own_flags, n.required> table;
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

// The run of row I of Top.
template <const auto& Top, size_t I>
support::Error Run(UI& ui, const Services& s, const cli::Context& ctx) {
  const auto& t = kTable<Top>;
  return RunHandler(ui, s, ctx, t.chars, t.required + t.rows[I].required.begin,
                    t.rows[I].required.size, kHandlers<Top>[I]);
}

// One run per row; only those of rows with a handler are used.
template <const auto& Top, size_t... I>
consteval auto PackRuns(std::index_sequence<I...>) {
  return std::array<RowRun, sizeof...(I)>{&Run<Top, I>...};
}

template <const auto& Top>
inline constexpr auto kRuns = PackRuns<Top>(std::make_index_sequence<kHandlers<Top>.size()>());

}  // namespace family_pack

// The packed table of the row (or array of top rows) Top.
template <const auto& Top>
PackedView PackedRows() {
  const auto& t = family_pack::kTable<Top>;
  return {t.chars,
          std::span<const PackedRow>(t.rows, std::size(t.rows)),
          t.aliases,
          t.flags,
          t.own_flags,
          family_pack::kHandlers<Top>.data(),
          family_pack::kRuns<Top>.data(),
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

// A command family as declared rows: the family record its handlers use, the row of one
// subcommand (the subcommand table of the family, one line each) and the one builder that turns
// a family's top row and its rows into a command of the framework. The rows are constant data;
// the command tree is built from them at every run.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/app.h"
#include "cli/context.h"
#include "cli/flag.h"
#include "commands/handler_context.h"
#include "support/error.h"
#include "utils/flags.h"

namespace hostkit::terminal {
class UI;
}
namespace hostkit::plugin {
class PluginContext;
}
namespace vantrel {
class API;
}

namespace commands {

using hostkit::terminal::UI;

// The family record: the run's terminal UI, plug-in context and service API (any of them
// absent when only the metadata is wanted).
struct Services {
  hostkit::terminal::UI* ui = nullptr;
  hostkit::plugin::PluginContext* context = nullptr;
  vantrel::API* api = nullptr;
};

// A subcommand's handler, a free function so that a row may name one from any file. It is given
// the run's terminal UI, the family record and the command line.
using Handler = support::Error (*)(UI& ui, const Services& s, const HandlerContext& ctx);
// The family's usage-error hook (see cli::UsageErrorHook).
using UsageHook = support::Error (*)(const Services& s, const cli::Context& ctx,
                                     const support::Error& err, bool is_subcommand);
// The usage-error hook of every family but version: UsageError (commands/common_steps.h) on
// the family's UI.
support::Error FamilyUsageError(const Services& s, const cli::Context& ctx, const support::Error&,
                                bool is_subcommand);

// A short list held inside a row, so that a family's table is constant data that needs no
// constructor of its own (the command tree is built from the rows at every run). More than N
// items does not compile in a constexpr table.
template <class T, size_t N>
class RowList {
 public:
  constexpr RowList() = default;
  constexpr RowList(std::initializer_list<T> items) : size_(items.size()) {
    if (items.size() > N) throw "RowList: too many items";
    size_t i = 0;
    for (const T& item : items) items_[i++] = item;
  }
  constexpr const T* begin() const { return items_; }
  constexpr const T* end() const { return items_ + size_; }
  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }

 private:
  T items_[N]{};
  size_t size_ = 0;
};

// One subcommand: name, aliases, description message id, usage line, its flags (in help order),
// the flags it requires, and the handler. A row with subcommands is a group; its handler
// defaults to the family's usage-error hook (the group's help). A command without a handler is
// listed with its help and answers "'<plug-in> <path>' is not available in this build", exit 1.
//
// The usage line is the text printed, "{plugin}" standing for the plug-in's name (filled in when
// the command is built). A required flag must be one of the row's flags (checked when the
// program is compiled); when one is not given on the command line (an empty value counts as
// given), the handler is not called: the run ends with the missing-flag usage
// (MissingFlagUsage, common_steps.h). Families that ask for a missing value on the terminal
// instead (the action, job, inventory and resource-query families) do it in their handlers
// (PromptRequired, common_steps.h).
struct Row {
  std::string_view name = {};
  RowList<std::string_view, 2> aliases = {};
  std::string_view description_id = {};
  std::string_view usage = {};
  RowList<utils::FlagVar, 20> flags = {};
  RowList<utils::FlagVar, 8> required = {};
  Handler handler = nullptr;
  std::span<const Row> subcommands = {};
};

namespace family_internal {

constexpr std::span<const Row> Tops(const Row& top) { return {&top, 1}; }
template <size_t N>
constexpr std::span<const Row> Tops(const Row (&tops)[N]) {
  return tops;
}

// Whether every row's required flags, below rows too, are among the row's flags.
constexpr bool RequiredAreFlags(std::span<const Row> rows) {
  for (const Row& row : rows) {
    for (utils::FlagVar required : row.required) {
      bool declared = false;
      for (utils::FlagVar var : row.flags) declared = declared || var == required;
      if (!declared) return false;
    }
    if (!RequiredAreFlags(row.subcommands)) return false;
  }
  return true;
}

// Builds the command of one row (see BuildFamily).
cli::Command Build(const Services& s, const Row& top, UsageHook on_usage_error);

}  // namespace family_internal

// The family's top-level command: the row `Top` (a Row, or an array of top rows of which the
// one at index `top` is built) with its subcommands, every handler and the usage-error hook
// bound to `s`, in the namespace's category. The commands keep a pointer to `s`, which must
// outlive them: a bound handler is then two pointers, which its std::function holds without
// an allocation of its own. Descriptions and flag usages are translated as they are built.
template <const auto& Top>
cli::Command BuildFamily(const Services& s, UsageHook on_usage_error, size_t top = 0) {
  static_assert(family_internal::RequiredAreFlags(family_internal::Tops(Top)),
                "a required flag is not one of its row's flags");
  return family_internal::Build(s, family_internal::Tops(Top)[top], on_usage_error);
}

// The index of the top row named `name` of Tops (a Row, or an array of top rows), or none.
template <const auto& Tops>
std::optional<size_t> FamilyTop(std::string_view name) {
  const std::span<const Row> tops = family_internal::Tops(Tops);
  for (size_t i = 0; i < tops.size(); ++i)
    if (tops[i].name == name) return i;
  return std::nullopt;
}

}  // namespace commands

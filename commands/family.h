// A command family as declared rows: the family record its handlers use, the row of one
// subcommand (the subcommand table of the family, one line each) and the one builder that turns
// a family's top row and its rows into a command of the framework.
#pragma once

#include <cstddef>
#include <initializer_list>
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
  hostkit::plugin::PluginContext* pq = nullptr;
  vantrel::API* vant = nullptr;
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

// A short list held inside a row, so that a family's table is constant data (nothing is
// built at start-up). More than N items does not compile in a constexpr table.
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

// A flag of the family's own (not in the shared table utils/flags.h): declared name and usage
// message id.
struct OwnFlag {
  std::string_view name;
  std::string_view usage_id;
  cli::FlagKind kind = cli::FlagKind::kText;
};

// One subcommand: name, aliases, description message id, usage line, the shared flags then the
// family's own (in help order), the flags it requires, and the handler. A row with subcommands
// is a group; its handler defaults to the family's usage-error hook (the group's help). A
// command without a handler is listed with its help and answers "'<plug-in> <path>' is not
// available in this build", exit 1.
//
// The usage line is the text printed, "{plugin}" standing for the plug-in's name (filled in when
// the rows are packed). A required flag is named by its long name and must be one of the row's
// flags; when one is not given on the command line (an empty value counts as given), the handler
// is not called: the run ends with the missing-flag usage (MissingFlagUsage, common_steps.h).
// Families that ask for a missing value on the terminal instead (the action, job, inventory and
// resource-query families) do it in their handlers (PromptRequired, common_steps.h).
struct Row {
  std::string_view name = {};
  RowList<std::string_view, 2> aliases = {};
  std::string_view description_id = {};
  std::string_view usage = {};
  RowList<utils::FlagVar, 20> flags = {};
  RowList<OwnFlag, 6> own_flags = {};
  RowList<std::string_view, 8> required = {};
  Handler handler = nullptr;
  std::span<const Row> subcommands = {};
};

}  // namespace commands

// The rows as the program stores them, and BuildFamily, which builds a family's command from them.
#include "commands/family_pack.h"

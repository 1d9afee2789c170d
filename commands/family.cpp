/*
 * Turns a family's declared rows into a framework command tree, one command per row, recursing
 * through subcommands. BuildRow fills each command from its row: aliases, translated description,
 * usage line with "{plugin}" filled in, and flags. It carries the space-separated word path down
 * the recursion. Each command's action is the row's handler after a required-flag check, the
 * family's usage hook for a handler-less group, or a not-available error naming the path. Build
 * starts the path at the top row's name and sets the category.
 */
#include "commands/family.h"

#include <string>
#include <utility>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "support/fmt.h"

namespace commands::family_internal {

namespace {

// The usage line as printed: the row's text with "{plugin}" replaced by the plug-in's name.
std::string UsageText(std::string_view usage) {
  constexpr std::string_view kPlugin = "{plugin}";
  std::string text;
  text.reserve(usage.size() + config::PluginName.size());
  // Each pass appends the text before the marker and the plug-in name, then drops both from the
  // view; "{plugin} ws" gives the name followed by " ws".
  for (size_t at = usage.find(kPlugin); at != std::string_view::npos; at = usage.find(kPlugin)) {
    text.append(usage.substr(0, at)).append(config::PluginName);
    usage.remove_prefix(at + kPlugin.size());
  }
  text.append(usage);
  return text;
}

// path: the command's words below the plug-in ("workspace state mv"), as the recursion goes.
cli::Command BuildRow(const Services* s, const Row& row, UsageHook hook, std::string& path) {
  cli::Command c;
  c.name = std::string(row.name);
  c.aliases.reserve(row.aliases.size());
  for (std::string_view alias : row.aliases) c.aliases.emplace_back(alias);
  c.description = i18n::T(row.description_id);
  c.usage = UsageText(row.usage);
  c.flags.reserve(row.flags.size());
  for (utils::FlagVar var : row.flags) c.flags.push_back(utils::GetFlag(var));
  c.subcommands.reserve(row.subcommands.size());
  for (const Row& sub : row.subcommands) {
    const size_t at = path.size();
    path.append(" ").append(sub.name);
    c.subcommands.push_back(BuildRow(s, sub, hook, path));
    // Restores the path so the next sibling gets "workspace state mv" rather than "workspace state
    // rm mv".
    path.resize(at);
  }

  if (row.handler) {
    // Captures the row's address, so the row must outlive the command.
    c.action = [s, row = &row](const cli::Context& ctx) {
      for (utils::FlagVar var : row->required)
        if (!ctx.IsSet(utils::LongName(utils::kFlagRows[var].name)))
          return MissingFlagUsage(*s->ui, ctx);
      return row->handler(*s->ui, *s, HandlerContext(ctx));
    };
  } else if (!row.subcommands.empty()) {
    // A group's own run passes no error and is_subcommand true to the hook.
    c.action = [s, hook](const cli::Context& ctx) { return hook(*s, ctx, {}, true); };
  } else {
    // Copies the path, since the shared string changes after this row returns.
    c.action = [path = path](const cli::Context&) {
      return support::Errorf("'%s %s' is not available in this build", config::PluginName, path);
    };
  }
  c.on_usage_error = [s, hook](const cli::Context& ctx, const support::Error& err, bool sub) {
    return hook(*s, ctx, err, sub);
  };
  return c;
}

}  // namespace

cli::Command Build(const Services& s, const Row& top, UsageHook on_usage_error) {
  std::string path(top.name);
  cli::Command c = BuildRow(&s, top, on_usage_error, path);
  c.category = std::string(config::PluginNameSpace);
  return c;
}

}  // namespace commands::family_internal

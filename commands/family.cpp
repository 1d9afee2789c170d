#include "commands/family.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "support/fmt.h"

namespace commands {

namespace {

cli::Flag BuildOwnFlag(const PackedView& family, const PackedOwnFlag& f) {
  std::string name(family.Text(f.name));
  std::string usage = i18n::T(family.Text(f.usage_id));
  switch (f.kind) {
    case cli::FlagKind::kBool:
      return cli::BoolFlag(std::move(name), std::move(usage));
    case cli::FlagKind::kTextList:
      return cli::TextListFlag(std::move(name), std::move(usage));
    case cli::FlagKind::kInt:
      return cli::IntFlag(std::move(name), std::move(usage), 0);
    case cli::FlagKind::kText:
      break;
  }
  return cli::TextFlag(std::move(name), std::move(usage));
}

// The family record the handlers of one built tree are bound to. Kept for the process, as the
// commands holding it may be copied anywhere: a bound handler is then two pointers, which its
// std::function holds without an allocation of its own.
const Services* Bind(const Services& s) {
  static std::mutex mu;
  static auto* const records = new std::deque<Services>;
  std::lock_guard<std::mutex> lock(mu);
  return &records->emplace_back(s);
}

// path: the command's words below the plug-in ("workspace state mv"), as the recursion goes.
cli::Command Build(const Services* s, const PackedView& family, size_t index, UsageHook hook,
                   std::string& path) {
  const PackedRow& row = family.rows[index];
  cli::Command c;
  c.name = std::string(family.Text(row.name));
  c.aliases.reserve(row.aliases.size);
  for (size_t i = row.aliases.begin; i < row.aliases.begin + row.aliases.size; ++i)
    c.aliases.emplace_back(family.Text(family.aliases[i]));
  c.description = i18n::T(family.Text(row.description_id));
  c.usage = std::string(family.Text(row.usage));
  c.flags.reserve(row.flags.size + row.own_flags.size);
  for (size_t i = row.flags.begin; i < row.flags.begin + row.flags.size; ++i)
    c.flags.push_back(utils::GetFlag(static_cast<utils::FlagVar>(family.flags[i])));
  for (size_t i = row.own_flags.begin; i < row.own_flags.begin + row.own_flags.size; ++i)
    c.flags.push_back(BuildOwnFlag(family, family.own_flags[i]));
  c.subcommands.reserve(row.subcommands.size);
  for (size_t i = row.subcommands.begin; i < row.subcommands.begin + row.subcommands.size; ++i) {
    const size_t at = path.size();
    path.append(" ").append(family.Text(family.rows[i].name));
    c.subcommands.push_back(Build(s, family, i, hook, path));
    path.resize(at);
  }

  if (family.handlers[index]) {
    const RowRun run = family.runs[index];
    c.action = [s, run](const cli::Context& ctx) { return run(*s->ui, *s, ctx); };
  } else if (row.subcommands.size > 0) {
    c.action = [s, hook](const cli::Context& ctx) { return hook(*s, ctx, {}, true); };
  } else {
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

support::Error RunHandler(UI& ui, const Services& s, const cli::Context& ctx, const char* chars,
                          const PackedText* required, size_t count, Handler handler) {
  for (size_t i = 0; i < count; ++i)
    if (!ctx.IsSet(std::string_view(chars + required[i].offset, required[i].size)))
      return MissingFlagUsage(ui, ctx);
  return handler(ui, s, HandlerContext(ctx));
}

cli::Command BuildPackedFamily(const Services& s, const PackedView& family, size_t top,
                               UsageHook on_usage_error) {
  std::string path(family.Text(family.rows[top].name));
  cli::Command c = Build(Bind(s), family, top, on_usage_error, path);
  c.category = std::string(config::PluginNameSpace);
  return c;
}

}  // namespace commands

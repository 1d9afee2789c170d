#include "commands/family.h"

#include <utility>
#include <vector>

#include "config/constants.h"
#include "i18n/i18n.h"
#include "support/fmt.h"

namespace commands {

std::string Usage::Text() const {
  if (format.empty()) {
    std::string out;
    for (std::string_view piece : pieces) out += piece;
    return out;
  }
  std::vector<support::FmtArg> args;
  args.reserve(pieces.size());
  for (std::string_view piece : pieces) args.emplace_back(piece);
  return support::Sprintfv(format, args);
}

namespace {

cli::Flag BuildOwnFlag(const OwnFlag& f) {
  std::string name(f.name);
  std::string usage = i18n::T(f.usage_id);
  switch (f.kind) {
    case cli::FlagKind::kBool: return cli::BoolFlag(std::move(name), std::move(usage));
    case cli::FlagKind::kTextList: return cli::TextListFlag(std::move(name), std::move(usage));
    case cli::FlagKind::kInt: return cli::IntFlag(std::move(name), std::move(usage), 0);
    case cli::FlagKind::kText: break;
  }
  return cli::TextFlag(std::move(name), std::move(usage));
}

// path: the command's words below the plug-in ("workspace state mv").
cli::Command Build(const Services& s, const Row& row, UsageHook hook, const std::string& path) {
  cli::Command c;
  c.name = std::string(row.name);
  for (std::string_view alias : row.aliases) c.aliases.emplace_back(alias);
  c.description = i18n::T(row.description_id);
  c.usage = row.usage.Text();
  c.flags.reserve(row.flags.size() + row.own_flags.size());
  for (utils::FlagVar var : row.flags) c.flags.push_back(utils::GetFlag(var));
  for (const OwnFlag& f : row.own_flags) c.flags.push_back(BuildOwnFlag(f));
  for (const Row& sub : row.subcommands)
    c.subcommands.push_back(Build(s, sub, hook, path + " " + std::string(sub.name)));

  if (Handler handler = row.handler) {
    c.action = [s, handler](const cli::Context& ctx) { return handler(s, ctx); };
  } else if (!row.subcommands.empty()) {
    c.action = [s, hook](const cli::Context& ctx) { return hook(s, ctx, {}, true); };
  } else {
    c.action = [path](const cli::Context&) {
      return support::Errorf("'%s %s' is not available in this build", config::PluginName, path);
    };
  }
  c.on_usage_error = [s, hook](const cli::Context& ctx, const support::Error& err, bool sub) {
    return hook(s, ctx, err, sub);
  };
  return c;
}

}  // namespace

cli::Command BuildFamily(const Services& s, const Row& top, UsageHook on_usage_error) {
  cli::Command c = Build(s, top, on_usage_error, std::string(top.name));
  c.category = std::string(config::PluginNameSpace);
  return c;
}

}  // namespace commands

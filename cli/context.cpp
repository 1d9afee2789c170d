/*
 * Gives handlers and hooks typed access to one parsed command line: each lookup goes through Find,
 * which pairs a flag's declaration with the parse result at the same index, then picks the given
 * value or the declared default by flag kind. The help printers pick a template from the scope's
 * application and pass it, with data built from the scope or a command, to RenderHelp on the
 * application's writer.
 */
#include "cli/context.h"

#include <cstdio>
#include <cstdlib>

#include "cli/help.h"
#include "support/fmt.h"

namespace cli {

// The scope is held by reference and the flags as a span over the caller's declarations, so both
// must outlive the context; values must line up index by index with flags, as ParseFlags produces
// them.
Context::Context(const Scope& scope, const Command* command, std::span<const Flag> flags,
                 std::vector<FlagValue> values, std::vector<std::string> args)
    : scope_(scope),
      command_(command),
      flags_(flags),
      values_(std::move(values)),
      args_(std::move(args)) {}

bool Context::Declares(std::string_view name) const {
  for (const Flag& f : flags_)
    if (f.HasName(name)) return true;
  return false;
}

// The first declaration whose names include the wanted one wins. *value is null when values_ is
// shorter than flags_, so every caller checks both pointers. Defining VANTREL_CHECK_FLAG_NAMES
// turns an unknown name into an abort with a message instead of a null result.
const Flag* Context::Find(std::string_view name, const FlagValue** value) const {
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (!flags_[i].HasName(name)) continue;
    *value = i < values_.size() ? &values_[i] : nullptr;
    return &flags_[i];
  }
#ifdef VANTREL_CHECK_FLAG_NAMES
  // Test builds: a handler reading a name its command does not declare is a typo that would
  // otherwise read as "not given" for ever.
  std::fprintf(stderr, "cli: flag \"%.*s\" is not declared by command \"%s\"\n",
               static_cast<int>(name.size()), name.data(), command_ ? command_->name.c_str() : "");
  std::abort();
#else
  return nullptr;
#endif
}

bool Context::IsSet(std::string_view name) const {
  const FlagValue* v = nullptr;
  return Find(name, &v) && v && v->set;
}

std::string Context::String(std::string_view name) const {
  const FlagValue* v = nullptr;
  const Flag* f = Find(name, &v);
  // A declared flag of another kind reads as empty rather than as its default.
  if (!f || f->kind != FlagKind::kText) return "";
  if (v && v->set && !v->texts.empty()) return v->texts.back();
  return f->text_default;
}

int64_t Context::Int(std::string_view name) const {
  const FlagValue* v = nullptr;
  const Flag* f = Find(name, &v);
  if (!f || f->kind != FlagKind::kInt) return 0;
  return v && v->set ? v->number : f->int_default;
}

bool Context::Bool(std::string_view name) const {
  const FlagValue* v = nullptr;
  const Flag* f = Find(name, &v);
  return f && f->kind == FlagKind::kBool && v && v->set && v->yes;
}

std::vector<std::string> Context::StringSlice(std::string_view name) const {
  const FlagValue* v = nullptr;
  const Flag* f = Find(name, &v);
  // A list flag that was not given returns empty, since ParseFlags only appends on use.
  if (!f || f->kind != FlagKind::kTextList || !v) return {};
  return v->texts;
}

support::Error Context::ShowHelp() const {
  if (!command_) return ShowAppHelp();
  return RenderHelp(*scope_.app->writer, scope_.app->templates.command, CommandHelpData(*command_));
}

support::Error Context::ShowAppHelp() const {
  const HelpTemplates& t = scope_.app->templates;
  return RenderHelp(*scope_.app->writer, scope_.group ? t.subcommand : t.app,
                    ScopeHelpData(scope_));
}

support::Error Context::ShowCommandHelp(std::string_view name) const {
  if (name.empty()) return ShowAppHelp();
  if (const Command* c = FindCommand(scope_, name))
    return RenderHelp(*scope_.app->writer, scope_.app->templates.command, CommandHelpData(*c));
  // An unknown word is an error only when there is no not-found hook; with one, the hook reports
  // it and the call succeeds.
  if (!scope_.app->command_not_found) return support::Errorf("'%s' is not a command", name);
  scope_.app->command_not_found(*this, name);
  return {};
}

}  // namespace cli

/*
 * Builds the JSON data that the help templates read and renders it. Each command becomes an entry
 * with its names and texts, and each scope lists its commands followed by the built-in help
 * command. RenderHelp parses the template, renders it, and passes the text through AlignColumns
 * before writing.
 */
#include "cli/help.h"

#include "cli/columns.h"
#include "support/text_template.h"

namespace cli {

namespace {

support::json::Value CommandEntry(const Command& c) {
  support::json::Value aliases = support::json::Value::array();
  for (const auto& a : c.aliases) aliases.push_back(a);
  // ShortName is always empty.
  return {{"Name", c.name},
          {"ShortName", ""},
          {"Aliases", aliases},
          {"Category", c.category},
          {"Description", c.description},
          {"Usage", c.usage}};
}

}  // namespace

const Command& HelpCommand() {
  // Built once on first use. Without arguments the action shows the application or group help;
  // otherwise it shows the command help of the first argument.
  static const Command help = [] {
    Command c;
    c.name = "help";
    c.aliases = {"h"};
    c.usage = "Shows a list of commands or help for one command";
    c.action = [](const Context& ctx) {
      if (ctx.Args().empty()) return ctx.ShowAppHelp();
      return ctx.ShowCommandHelp(ctx.Args().front());
    };
    return c;
  }();
  return help;
}

bool Command::HasName(std::string_view word) const {
  if (name == word) return true;
  for (const auto& a : aliases)
    if (a == word) return true;
  return false;
}

const Command* FindCommand(const Scope& scope, std::string_view word) {
  // The scope's own commands are searched first, so one named "help" or "h" hides the built-in.
  if (scope.commands)
    for (const auto& c : *scope.commands)
      if (c.HasName(word)) return &c;
  if (HelpCommand().HasName(word)) return &HelpCommand();
  return nullptr;
}

support::json::Value ScopeHelpData(const Scope& scope) {
  support::json::Value commands = support::json::Value::array();
  if (scope.commands)
    for (const auto& c : *scope.commands) commands.push_back(CommandEntry(c));
  commands.push_back(CommandEntry(HelpCommand()));
  // Commands and VisibleCommands hold the same list.
  return {{"Name", scope.name},
          {"Usage", scope.usage},
          {"Commands", commands},
          {"VisibleCommands", commands}};
}

support::json::Value CommandHelpData(const Command& command) {
  support::json::Value data = CommandEntry(command);
  support::json::Value flags = support::json::Value::array();
  for (const auto& f : command.flags) flags.push_back(FlagHelpLine(f));
  data["VisibleFlags"] = flags;
  return data;
}

support::Error RenderHelp(std::ostream& out, std::string_view tmpl,
                          const support::json::Value& data) {
  auto parsed = support::TextTemplate::Parse(tmpl);
  // The template is parsed on every call; a parse or render error returns before anything is
  // written.
  if (!parsed) return parsed.error();
  auto text = parsed->Render(data);
  if (!text) return text.error();
  out << AlignColumns(*text);
  out.flush();
  return {};
}

}  // namespace cli

// Help rendering of the framework: the data each help template sees, the built-in help
// command, and template rendering through the column aligner.
#pragma once

#include <ostream>
#include <string_view>

#include "cli/app.h"
#include "cli/context.h"
#include "support/error.h"
#include "support/json.h"

namespace cli {

// The "help" command (alias "h") that every application and group lists last.
const Command& HelpCommand();

// A command of the scope by name or alias, the help command included; null when none.
const Command* FindCommand(const Scope& scope, std::string_view word);

// Data of the application and group templates: Name, Usage, Commands, VisibleCommands.
support::json::Value ScopeHelpData(const Scope& scope);
// Data of the command template: Name, ShortName, Aliases, Category, Description, Usage,
// VisibleFlags (one help line per flag).
support::json::Value CommandHelpData(const Command& command);

// Renders `tmpl` over `data`, aligns the columns and writes the result.
support::Error RenderHelp(std::ostream& out, std::string_view tmpl,
                          const support::json::Value& data);

}  // namespace cli

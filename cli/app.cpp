#include "cli/app.h"

#include "cli/context.h"
#include "cli/flag_set.h"
#include "cli/help.h"
#include "hostkit/terminal/visible_text.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace cli {

namespace {

Flag HelpFlag() { return BoolFlag("help, h", "show help"); }
Flag VersionFlag() { return BoolFlag("version, v", "print the version"); }

class Runner {
 public:
  explicit Runner(const App& app) : app_(app) {}

  Outcome RunScope(const Scope& scope, const std::vector<Flag>& flags,
                   std::span<const std::string> tokens) {
    ParsedFlags parsed = ParseFlags(flags, tokens);
    support::Error two_forms;
    if (!parsed.error) two_forms = CheckTwoForms(flags, parsed.values);
    Context ctx(scope, nullptr, flags, std::move(parsed.values), std::move(parsed.args));
    if (parsed.error) {
      *app_.writer << "Incorrect Usage. " << parsed.error.Text() << "\n\n";
      static_cast<void>(ctx.ShowAppHelp());  // the usage error decides the outcome
      return {std::nullopt, parsed.error};
    }
    if (two_forms) {
      *app_.writer << two_forms.Text() << "\n";
      static_cast<void>(ctx.ShowAppHelp());  // the usage error decides the outcome
      return {std::nullopt, two_forms};
    }
    if (ctx.Bool("help")) return HandBack(ctx.ShowAppHelp());
    if (!scope.group && ctx.Bool("version")) {
      *app_.writer << support::Sprintf("%v version %v\n", app_.name, app_.version);
      app_.writer->flush();
      return {};
    }
    const auto& args = ctx.Args();
    if (!args.empty()) {
      if (const Command* c = FindCommand(scope, args.front()))
        return RunCommand(scope, *c, std::span(args).subspan(1));
    }
    // No command word, or one that names no command: a group's own handler decides (it
    // sees the words); otherwise the help, or the not-found hook.
    if (scope.group && scope.group->action) return Finish(scope.group->action(ctx));
    if (args.empty()) return HandBack(ctx.ShowAppHelp());
    return HandBack(ctx.ShowCommandHelp(args.front()));
  }

  Outcome RunCommand(const Scope& parent, const Command& command,
                     std::span<const std::string> tokens) {
    if (!command.subcommands.empty()) {
      Scope group{&app_, parent.name + " " + command.name,
                  command.description.empty() ? command.usage : command.description,
                  &command.subcommands, &command};
      std::vector<Flag> flags = command.flags;
      flags.push_back(HelpFlag());
      return RunScope(group, flags, tokens);
    }
    ParsedFlags parsed = ParseFlags(command.flags, tokens);
    support::Error two_forms;
    if (!parsed.error) two_forms = CheckTwoForms(command.flags, parsed.values);
    Context ctx(parent, &command, command.flags, std::move(parsed.values), std::move(parsed.args));
    if (parsed.error) {
      if (command.on_usage_error) return Finish(command.on_usage_error(ctx, parsed.error, false));
      *app_.writer << "Incorrect Usage. " << parsed.error.Text() << "\n\n";
      static_cast<void>(ctx.ShowHelp());  // the usage error decides the outcome
      return {std::nullopt, parsed.error};
    }
    if (two_forms) {
      *app_.writer << two_forms.Text() << "\n";
      static_cast<void>(ctx.ShowHelp());  // the usage error decides the outcome
      return {std::nullopt, two_forms};
    }
    if (!command.action) return {};
    return Finish(command.action(ctx));
  }

 private:
  // A handler's or hook's error ends the process: its text on the error stream, then the code.
  Outcome Finish(const support::Error& err) {
    if (!err) return {};
    std::string text = err.Text();
    // The text may quote the service: it must not drive the terminal.
    if (!text.empty()) *app_.error_stream << hostkit::terminal::VisibleText(text) << "\n";
    app_.error_stream->flush();
    return {ExitCodeOf(err), {}};
  }

  static Outcome HandBack(support::Error err) { return {std::nullopt, std::move(err)}; }

  const App& app_;
};

}  // namespace

Outcome App::Run(const std::vector<std::string>& args) const {
  Scope top{this, name, usage, &commands, nullptr};
  std::vector<Flag> flags = {HelpFlag(), VersionFlag()};
  std::span<const std::string> tokens(args);
  return Runner(*this).RunScope(top, flags, tokens.empty() ? tokens : tokens.subspan(1));
}

}  // namespace cli

#include "commands/common_steps.h"

#include "cli/exit_error.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/fmt.h"

namespace commands {

using i18n::T;

support::Error UsageError(UI& ui, const cli::Context& ctx, bool is_subcommand) {
  ui.Say(T("incorrect_usage"));
  if (is_subcommand) return ctx.ShowHelp();
  const auto& args = ctx.Args();
  return ctx.ShowCommandHelp(args.empty() ? std::string_view() : std::string_view(args.front()));
}

support::Error MissingFlagUsage(UI& ui, const cli::Context& ctx) {
  return UsageError(ui, ctx, true);
}

bool RequiredFlagsSet(const cli::Context& ctx, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (!ctx.IsSet(name)) return false;
  return true;
}

support::Result<std::unique_ptr<std::istream>> OpenPayloadFile(UI& ui, std::string_view path) {
  auto reader = utils::FileReader(path);
  if (!reader) ui.Failed(T("Could not read the file"));
  return reader;
}

support::Error PayloadDecodeFailure(UI& ui, support::Error err) {
  ui.Failed(T("Could not read the JSON. Check that the information you entered is complete and "
              "formatted correctly in JSON"));
  return err;
}

support::Error ServiceFailure(UI& ui, std::string_view message_id, support::Error err) {
  ui.Failed(T(message_id));
  return err;
}

support::Error ReportedFailure(UI& ui, std::string_view message_id) {
  ui.Failed(T(message_id));
  return cli::Exit("", 1);
}

OutputFormat ChooseOutputFormat(UI& ui, const cli::Context& ctx) {
  if (ctx.IsSet("json")) return OutputFormat::kJson;
  if (!ctx.IsSet("output")) return OutputFormat::kTable;
  if (ctx.String("output") == "json") return OutputFormat::kJson;
  ui.Warn(T("Could not read the response. Please verify that your requested format is correct. "
            "If the problem persists, contact Korvo Cloud support"));
  return OutputFormat::kTable;
}

void JsonPrintFailure(UI& ui) {
  ui.Warn(T("Could not read the response. Please verify that your request is correct. If the "
            "problem persists, contact Korvo Cloud support"));
}

support::Result<bool> ConfirmUnlessForced(UI& ui, const cli::Context& ctx, std::string question) {
  if (ctx.Bool("force")) return true;
  bool yes = false;
  if (support::Error err = ui.Prompt(std::move(question)).Resolve(&yes)) return support::Fail(err);
  if (!yes) ui.Warn(T("abort"));
  return yes;
}

support::Error DeleteConfirmation(UI& ui, const cli::Context& ctx, const DeleteTexts& texts,
                                  const std::string& id,
                                  const std::function<support::Error()>& remove) {
  auto confirmed = ConfirmUnlessForced(
      ui, ctx, support::Sprintf(T(texts.confirm_id), hostkit::terminal::PromptColor(id)));
  if (!confirmed) return confirmed.error();
  if (!*confirmed) return {};
  if (support::Error err = remove()) return ServiceFailure(ui, texts.failure_id, std::move(err));
  ui.Say("%s", hostkit::terminal::PromptColor(T(texts.done_id)));
  ui.Ok();
  return {};
}

}  // namespace commands

#include "commands/common_steps.h"

#include <algorithm>
#include <cstdint>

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

int64_t ListingFlag(const cli::Context& ctx, std::string_view name) {
  return std::clamp<int64_t>(ctx.Int(name), INT32_MIN, INT32_MAX);
}

support::Error PagingGuard::Check(int64_t asked_offset, const Page& page) {
  // A negative offset is not sent at all: the service starts where it likes to.
  const bool sent = asked_offset >= 0;
  asked_offset = std::max<int64_t>(asked_offset, 0);
  if (++pages_ > kMaxListingPages)
    return support::Errorf("The listing stopped after %d pages: the service's count of %d does not end it.",
                           kMaxListingPages, page.count);
  if (sent && page.offset != asked_offset)
    return support::Errorf("The service answered the offset %d when asked for the offset %d.",
                           page.offset, asked_offset);
  if (page.items == 0 && asked_offset < page.count)
    return support::Errorf("The service answered an empty page at the offset %d before its count of %d.",
                           asked_offset, page.count);
  if (page.items > 0 && last_ == page.fingerprint)
    return support::Errorf("The service answered the same page again at the offset %d.", asked_offset);
  last_ = page.fingerprint;
  return {};
}

support::Error DeleteConfirmation(UI& ui, const cli::Context& ctx, const DeleteTexts& texts,
                                  const std::string& id,
                                  const std::function<support::Error()>& remove) {
  if (!ctx.Bool("force")) {
    bool yes = false;
    std::string question = support::Sprintf(T(texts.confirm_id), hostkit::terminal::PromptColor(id));
    if (support::Error err = ui.Prompt(std::move(question)).Resolve(&yes)) return err;
    if (!yes) {
      ui.Warn(T("abort"));
      return {};
    }
  }
  if (support::Error err = remove()) return ServiceFailure(ui, texts.failure_id, std::move(err));
  ui.Say("%s", hostkit::terminal::PromptColor(T(texts.done_id)));
  ui.Ok();
  return {};
}

}  // namespace commands

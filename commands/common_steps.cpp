#include "commands/common_steps.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cli/exit_error.h"
#include "commands/family.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "support/http_client.h"

namespace commands {

using i18n::T;

support::Error UsageError(UI& ui, const cli::Context& ctx, bool is_subcommand) {
  ui.Say(T("incorrect_usage"));
  if (is_subcommand) return ctx.ShowHelp();
  const auto& args = ctx.Args();
  return ctx.ShowCommandHelp(args.empty() ? std::string_view() : std::string_view(args.front()));
}

support::Error FamilyUsageError(const Services& s, const cli::Context& ctx, const support::Error&,
                                bool is_subcommand) {
  return UsageError(*s.ui, ctx, is_subcommand);
}

support::Error MissingFlagUsage(UI& ui, const cli::Context& ctx) {
  return UsageError(ui, ctx, true);
}

support::Result<std::unique_ptr<std::istream>> OpenPayloadFile(UI& ui, std::string_view path) {
  auto reader = utils::FileReader(path);
  if (!reader) ui.Failed(T("Could not read the file"));
  return reader;
}

support::Result<std::string> ReadTextFile(UI& ui, std::string_view path) {
  auto text = utils::ReadStringFromFile(path);
  if (!text) ui.Failed(T("Could not read the file"));
  return text;
}

support::Error PayloadDecodeFailure(UI& ui, support::Error err) {
  ui.Failed(
      T("Could not read the JSON. Check that the information you entered is complete and "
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

bool JsonRequested(const HandlerContext& ctx) {
  if (ctx.Declares(utils::kJSONFlag) && ctx.IsSet(utils::kJSONFlag)) return true;
  return ctx.IsSet(utils::kOutputFormatFlag) && ctx.Get(utils::kOutputFormatFlag) == "json";
}

OutputFormat ChooseOutputFormat(const HandlerContext& ctx) {
  if (JsonRequested(ctx)) return OutputFormat::kJson;
  if (!ctx.IsSet(utils::kOutputFormatFlag)) return OutputFormat::kTable;
  return OutputFormat::kTableAfterWarning;
}

void FormatWarning(UI& ui) {
  ui.Warn(
      T("Could not read the response. Please verify that your requested format is correct. "
        "If the problem persists, contact Korvo Cloud support"));
}

void JsonPrintFailure(UI& ui) {
  ui.Warn(
      T("Could not read the response. Please verify that your request is correct. If the "
        "problem persists, contact Korvo Cloud support"));
}

support::Result<bool> ConfirmUnlessForced(UI& ui, const HandlerContext& ctx, std::string question) {
  if (ctx.Get(utils::kForceFlag)) return true;
  bool yes = false;
  if (support::Error err = ui.Prompt(std::move(question)).Resolve(&yes)) return support::Fail(err);
  if (!yes) ui.Warn(T("abort"));
  return yes;
}

namespace {

// What a page holds of the page size asked for, and where its records end against its count.
enum class PageRecords { kEmpty, kShort, kFull };
enum class AgainstCount { kBefore, kAt, kPast };

// Where a listing ends, over every combination of a page's records and where they end against
// its count: within the page bound, and on the last page the bound allows.
struct PageEndRow {
  PageRecords records;
  AgainstCount against;
  PageEnd within_bound;
  PageEnd last_allowed;
};
namespace page_ends {
using enum PageRecords;
using enum AgainstCount;
using enum PageEnd;
constexpr PageEndRow kRows[] = {
    // records, end against count: within the bound, the last page the bound allows
    {kEmpty, kBefore, kEmptyBeforeCount, kEmptyBeforeCount},
    {kEmpty, kAt, kWhole, kWhole},
    {kEmpty, kPast, kWhole, kWhole},
    {kShort, kBefore, kNext, kBound},
    {kShort, kAt, kWhole, kWhole},
    {kShort, kPast, kNext, kBound},
    {kFull, kBefore, kNext, kBound},
    {kFull, kAt, kNext, kWhole},
    {kFull, kPast, kNext, kBound},
};
}  // namespace page_ends
using page_ends::kRows;

constexpr bool EveryCombinationHasOneRow() {
  for (PageRecords records : {PageRecords::kEmpty, PageRecords::kShort, PageRecords::kFull}) {
    for (AgainstCount against : {AgainstCount::kBefore, AgainstCount::kAt, AgainstCount::kPast}) {
      int rows = 0;
      for (const PageEndRow& row : kRows) rows += row.records == records && row.against == against;
      if (rows != 1) return false;
    }
  }
  return true;
}
static_assert(EveryCombinationHasOneRow());

PageRecords Records(size_t items, int64_t page_size) {
  if (items == 0) return PageRecords::kEmpty;
  return items < static_cast<uint64_t>(page_size) ? PageRecords::kShort : PageRecords::kFull;
}

AgainstCount Against(int64_t end, int64_t count) {
  if (end < count) return AgainstCount::kBefore;
  return end == count ? AgainstCount::kAt : AgainstCount::kPast;
}

// The page bound's error, which says what is true of the count where the listing stopped at
// end: ahead of it (and how it grew since the first page, when it did), behind it, or not
// answered at all.
support::Error PageBoundError(int64_t end, std::optional<int64_t> count,
                              std::optional<int64_t> first_count) {
  if (!count)
    return support::Errorf(
        "The listing stopped after %d pages, at the offset %d: the service answered no count.",
        kMaxListingPages, end);
  if (*count < end)
    return support::Errorf(
        "The listing stopped after %d pages, at the offset %d, past the service's count of %d.",
        kMaxListingPages, end, *count);
  if (first_count && *count > *first_count)
    return support::Errorf(
        "The listing stopped after %d pages, at the offset %d: the service's count grew from %d "
        "to %d.",
        kMaxListingPages, end, *first_count, *count);
  return support::Errorf(
      "The listing stopped after %d pages, at the offset %d of the service's count of %d.",
      kMaxListingPages, end, *count);
}

}  // namespace

PageEnd EndOfPage(int64_t asked, size_t items, int64_t page_size, std::optional<int64_t> count,
                  bool last_allowed) {
  const PageRecords records = Records(items, page_size);
  const AgainstCount against = Against(asked + static_cast<int64_t>(items), count.value_or(0));
  for (const PageEndRow& row : kRows)
    if (row.records == records && row.against == against)
      return last_allowed ? row.last_allowed : row.within_bound;
  return PageEnd::kNext;  // not reached: every combination has its row
}

support::Error EmptyPageBeforeCount(int64_t asked, int64_t count) {
  return support::Errorf(
      "The service answered an empty page at the offset %d before its count of %d.", asked, count);
}

support::Result<bool> Paging::Next(const Page& page) {
  // A negative offset is not sent at all: the service starts where it likes to.
  const bool sent = next_ >= 0;
  const int64_t asked = std::max<int64_t>(next_, 0);
  if (++pages_ == 1) first_count_ = page.count;
  // An offset left out reads as 0, as a service that leaves out what is 0 means it; the error
  // says that it was left out.
  if (sent && page.offset.value_or(0) != asked) {
    if (!page.offset)
      return support::Fail(
          support::Errorf("The service answered no offset when asked for the offset %d.", asked));
    return support::Fail(support::Errorf(
        "The service answered the offset %d when asked for the offset %d.", *page.offset, asked));
  }
  // More records than asked for would overlap the next page's: the listing would repeat them.
  if (page.items > static_cast<size_t>(kPageSize))
    return support::Fail(support::Errorf("The service answered %d records when asked for %d.",
                                         page.items, kPageSize));
  // A page seen before, at any offset, would list its records again, and a service that answers
  // its pages by turns would never reach the count.
  if (page.items > 0 && !seen_.insert(page.fingerprint).second)
    return support::Fail(
        support::Errorf("The service answered the same page again at the offset %d.", asked));
  // No offset past the largest 64-bit integer can be asked for: the listing ends there, and the
  // offset where it stopped stays the largest one.
  const int64_t items = static_cast<int64_t>(page.items);
  if (asked > INT64_MAX - items) {
    next_ = INT64_MAX;
    return false;
  }
  // The next page starts where this one ended.
  next_ = asked + items;
  switch (EndOfPage(asked, page.items, kPageSize, page.count, pages_ >= kMaxListingPages)) {
    case PageEnd::kNext:
      return true;
    case PageEnd::kWhole:
      return false;
    case PageEnd::kEmptyBeforeCount:
      return support::Fail(EmptyPageBeforeCount(asked, page.count.value_or(0)));
    case PageEnd::kBound:
      break;
  }
  return support::Fail(PageBoundError(next_, page.count, first_count_));
}

support::Error ListingTooLarge(uint64_t max_bytes) {
  return support::Errorf("The listing is larger than %s.", support::ByteCount(max_bytes));
}

support::Error TableListingBound(const hostkit::terminal::Table& table, uint64_t max_bytes) {
  return table.PendingBytes() > max_bytes ? ListingTooLarge(max_bytes) : support::Error();
}

support::Error DeleteConfirmation(UI& ui, const HandlerContext& ctx, const DeleteTexts& texts,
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

namespace {

// The question for a flag: the catalogue text of "Enter <name>".
support::Result<std::string> AskFor(UI& ui, const AskedFlag& flag) {
  const std::string question = T("Enter " + std::string(flag.flag.Name()));
  // The question is a catalogue text, not a format: a "%" in it is shown as it is.
  return flag.hidden ? ui.AskForPassword("%s", question) : ui.Ask("%s", question);
}

}  // namespace

support::Result<std::vector<std::string>> PromptRequired(UI& ui, const HandlerContext& ctx,
                                                         std::initializer_list<AskedFlag> flags,
                                                         std::string_view missing_id) {
  const bool no_prompt = ctx.IsSet(utils::kNoPromptFlag);
  std::vector<std::string> values;
  for (const AskedFlag& flag : flags) {
    std::optional<std::string> value;
    if (ctx.IsSet(flag.flag)) {
      value = ctx.Get(flag.flag);
    } else if (!no_prompt) {
      auto answer = AskFor(ui, flag);
      if (!answer) return support::Fail(answer.error());
      if (!answer->empty()) value = std::move(*answer);
    }
    if (!value && flag.fallback) value = std::string(*flag.fallback);
    if (!value) {
      ui.Failed(T(missing_id));
      if (support::Error err = MissingFlagUsage(ui, ctx)) return support::Fail(err);
      return support::Fail(cli::Exit("", 1));
    }
    values.push_back(std::move(*value));
  }
  return values;
}

support::Result<std::vector<std::string>> PromptOptional(UI& ui, const HandlerContext& ctx,
                                                         std::initializer_list<AskedFlag> flags) {
  const bool no_prompt = ctx.IsSet(utils::kNoPromptFlag);
  std::vector<std::string> values;
  for (const AskedFlag& flag : flags) {
    std::string value;
    if (!ctx.IsSet(flag.flag) && !no_prompt) {
      auto answer = AskFor(ui, flag);
      if (!answer) return support::Fail(answer.error());
      value = std::move(*answer);
    }
    if (value.empty()) value = ctx.Get(flag.flag);
    values.push_back(std::move(value));
  }
  return values;
}

PageRequest ListLimits(const HandlerContext& ctx) {
  const int64_t limit = ctx.Get(utils::kLimitFlag);
  const int64_t offset = ctx.Get(utils::kOffsetFlag);
  if (limit > kPageSize) return {PageRequest::kUsage};
  if (limit == 0) return {PageRequest::kNone};
  if (limit > 0) return {PageRequest::kFetch, limit, std::max<int64_t>(offset, 0)};
  return {PageRequest::kFetch, kPageSize, offset};
}

support::Error EmptyPageFault(int64_t offset, size_t items, std::optional<int64_t> count) {
  const int64_t asked = std::max<int64_t>(offset, 0);
  if (items > 0 || EndOfPage(asked, 0, kPageSize, count, false) != PageEnd::kEmptyBeforeCount)
    return {};
  return EmptyPageBeforeCount(asked, count.value_or(0));
}

support::Error ReadVariables(UI& ui, const HandlerContext& ctx, utils::TextListFlagHandle list_flag,
                             utils::TextFlagHandle file_flag,
                             std::optional<std::vector<vantrel::VariableData>>& into) {
  std::vector<vantrel::VariableData> entries;
  for (const std::string& entry : ctx.Get(list_flag)) {
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) {
      ui.Warn(T("wrong_format_inputs"), entry);
      continue;
    }
    vantrel::VariableData v;
    v.Name = entry.substr(0, eq);
    v.Value = entry.substr(eq + 1);
    entries.push_back(std::move(v));
  }
  if (!entries.empty()) into = std::move(entries);
  if (!ctx.IsSet(file_flag)) return {};
  std::vector<vantrel::VariableData> from_file;
  if (support::Error err = ReadPayloadFile(ui, ctx.Get(file_flag), from_file)) return err;
  if (!into) into.emplace();
  std::move(from_file.begin(), from_file.end(), std::back_inserter(*into));
  return {};
}

}  // namespace commands

// The steps every command handler is built from: missing-flag usage, payload file reading,
// service failure report, output choice, listing flags and paging, and delete confirmation, plus
// a failure that ends the run with exit code 1 without an error text of its own; and the steps
// of the families that ask for missing values: prompting, the one-page list limits and
// key=value variables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/context.h"
#include "commands/handler_context.h"
#include "hostkit/terminal/ui.h"
#include "support/error.h"
#include "support/json.h"
#include "support/json_spool.h"
#include "utils/file_readers.h"
#include "utils/pretty_json.h"
#include "vantrel/models_v2.h"

namespace commands {

using hostkit::terminal::UI;

// The usage-error hook of the families: the text of `incorrect_usage`, then a help text; the
// result of printing the help is returned (no error: exit code 0). With is_subcommand (a
// handler or a group's own handler calling it) the help of what the context runs: the command's,
// or the group's. From the framework (flags that do not parse): the help of the command named by
// the first remaining argument, or the group's when none remains; the parse error is not shown.
support::Error UsageError(UI& ui, const cli::Context& ctx, bool is_subcommand);

// Missing-flag usage: UsageError as a handler calls it (and as a row's required flags end a run
// when one is not given, see Row in family.h).
support::Error MissingFlagUsage(UI& ui, const cli::Context& ctx);

// Payload file reading, first half: the file at path read whole. A failure is reported as
// "FAILED" with "Could not read the file" and its error is returned.
support::Result<std::unique_ptr<std::istream>> OpenPayloadFile(UI& ui, std::string_view path);

// A text file taken whole as one value (a credential, an inventory's INI text). A failure is
// reported as "FAILED" with "Could not read the file" and its error is returned.
support::Result<std::string> ReadTextFile(UI& ui, std::string_view path);

// Reports a payload that does not decode ("Could not read the JSON. ...") and returns err.
support::Error PayloadDecodeFailure(UI& ui, support::Error err);

// Payload file reading, second half: the whole reader decoded into a fresh record.
template <class T>
support::Error DecodePayload(UI& ui, std::istream& reader, T& record) {
  record = T{};
  if (support::Error err = utils::UnmarshalReader(reader, record))
    return PayloadDecodeFailure(ui, std::move(err));
  return {};
}

// Payload file reading: both halves.
template <class T>
support::Error ReadPayloadFile(UI& ui, std::string_view path, T& record) {
  auto reader = OpenPayloadFile(ui, path);
  if (!reader) return reader.error();
  return DecodePayload(ui, **reader, record);
}

// Service failure report: "FAILED" with the text of message_id, then the client's error is
// returned unchanged (the framework prints its text and ends with exit code 1).
support::Error ServiceFailure(UI& ui, std::string_view message_id, support::Error err);

// A failure that the handler only reports: "FAILED" with the text of message_id, and an error
// with an empty text that ends the run with exit code 1. A run that says FAILED never ends 0.
support::Error ReportedFailure(UI& ui, std::string_view message_id);

// Output choice, the decision, taken once per command: JSON when `json` is given (whatever its
// value) or `output` reads exactly "json"; otherwise the table, after the format warning when
// `output` is given with any other value (the warning is said when the output is printed).
enum class OutputFormat { kTable, kTableAfterWarning, kJson };
OutputFormat ChooseOutputFormat(const HandlerContext& ctx);

// Whether JSON was asked for: ChooseOutputFormat's JSON.
bool JsonRequested(const HandlerContext& ctx);

// The format warning of an output that is neither JSON nor the table.
void FormatWarning(UI& ui);

// Warns that the JSON could not be printed (the run still ends with exit code 0).
void JsonPrintFailure(UI& ui);

// Output choice: the result as JSON (no "OK"), or through its table followed by "OK". A failure
// to print the JSON is a warning only. table is called as table(result, ui).
template <class T, class Table>
void OutputChoice(UI& ui, OutputFormat format, const T& result, Table&& table) {
  if (format == OutputFormat::kJson) {
    if (utils::PrintPrettyJSON(result, ui)) JsonPrintFailure(ui);
    return;
  }
  if (format == OutputFormat::kTableAfterWarning) FormatWarning(ui);
  table(result, ui);
  ui.Ok();
}
template <class T, class Table>
void OutputChoice(UI& ui, const HandlerContext& ctx, const T& result, Table&& table) {
  OutputChoice(ui, ChooseOutputFormat(ctx), result, std::forward<Table>(table));
}

// Confirmation: unless `force` is true, asks the question (yes or no, default no). A failed
// read is returned as the error, without "FAILED"; no prints the warning "ABORT". True when
// the command goes on.
support::Result<bool> ConfirmUnlessForced(UI& ui, const HandlerContext& ctx, std::string question);
// ---- Lists: one page, or every page ----

// The size of the pages a listing of every page asks for, and the largest limit a list accepts.
inline constexpr int64_t kPageSize = 200;

// The most pages a listing of every page asks for, whatever the service's count says.
inline constexpr int64_t kMaxListingPages = 10000;

// How one page of a listing bears on its end, by what it holds (of the page size asked for),
// where its records end (the offset asked plus its records; an empty page's end is the offset
// asked) against the count it answers (0 when it answers none), and whether it is the last page
// the bound allows: one table, page_ends::kRows in common_steps.cpp. An empty page before its count
// fails; an empty page at or after it, or a short page that ends exactly at it, ends the listing
// whole. Every other page is followed by the next: one that ends before its count, a full one
// that ends at it (an honest service answers the next one empty), and one that ends past it,
// whose count contradicts it (stale, cached or left out). On the last page the bound allows a
// full page at its count ends the listing whole too, and any page that would be followed by
// another fails.
enum class PageEnd {
  kNext,              // the next page is asked for where this one ended
  kWhole,             // the listing ends whole
  kEmptyBeforeCount,  // fails: no records where the count says there are some
  kBound,             // fails: the page bound ends a listing that did not end
};
// The end of a page asked for at asked (not negative) of at most page_size records, which held
// items records (no more than INT64_MAX - asked) and answered count, or none.
PageEnd EndOfPage(int64_t asked, size_t items, int64_t page_size, std::optional<int64_t> count,
                  bool last_allowed);
// The error of kEmptyBeforeCount: "The service answered an empty page at the offset N before its
// count of C."
support::Error EmptyPageBeforeCount(int64_t asked, int64_t count);

// Paging a listing to its end, page after page, against a service that may lie: a page must
// answer the offset asked, must hold no more records than asked for and must not repeat any page
// before it; where it ends is EndOfPage's. Each page is asked for where the one before ended, so
// a service that answers fewer records than asked for (a lower page cap) still lists every
// record once, and a count that grows while the listing runs is followed to its end. The listing
// ends whole only where EndOfPage says so, or at the largest offset a 64-bit integer holds; a
// listing that kMaxListingPages pages do not end (a count that keeps growing, more records than
// the pages hold, or a service whose pages go on past its count) is an error that says where it
// stopped.
class Paging {
 public:
  struct Page {
    std::optional<int64_t> offset;  // as answered; none when the answer held none
    std::optional<int64_t> count;   // the same
    size_t items;
    size_t fingerprint;  // PageFingerprint of its items, or what Spool::AddAll returned
  };
  // offset: the first page's, as typed (negative: left out of the query).
  explicit Paging(int64_t offset) : next_(offset) {}
  // The offset of the page to ask for next; once the listing ended, where it stopped, which is
  // where its records end when it has any.
  int64_t offset() const { return next_; }
  // Checks the answer to offset() and moves past it: the error that ends the listing, or
  // whether another page is to be asked for.
  support::Result<bool> Next(const Page& page);

 private:
  int64_t next_;
  int64_t pages_ = 0;
  std::optional<int64_t> first_count_;  // what the page bound's error compares the last count with
  std::unordered_set<size_t> seen_;
};

// The most text a listing of every page gathers before it is printed: the JSON of its records
// (spooled, support/json_spool.h) or what its table would print. A service whose count never
// ends the listing while it pages honestly would otherwise fill the disk or the memory long
// before kMaxListingPages ends it. ListingTooLarge is the error that ends a listing past it:
// "The listing is larger than 1 GiB."
inline constexpr uint64_t kMaxListingBytes = uint64_t{1} << 30;
support::Error ListingTooLarge(uint64_t max_bytes = kMaxListingBytes);
// The bound of a listing shown as a table, checked as its rows come: ListingTooLarge once the
// table would print more than max_bytes (its cells as shown, their padding and blanks; a cell
// of a few bytes may print as many lines of padded blanks).
support::Error TableListingBound(const hostkit::terminal::Table& table,
                                 uint64_t max_bytes = kMaxListingBytes);

// What tells one page's items from another's: a hash of each item's JSON text, in order, as
// support::json::Spool::AddAll gives it for the items it encodes.
template <class T>
size_t PageFingerprint(const std::vector<T>& items) {
  size_t hash = 0;
  support::json::Writer w;
  for (const T& item : items) {
    w.out().clear();
    support::json::Traits<T>::Write(w, item);
    hash = support::json::HashElementText(hash, w.out());
  }
  return hash;
}

// What the records of one page leave behind in a listing of every page: their fingerprint and
// the error that ends the listing once the records gathered are too much (ListingTooLarge).
struct TakenPage {
  size_t fingerprint = 0;
  support::Error bound;
};

// A listing of every page from offset on (see Paging): fetch(kPageSize, offset) for each page,
// whose records, when it has any, are handed to take(records) as they come, and not kept. The
// last answer is returned without its records (its offset, limit and count are the listing's,
// its count raised to the offset where the listing's records end when it is below it, so that it
// never counts fewer records than the listing holds); or the error that ended it: the fetch's,
// Paging's, or else the bound's.
template <class Fetch, class Take>
auto ListAll(int64_t offset, Fetch&& fetch, Take&& take)
    -> support::Result<typename std::invoke_result_t<Fetch, int64_t, int64_t>::value_type> {
  typename std::invoke_result_t<Fetch, int64_t, int64_t>::value_type last{};
  Paging paging(offset);
  bool listed_any = false;
  for (;;) {
    auto page = fetch(kPageSize, paging.offset());
    if (!page) return support::Fail(page.error());
    // The previous page's records go when this answer replaces them, so that the next page is
    // decoded into memory this one leaves free (freed first, the heap would shrink and grow
    // back).
    last = std::move(*page);
    const auto& records = last.Resources;
    const size_t items = records ? records->size() : 0;
    TakenPage taken;
    if (items > 0) {
      taken = take(*records);
      listed_any = true;
    }
    auto more = paging.Next({last.Offset.IfHeld(), last.Count.IfHeld(), items, taken.fingerprint});
    if (!more) return support::Fail(more.error());
    if (taken.bound) return support::Fail(taken.bound);
    if (!*more) break;
  }
  last.Resources.reset();
  if (listed_any && last.Count.value < paging.offset()) last.Count.value = paging.offset();
  return last;
}

// The message ids of one delete command.
struct DeleteTexts {
  std::string_view confirm_id;  // a format with one %s: the record's id
  std::string_view failure_id;  // the service failure report's message
  std::string_view done_id;     // said after the record is gone
};

// Delete confirmation: unless `force` is true, asks the confirm question (default no) naming
// id in prompt colour. A failed read returns its error without "FAILED"; no prints the warning
// "ABORT" and returns no error without calling remove. Then remove(); a failure is a service
// failure report; success says the done text in prompt colour and "OK".
support::Error DeleteConfirmation(UI& ui, const HandlerContext& ctx, const DeleteTexts& texts,
                                  const std::string& id,
                                  const std::function<support::Error()>& remove);

// ---- Asking for missing values (the action, job, inventory and resource-query families) ----

// A value that is asked for on the terminal ("Enter <long name>") when its flag is not given.
struct AskedFlag {
  utils::TextFlagHandle flag;
  std::optional<std::string_view> fallback = {};  // a required value's default, if any
  bool hidden = false;                            // read without echo (tokens)
};

// Required-value prompting. For each flag not given, in order: under `no-prompt` its fallback,
// else the question; an empty answer takes the fallback. A value that is still missing is a
// failure: "FAILED" with the text of missing_id, then the usage text and the command's help,
// nothing sent, and an error without a text that ends the run with exit code 1. A failed read
// returns the read error. On success, the values in the order of the list (a given flag's
// value as given, even empty).
support::Result<std::vector<std::string>> PromptRequired(UI& ui, const HandlerContext& ctx,
                                                         std::initializer_list<AskedFlag> flags,
                                                         std::string_view missing_id);

// Optional-value prompting: each flag not given is asked unless `no-prompt` is given, and any
// answer, the empty one too, is taken. The values in the order of the list; a value that is
// still empty is the flag's own (empty when not given). A failed read returns the read error.
support::Result<std::vector<std::string>> PromptOptional(UI& ui, const HandlerContext& ctx,
                                                         std::initializer_list<AskedFlag> flags);

// Second-version list limits: the single page a list asks for, from `limit` and `offset`.
struct PageRequest {
  enum Kind {
    kUsage,  // a limit over 200: incorrect usage, nothing sent
    kNone,   // a limit of 0: nothing sent, the empty list printed
    kFetch,  // one request
  } kind = kFetch;
  int64_t limit = 0;
  int64_t offset = 0;  // as typed; negative: left out of the query
};
PageRequest ListLimits(const HandlerContext& ctx);

// The one page a list asked for is printed as it came, but for the answer that a listing of every
// page refuses whatever else it holds: a page of no records before its count (EndOfPage's
// kEmptyBeforeCount), for which no "nothing found" may stand. offset: as asked (negative: not
// sent, read as 0); count: as answered, none when the answer left it out.
support::Error EmptyPageFault(int64_t offset, size_t items, std::optional<int64_t> count);

// The variables of an action or a job: the key=value values of list_flag (a value without "="
// is skipped after a warning naming it), then the JSON list of VariableData in the file named
// by file_flag appended (payload file reading). `into` is set only when something was read;
// a file failure is reported and returned.
support::Error ReadVariables(UI& ui, const HandlerContext& ctx, utils::TextListFlagHandle list_flag,
                             utils::TextFlagHandle file_flag,
                             std::optional<std::vector<vantrel::VariableData>>& into);

}  // namespace commands

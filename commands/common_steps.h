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
#include <vector>

#include "cli/context.h"
#include "commands/handler_context.h"
#include "hostkit/terminal/ui.h"
#include "support/error.h"
#include "support/json.h"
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

enum class OutputFormat { kTable, kJson };

// Whether JSON was asked for: `json` given (whatever its value) where the command declares it,
// or `output` reading exactly "json".
bool JsonRequested(const cli::Context& ctx);

// Output choice, the decision: JSON when `json` is given (whatever its value) or `output` reads
// exactly "json"; otherwise the table, after the format warning when `output` is given with
// any other value.
OutputFormat ChooseOutputFormat(UI& ui, const cli::Context& ctx);

// Warns that the JSON could not be printed (the run still ends with exit code 0).
void JsonPrintFailure(UI& ui);

// Output choice: the result as JSON (no "OK"), or through its table followed by "OK".
// Always returns no error: a failure to print the JSON is a warning only. table is called as
// table(result, ui).
template <class T, class Table>
support::Error OutputChoice(UI& ui, const cli::Context& ctx, const T& result, Table&& table) {
  if (ChooseOutputFormat(ui, ctx) == OutputFormat::kJson) {
    if (utils::PrintPrettyJSON(result, ui)) JsonPrintFailure(ui);
    return {};
  }
  table(result, ui);
  ui.Ok();
  return {};
}

// Confirmation: unless `force` is true, asks the question (yes or no, default no). A failed
// read is returned as the error, without "FAILED"; no prints the warning "ABORT". True when
// the command goes on.
support::Result<bool> ConfirmUnlessForced(UI& ui, const cli::Context& ctx, std::string question);
// Paging a listing to its end, page after page, against a service that may lie: a page must
// answer the offset asked, must not repeat the page before it and must not be empty before
// the count is reached, and no more than kMaxListingPages pages are asked for whatever the
// count says. Check returns the error that ends the listing, or none.
inline constexpr int64_t kMaxListingPages = 10000;
class PagingGuard {
 public:
  struct Page {
    int64_t offset;  // as answered
    int64_t count;
    size_t items;
    size_t fingerprint;  // PageFingerprint of its items
  };
  support::Error Check(int64_t asked_offset, const Page& page);

 private:
  int64_t pages_ = 0;
  std::optional<size_t> last_;
};

// The most text a listing of every page gathers before it is printed: the JSON of its records
// (spooled, support/json_spool.h) or the cells of its table's rows. A service whose count never
// ends the listing while it pages honestly would otherwise fill the disk or the memory long
// before kMaxListingPages ends it. ListingTooLarge is the error that ends a listing past it:
// "The listing is larger than 1 GiB."
inline constexpr uint64_t kMaxListingBytes = uint64_t{1} << 30;
support::Error ListingTooLarge(uint64_t max_bytes = kMaxListingBytes);

// What tells one page's items from another's: a hash of their JSON text, taken piece by piece
// as it is written.
template <class T>
size_t PageFingerprint(const std::optional<std::vector<T>>& items) {
  if (!items) return 0;
  size_t hash = 0;
  support::json::Writer w;
  w.StreamTo([&hash](std::string_view piece) {
    hash = hash * 1000003 ^ std::hash<std::string_view>{}(piece);
  });
  support::json::Traits<std::vector<T>>::Write(w, *items);
  w.Flush();
  return hash;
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
support::Error DeleteConfirmation(UI& ui, const cli::Context& ctx, const DeleteTexts& texts,
                                  const std::string& id,
                                  const std::function<support::Error()>& remove);

// ---- Asking for missing values (the action, job, inventory and resource-query families) ----

// A value that is asked for on the terminal ("Enter <name>") when its flag is not given.
struct AskedFlag {
  FlagName name;                                  // the flag's long name
  std::optional<std::string_view> fallback = {};  // a required value's default, if any
  bool hidden = false;                            // read without echo (tokens)
};

// Required-value prompting. For each flag not given, in order: under `no-prompt` its fallback,
// else the question; an empty answer takes the fallback. A value that is still missing is a
// failure: "FAILED" with the text of missing_id, then the usage text and the command's help,
// nothing sent, and an error without a text that ends the run with exit code 1. A failed read
// returns the read error. On success, the values in the order of the list (a given flag's
// value as given, even empty).
support::Result<std::vector<std::string>> PromptRequired(UI& ui, const cli::Context& ctx,
                                                         std::initializer_list<AskedFlag> flags,
                                                         std::string_view missing_id);

// Optional-value prompting: each flag not given is asked unless `no-prompt` is given, and any
// answer, the empty one too, is taken. The values in the order of the list; a value that is
// still empty is the flag's own (empty when not given). A failed read returns the read error.
support::Result<std::vector<std::string>> PromptOptional(UI& ui, const cli::Context& ctx,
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
PageRequest ListLimits(const cli::Context& ctx);

// The variables of an action or a job: the key=value values of list_flag (a value without "="
// is skipped after a warning naming it), then the JSON list of VariableData in the file named
// by file_flag appended (payload file reading). `into` is set only when something was read;
// a file failure is reported and returned.
support::Error ReadVariables(UI& ui, const cli::Context& ctx, FlagName list_flag,
                             FlagName file_flag,
                             std::optional<std::vector<vantrel::VariableData>>& into);

}  // namespace commands

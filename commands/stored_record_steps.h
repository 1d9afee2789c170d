// The get, list and delete commands of the families whose records the service keeps by id and
// which ask on the terminal for an id that is not given (inventory, resource-query): one set of
// steps, with each family's texts, service calls and tables as data (StoredRecords).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "commands/family.h"
#include "support/error.h"
#include "vantrel/client.h"

namespace commands {

// One family's part of the steps. The message ids are catalogue texts.
template <class Record, class List>
struct StoredRecords {
  using ListType = List;
  // get: the id asked for, then the record in the profile given (passed as given: the client
  // asks for the detailed form only for exactly "detailed").
  std::string_view get_missing_id;
  std::string_view get_failure_id;
  support::Result<Record> (vantrel::API::*get)(const std::string& id, const std::string& profile);
  void (*print)(const Record& record, UI& ui);
  // list: the one page of ListLimits, without a profile (a list never asks for ids only).
  std::string_view list_failure_id;
  support::Result<List> (vantrel::API::*list)(int64_t limit, int64_t offset,
                                              const std::string& profile);
  std::optional<std::vector<Record>> List::*records;  // the page's records
  void (*print_list)(const List& list, UI& ui);
  // delete: the id asked for, then DeleteConfirmation.
  std::string_view delete_missing_id;
  DeleteTexts delete_texts;
  support::Error (vantrel::API::*remove)(const std::string& id);
};

template <const auto& kRecords>
support::Error GetStoredRecord(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kIDFlag}}, kRecords.get_missing_id);
  if (!id) return id.error();
  auto record = (s.api->*kRecords.get)(id->front(), ctx.Get(utils::kProfileFlag));
  if (!record) return ServiceFailure(ui, kRecords.get_failure_id, record.error());
  OutputChoice(ui, ctx, *record, kRecords.print);
  return {};
}

template <const auto& kRecords>
support::Error ListStoredRecords(UI& ui, const Services& s, const HandlerContext& ctx) {
  const PageRequest page = ListLimits(ctx);
  if (page.kind == PageRequest::kUsage) return MissingFlagUsage(ui, ctx);
  typename std::remove_cvref_t<decltype(kRecords)>::ListType list;
  if (page.kind == PageRequest::kFetch) {
    auto got = (s.api->*kRecords.list)(page.limit, page.offset, "");
    if (!got) return ServiceFailure(ui, kRecords.list_failure_id, got.error());
    list = std::move(*got);
    const auto& records = list.*kRecords.records;
    if (support::Error err =
            EmptyPageFault(page.offset, records ? records->size() : 0, list.TotalCount))
      return ServiceFailure(ui, kRecords.list_failure_id, std::move(err));
  }
  OutputChoice(ui, ctx, list, kRecords.print_list);
  return {};
}

template <const auto& kRecords>
support::Error DeleteStoredRecord(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kIDFlag}}, kRecords.delete_missing_id);
  if (!id) return id.error();
  return DeleteConfirmation(ui, ctx, kRecords.delete_texts, id->front(),
                            [&] { return (s.api->*kRecords.remove)(id->front()); });
}

}  // namespace commands

/*
 * Defines the shareddataset command family as five handlers. Each reads its flags from the
 * HandlerContext and calls one method of the service client in Services. A failure is reported
 * through ServiceFailure; a result is printed through OutputChoice with a table printer. New and
 * update read a JSON payload file into the same create-request type. Delete goes through
 * DeleteConfirmation, which asks before calling unless forced. A constant table of Rows ties each
 * handler to its name, usage line and flags, and the exported function builds the cli command from
 * the group row.
 */
#include "commands/shared_dataset_commands.h"

#include <string>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "utils/flags.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"

namespace commands {

namespace {

// Reads the file named by the create file flag into a request. A read or parse error returns at
// once and nothing is sent; the tests show "Could not read the file" and "Could not read the
// JSON". On success the service's record is printed as a table or as JSON, whichever OutputChoice
// picks.
support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::SharedDataCreateRequest request;
  if (support::Error err =
          ReadPayloadFile(ui, ctx.Get(utils::kSharedDatasetFileFlagForCreate), request))
    return err;
  auto created = s.api->CreateSharedData(request);
  if (!created) return ServiceFailure(ui, "failed_creating_shared_dataset", created.error());
  OutputChoice(ui, ctx, *created, utils::PrintSharedDataTable);
  return {};
}

// Sends the same request type as Create, with the id flag as a separate argument. The tests show
// the id "a/b" reaching the path escaped, as /v2/shared_datasets/a%2Fb.
support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::SharedDataCreateRequest request;
  if (support::Error err =
          ReadPayloadFile(ui, ctx.Get(utils::kSharedDatasetFileFlagForUpdate), request))
    return err;
  auto updated = s.api->UpdateSharedData(ctx.Get(utils::kSharedDatasetIDFlagForUpdate), request);
  if (!updated) return ServiceFailure(ui, "failed_updating_shared_dataset", updated.error());
  OutputChoice(ui, ctx, *updated, utils::PrintSharedDataTable);
  return {};
}

support::Error List(UI& ui, const Services& s, const HandlerContext& ctx) {
  // The region flag is passed as read. The tests show that with no region the query is left off,
  // and that "eu" adds ?region=eu.
  auto all = s.api->ListAllSharedDatas(ctx.Get(utils::kRegionFlag));
  if (!all) return ServiceFailure(ui, "failed_getting_all_shared_dataset", all.error());
  OutputChoice(ui, ctx, *all, utils::PrintSharedDataListTable);
  return {};
}

support::Error Get(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto dataset = s.api->ListSharedData(ctx.Get(utils::kSharedDatasetIDFlagForGet));
  if (!dataset) {
    // Unlike the other handlers, this one passes full report text rather than a message id, and
    // the text is printed as given before the client's error.
    return ServiceFailure(
        ui,
        "Could not get the shared dataset information. Please verify that your "
        "request is correct. If the problem persists, contact Korvo Cloud support",
        dataset.error());
  }
  OutputChoice(ui, ctx, *dataset, utils::PrintSharedDataTable);
  return {};
}

support::Error Delete(UI& ui, const Services& s, const HandlerContext& ctx) {
  // The id is held in a local so the lambda can capture it by reference. DeleteConfirmation calls
  // the lambda only after a yes or --force, while this call is still running.
  const std::string id = ctx.Get(utils::kSharedDatasetIDFlagForDelete);
  return DeleteConfirmation(
      ui, ctx,
      {"confirm_delete_shared_dataset", "failed_deleting_shared_dataset", "shared_dataset_deleted"},
      id, [&] { return s.api->DeleteSharedData(id); });
}

// ---- the command tree ----

using namespace utils;

// Each Row pairs a subcommand name with its description id, usage text, accepted flags, required
// flags and handler. The tests show that leaving out a required flag prints that command's help
// and sends no request.
constexpr Row kRows[] = {
    {.name = "new",
     .description_id = "shared_dataset_create_command_description",
     .usage = "kc {plugin} shareddataset new --file FILE_NAME [--output OUTPUT][--json]",
     .flags = {SharedDatasetFileFlagForCreate, JSONFlag, OutputFormatFlag},
     .required = {SharedDatasetFileFlagForCreate},
     .handler = Create},
    {.name = "update",
     .description_id = "shared_dataset_update_command_description",
     .usage = "kc {plugin} shareddataset update --id SHAREDDATASET_ID --file FILE_NAME "
              "[--output OUTPUT][--json]",
     .flags = {SharedDatasetIDFlagForUpdate, SharedDatasetFileFlagForUpdate, JSONFlag,
               OutputFormatFlag},
     .required = {SharedDatasetIDFlagForUpdate, SharedDatasetFileFlagForUpdate},
     .handler = Update},
    {.name = "list",
     .description_id = "shared_dataset_list_command_description",
     .usage = "kc {plugin} shareddataset list [--region] [--output OUTPUT][--json]",
     .flags = {JSONFlag, OutputFormatFlag, RegionFlag},
     .handler = List},
    {.name = "get",
     .description_id = "shared_dataset_get_command_description",
     .usage = "kc {plugin} shareddataset get [output]--id SHAREDDATASET_ID "
              "[--output OUTPUT][--json]",
     .flags = {SharedDatasetIDFlagForGet, JSONFlag, OutputFormatFlag},
     .required = {SharedDatasetIDFlagForGet},
     .handler = Get},
    {.name = "delete",
     .description_id = "shared_dataset_delete_command_description",
     .usage = "kc {plugin} shareddataset delete --id SHAREDDATASET_ID [--force]",
     .flags = {SharedDatasetIDFlagForDelete, SharedDatasetForceFlagForDelete},
     .required = {SharedDatasetIDFlagForDelete},
     .handler = Delete},
};

// The group row has no handler and lists kRows as its subcommands. Run alone, or through its alias
// "pre", it shows the group's help.
constexpr Row kGroup = {
    .name = "shareddataset",
    .aliases = {"pre"},
    .description_id = "shared_dataset_command_description",
    .usage = "kc {plugin} shareddataset",
    .subcommands = kRows,
};

}  // namespace

cli::Command SharedDataSetCommands(const Services& s) {
  // BuildFamily takes the group as a template argument, so kGroup and kRows must stay constant
  // expressions. FamilyUsageError is passed as the family's handler for usage errors.
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

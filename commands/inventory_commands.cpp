/*
 * Implements the inventory subcommands. Create and update build a definition in one of two ways:
 * whole from a payload file, or from flags and terminal answers. They then send it through the
 * client and print the returned record. Without a file both follow the same order: refuse two host
 * sources, ask for the name, ask for location and resource group, then take description, INI text
 * and query ids from flags. Get, list and delete are the shared stored-record handlers, configured
 * by kInventories. kRows and kGroup describe the tree that the exported builder turns into a
 * command.
 */
#include "commands/inventory_commands.h"

#include <string>
#include <string_view>
#include <utility>

#include "commands/common_steps.h"
#include "commands/stored_record_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "utils/flags.h"
#include "utils/tables_v2.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

using Definition = vantrel::InventoryResourceDefinition;

// The hosts come either from INI text or from resource queries, never both. Checked before
// anything is asked; the error's own text is fixed, not a catalogue text.
support::Error CheckOneSource(UI& ui, const HandlerContext& ctx) {
  // Returns no error unless both flags are set, so either one alone, or neither, passes. Callers
  // skip this check when a payload file is given, so a file plus both flags is accepted, as the
  // test "create from a file" shows.
  if (!ctx.IsSet(utils::kInventoryINIFlag) || !ctx.IsSet(utils::kResourceQueryFlag)) return {};
  // The report goes through T and is translated, while the returned error keeps its English text;
  // TheFixedErrorTextIsNotTranslated depends on this split.
  ui.Failed(
      T("Passing inventories-ini and resource-query together cause failure. Please pass any "
        "one of these options"));
  return support::Error::New("Cannot set inventories-ini and resource-query flags together");
}

// The fields that create and update take from their flags after the questions: the description,
// the whole INI file and the resource-query ids, each only when its flag is given.
support::Error ReadDetails(UI& ui, const HandlerContext& ctx, Definition& def) {
  // Fields whose flag is absent keep their defaults, and the tests show such fields left out of
  // the request body.
  if (ctx.IsSet(utils::kDescriptionFlag)) def.Description = ctx.Get(utils::kDescriptionFlag);
  if (ctx.IsSet(utils::kInventoryINIFlag)) {
    // The file is read whole with its line ends unchanged, so "[web]\r\nhost1\nhost2\n" is sent
    // exactly. A read failure returns its error before any request.
    auto ini = ReadTextFile(ui, ctx.Get(utils::kInventoryINIFlag));
    if (!ini) return ini.error();
    def.InventoriesIni = std::move(*ini);
  }
  // Each repetition of the flag adds one id, in order, with no splitting at spaces:
  // --resource-query "a b" --resource-query c becomes ["a b","c"].
  if (ctx.IsSet(utils::kResourceQueryFlag))
    def.ResourceQueries = ctx.Get(utils::kResourceQueryFlag);
  return {};
}

// The location and resource group, asked unless given (an empty answer is kept: the flag's
// value, if any, stands in).
support::Error AskPlace(UI& ui, const HandlerContext& ctx, Definition& def) {
  // The answers come back in the order the flags are listed here, so index 0 is the location and
  // index 1 the resource group. Reordering the list means reordering the two assignments below.
  auto place = PromptOptional(ui, ctx, {{utils::kLocationFlag}, {utils::kResourceGroupFlag}});
  if (!place) return place.error();
  def.Location = std::move((*place)[0]);
  def.ResourceGroup = std::move((*place)[1]);
  return {};
}

// With --file the payload is the whole definition, and nothing is checked or asked. Otherwise the
// name is required: a missing name under --no-prompt, or an empty answer, fails with the message
// below and prints the subcommand's help. An empty --name counts as given, and the key is then
// left out of the body.
support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  Definition def;
  if (ctx.IsSet(utils::kFileFlag)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlag), def)) return err;
  } else {
    if (support::Error err = CheckOneSource(ui, ctx)) return err;
    auto name = PromptRequired(ui, ctx, {{utils::kInventoryNameFlag}},
                               "Missing required field(name) or pass complete payload in file");
    if (!name) return name.error();
    def.Name = std::move(name->front());
    if (support::Error err = AskPlace(ui, ctx, def)) return err;
    if (support::Error err = ReadDetails(ui, ctx, def)) return err;
  }
  // The request goes out only after every step above has succeeded. On failure the fixed message
  // is reported, followed by the service's own error text.
  auto created = s.api->CreateInventory(def);
  if (!created) {
    return ServiceFailure(ui,
                          "Could not create the inventory. Please verify that your request is "
                          "correct. If the problem persists, contact Korvo Cloud support",
                          created.error());
  }
  // JSON is printed only for --output exactly "json"; any other value prints a warning and then
  // the table, as the tests show.
  OutputChoice(ui, ctx, *created, utils::PrintInventoryTable);
  return {};
}

// Differs from Create in two ways: the id is required before anything else, and the name may stay
// empty.
support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  // The id first, with or without a payload file.
  auto id = PromptRequired(ui, ctx, {{utils::kIDFlag}},
                           "Missing required field 'id' to update the inventory");
  if (!id) return id.error();
  Definition def;
  if (ctx.IsSet(utils::kFileFlag)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlag), def)) return err;
  } else {
    if (support::Error err = CheckOneSource(ui, ctx)) return err;
    // An update needs no name: it is asked, and may stay empty.
    auto name = PromptOptional(ui, ctx, {{utils::kInventoryNameFlag}});
    if (!name) return name.error();
    def.Name = std::move(name->front());
    if (support::Error err = AskPlace(ui, ctx, def)) return err;
    if (support::Error err = ReadDetails(ui, ctx, def)) return err;
  }
  // The id is passed exactly as given. An empty --id reaches the client, which refuses it as an
  // empty path parameter, and an id such as "a/b" is escaped in the path as "a%2Fb".
  auto updated = s.api->UpdateInventory(id->front(), def);
  if (!updated) {
    return ServiceFailure(ui,
                          "Could not update the inventory. Please verify that your request is "
                          "correct. If the problem persists, contact Korvo Cloud support",
                          updated.error());
  }
  OutputChoice(ui, ctx, *updated, utils::PrintInventoryTable);
  return {};
}

// Texts and member pointers used by the shared get, list and delete handlers. The %s in the delete
// question receives the id, for example "inv-1". The records pointer selects the page's list of
// records, which list prints or reports as none found.
constexpr StoredRecords<vantrel::InventoryResourceRecord, vantrel::InventoryResourceRecordList>
    kInventories = {
        .get_missing_id = "Missing required field 'id' to get the inventory",
        .get_failure_id =
            "Could not get the inventory information. Please verify that your "
            "request is correct. If the problem persists, contact Korvo Cloud "
            "support",
        .get = &vantrel::API::GetInventory,
        .print = utils::PrintInventoryTable,
        .list_failure_id =
            "Could not get the list of inventories. Please verify that your "
            "request is correct. If the problem persists, contact Korvo Cloud "
            "support",
        .list = &vantrel::API::ListInventories,
        .records = &vantrel::InventoryResourceRecordList::Inventories,
        .print_list = utils::PrintInventoryListTable,
        .delete_missing_id = "Missing required field 'id' to delete the inventory",
        .delete_texts = {"Do you really want to delete the inventory %s?",
                         "Could not delete the inventory. Please verify that your request is "
                         "correct. If the problem persists, contact Cloud support.",
                         "Successfully deleted the inventory"},
        .remove = &vantrel::API::DeleteInventory,
};

// ---- the command tree ----

using namespace utils;

// Each row ties a subcommand to its flags and handler. A flag missing from a row does not parse
// for that subcommand: "get --json" prints the group's help.
constexpr Row kRows[] = {
    {.name = "create",
     .description_id = "Create an Inventory in Korvo Cloud Vantrel to pass to Vantrel action for "
                       "target host groups",
     .usage = "kc  {plugin} inventory create --name INVENTORY_NAME [--description DESCRIPTION] "
              "[--location GEOGRAPHY] [--resource-group RESOURCE_GROUP] "
              "[--inventories-ini INVENTORY_INI_FILE] [--resource-query RESOURCE_QUERY_ID] "
              "[--file FILE_NAME ] [--output OUTPUT] [--no-prompt]",
     .flags = {InventoryNameFlag, DescriptionFlag, LocationFlag, ResourceGroupFlag,
               InventoryINIFlag, ResourceQueryFlag, FileFlag, OutputFormatFlag, NoPromptFlag},
     .handler = Create},
    {.name = "update",
     .description_id = "Update an Inventory in Korvo Cloud Vantrel with all new detail",
     .usage = "kc  {plugin} inventory update  --id ID --name INVENTORY_NAME "
              "[--description DESCRIPTION] [--location GEOGRAPHY] "
              "[--resource-group RESOURCE_GROUP] [--inventories-ini INVENTORY_INI_FILE] "
              "[--resource-query RESOURCE_QUERY_ID] [--file FILE_NAME ] [--output OUTPUT] "
              "[--no-prompt]",
     .flags = {IDFlag, InventoryNameFlag, DescriptionFlag, LocationFlag, ResourceGroupFlag,
               InventoryINIFlag, ResourceQueryFlag, FileFlag, OutputFormatFlag, NoPromptFlag},
     .handler = Update},
    {.name = "get",
     .description_id = "Get information about an inventory",
     .usage = "kc  {plugin} inventory get --id ID [--profile PROFILE] [--output OUTPUT] "
              "[--no-prompt]",
     .flags = {IDFlag, ProfileFlag, OutputFormatFlag, NoPromptFlag},
     .handler = GetStoredRecord<kInventories>},
    {.name = "list",
     .description_id = "List all existing inventories in targeted account",
     .usage = "kc  {plugin} inventory list [--limit LIMIT] [--offset OFFSET] [--output OUTPUT]",
     .flags = {LimitFlag, OffsetFlag, OutputFormatFlag},
     .handler = ListStoredRecords<kInventories>},
    {.name = "delete",
     .description_id = "Delete an inventory from the Korvo Cloud Vantrel service",
     .usage = "kc  {plugin} inventory delete --id ID [--force] [--no-prompt]",
     .flags = {IDFlag, ForceFlagForDelete, NoPromptFlag},
     .handler = DeleteStoredRecord<kInventories>},
};

// The group answers to "inventory" and to "iv", and both names reach the same five rows.
constexpr Row kGroup = {
    .name = "inventory",
    .aliases = {"iv"},
    .description_id =
        "Create and manage Vantrel Inventories. Inventory let you define host group "
        "that can contain INI or Resource Query id's",
    .usage = "kc  {plugin} inventory",
    .subcommands = kRows,
};

}  // namespace

// The family is built from the compile-time kGroup, with FamilyUsageError passed as its
// usage-error handler.
cli::Command VantrelInventoryCommands(const Services& s) {
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

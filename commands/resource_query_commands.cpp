/*
 * Implements the resource-query handlers and the constant rows that describe their commands.
 * Create and Update build a ResourceQueryDefinition from a payload file, flags and prompted
 * answers, call the API and print the record it returns. Get, list and delete come from the shared
 * stored-record handlers instantiated on kResourceQueries. BuildFamily turns kGroup and its rows
 * into the command tree and binds each handler to the services.
 */
#include "commands/resource_query_commands.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "commands/stored_record_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "utils/file_readers.h"
#include "utils/flags.h"
#include "utils/tables_v2.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

using Definition = vantrel::ResourceQueryDefinition;

// Query file reading: the file's JSON list of queries replaces def's. A query needs at least one
// condition list, so an empty list (or null) is refused; that error's text is fixed, not a
// catalogue text.
support::Error ReadQueryFile(UI& ui, std::string_view path, Definition& def) {
  // Filled from the file by ReadPayloadFile. A JSON null leaves it empty, so null and [] both fail
  // below, while an object fails to decode.
  std::vector<vantrel::ResourceQuery> queries;
  if (support::Error err = ReadPayloadFile(ui, path, queries)) return err;
  if (queries.empty()) {
    ui.Failed(
        T("Could not find any query from the file path specified. Check that the file path "
          "you entered is complete and contain some query correctly in JSON"));
    return support::Error::New(
        "No query found. Add valid file containing atleast one query condition");
  }
  def.Queries = std::move(queries);
  return {};
}

support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  Definition def;
  // With --file the payload is the whole definition: nothing is prompted, and the name, type and
  // query-file flags are not read.
  if (ctx.IsSet(utils::kFileFlag)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlag), def)) return err;
  } else {
    // Asks for the name and then the query file path, each only when its flag is absent. With
    // --no-prompt, a missing value fails with the given message.
    auto values =
        PromptRequired(ui, ctx, {{utils::kResourceQueryNameFlag}, {utils::kQueryFileFlag}},
                       "Missing required field(name) or pass complete payload in file");
    if (!values) return values.error();
    // values holds one answer per requested flag, in request order: [0] is the name and [1] is the
    // query file path.
    def.Name = std::move((*values)[0]);
    if (support::Error err = ReadQueryFile(ui, (*values)[1], def)) return err;
    // Type is optional and never prompted. It is copied whenever the flag is set.
    if (ctx.IsSet(utils::kResourceQueryTypeFlag)) def.Type = ctx.Get(utils::kResourceQueryTypeFlag);
  }
  // On failure the fixed text and the service error are reported, and nothing is printed to
  // stdout.
  auto created = s.api->CreateResourceQuery(def);
  if (!created) {
    return ServiceFailure(ui,
                          "Could not create the resource query. Please verify that your request "
                          "is correct. If the problem persists, contact Korvo Cloud support",
                          created.error());
  }
  // Prints the record as a table through PrintResourceQueryTable unless another output format was
  // chosen.
  OutputChoice(ui, ctx, *created, utils::PrintResourceQueryTable);
  return {};
}

support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  // All three before the payload file is looked at, even when one is given.
  auto values = PromptRequired(
      ui, ctx, {{utils::kIDFlag}, {utils::kResourceQueryNameFlag}, {utils::kQueryFileFlag}},
      "Missing required field 'id' to update the resource query");
  if (!values) return values.error();
  const std::string& id = (*values)[0];
  // An unset flag means its value came from a prompt. Prompted values go into def before the
  // payload file, so the file can override them. Flag values go in only when there is no file. For
  // example, --id rq-1 --file type.json with the name answered as vsis sends type vsi, name vsis
  // and the prompted queries.
  const bool name_asked = !ctx.IsSet(utils::kResourceQueryNameFlag);
  const bool queries_asked = !ctx.IsSet(utils::kQueryFileFlag);
  Definition def;
  if (name_asked) def.Name = (*values)[1];
  if (queries_asked) {
    if (support::Error err = ReadQueryFile(ui, (*values)[2], def)) return err;
  }
  // In this branch the name and query-file flags and --type are not read.
  if (ctx.IsSet(utils::kFileFlag)) {
    // Decoded over the answers: only the keys the file holds replace them.
    auto reader = OpenPayloadFile(ui, ctx.Get(utils::kFileFlag));
    if (!reader) return reader.error();
    if (support::Error err = utils::UnmarshalReader(**reader, def))
      return PayloadDecodeFailure(ui, std::move(err));
  } else {
    // A prompted name and prompted queries were already applied above, so each of name and queries
    // is filled exactly once.
    if (!name_asked) def.Name = (*values)[1];
    if (ctx.IsSet(utils::kResourceQueryTypeFlag)) def.Type = ctx.Get(utils::kResourceQueryTypeFlag);
    if (!queries_asked) {
      if (support::Error err = ReadQueryFile(ui, (*values)[2], def)) return err;
    }
  }
  auto updated = s.api->UpdateResourceQuery(id, def);
  if (!updated) {
    return ServiceFailure(ui,
                          "Could not update the resource query. Please verify that your request "
                          "is correct. If the problem persists, contact Korvo Cloud support",
                          updated.error());
  }
  OutputChoice(ui, ctx, *updated, utils::PrintResourceQueryTable);
  return {};
}

// Texts and API member pointers for the shared get, list and delete handlers. records names the
// list member that holds a page's records. The %s of the delete question takes the id, giving
// "...the resource query rq-1?".
constexpr StoredRecords<vantrel::ResourceQueryRecord, vantrel::ResourceQueryRecordList>
    kResourceQueries = {
        .get_missing_id = "Missing required field 'id' to get the resource query",
        .get_failure_id =
            "Could not get the resource query information. Please verify that "
            "your request is correct. If the problem persists, contact Korvo "
            "Cloud support",
        .get = &vantrel::API::GetResourceQuery,
        .print = utils::PrintResourceQueryTable,
        .list_failure_id =
            "Could not get the list of resource query. Please verify that your "
            "request is correct. If the problem persists, contact Korvo Cloud "
            "support",
        .list = &vantrel::API::ListResourceQuery,
        .records = &vantrel::ResourceQueryRecordList::ResourceQueries,
        .print_list = utils::PrintResourceQueryListTable,
        .delete_missing_id = "Missing required field 'id' to delete the resource query",
        .delete_texts = {"Do you really want to delete the resource query %s?",
                         "Could not delete the resource query. Please verify that your request "
                         "is correct. If the problem persists, contact Cloud support",
                         "Successfully deleted the resource query"},
        .remove = &vantrel::API::DeleteResourceQuery,
};

// Asks for the id when --id is absent. front() is the only answer requested.
support::Error RunQuery(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kIDFlag}},
                           "Missing required field 'id' to run the resource query");
  if (!id) return id.error();
  auto result = s.api->RunResourceQuery(id->front());
  if (!result) {
    return ServiceFailure(
        ui,
        "Could not get the resource query information. Please verify that your "
        "request is correct. If the problem persists, contact Korvo Cloud support",
        result.error());
  }
  // Prints, for each query, its index, type and conditions as nested tables, or JSON when that
  // output is chosen.
  OutputChoice(ui, ctx, *result, utils::PrintRunResourceQueryTable);
  return {};
}

// ---- the command tree ----

using namespace utils;

// One row per subcommand, each with its description, usage text, flags and handler. The get, list
// and delete rows use the stored-record templates instantiated on kResourceQueries.
constexpr Row kRows[] = {
    {.name = "create",
     .description_id = "Create a Resource Query in Korvo Cloud Vantrel",
     .usage = "kc  {plugin} resource-query create --name RESOURCE_QUERY_NAME "
              "[--type RESOURCE_QUERY_TYPE] [--query-file QUERY_FILE_PATH] [--file FILE_NAME ] "
              "[--output OUTPUT] [--no-prompt]",
     .flags = {ResourceQueryNameFlag, ResourceQueryTypeFlag, QueryFileFlag, FileFlag,
               OutputFormatFlag, NoPromptFlag},
     .handler = Create},
    {.name = "update",
     .description_id = "Update a Resource Query in Korvo Cloud Vantrel with all new detail",
     .usage = "kc  {plugin} resource-query update --id ID --name RESOURCE_QUERY_NAME "
              "[--type RESOURCE_QUERY_TYPE] [--query-file QUERY_FILE_PATH] [--file FILE_NAME ] "
              "[--output OUTPUT] [--no-prompt]",
     .flags = {IDFlag, ResourceQueryNameFlag, ResourceQueryTypeFlag, QueryFileFlag, FileFlag,
               OutputFormatFlag, NoPromptFlag},
     .handler = Update},
    {.name = "get",
     .description_id = "Get information about a resource query",
     .usage = "kc  {plugin} resource-query get --id ID [--profile PROFILE] [--output OUTPUT] "
              "[--no-prompt]",
     .flags = {IDFlag, ProfileFlag, OutputFormatFlag, NoPromptFlag},
     .handler = GetStoredRecord<kResourceQueries>},
    {.name = "list",
     .description_id = "List all existing resource queries in targeted account",
     .usage = "kc  {plugin} resource-query list [--limit LIMIT] [--offset OFFSET] "
              "[--output OUTPUT]",
     .flags = {LimitFlag, OffsetFlag, OutputFormatFlag},
     .handler = ListStoredRecords<kResourceQueries>},
    {.name = "delete",
     .description_id = "Delete a resource query from the Korvo Cloud Vantrel service",
     .usage = "kc  {plugin} resource-query delete --id ID [--force] [--no-prompt]",
     .flags = {IDFlag, ForceFlagForDelete, NoPromptFlag},
     .handler = DeleteStoredRecord<kResourceQueries>},
    {.name = "run",
     .description_id = "Run a resource query to get output corresponding to the passed conditions",
     .usage = "kc  {plugin} resource-query run --id ID [--output OUTPUT] [--no-prompt]",
     .flags = {IDFlag, OutputFormatFlag, NoPromptFlag},
     .handler = RunQuery},
};

// The group row can also be reached as `rq` and has kRows as its subcommands. It has no handler,
// so the group alone prints help.
constexpr Row kGroup = {
    .name = "resource-query",
    .aliases = {"rq"},
    .description_id =
        "Create and manage Vantrel Resource Query. Resource query let you define "
        "conditions to fetch host group that can be used to perform actions",
    .usage = "kc  {plugin} resource-query",
    .subcommands = kRows,
};

}  // namespace

// FamilyUsageError is passed as the usage-error handler. In the test, an offset too large for 64
// bits brings up the group's help.
cli::Command VantrelResourceQueryCommands(const Services& s) {
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

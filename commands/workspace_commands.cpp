#include "commands/workspace_commands.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "commands/workspace_terraform_commands.h"
#include "config/constants.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "support/json_spool.h"
#include "utils/file_readers.h"
#include "utils/flags.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"
#include "utils/template_type.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

// The largest page the service is asked for, and the largest limit the command accepts.
constexpr int64_t kPageSize = 200;

support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto payload_reader = OpenPayloadFile(ui, ctx.String("file"));
  if (!payload_reader) return payload_reader.error();

  // The state file is read before the payload is decoded; only a file that cannot be opened
  // is a failure.
  std::string state;
  if (ctx.IsSet("state")) {
    auto state_reader = OpenPayloadFile(ui, ctx.String("state"));
    if (!state_reader) return state_reader.error();
    state = utils::ReaderToBuffer(**state_reader).value_or("");
  }

  vantrel::WorkspaceCreateRequest request;
  if (support::Error err = DecodePayload(ui, **payload_reader, request)) return err;
  for (const std::string& type : request.Type.value_or(std::vector<std::string>{}))
    if (!utils::IsValidVantrelType(type)) return ReportedFailure(ui, "invalid_payload_type");
  if (request.TemplateData) {
    for (const auto& data : *request.TemplateData)
      if (!utils::IsValidVantrelType(data.Type)) return ReportedFailure(ui, "invalid_payload_type");
    // A payload with an empty template list has no template to carry the state: it is sent
    // as it is.
    if (!request.TemplateData->empty()) request.TemplateData->front().InitStateFile = state;
  }

  auto created = s.vant->CreateWorkspace(request, ctx.String("github-token"));
  if (!created) return ServiceFailure(ui, "failed_creating_workspace", created.error());
  return OutputChoice(ui, ctx, *created, utils::PrintWorkspaceTable);
}

support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::WorkspaceUpdateRequest request;
  if (support::Error err = ReadPayloadFile(ui, ctx.String("file"), request)) return err;
  auto updated = s.vant->UpdateWorkspace(ctx.String("id"), request, ctx.String("github-token"));
  if (!updated) return ServiceFailure(ui, "failed_updating_workspace", updated.error());
  return OutputChoice(ui, ctx, *updated, utils::PrintWorkspaceTable);
}

support::Error List(UI& ui, const Services& s, const HandlerContext& ctx) {
  int64_t offset = ctx.Int("offset");
  int64_t limit = ctx.Int("limit");
  const std::string region = ctx.String("region");
  if (limit > kPageSize) return MissingFlagUsage(ui, ctx);

  vantrel::WorkspaceResponseList result;
  // A listing of every page keeps no page once it is taken in: shown as a table it keeps the
  // table's rows, added a page at a time; as JSON the records' text, encoded as they come into
  // a spool and printed whole at the end (nothing is printed when a later page fails). Either
  // holds at most kMaxListingBytes of text.
  const bool as_table = !JsonRequested(ctx);
  std::unique_ptr<hostkit::terminal::Table> table;
  uint64_t table_bytes = 0;
  std::optional<support::json::Spool> spooled;
  if (limit > 0) {
    auto page = s.vant->ListAllWorkspaces(limit, offset, region);
    if (!page) return ServiceFailure(ui, "failed_getting_all_workspaces", page.error());
    result = std::move(*page);
  } else if (limit < 0) {
    // Pages of the largest size until one comes back empty or the count says there is no
    // more. A service that ignores the offset, or whose count keeps growing, would answer
    // full pages for ever: no more pages are asked for than the first count can fill, plus one.
    int64_t next = offset;
    int64_t max_pages = 0;
    PagingGuard guard;
    for (int64_t pages = 1;; ++pages) {
      auto page = s.vant->ListAllWorkspaces(kPageSize, next, region);
      if (!page) return ServiceFailure(ui, "failed_getting_all_workspaces", page.error());
      // The last answer gives the listing's offset, limit and count; its records are taken
      // below. They go when the next answer replaces them, so that the next page is decoded
      // into memory this one leaves free (freed first, the heap would shrink and grow back).
      result = std::move(*page);
      const bool empty = !result.Resources || result.Resources->empty();
      const int64_t count = result.Count;
      if (support::Error err =
              guard.Check(next, {result.Offset, count, empty ? 0 : result.Resources->size(),
                                 PageFingerprint(result.Resources)}))
        return ServiceFailure(ui, "failed_getting_all_workspaces", err);
      if (pages == 1) {
        const int64_t listed = std::max<int64_t>(count, 0);
        max_pages = listed / kPageSize + (listed % kPageSize != 0) + 1;
      }
      if (!empty && as_table) {
        if (!table) table = utils::NewWorkspaceListTable(ui);
        for (const auto& w : *result.Resources)
          table_bytes += utils::AddWorkspaceListRow(*table, w);
        if (table_bytes > kMaxListingBytes)
          return ServiceFailure(ui, "failed_getting_all_workspaces", ListingTooLarge());
      } else if (!empty) {
        if (!spooled) spooled.emplace(utils::PrettyJSONOptions(), kMaxListingBytes);
        spooled->AddAll(*result.Resources);
        if (spooled->exceeded())
          return ServiceFailure(ui, "failed_getting_all_workspaces", ListingTooLarge());
      }
      if (empty) break;
      // No offset past the largest 64-bit integer can be asked for: the listing ends there, as
      // at the count, and the offset where it stopped stays the largest one.
      const int64_t from = std::max<int64_t>(next, 0);
      if (from > INT64_MAX - kPageSize) {
        next = INT64_MAX;
        break;
      }
      next = from + kPageSize;
      if (count < next || pages >= max_pages) break;
    }
    // The records were taken page by page: the listing's own list is unset.
    result.Resources.reset();
    limit = kPageSize;
    offset = next;
  }
  offset = std::max<int64_t>(offset, 0);

  if (spooled) {
    // JSON was asked for (so no format warning is due): the record with the spooled records.
    // A record that cannot be encoded is the warning of any JSON output; a list that grew past
    // its bound with its last piece, or that could not be read back, fails the listing.
    if (utils::PrintPrettyJSONWithList(result, &vantrel::WorkspaceResponseList::Resources, *spooled,
                                       ui)) {
      if (spooled->exceeded())
        return ServiceFailure(ui, "failed_getting_all_workspaces", ListingTooLarge());
      if (const support::Error& err = spooled->storage_error())
        return ServiceFailure(ui, "failed_getting_all_workspaces", err);
      JsonPrintFailure(ui);
    }
  } else {
    // The rows gathered page by page are the table of the records, which were not kept.
    // Never fails (a JSON that cannot be printed is a warning); the next-page hint follows.
    static_cast<void>(
        OutputChoice(ui, ctx, result, [&table](const vantrel::WorkspaceResponseList& r, UI& u) {
          if (table)
            utils::PrintWorkspaceListRows(table.get(), u);
          else
            utils::PrintWorkspaceListTable(r, u);
        }));
  }
  // limit is 0 to 200 and offset at least 0 here; a sum past 64 bits is no range to show.
  if (offset <= INT64_MAX - limit && limit + offset < result.Count) {
    ui.Say(hostkit::terminal::HeaderColor(
        support::Sprintf(T("listing_view_next"), offset + 1, limit + offset, result.Count,
                         support::Sprintf("--offset=%d", limit + offset))));
  }
  return {};
}

support::Error Get(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto workspace = s.vant->ListWorkspace(ctx.String("id"));
  if (!workspace) return ServiceFailure(ui, "failed_getting_workspace", workspace.error());
  return OutputChoice(ui, ctx, *workspace, utils::PrintWorkspaceTable);
}

support::Error Actions(UI& ui, const Services& s, const HandlerContext& ctx) {
  if (ctx.IsSet("act-id")) {
    auto action = s.vant->GetAction(ctx.String("id"), ctx.String("act-id"));
    if (!action) return ServiceFailure(ui, "failed_getting_workspace", action.error());
    return OutputChoice(ui, ctx, *action, utils::PrintAction);
  }
  auto actions = s.vant->ListActions(ctx.String("id"));
  if (!actions) return ServiceFailure(ui, "failed_getting_workspace", actions.error());
  return OutputChoice(ui, ctx, *actions, utils::PrintAllActions);
}

support::Error Delete(UI& ui, const Services& s, const HandlerContext& ctx) {
  const std::string id = ctx.String("id");
  return DeleteConfirmation(
      ui, ctx, {"confirm_delete_workspace", "failed_deleting_workspace", "workspace_deleted"}, id,
      [&] { return s.vant->DeleteWorkspace(id); });
}

support::Error Upload(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto uploaded =
      s.vant->UploadTarToWorkspace(ctx.String("id"), ctx.String("template"), ctx.String("file"));
  if (!uploaded) return ServiceFailure(ui, "failed_uploading_workspace", uploaded.error());
  return OutputChoice(ui, ctx, *uploaded, utils::PrintUploadTarWorkspaceTable);
}

// ---- The table ----

using namespace utils;

constexpr OwnFlag kAddress = {
    "address, adr", "The address argument is the address of the resource to mark as tainted"};
constexpr OwnFlag kOptions = {"options, o", "Optional command-line flags"};

constexpr Row kStateRows[] = {
    {.name = "show",
     .description_id = "Shows the attributes of a single resource",
     .usage = "kc {plugin} workspace state show --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kAddress, kOptions},
     .handler = TerraformHandler<TerraformOperation::kStateShow>},
    {.name = "rm",
     .description_id = "Remove items from Terraform state",
     .usage = "kc {plugin} workspace state rm --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kAddress, kOptions},
     .handler = TerraformHandler<TerraformOperation::kStateRm>},
    {.name = "mv",
     .description_id = "Move items in Terraform state",
     .usage = "kc {plugin} workspace state mv --id WORKSPACE_ID  --source SOURCE "
              "--destination DESTINATION",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {{"source, s", "Source address of an item"},
                   {"destination, d", "Destination address of an item"}},
     .handler = TerraformHandler<TerraformOperation::kStateMv>},
    {.name = "list",
     .description_id = "resource_state_list_command_description",
     .usage = "kc {plugin} workspace state list --id WORKSPACE_ID --options OPTIONS "
              "--address ADDRESS",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kOptions, kAddress},
     .handler = TerraformHandler<TerraformOperation::kStateList>},
};

constexpr Row kRows[] = {
    {.name = "new",
     .description_id = "env_create_command_description",
     .usage = "kc {plugin} workspace new --file FILE_NAME --state STATE_FILE_PATH "
              "[--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
     .flags = {FileFlagForCreate, StateFlagForCreate, GitTokenFlag, JSONFlag, OutputFormatFlag},
     .required = {"file"},
     .handler = Create},
    {.name = "update",
     .description_id = "env_update_command_description",
     .usage = "kc {plugin} workspace update --id WORKSPACE_ID --file FILE_NAME "
              "[--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForUpdate, FileFlagForUpdate, GitTokenFlag, JSONFlag,
               OutputFormatFlag},
     .required = {"id", "file"},
     .handler = Update},
    {.name = "list",
     .description_id = "env_list_command_description",
     .usage = "kc {plugin} workspace list [--limit LIMIT] [--offset OFFSET] [--output] [--region] "
              "[--json]",
     .flags = {LimitFlag, OffsetFlag, JSONFlag, OutputFormatFlag, RegionFlag},
     .handler = List},
    {.name = "get",
     .description_id = "env_get_command_description",
     .usage = "kc {plugin} workspace get --id WORKSPACE_ID [--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForGet, JSONFlag, OutputFormatFlag},
     .required = {"id"},
     .handler = Get},
    {.name = "action",
     .description_id = "List all or a particular action performed on Workspace",
     .usage = "kc {plugin} workspace action --id WORKSPACE_ID [--act-id ACTION_ID] "
              "[--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForGetAction, ActionIDFlagForGet, JSONFlag, OutputFormatFlag},
     .required = {"id"},
     .handler = Actions},
    {.name = "delete",
     .description_id = "env_delete_command_description",
     .usage = "kc {plugin} workspace delete --id WORKSPACE_ID [--force]",
     .flags = {WorkspaceIDFlagForDelete, ForceFlagForDelete},
     .required = {"id"},
     .handler = Delete},
    {.name = "upload",
     .description_id = "env_upload_command_description",
     .usage = "kc {plugin} workspace upload --file FILE_NAME --id WORKSPACE_ID "
              "--template TEMPLATE_ID [--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForUpload, TemplateIDFlag, UploadFileFlag, OutputFormatFlag,
               JSONFlag},
     .required = {"id", "file", "template"},
     .handler = Upload},
    {.name = "commands",
     .description_id = "Run one or more terraform commands",
     .usage = "kc {plugin} workspace commands --id WORKSPACE_ID --file FILE_NAME ",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {{"file, f", "Path to the JSON file containing the list of terraform commands"}},
     .handler = TerraformHandler<TerraformOperation::kCommands>},
    {.name = "taint",
     .description_id = "Marks a Terraform-managed resource as tainted, forcing it to be destroyed "
                       "and recreated on the next apply",
     .usage = "kc {plugin} workspace taint --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kAddress, kOptions},
     .handler = TerraformHandler<TerraformOperation::kTaint>},
    {.name = "untaint",
     .description_id = "Unmarks a Terraform-managed resource as tainted, restoring it as the "
                       "primary instance in the state",
     .usage = "kc {plugin} workspace untaint --id WORKSPACE_ID --options OPTIONS --address ADDRESS",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kOptions, kAddress},
     .handler = TerraformHandler<TerraformOperation::kUntaint>},
    {.name = "state",
     .description_id = "resource_state_command_description",
     .usage = "kc {plugin} workspace state",
     .subcommands = kStateRows},
    {.name = "output",
     .description_id = "Extract the value of an output variable from the state file",
     .usage = "kc {plugin} workspace output --id WORKSPACE_ID [--options OPTIONS] "
              "[--name OUTPUT_NAME]",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kOptions,
                   {"name, n",
                    "Optional output name to be specified for printing that value. If no output "
                    "name is specified, it will print all the outputs for the root module"}},
     .handler = TerraformHandler<TerraformOperation::kOutput>},
    {.name = "import",
     .description_id = "Import existing resources into Terraform",
     .usage = "kc {plugin} workspace import --id WORKSPACE_ID --options OPTIONS --address ADDRESS "
              "--resourceID RESOURCE_ID",
     .flags = {WorkspaceIDFlagForUpdate},
     .own_flags = {kOptions,
                   kAddress,
                   {"resourceID, rid",
                    "ID of the resource. ID is dependent on the resource type being imported"}},
     .handler = TerraformHandler<TerraformOperation::kImport>},
};

constexpr Row kWorkspace = {
    .name = "workspace",
    .aliases = {"ws"},
    .description_id = "workspace_command_description",
    .usage = "kc {plugin} workspace",
    .subcommands = kRows,
};

}  // namespace

cli::Command WorkspaceCommands(const Services& s) {
  return BuildFamily<kWorkspace>(s, FamilyUsageError);
}

}  // namespace commands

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

support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto payload_reader = OpenPayloadFile(ui, ctx.Get(utils::kFileFlagForCreate));
  if (!payload_reader) return payload_reader.error();

  // The state file is read before the payload is decoded; only a file that cannot be opened
  // is a failure.
  std::string state;
  if (ctx.IsSet(utils::kStateFlagForCreate)) {
    auto state_reader = OpenPayloadFile(ui, ctx.Get(utils::kStateFlagForCreate));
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

  auto created = s.api->CreateWorkspace(request, ctx.Get(utils::kGitTokenFlag));
  if (!created) return ServiceFailure(ui, "failed_creating_workspace", created.error());
  OutputChoice(ui, ctx, *created, utils::PrintWorkspaceTable);
  return {};
}

support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::WorkspaceUpdateRequest request;
  if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlagForUpdate), request))
    return err;
  auto updated = s.api->UpdateWorkspace(ctx.Get(utils::kWorkspaceIDFlagForUpdate), request,
                                        ctx.Get(utils::kGitTokenFlag));
  if (!updated) return ServiceFailure(ui, "failed_updating_workspace", updated.error());
  OutputChoice(ui, ctx, *updated, utils::PrintWorkspaceTable);
  return {};
}

// A listing of every page from offset on (see ListAll), printed in the format decided. Each form
// keeps what it needs until the end and no page once it is taken in: as JSON the records' text,
// encoded as the pages come into a spool and printed whole at the end; as a table its rows,
// added a page at a time. Nothing of it is printed when a page fails, and either form is bounded
// at kMaxListingBytes (the JSON spooled, or the text the table would print). A failure is
// reported and returned.
support::Error PrintEveryPage(UI& ui, const Services& s, OutputFormat format, int64_t offset,
                              const std::string& region) {
  const auto fetch = [&](int64_t page_limit, int64_t page_offset) {
    return s.api->ListAllWorkspaces(page_limit, page_offset, region);
  };
  const auto failed = [&ui](support::Error err) {
    return ServiceFailure(ui, "failed_getting_all_workspaces", std::move(err));
  };
  using Records = std::vector<vantrel::WorkspaceResponse>;

  if (format == OutputFormat::kJson) {
    std::optional<support::json::Spool> spooled;
    auto listed = ListAll(offset, fetch, [&](const Records& records) -> TakenPage {
      if (!spooled) spooled.emplace(utils::PrettyJSONOptions(), kMaxListingBytes);
      const size_t fingerprint = spooled->AddAll(records);
      return {fingerprint, spooled->exceeded() ? ListingTooLarge() : support::Error()};
    });
    if (!listed) return failed(listed.error());
    if (!spooled) {
      OutputChoice(ui, format, *listed, utils::PrintWorkspaceListTable);
      return {};
    }
    // The record with the spooled records. A record that cannot be encoded is the warning of any
    // JSON output; a list that grew past its bound with its last piece, or that could not be
    // read back, fails the listing.
    if (utils::PrintPrettyJSONWithList(*listed, &vantrel::WorkspaceResponseList::Resources,
                                       *spooled, ui)) {
      if (spooled->exceeded()) return failed(ListingTooLarge());
      if (const support::Error& err = spooled->storage_error()) return failed(err);
      JsonPrintFailure(ui);
    }
    return {};
  }

  std::unique_ptr<hostkit::terminal::Table> table;
  auto listed = ListAll(offset, fetch, [&](const Records& records) -> TakenPage {
    if (!table) table = utils::NewWorkspaceListTable(ui);
    for (const auto& w : records) utils::AddWorkspaceListRow(*table, w);
    return {PageFingerprint(records), TableListingBound(*table)};
  });
  if (!listed) return failed(listed.error());
  // The rows gathered page by page are the table of the records, which were not kept.
  OutputChoice(ui, format, *listed, [&table](const vantrel::WorkspaceResponseList& r, UI& u) {
    if (table)
      utils::PrintWorkspaceListRows(table.get(), u);
    else
      utils::PrintWorkspaceListTable(r, u);
  });
  return {};
}

support::Error List(UI& ui, const Services& s, const HandlerContext& ctx) {
  const int64_t offset = ctx.Get(utils::kOffsetFlag);
  const int64_t limit = ctx.Get(utils::kLimitFlag);
  const std::string region = ctx.Get(utils::kRegionFlag);
  if (limit > kPageSize) return MissingFlagUsage(ui, ctx);
  const OutputFormat format = ChooseOutputFormat(ctx);
  // A listing of every page is whole, so it names no next offset: it ends where its pages agree
  // with their count, or fails.
  if (limit < 0) return PrintEveryPage(ui, s, format, offset, region);

  vantrel::WorkspaceResponseList result;
  if (limit > 0) {
    auto page = s.api->ListAllWorkspaces(limit, offset, region);
    if (!page) return ServiceFailure(ui, "failed_getting_all_workspaces", page.error());
    result = std::move(*page);
  }
  const size_t items = result.Resources ? result.Resources->size() : 0;
  if (support::Error err = EmptyPageFault(offset, items, result.Count.IfHeld()))
    return ServiceFailure(ui, "failed_getting_all_workspaces", std::move(err));
  OutputChoice(ui, format, result, utils::PrintWorkspaceListTable);

  // The range shown is that of the records printed, and the next offset where they end: a
  // service's page may hold fewer records than the limit (a lower page cap), or more, or none.
  // A page that answers another offset than the one sent holds records of no range the hint
  // could name. An end past 64 bits is past any count.
  const int64_t first = std::max<int64_t>(offset, 0);
  if (offset >= 0 && result.Offset.value != offset) return {};
  if (items == 0 || items > static_cast<uint64_t>(INT64_MAX - first)) return {};
  const int64_t end = first + static_cast<int64_t>(items);
  if (end < result.Count.value) {
    ui.Say(hostkit::terminal::HeaderColor(support::Sprintf(T("listing_view_next"), first + 1, end,
                                                           result.Count.value,
                                                           support::Sprintf("--offset=%d", end))));
  }
  return {};
}

support::Error Get(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto workspace = s.api->ListWorkspace(ctx.Get(utils::kWorkspaceIDFlagForGet));
  if (!workspace) return ServiceFailure(ui, "failed_getting_workspace", workspace.error());
  OutputChoice(ui, ctx, *workspace, utils::PrintWorkspaceTable);
  return {};
}

support::Error Actions(UI& ui, const Services& s, const HandlerContext& ctx) {
  if (ctx.IsSet(utils::kActionIDFlagForGet)) {
    auto action = s.api->GetAction(ctx.Get(utils::kWorkspaceIDFlagForGetAction),
                                   ctx.Get(utils::kActionIDFlagForGet));
    if (!action) return ServiceFailure(ui, "failed_getting_workspace", action.error());
    OutputChoice(ui, ctx, *action, utils::PrintAction);
    return {};
  }
  auto actions = s.api->ListActions(ctx.Get(utils::kWorkspaceIDFlagForGetAction));
  if (!actions) return ServiceFailure(ui, "failed_getting_workspace", actions.error());
  OutputChoice(ui, ctx, *actions, utils::PrintAllActions);
  return {};
}

support::Error Delete(UI& ui, const Services& s, const HandlerContext& ctx) {
  const std::string id = ctx.Get(utils::kWorkspaceIDFlagForDelete);
  return DeleteConfirmation(
      ui, ctx, {"confirm_delete_workspace", "failed_deleting_workspace", "workspace_deleted"}, id,
      [&] { return s.api->DeleteWorkspace(id); });
}

support::Error Upload(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto uploaded =
      s.api->UploadTarToWorkspace(ctx.Get(utils::kWorkspaceIDFlagForUpload),
                                  ctx.Get(utils::kTemplateIDFlag), ctx.Get(utils::kUploadFileFlag));
  if (!uploaded) return ServiceFailure(ui, "failed_uploading_workspace", uploaded.error());
  OutputChoice(ui, ctx, *uploaded, utils::PrintUploadTarWorkspaceTable);
  return {};
}

// ---- The table ----

using namespace utils;

constexpr Row kStateRows[] = {
    {.name = "show",
     .description_id = "Shows the attributes of a single resource",
     .usage = "kc {plugin} workspace state show --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate, AddressFlag, OptionsFlag},
     .handler = TerraformHandler<TerraformOperation::kStateShow>},
    {.name = "rm",
     .description_id = "Remove items from Terraform state",
     .usage = "kc {plugin} workspace state rm --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate, AddressFlag, OptionsFlag},
     .handler = TerraformHandler<TerraformOperation::kStateRm>},
    {.name = "mv",
     .description_id = "Move items in Terraform state",
     .usage = "kc {plugin} workspace state mv --id WORKSPACE_ID  --source SOURCE "
              "--destination DESTINATION",
     .flags = {WorkspaceIDFlagForUpdate, SourceFlag, DestinationFlag},
     .handler = TerraformHandler<TerraformOperation::kStateMv>},
    {.name = "list",
     .description_id = "resource_state_list_command_description",
     .usage = "kc {plugin} workspace state list --id WORKSPACE_ID --options OPTIONS "
              "--address ADDRESS",
     .flags = {WorkspaceIDFlagForUpdate, OptionsFlag, AddressFlag},
     .handler = TerraformHandler<TerraformOperation::kStateList>},
};

constexpr Row kRows[] = {
    {.name = "new",
     .description_id = "env_create_command_description",
     .usage = "kc {plugin} workspace new --file FILE_NAME --state STATE_FILE_PATH "
              "[--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
     .flags = {FileFlagForCreate, StateFlagForCreate, GitTokenFlag, JSONFlag, OutputFormatFlag},
     .required = {FileFlagForCreate},
     .handler = Create},
    {.name = "update",
     .description_id = "env_update_command_description",
     .usage = "kc {plugin} workspace update --id WORKSPACE_ID --file FILE_NAME "
              "[--github-token GITHUB_TOKEN][--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForUpdate, FileFlagForUpdate, GitTokenFlag, JSONFlag,
               OutputFormatFlag},
     .required = {WorkspaceIDFlagForUpdate, FileFlagForUpdate},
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
     .required = {WorkspaceIDFlagForGet},
     .handler = Get},
    {.name = "action",
     .description_id = "List all or a particular action performed on Workspace",
     .usage = "kc {plugin} workspace action --id WORKSPACE_ID [--act-id ACTION_ID] "
              "[--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForGetAction, ActionIDFlagForGet, JSONFlag, OutputFormatFlag},
     .required = {WorkspaceIDFlagForGetAction},
     .handler = Actions},
    {.name = "delete",
     .description_id = "env_delete_command_description",
     .usage = "kc {plugin} workspace delete --id WORKSPACE_ID [--force]",
     .flags = {WorkspaceIDFlagForDelete, ForceFlagForDelete},
     .required = {WorkspaceIDFlagForDelete},
     .handler = Delete},
    {.name = "upload",
     .description_id = "env_upload_command_description",
     .usage = "kc {plugin} workspace upload --file FILE_NAME --id WORKSPACE_ID "
              "--template TEMPLATE_ID [--output OUTPUT][--json]",
     .flags = {WorkspaceIDFlagForUpload, TemplateIDFlag, UploadFileFlag, OutputFormatFlag,
               JSONFlag},
     .required = {WorkspaceIDFlagForUpload, UploadFileFlag, TemplateIDFlag},
     .handler = Upload},
    {.name = "commands",
     .description_id = "Run one or more terraform commands",
     .usage = "kc {plugin} workspace commands --id WORKSPACE_ID --file FILE_NAME ",
     .flags = {WorkspaceIDFlagForUpdate, FileFlagForCommands},
     .handler = TerraformHandler<TerraformOperation::kCommands>},
    {.name = "taint",
     .description_id = "Marks a Terraform-managed resource as tainted, forcing it to be destroyed "
                       "and recreated on the next apply",
     .usage = "kc {plugin} workspace taint --id WORKSPACE_ID  --address ADDRESS "
              "[--options OPTIONS]",
     .flags = {WorkspaceIDFlagForUpdate, AddressFlag, OptionsFlag},
     .handler = TerraformHandler<TerraformOperation::kTaint>},
    {.name = "untaint",
     .description_id = "Unmarks a Terraform-managed resource as tainted, restoring it as the "
                       "primary instance in the state",
     .usage = "kc {plugin} workspace untaint --id WORKSPACE_ID --options OPTIONS --address ADDRESS",
     .flags = {WorkspaceIDFlagForUpdate, OptionsFlag, AddressFlag},
     .handler = TerraformHandler<TerraformOperation::kUntaint>},
    {.name = "state",
     .description_id = "resource_state_command_description",
     .usage = "kc {plugin} workspace state",
     .subcommands = kStateRows},
    {.name = "output",
     .description_id = "Extract the value of an output variable from the state file",
     .usage = "kc {plugin} workspace output --id WORKSPACE_ID [--options OPTIONS] "
              "[--name OUTPUT_NAME]",
     .flags = {WorkspaceIDFlagForUpdate, OptionsFlag, OutputNameFlag},
     .handler = TerraformHandler<TerraformOperation::kOutput>},
    {.name = "import",
     .description_id = "Import existing resources into Terraform",
     .usage = "kc {plugin} workspace import --id WORKSPACE_ID --options OPTIONS --address ADDRESS "
              "--resourceID RESOURCE_ID",
     .flags = {WorkspaceIDFlagForUpdate, OptionsFlag, AddressFlag, ResourceIDFlag},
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

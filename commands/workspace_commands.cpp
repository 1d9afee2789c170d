#include "commands/workspace_commands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "utils/file_readers.h"
#include "utils/flags.h"
#include "utils/tables_v1.h"
#include "utils/template_type.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

// The largest page the service is asked for, and the largest limit the command accepts.
constexpr int64_t kPageSize = 200;

using Handler = support::Error (WorkspaceCommands::*)(const cli::Context&) const;

std::string UsageLine(std::string_view tail) {
  return "kc " + std::string(config::PluginName) + " workspace " + std::string(tail);
}

cli::Action Bind(const WorkspaceCommands& self, Handler handler) {
  return [self, handler](const cli::Context& ctx) { return (self.*handler)(ctx); };
}

cli::Command Subcommand(const WorkspaceCommands& self, std::string name, std::string description,
                        std::string usage, std::vector<cli::Flag> flags, cli::Action action) {
  cli::Command c;
  c.name = std::move(name);
  c.description = std::move(description);
  c.usage = std::move(usage);
  c.flags = std::move(flags);
  c.action = std::move(action);
  c.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
    return self.OnUsageError(ctx, err, sub);
  };
  return c;
}

// The Terraform operations are not part of this build yet: their commands are listed with
// their help, and running one says so instead of pretending to have done it.
cli::Command Unavailable(const WorkspaceCommands& self, std::string path, std::string description,
                         std::string usage, std::vector<cli::Flag> flags) {
  std::string name = path.substr(path.rfind(' ') + 1);
  return Subcommand(self, std::move(name), std::move(description), std::move(usage),
                    std::move(flags), [path](const cli::Context&) {
                      return support::Errorf("'%s %s' is not available in this build",
                                             config::PluginName, path);
                    });
}

cli::Flag OwnFlag(const char* name, const char* usage) { return cli::TextFlag(name, T(usage)); }

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

cli::Command WorkspaceCommands::GetMetadata() const {
  using namespace utils;
  const WorkspaceCommands& self = *this;
  cli::Command group;
  group.name = "workspace";
  group.aliases = {"ws"};
  group.category = std::string(config::PluginNameSpace);
  group.description = T("workspace_command_description");
  group.usage = "kc " + std::string(config::PluginName) + " workspace";
  group.action = Bind(self, &WorkspaceCommands::Run);
  group.on_usage_error = [self](const cli::Context& ctx, const support::Error& err, bool sub) {
    return self.OnUsageError(ctx, err, sub);
  };
  auto& subs = group.subcommands;
  subs.push_back(Subcommand(
      self, "new", T("env_create_command_description"),
      UsageLine("new --file FILE_NAME --state STATE_FILE_PATH [--github-token GITHUB_TOKEN]"
                "[--output OUTPUT][--json]"),
      FlagList({FileFlagForCreate, StateFlagForCreate, GitTokenFlag, JSONFlag, OutputFormatFlag}),
      Bind(self, &WorkspaceCommands::Create)));
  subs.push_back(Subcommand(
      self, "update", T("env_update_command_description"),
      UsageLine("update --id WORKSPACE_ID --file FILE_NAME [--github-token GITHUB_TOKEN]"
                "[--output OUTPUT][--json]"),
      FlagList({WorkspaceIDFlagForUpdate, FileFlagForUpdate, GitTokenFlag, JSONFlag,
                OutputFormatFlag}),
      Bind(self, &WorkspaceCommands::Update)));
  subs.push_back(Subcommand(
      self, "list", T("env_list_command_description"),
      UsageLine("list [--limit LIMIT] [--offset OFFSET] [--output] [--region] [--json]"),
      FlagList({LimitFlag, OffsetFlag, JSONFlag, OutputFormatFlag, RegionFlag}),
      Bind(self, &WorkspaceCommands::List)));
  subs.push_back(Subcommand(self, "get", T("env_get_command_description"),
                            UsageLine("get --id WORKSPACE_ID [--output OUTPUT][--json]"),
                            FlagList({WorkspaceIDFlagForGet, JSONFlag, OutputFormatFlag}),
                            Bind(self, &WorkspaceCommands::Get)));
  subs.push_back(Subcommand(
      self, "action", T("List all or a particular action performed on Workspace"),
      UsageLine("action --id WORKSPACE_ID [--act-id ACTION_ID] [--output OUTPUT][--json]"),
      FlagList({WorkspaceIDFlagForGetAction, ActionIDFlagForGet, JSONFlag, OutputFormatFlag}),
      Bind(self, &WorkspaceCommands::Actions)));
  subs.push_back(Subcommand(self, "delete", T("env_delete_command_description"),
                            UsageLine("delete --id WORKSPACE_ID [--force]"),
                            FlagList({WorkspaceIDFlagForDelete, ForceFlagForDelete}),
                            Bind(self, &WorkspaceCommands::Delete)));
  subs.push_back(Subcommand(
      self, "upload", T("env_upload_command_description"),
      UsageLine("upload --file FILE_NAME --id WORKSPACE_ID --template TEMPLATE_ID "
                "[--output OUTPUT][--json]"),
      FlagList({WorkspaceIDFlagForUpload, TemplateIDFlag, UploadFileFlag, OutputFormatFlag,
                JSONFlag}),
      Bind(self, &WorkspaceCommands::Upload)));
  subs.push_back(GetTFCommandMetadata());
  subs.push_back(GetTaintMetadata());
  subs.push_back(GetUntaintMetadata());
  subs.push_back(GetStateMetadata());
  subs.push_back(GetOutputMetadata());
  subs.push_back(GetImportMetadata());
  return group;
}

support::Error WorkspaceCommands::Run(const cli::Context& ctx) const {
  return OnUsageError(ctx, {}, true);
}

support::Error WorkspaceCommands::OnUsageError(const cli::Context& ctx, const support::Error&,
                                               bool is_subcommand) const {
  return UsageError(*s_.ui, ctx, is_subcommand);
}

support::Error WorkspaceCommands::Create(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"file"})) return MissingFlagUsage(ui, ctx);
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

  auto created = s_.vant->CreateWorkspace(request, ctx.String("github-token"));
  if (!created) return ServiceFailure(ui, "failed_creating_workspace", created.error());
  return OutputChoice(ui, ctx, *created, utils::PrintWorkspaceTable);
}

support::Error WorkspaceCommands::Update(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id", "file"})) return MissingFlagUsage(ui, ctx);
  vantrel::WorkspaceUpdateRequest request;
  if (support::Error err = ReadPayloadFile(ui, ctx.String("file"), request)) return err;
  auto updated = s_.vant->UpdateWorkspace(ctx.String("id"), request, ctx.String("github-token"));
  if (!updated) return ServiceFailure(ui, "failed_updating_workspace", updated.error());
  return OutputChoice(ui, ctx, *updated, utils::PrintWorkspaceTable);
}

support::Error WorkspaceCommands::List(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  int64_t offset = ListingFlag(ctx, "offset");
  int64_t limit = ListingFlag(ctx, "limit");
  const std::string region = ctx.String("region");
  if (limit > kPageSize) return MissingFlagUsage(ui, ctx);

  vantrel::WorkspaceResponseList result;
  if (limit > 0) {
    auto page = s_.vant->ListAllWorkspaces(ClampToInt(limit), ClampToInt(offset), region);
    if (!page) return ServiceFailure(ui, "failed_getting_all_workspaces", page.error());
    result = std::move(*page);
  } else if (limit < 0) {
    // Pages of the largest size until one comes back empty or the count says there is no
    // more. A service that ignores the offset, or whose count keeps growing, would answer
    // full pages for ever: no more pages are asked for than the first count can fill, plus one.
    std::optional<std::vector<vantrel::WorkspaceResponse>> collected;
    int64_t next = offset;
    int64_t max_pages = 0;
    PagingGuard guard;
    for (int64_t pages = 1;; ++pages) {
      auto page = s_.vant->ListAllWorkspaces(static_cast<int>(kPageSize), ClampToInt(next), region);
      if (!page) return ServiceFailure(ui, "failed_getting_all_workspaces", page.error());
      const bool empty = !page->Resources || page->Resources->empty();
      const int64_t count = page->Count;
      if (support::Error err = guard.Check(next, {page->Offset, count, empty ? 0 : page->Resources->size(),
                                                  PageFingerprint(page->Resources)}))
        return ServiceFailure(ui, "failed_getting_all_workspaces", err);
      if (pages == 1) max_pages = (std::max<int64_t>(count, 0) + kPageSize - 1) / kPageSize + 1;
      if (!empty) {
        if (!collected) collected.emplace();
        std::move(page->Resources->begin(), page->Resources->end(),
                  std::back_inserter(*collected));
      }
      result = std::move(*page);
      if (empty) break;
      next = std::max<int64_t>(next, 0) + kPageSize;
      if (count < next || pages >= max_pages) break;
    }
    result.Resources = std::move(collected);
    limit = kPageSize;
    offset = next;
  }
  offset = std::max<int64_t>(offset, 0);

  OutputChoice(ui, ctx, result, utils::PrintWorkspaceListTable);
  if (limit + offset < result.Count) {
    ui.Say(hostkit::terminal::HeaderColor(
        support::Sprintf(T("listing_view_next"), offset + 1, limit + offset, result.Count,
                         support::Sprintf("--offset=%d", limit + offset))));
  }
  return {};
}

support::Error WorkspaceCommands::Get(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  auto workspace = s_.vant->ListWorkspace(ctx.String("id"));
  if (!workspace) return ServiceFailure(ui, "failed_getting_workspace", workspace.error());
  return OutputChoice(ui, ctx, *workspace, utils::PrintWorkspaceTable);
}

support::Error WorkspaceCommands::Actions(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  if (ctx.IsSet("act-id")) {
    auto action = s_.vant->GetAction(ctx.String("id"), ctx.String("act-id"));
    if (!action) return ServiceFailure(ui, "failed_getting_workspace", action.error());
    return OutputChoice(ui, ctx, *action, utils::PrintAction);
  }
  auto actions = s_.vant->ListActions(ctx.String("id"));
  if (!actions) return ServiceFailure(ui, "failed_getting_workspace", actions.error());
  return OutputChoice(ui, ctx, *actions, utils::PrintAllActions);
}

support::Error WorkspaceCommands::Delete(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id"})) return MissingFlagUsage(ui, ctx);
  const std::string id = ctx.String("id");
  return DeleteConfirmation(
      ui, ctx, {"confirm_delete_workspace", "failed_deleting_workspace", "workspace_deleted"}, id,
      [&] { return s_.vant->DeleteWorkspace(id); });
}

support::Error WorkspaceCommands::Upload(const cli::Context& ctx) const {
  UI& ui = *s_.ui;
  if (!RequiredFlagsSet(ctx, {"id", "file", "template"})) return MissingFlagUsage(ui, ctx);
  auto uploaded =
      s_.vant->UploadTarToWorkspace(ctx.String("id"), ctx.String("template"), ctx.String("file"));
  if (!uploaded) return ServiceFailure(ui, "failed_uploading_workspace", uploaded.error());
  return OutputChoice(ui, ctx, *uploaded, utils::PrintUploadTarWorkspaceTable);
}

// ---- Terraform operations: the commands as the help shows them ----

cli::Command WorkspaceCommands::GetTFCommandMetadata() const {
  return Unavailable(*this, "workspace commands", T("Run one or more terraform commands"),
                     UsageLine("commands --id WORKSPACE_ID --file FILE_NAME "),
                     {utils::GetFlag(utils::WorkspaceIDFlagForUpdate),
                      OwnFlag("file, f", "Path to the JSON file containing the list of terraform commands")});
}

namespace {

const char kAddressUsage[] = "The address argument is the address of the resource to mark as tainted";
const char kOptionsUsage[] = "Optional command-line flags";

std::vector<cli::Flag> IdAddressOptions() {
  return {utils::GetFlag(utils::WorkspaceIDFlagForUpdate), OwnFlag("address, adr", kAddressUsage),
          OwnFlag("options, o", kOptionsUsage)};
}

std::vector<cli::Flag> IdOptionsAddress() {
  return {utils::GetFlag(utils::WorkspaceIDFlagForUpdate), OwnFlag("options, o", kOptionsUsage),
          OwnFlag("address, adr", kAddressUsage)};
}

}  // namespace

cli::Command WorkspaceCommands::GetTaintMetadata() const {
  return Unavailable(
      *this, "workspace taint",
      T("Marks a Terraform-managed resource as tainted, forcing it to be destroyed and recreated "
        "on the next apply"),
      support::Sprintf("%s%s%s%s %s%s [%s]", "kc ", config::PluginName, " workspace ", "taint",
                       "--id WORKSPACE_ID ", " --address ADDRESS", "--options OPTIONS"),
      IdAddressOptions());
}

cli::Command WorkspaceCommands::GetUntaintMetadata() const {
  return Unavailable(
      *this, "workspace untaint",
      T("Unmarks a Terraform-managed resource as tainted, restoring it as the primary instance "
        "in the state"),
      UsageLine("untaint --id WORKSPACE_ID --options OPTIONS --address ADDRESS"),
      IdOptionsAddress());
}

cli::Command WorkspaceCommands::GetStateMetadata() const {
  const WorkspaceCommands& self = *this;
  auto state_usage = [](const char* word) {
    return support::Sprintf("%s%s%s%s %s %s%s [%s]", "kc ", config::PluginName, " workspace ",
                            "state", word, "--id WORKSPACE_ID ", " --address ADDRESS",
                            "--options OPTIONS");
  };
  cli::Command group = Subcommand(self, "state", T("resource_state_command_description"),
                                  UsageLine("state"), {}, Bind(self, &WorkspaceCommands::Run));
  group.subcommands.push_back(Unavailable(self, "workspace state show",
                                          T("Shows the attributes of a single resource"),
                                          state_usage("show"), IdAddressOptions()));
  group.subcommands.push_back(Unavailable(self, "workspace state rm",
                                          T("Remove items from Terraform state"),
                                          state_usage("rm"), IdAddressOptions()));
  group.subcommands.push_back(Unavailable(
      self, "workspace state mv", T("Move items in Terraform state"),
      UsageLine("state mv --id WORKSPACE_ID  --source SOURCE --destination DESTINATION"),
      {utils::GetFlag(utils::WorkspaceIDFlagForUpdate),
       OwnFlag("source, s", "Source address of an item"),
       OwnFlag("destination, d", "Destination address of an item")}));
  group.subcommands.push_back(Unavailable(
      self, "workspace state list", T("resource_state_list_command_description"),
      UsageLine("state list --id WORKSPACE_ID --options OPTIONS --address ADDRESS"),
      IdOptionsAddress()));
  return group;
}

cli::Command WorkspaceCommands::GetOutputMetadata() const {
  return Unavailable(
      *this, "workspace output", T("Extract the value of an output variable from the state file"),
      support::Sprintf("%s%s%s%s %s[%s] [%s]", "kc ", config::PluginName, " workspace ", "output",
                       "--id WORKSPACE_ID ", "--options OPTIONS", "--name OUTPUT_NAME"),
      {utils::GetFlag(utils::WorkspaceIDFlagForUpdate), OwnFlag("options, o", kOptionsUsage),
       OwnFlag("name, n",
               "Optional output name to be specified for printing that value. If no output name "
               "is specified, it will print all the outputs for the root module")});
}

cli::Command WorkspaceCommands::GetImportMetadata() const {
  return Unavailable(
      *this, "workspace import", T("Import existing resources into Terraform"),
      UsageLine("import --id WORKSPACE_ID --options OPTIONS --address ADDRESS --resourceID "
                "RESOURCE_ID"),
      {utils::GetFlag(utils::WorkspaceIDFlagForUpdate), OwnFlag("options, o", kOptionsUsage),
       OwnFlag("address, adr", kAddressUsage),
       OwnFlag("resourceID, rid", "ID of the resource. ID is dependent on the resource type being imported")});
}

}  // namespace commands

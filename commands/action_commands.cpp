/*
 * Implements the `action` command family. Each handler gathers its values from flags, from
 * terminal prompts or from a JSON payload file, and fills either a vantrel::Action or an id. It
 * then calls one method of the service client in s.api and prints the reply through OutputChoice,
 * as a table or as JSON. Create and Update share ReadDetails for the credential, bastion,
 * inventory, inputs and settings fields. Client failures are wrapped by ServiceFailure with a
 * message id, while prompt and file errors are returned as they came. The handlers sit in the
 * constexpr rows kRows under kGroup, which VantrelActionCommands turns into a cli::Command through
 * BuildFamily.
 */
#include "commands/action_commands.h"

#include <string>
#include <string_view>
#include <utility>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "utils/flags.h"
#include "utils/tables_v2.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

// The fields that create and update both take from their flags when given: the credential
// file, the bastion host, the inventory and the inputs and settings.
support::Error ReadDetails(UI& ui, const HandlerContext& ctx, vantrel::Action& action) {
  // The credential file's whole text becomes one secure variable named myCred. A read failure
  // returns before any other field is touched.
  if (ctx.IsSet(utils::kCredentialFlag)) {
    auto text = ReadTextFile(ui, ctx.Get(utils::kCredentialFlag));
    if (!text) return text.error();
    vantrel::VariableData credential;
    credential.Name = "myCred";
    credential.Value = std::move(*text);
    credential.Metadata.Secure = true;
    // Credentials is optional and is created only here, so without the credential flag the field
    // stays unset and no credentials member is sent.
    if (!action.Credentials) action.Credentials.emplace();
    action.Credentials->push_back(std::move(credential));
  }
  if (ctx.IsSet(utils::kBastionFlag))
    action.Bastion = {"bastionhost", ctx.Get(utils::kBastionFlag)};
  if (ctx.IsSet(utils::kInventoryFlag)) action.Inventory = ctx.Get(utils::kInventoryFlag);
  // Inputs are read before settings, so an error in the inputs returns without reading the
  // settings flags or file.
  if (support::Error err =
          ReadVariables(ui, ctx, utils::kInputsFlag, utils::kInputFileFlag, action.Inputs))
    return err;
  return ReadVariables(ui, ctx, utils::kEnvVarFlag, utils::kEnvVarFileFlag, action.Settings);
}

support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::Action action;
  // The token travels apart from the action as the X-Github-Token header. It stays empty on the
  // payload-file path, so a -g flag given next to --file has no effect on create.
  std::string github_token;  // a payload file sends none
  // A payload file replaces all flags and prompts: the record is exactly what the file holds, and
  // flags such as -n are ignored.
  if (ctx.IsSet(utils::kFileFlagForCreateAction)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlagForCreateAction), action))
      return err;
  } else {
    // The results come back in the order asked, so index 0 is the name, 1 the resource group and 2
    // the location. An empty answer or a missing value under --no-prompt yields the error with the
    // given message id.
    auto required = PromptRequired(
        ui, ctx, {{utils::kActionNameFlag}, {utils::kResourceGroupFlag}, {utils::kLocationFlag}},
        "required_flags_for_create_action_not_passed");
    if (!required) return required.error();
    action.Name = (*required)[0];
    action.ResourceGroup = (*required)[1];
    action.Location = (*required)[2];
    // The optional values are asked only after all required ones are in hand. The token prompt is
    // hidden, so its answer is not echoed, and empty answers are accepted.
    auto optional = PromptOptional(ui, ctx,
                                   {{utils::kTemplateFlag},
                                    {utils::kGitTokenFlag, {}, /*hidden=*/true},
                                    {utils::kPlaybookNameFlag}});
    if (!optional) return optional.error();
    action.Source.Git.GitRepoUrl = (*optional)[0];
    github_token = (*optional)[1];
    action.CommandParameter = (*optional)[2];
    // The description is never prompted for; it comes from its flag or stays empty.
    action.Description = ctx.Get(utils::kActionDescriptionFlag);
    if (support::Error err = ReadDetails(ui, ctx, action)) return err;
  }
  auto created = s.api->CreateVantrelAction(action, github_token);
  // The client's error is passed to ServiceFailure together with a message id, which is shown
  // above the error's text.
  if (!created) return ServiceFailure(ui, "failed_creating_action", created.error());
  OutputChoice(ui, ctx, *created, utils::PrintVantrelActionTable);
  return {};
}

support::Error Get(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kActionIDFlagGet}},
                           "required_flags_for_get_action_not_passed");
  if (!id) return id.error();
  // The profile is compared exactly: only the lowercase "detailed" selects the detailed call, and
  // any other value, "Detailed" included, gets the summary.
  if (ctx.Get(utils::kProfileFlag) == "detailed") {
    auto action = s.api->GetVantrelActionDetailed(id->front());
    if (!action) return ServiceFailure(ui, "failed_getting_action", action.error());
    OutputChoice(ui, ctx, *action, utils::PrintVantrelActionTable);
    return {};
  }
  // The summary reply has its own table printer, which has a Location row that the detailed table
  // lacks.
  auto action = s.api->GetVantrelActionSummary(id->front());
  if (!action) return ServiceFailure(ui, "failed_getting_action", action.error());
  OutputChoice(ui, ctx, *action, utils::PrintVantrelActionSummaryTable);
  return {};
}

support::Error List(UI& ui, const Services& s, const HandlerContext& ctx) {
  // ListLimits classifies the limit and offset flags: kUsage prints the usage (as for a limit
  // above 200), kFetch asks for one page, and any other kind prints an empty list without a
  // request.
  const PageRequest page = ListLimits(ctx);
  if (page.kind == PageRequest::kUsage) return MissingFlagUsage(ui, ctx);
  const std::string profile = ctx.Get(utils::kProfileFlag);
  vantrel::ActionList list;
  if (page.kind == PageRequest::kFetch) {
    auto got = s.api->ListVantrelActions(page.limit, page.offset, profile);
    if (!got) return ServiceFailure(ui, "failed_getting_all_actions", got.error());
    list = std::move(*got);
    // A page with no records counts as a fault only while its offset lies before total_count; a
    // missing Actions array counts as zero. For example, offset 0 with a count of 5 fails, while
    // offset 5 with a count of 5 prints that no action was found.
    if (support::Error err =
            EmptyPageFault(page.offset, list.Actions ? list.Actions->size() : 0, list.TotalCount))
      return ServiceFailure(ui, "failed_getting_all_actions", std::move(err));
  }
  // Only the exact profile "ids" selects the id-only table.
  OutputChoice(ui, ctx, list,
               profile == "ids" ? utils::PrintActionIDListTable : utils::PrintActionListTable);
  return {};
}

support::Error Delete(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kActionIDFlagForDelete}},
                           "required_flags_for_delete_action_not_passed");
  if (!id) return id.error();
  // The three ids name the confirmation question, the failure message and the success message. The
  // lambda captures id and s by reference and is run only within this call, after confirmation or
  // under the force flag.
  return DeleteConfirmation(ui, ctx,
                            {"confirm_delete_action", "failed_deleting_action", "action_deleted"},
                            id->front(), [&] { return s.api->DeleteVantrelAction(id->front()); });
}

support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kActionIDFlagPatch}},
                           "required_flags_for_update_action_not_passed");
  if (!id) return id.error();
  vantrel::Action action;
  // A payload file is taken as the whole patch; the id is still required and is asked first.
  if (ctx.IsSet(utils::kFileFlagForUpdate)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlagForUpdate), action))
      return err;
  } else {
    // Only what is given changes; nothing more is asked.
    action.Name = ctx.Get(utils::kActionNameFlag);
    // Flags that are not given leave empty strings. The "update" test expects no name, location or
    // resource_group member in the body, so empty fields are not sent.
    action.ResourceGroup = ctx.Get(utils::kResourceGroupFlag);
    action.Location = ctx.Get(utils::kLocationFlag);
    action.Description = ctx.Get(utils::kActionDescriptionFlag);
    action.Source.Git.GitRepoUrl = ctx.Get(utils::kTemplateFlag);
    action.CommandParameter = ctx.Get(utils::kPlaybookNameFlag);
    if (support::Error err = ReadDetails(ui, ctx, action)) return err;
  }
  // Unlike create, update passes the token flag on both paths, so it is sent even with a payload
  // file.
  auto updated = s.api->PatchVantrelAction(id->front(), action, ctx.Get(utils::kGitTokenFlag));
  if (!updated) return ServiceFailure(ui, "failed_updating_action", updated.error());
  OutputChoice(ui, ctx, *updated, utils::PrintVantrelActionTable);
  return {};
}

support::Error Upload(UI& ui, const Services& s, const HandlerContext& ctx) {
  // Both the id and the tar file's path are required, in that order.
  auto values =
      PromptRequired(ui, ctx, {{utils::kActionIDFlagForUpload}, {utils::kUploadTarFileFlag}},
                     "Missing required field 'id' or 'file' to upload tar to the action");
  if (!values) return values.error();
  // The second value is a local file path; its bytes are sent as the single form part of the
  // upload.
  auto uploaded = s.api->UploadTarToAction((*values)[0], (*values)[1]);
  if (!uploaded) {
    return ServiceFailure(ui,
                          "Could not upload tar to the action. Please verify that your request is "
                          "correct. If the problem persists, contact Cloud support",
                          uploaded.error());
  }
  // The command has no `json` flag: only `--output json` prints JSON.
  OutputChoice(ui, ctx, *uploaded, utils::PrintVantrelActionTarUploadTable);
  return {};
}

// ---- the command tree ----

using namespace utils;

// Each row gives the subcommand's name, the message id of its description, its usage text with
// {plugin} filled in at print time, its flags and its handler. The order of the flags is the order
// of the OPTIONS lines in the help.
constexpr Row kRows[] = {
    {.name = "create",
     .description_id = "env_action_create_command_description",
     .usage = "kc  {plugin} action create --name ACTION_NAME [--description DESCRIPTION] "
              "--location GEOGRAPHY --resource-group RESOURCE_GROUP "
              "[--template GIT_TEMPLATE_REPO] [--playbook-name PLAYBOOK_NAME] "
              "[--credential CREDENTIAL_FILE] [--bastion BASTION_HOST_IP_ADDRESS] "
              "[--inventory INVENTORY_ID] [--input INPUT_VARIABLES_LIST] "
              "[--input-file INPUT_VARIABLES_FILE_PATH] [--env ENV_VARIABLES_LIST] "
              "[--env-file ENV_VARIABLES_FILE_PATH] [--github-token GITHUB_ACCESS_TOKEN] "
              "[--output OUTPUT] [--file FILE_NAME] [--json] [--no-prompt]",
     .flags = {FileFlagForCreateAction, ActionNameFlag, ActionDescriptionFlag, LocationFlag,
               ResourceGroupFlag, TemplateFlag, PlaybookNameFlag, CredentialFlag, BastionFlag,
               InventoryFlag, InputsFlag, InputFileFlag, EnvVarFlag, EnvVarFileFlag, GitTokenFlag,
               OutputFormatFlag, JSONFlag, NoPromptFlag},
     .handler = Create},
    {.name = "get",
     .description_id = "env_get_action_command_description",
     .usage = "kc  {plugin} action get --id ACTION_ID [--profile PROFILE] [--output OUTPUT] "
              "[--json] [--no-prompt]",
     .flags = {ActionIDFlagGet, ProfileFlag, OutputFormatFlag, JSONFlag, NoPromptFlag},
     .handler = Get},
    {.name = "list",
     .description_id = "env_list_action_command_description",
     .usage = "kc  {plugin} action list [--limit LIMIT] [--offset OFFSET] [--profile PROFILE] "
              "[--output OUTPUT] [--json]",
     .flags = {LimitFlag, OffsetFlag, ProfileFlag, OutputFormatFlag, JSONFlag},
     .handler = List},
    {.name = "delete",
     .description_id = "env_delete_action_command_description",
     .usage = "kc  {plugin} action delete --id ACTION_ID [--force] [--no-prompt]",
     .flags = {ActionIDFlagForDelete, ForceFlagForDelete, NoPromptFlag},
     .handler = Delete},
    {.name = "update",
     .description_id = "env_update_action_command_description",
     .usage = "kc  {plugin} action update --id ACTION_ID --name ACTION_NAME "
              "[--description DESCRIPTION] --location GEOGRAPHY --resource-group RESOURCE_GROUP "
              "[--template GIT_TEMPLATE_REPO] [--playbook-name PLAYBOOK_NAME] "
              "[--github-token GITHUB_ACCESS_TOKEN] [--credential CREDENTIAL_FILE] "
              "[--bastion BASTION_HOST_IP_ADDRESS] [--inventory INVENTORY_ID] "
              "[--input INPUT_VARIABLES_LIST] [--input-file INPUT_VARIABLES_FILE_PATH] "
              "[--env ENV_VARIABLES_LIST] [--env-file ENV_VARIABLES_FILE_PATH] [--file FILE_NAME] "
              "[--no-prompt] [--output OUTPUT] [--json]",
     .flags = {ActionIDFlagPatch, ActionNameFlag, ActionDescriptionFlag, LocationFlag,
               ResourceGroupFlag, TemplateFlag, PlaybookNameFlag, GitTokenFlag, CredentialFlag,
               BastionFlag, InventoryFlag, InputsFlag, InputFileFlag, EnvVarFlag, EnvVarFileFlag,
               FileFlagForUpdate, NoPromptFlag, OutputFormatFlag, JSONFlag},
     .handler = Update},
    {.name = "upload",
     .description_id = "Upload TAR file to an action from the Korvo Cloud Vantrel service",
     .usage = "kc  {plugin} action upload --id ACTION_ID --file FILE_NAME [--no-prompt] "
              "[--output OUTPUT]",
     .flags = {ActionIDFlagForUpload, UploadTarFileFlag, NoPromptFlag, OutputFormatFlag},
     .handler = Upload},
};

// The group has no handler of its own. Run alone or with a flag that does not parse, it prints the
// group's help, and the alias "ac" reaches the same subcommands.
constexpr Row kGroup = {
    .name = "action",
    .aliases = {"ac"},
    .description_id = "vantrel_action_command_description",
    .usage = "kc  {plugin} action",
    .subcommands = kRows,
};

}  // namespace

// The tree is passed as a template argument, so it is fixed at compile time. FamilyUsageError
// shapes the usage failures, which print the usage and the subcommand's help, then FAILED with the
// message.
cli::Command VantrelActionCommands(const Services& s) {
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

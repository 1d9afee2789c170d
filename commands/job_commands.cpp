/*
 * Implements the job subcommands. Run builds a job from a payload file or from flags and answers;
 * get fetches a detailed or summary view; list pages the jobs of one resource. Delete confirms and
 * then removes, update relaunches a job, and logs streams a job's log text to the terminal. Each
 * handler first asks for its required values and stops at the first error. It then calls one
 * client method and prints the answer through OutputChoice, or straight to the writer for logs.
 * Failures go through ServiceFailure with a catalogue text id.
 */
#include "commands/job_commands.h"

#include <string>
#include <string_view>
#include <utility>

#include "commands/common_steps.h"
#include "commands/log_output.h"
#include "config/constants.h"
#include "i18n/i18n.h"
#include "utils/flags.h"
#include "utils/tables_v2.h"
#include "vantrel/client.h"

namespace commands {

using i18n::T;

namespace {

// What a job runs on, and what jobs are listed for, when nothing else is said.
constexpr std::string_view kDefaultObject = "action";

// With the payload file nothing is asked. Otherwise the object type, the object id and the command
// name are required, and the object type has kDefaultObject as its default.
support::Error Create(UI& ui, const Services& s, const HandlerContext& ctx) {
  vantrel::Job job;
  if (ctx.IsSet(utils::kFileFlagForCreateJob)) {
    if (support::Error err = ReadPayloadFile(ui, ctx.Get(utils::kFileFlagForCreateJob), job))
      return err;
  } else {
    // The answers come back in the listed order: index 0 is the object type, 1 its id and 2 the
    // command name.
    auto required = PromptRequired(ui, ctx,
                                   {{utils::kCommandObjectFlag, kDefaultObject},
                                    {utils::kCommandObjectIDFlag},
                                    {utils::kCommandNameFlag}},
                                   "required_flags_for_create_job_not_passed");
    if (!required) return required.error();
    job.CommandObject = (*required)[0];
    job.CommandObjectId = (*required)[1];
    job.CommandName = (*required)[2];
    // Options and playbook name are copied only when their flag is given; the playbook name goes
    // into CommandParameter.
    if (ctx.IsSet(utils::kCommandOptionsFlag))
      job.CommandOptions = ctx.Get(utils::kCommandOptionsFlag);
    if (ctx.IsSet(utils::kPlaybookNameFlag))
      job.CommandParameter = ctx.Get(utils::kPlaybookNameFlag);
    // Inputs come from the inline flag and the file flag, and environment variables from their own
    // pair. Each pair is handed to ReadVariables with its target field, and an error from either
    // stops the run before any request.
    if (support::Error err =
            ReadVariables(ui, ctx, utils::kInputsFlag, utils::kInputFileFlag, job.Inputs))
      return err;
    if (support::Error err =
            ReadVariables(ui, ctx, utils::kEnvVarFlag, utils::kEnvVarFileFlag, job.Settings))
      return err;
  }
  auto created = s.api->CreateVantrelJob(job);
  if (!created) return ServiceFailure(ui, "failed_creating_job", created.error());
  OutputChoice(ui, ctx, *created, utils::PrintVantrelJobTable);
  return {};
}

// Only the exact profile "detailed" selects the detailed call and the full table. Any other value,
// or none, gets the summary call and the summary table.
support::Error Get(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id =
      PromptRequired(ui, ctx, {{utils::kJobIDFlagGet}}, "required_flags_for_get_job_not_passed");
  if (!id) return id.error();
  if (ctx.Get(utils::kProfileFlag) == "detailed") {
    auto job = s.api->GetVantrelJobDetailed(id->front());
    if (!job) return ServiceFailure(ui, "failed_getting_job", job.error());
    OutputChoice(ui, ctx, *job, utils::PrintVantrelJobTable);
    return {};
  }
  auto job = s.api->GetVantrelJobSummary(id->front());
  if (!job) return ServiceFailure(ui, "failed_getting_job", job.error());
  OutputChoice(ui, ctx, *job, utils::PrintVantrelJobSummaryTable);
  return {};
}

// The resource type, defaulting to kDefaultObject, and the resource id are required before the
// page limits are read.
support::Error List(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto resource = PromptRequired(
      ui, ctx, {{utils::kJobResourceTypeFlag, kDefaultObject}, {utils::kJobResourceIDFlag}},
      "required_flags_for_get_all_jobs_not_passed");
  if (!resource) return resource.error();
  // ListLimits decides what happens to the page. kUsage shows the usage and sends nothing. Only
  // kFetch sends a request; any other kind prints the default-constructed, empty list.
  const PageRequest page = ListLimits(ctx);
  if (page.kind == PageRequest::kUsage) return MissingFlagUsage(ui, ctx);
  vantrel::ListJobReqPayload request;
  request.Limit = page.limit;
  request.Offset = page.offset;
  request.ResourceType = (*resource)[0];
  request.ResourceID = (*resource)[1];
  // The profile is passed on as typed, and only "ids" changes the table chosen below. --all counts
  // by its presence alone.
  request.Profile = ctx.Get(utils::kProfileFlag);
  request.IsAll = ctx.IsSet(utils::kAllFlag);
  vantrel::JobList list;
  if (page.kind == PageRequest::kFetch) {
    auto got = s.api->ListVantrelJobs(request);
    if (!got) return ServiceFailure(ui, "failed_getting_all_jobs", got.error());
    list = std::move(*got);
    // A missing Jobs counts as zero jobs. An empty page while TotalCount says jobs remain, such as
    // 0 jobs at offset 0 with a count of 7, is reported as a failure.
    if (support::Error err =
            EmptyPageFault(page.offset, list.Jobs ? list.Jobs->size() : 0, list.TotalCount))
      return ServiceFailure(ui, "failed_getting_all_jobs", std::move(err));
  }
  OutputChoice(ui, ctx, list,
               request.Profile == "ids" ? utils::PrintJobIDListTable : utils::PrintJobListTable);
  return {};
}

// After the id, DeleteConfirmation takes the question, failure and success text ids. The lambda
// captures id by reference, so it must run before this function returns, which it does inside the
// call.
support::Error Delete(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kJobIDFlagForDelete}},
                           "required_flags_for_delete_job_not_passed");
  if (!id) return id.error();
  return DeleteConfirmation(ui, ctx, {"confirm_delete_job", "failed_deleting_job", "job_deleted"},
                            id->front(), [&] { return s.api->DeleteVantrelJob(id->front()); });
}

// The relaunch: the job runs again as it was submitted.
support::Error Update(UI& ui, const Services& s, const HandlerContext& ctx) {
  // A relaunch sends only the id, and the service's answer is printed like a created job.
  auto id = PromptRequired(ui, ctx, {{utils::kJobIDFlagPatch}},
                           "required_flags_for_update_job_not_passed");
  if (!id) return id.error();
  auto job = s.api->UpdateVantrelJob(id->front());
  if (!job) return ServiceFailure(ui, "failed_updating_job", job.error());
  OutputChoice(ui, ctx, *job, utils::PrintVantrelJobTable);
  return {};
}

support::Error Logs(UI& ui, const Services& s, const HandlerContext& ctx) {
  auto id = PromptRequired(ui, ctx, {{utils::kJobIDFlagPatch}},
                           "required_flags_for_get_job_logs_not_passed");
  if (!id) return id.error();
  // Presence alone counts: the flags' values are not read.
  // The log text as it comes, not through the formatter.
  LogPrinter log_out(ui.Writer());
  auto logs = s.api->GetVantrelJobLogs(id->front(), ctx.IsSet(utils::kLogPrefixFlag),
                                       ctx.IsSet(utils::kLogHeaderFlag), log_out.Sink());
  if (!logs) {
    // Break runs before the failure is reported; End runs only after a complete log, before OK.
    log_out.Break();
    return ServiceFailure(ui, "failed_getting_job_logs", logs.error());
  }
  log_out.End();
  ui.Ok();
  return {};
}

// ---- the command tree ----

using namespace utils;

// Each row ties a subcommand to its flags and handler. Update and logs share the same id flag, and
// the text ids are looked up in the catalogue.
constexpr Row kRows[] = {
    {.name = "run",
     .description_id = "env_job_create_command_description",
     .usage = "kc  {plugin} job run --command-object COMMAND_OBJECT_TYPE "
              "--command-object-id COMMAND_OBJECT_ID --command-name COMMAND_NAME "
              "[--playbook-name PLAYBOOK_NAME] [--command-options COMMAND_OPTIONS] "
              "[--input INPUT_VARIABLES_LIST] [--input-file INPUT_VARIABLES_FILE_PATH] "
              "[--env ENV_VARIABLES_LIST] [--env-file ENV_VARIABLES_FILE_PATH] [--output OUTPUT] "
              "[--file FILE_NAME] [--no-prompt] [--json]",
     .flags = {CommandObjectFlag, CommandObjectIDFlag, CommandNameFlag, PlaybookNameFlag,
               CommandOptionsFlag, InputsFlag, InputFileFlag, EnvVarFlag, EnvVarFileFlag,
               OutputFormatFlag, FileFlagForCreateJob, NoPromptFlag, JSONFlag},
     .handler = Create},
    {.name = "get",
     .description_id = "env_get_job_command_description",
     .usage = "kc  {plugin} job get --id JOB_ID [--profile PROFILE] [--output OUTPUT] [--json] "
              "[--no-prompt]",
     .flags = {JobIDFlagGet, ProfileFlag, OutputFormatFlag, JSONFlag, NoPromptFlag},
     .handler = Get},
    {.name = "list",
     .description_id = "env_list_job_command_description",
     .usage = "kc  {plugin} job list --resource-type RESOURCE_TYPE --id RESOURCE_ID "
              "[--limit LIMIT] [--offset OFFSET] [--profile PROFILE] [--output OUTPUT] [--all] "
              "[--json] [--no-prompt]",
     .flags = {JobResourceTypeFlag, JobResourceIDFlag, JobLimitFlag, JobOffsetFlag, ProfileFlag,
               OutputFormatFlag, AllFlag, JSONFlag, NoPromptFlag},
     .handler = List},
    {.name = "delete",
     .description_id = "env_delete_job_command_description",
     .usage = "kc  {plugin} job delete --id JOB_ID [--force] [--no-prompt]",
     .flags = {JobIDFlagForDelete, ForceFlagForDelete, NoPromptFlag},
     .handler = Delete},
    {.name = "update",
     .description_id = "env_update_job_command_description",
     .usage = "kc  {plugin} job update --id JOB_ID [--output OUTPUT] [--json] [--no-prompt]",
     .flags = {JobIDFlagPatch, OutputFormatFlag, JSONFlag, NoPromptFlag},
     .handler = Update},
    {.name = "logs",
     .description_id = "env_job_logs_command_description",
     .usage = "kc  {plugin} job logs --id JOB_ID [--log-prefix] [--log-header] [--no-prompt]",
     .flags = {JobIDFlagPatch, LogPrefixFlag, LogHeaderFlag, NoPromptFlag},
     .handler = Logs},
};

// The group answers to "job" and to "j", with the rows above as its subcommands.
constexpr Row kGroup = {
    .name = "job",
    .aliases = {"j"},
    .description_id = "vantrel_job_command_description",
    .usage = "kc {plugin} job",
    .subcommands = kRows,
};

}  // namespace

// The family is built from the compile-time kGroup, with FamilyUsageError passed as its
// usage-error handler.
cli::Command VantrelJobCommands(const Services& s) {
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

// The shared flag declarations of the command families: every flag variable with its declared
// name, kind, usage message id and value when not given, as one table. The usage texts are
// translated through a translator set at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/flag.h"

namespace utils {

// Declared names: a long name, optionally "," and a short name. The blanks before the comma
// of three of them are kept (the host's metadata shows them); the framework trims them.
inline constexpr std::string_view ActionDescriptionFlagName = "description, d";
// The short name "a" is also that of JobActionIDFlagName; only the long names differ.
inline constexpr std::string_view ActionIDFlagName = "act-id, a";
// Same declared name as NameFlagName; "n" is also the short name of CommandNameFlagName.
inline constexpr std::string_view ActionNameFlagName = "name, n";
// Short names may run to more than one letter, as "adr" here and "cid", "co", "if" and "in" below.
inline constexpr std::string_view AddressFlagName = "address, adr";
// Short names are case-sensitive text: "A" here is distinct from "a" of the action ids, as "C" of
// the credential is from "c" of the command object.
inline constexpr std::string_view AllFlagName = "all, A";
inline constexpr std::string_view BastionFlagName = "bastion, b";
inline constexpr std::string_view CommandNameFlagName = "command-name, n";
inline constexpr std::string_view CommandObjectFlagName = "command-object, c";
inline constexpr std::string_view CommandObjectIDFlagName = "command-object-id, cid";
inline constexpr std::string_view CommandOptionsFlagName = "command-options, co";
inline constexpr std::string_view CredentialFlagName = "credential, C";
// Identical to ActionDescriptionFlagName, and "d" is also DestinationFlagName's short name.
inline constexpr std::string_view DescriptionFlagName = "description, d";
inline constexpr std::string_view DestinationFlagName = "destination, d";
// EnvVarFileFlagName's "E" and EnvVarFlagName's "e" differ only in case.
inline constexpr std::string_view EnvVarFileFlagName = "env-file, E";
inline constexpr std::string_view EnvVarFlagName = "env, e";
// FileFlagName and ForceFlagName share "f", as GitTokenFlagName and GroupFlagName share "g".
inline constexpr std::string_view FileFlagName = "file, f";
inline constexpr std::string_view ForceFlagName = "force, f";
inline constexpr std::string_view GitTokenFlagName = "github-token, g";
inline constexpr std::string_view GroupFlagName = "group, g";
// IDFlagAliasName, IDFlagName and WorkspaceIDFlagName all declare "id, i", so their handles all
// read the flag named "id".
inline constexpr std::string_view IDFlagAliasName = "id, i";
inline constexpr std::string_view IDFlagName = "id, i";
inline constexpr std::string_view InputFileFlagName = "input-file, if";
inline constexpr std::string_view InputFlagName = "input, in";
// InventoryFlagName and InventoryINIFlagName share the short name "y".
inline constexpr std::string_view InventoryFlagName = "inventory, y";
inline constexpr std::string_view InventoryINIFlagName = "inventories-ini, y";
inline constexpr std::string_view JSONFlagName = "json, j";
inline constexpr std::string_view JobActionIDFlagName = "action-id, a";
// LimitFlagName and LocationFlagName share "l"; OffsetFlagName's short name is "m".
inline constexpr std::string_view LimitFlagName = "limit, l";
inline constexpr std::string_view LocationFlagName = "location, l";
// LogHeaderFlagName and LogPrefixFlagName back the two yes/no flags that shape job logs in the
// table.
inline constexpr std::string_view LogHeaderFlagName = "log-header, lh";
inline constexpr std::string_view LogPrefixFlagName = "log-prefix, lp";
inline constexpr std::string_view NameFlagName = "name, n";
// No comma: LongName returns the whole text and the flag has no short name, like
// ResourceQueryFlagName.
inline constexpr std::string_view NoPromptFlagName = "no-prompt";
inline constexpr std::string_view OffsetFlagName = "offset, m";
// OptionsFlagName and OutputFlagName share "o".
inline constexpr std::string_view OptionsFlagName = "options, o";
inline constexpr std::string_view OutputFlagName = "output, o";
// PlaybookNameFlagName and PrimaryKmsNameFlagName both give "pn" as short name.
inline constexpr std::string_view PlaybookNameFlagName = "playbook-name, pn";
// The KMS long names use underscores where the other flags use hyphens, and are read with them.
inline constexpr std::string_view PrimaryKeyCrnFlagName = "primary_crn, pc";
inline constexpr std::string_view PrimaryKmsEndPointFlagName = "primary_endpoint, pe";
// One of the three names with a blank before the comma; after LongName its long name is
// "primary_name".
inline constexpr std::string_view PrimaryKmsNameFlagName = "primary_name , pn";
inline constexpr std::string_view ProfileFlagName = "profile, p";
inline constexpr std::string_view QueryFileFlagName = "query-file, q";
// RegionFlagName and ResourceGroupFlagName share "r".
inline constexpr std::string_view RegionFlagName = "region, r";
inline constexpr std::string_view ResourceGroupFlagName = "resource-group, r";
// The long name is mixed case, "resourceID", and is matched as written.
inline constexpr std::string_view ResourceIDFlagName = "resourceID, rid";
inline constexpr std::string_view ResourceQueryFlagName = "resource-query";
inline constexpr std::string_view ResourceTypeFlagName = "resource-type, rt";
// A blank before the comma again; "s" is also the short name of SourceFlagName and StateFlagName.
inline constexpr std::string_view SchemeFlagName = "scheme , s";
inline constexpr std::string_view SecondaryKeyCrnFlagName = "secondary_crn, sc";
inline constexpr std::string_view SecondaryKmsEndPointFlagName = "secondary_endpoint, se";
inline constexpr std::string_view SecondaryKmsNameFlagName = "secondary_name , sn";
inline constexpr std::string_view SourceFlagName = "source, s";
inline constexpr std::string_view StateFlagName = "state, s";
inline constexpr std::string_view TargetFileFlagName = "target-file, tf";
// TargetFlagName and TypeFlagName share "t".
inline constexpr std::string_view TargetFlagName = "target, t";
// TemplateFlagName and TemplateIDFlagName have the same long name, "template", and differ only in
// short name, so a handle of either row reads the same flag.
inline constexpr std::string_view TemplateFlagName = "template, tr";
inline constexpr std::string_view TemplateIDFlagName = "template, tid";
inline constexpr std::string_view TypeFlagName = "type, t";
inline constexpr std::string_view VarfileFlagName = "var-file, vf";
// Same text as IDFlagName, so workspace handles read "id" too.
inline constexpr std::string_view WorkspaceIDFlagName = "id, i";

// A value filled into a usage text that is a format.
struct UsageFill {
  // kNone leaves the usage text unformatted; kNumber fills in number and kText fills in text, the
  // other member going unused.
  enum Kind { kNone, kNumber, kText } kind = kNone;
  int64_t number = 0;
  // A view: the table fills it only with string literals, which last for the whole program.
  std::string_view text;
};
// The fill of the rows whose usage text is not a format.
inline constexpr UsageFill NoFill{};
// LimitFlag and JobLimitFlag take FillNumber(200), the value their usage texts are formatted with.
constexpr UsageFill FillNumber(int64_t n) { return {UsageFill::kNumber, n, {}}; }
// The generic id usages take a verb, as FillText("delete"), FillText("get"), FillText("update") or
// FillText("upload TAR"), so one message id serves several rows.
constexpr UsageFill FillText(std::string_view t) { return {UsageFill::kText, 0, t}; }

// X(variable, declared name, kind, usage message id, fill, value when not given), in the order
// the flags are built. Only the integer flags have a value of their own when not given (-1);
// text flags read empty, text lists no values, yes/no flags no.
#define UTILS_FLAG_TABLE(X)                                                                        \
  X(WorkspaceIDFlagForAction, WorkspaceIDFlagName, kText, "action_id_flag_usage", NoFill, 0)       \
  X(WorkspaceIDFlagForLogs, WorkspaceIDFlagName, kText, "env_logs_id_flag_usage", NoFill, 0)       \
  X(WorkspaceIDFlagForUpdate, WorkspaceIDFlagName, kText, "env_update_id_flag_usage", NoFill, 0)   \
  X(WorkspaceIDFlagForGet, WorkspaceIDFlagName, kText, "env_get_id_flag_usage", NoFill, 0)         \
  X(WorkspaceIDFlagForGetAction, WorkspaceIDFlagName, kText, "env_action_workspace_id_flag_usage", \
    NoFill, 0)                                                                                     \
  X(WorkspaceIDFlagForDelete, WorkspaceIDFlagName, kText, "env_delete_id_flag_usage", NoFill, 0)   \
  X(WorkspaceIDFlagForUpload, WorkspaceIDFlagName, kText, "env_upload_id_flag_usage", NoFill, 0)   \
  X(TemplateIDFlag, TemplateIDFlagName, kText, "template_id_flag_usage", NoFill, 0)                \
  X(UploadFileFlag, FileFlagName, kText, "upload_flag_usage", NoFill, 0)                           \
  X(ActionIDFlagForLogs, ActionIDFlagName, kText, "env_logs_action_id_flag_usage", NoFill, 0)      \
  X(ActionIDFlagForGet, ActionIDFlagName, kText, "env_action_id_flag_usage", NoFill, 0)            \
  X(FileFlagForCreate, FileFlagName, kText, "env_create_file_flag_usage", NoFill, 0)               \
  X(FileFlagForUpdate, FileFlagName, kText, "env_update_file_flag_usage", NoFill, 0)               \
  X(TargetFlag, TargetFlagName, kTextList, "target_flag_usage", NoFill, 0)                         \
  X(VarfileFlag, VarfileFlagName, kTextList, "varfile_flag_usage", NoFill, 0)                      \
  X(JSONFlag, JSONFlagName, kBool, "json_flag_usage", NoFill, 0)                                   \
  X(OutputFormatFlag, OutputFlagName, kText, "output_flag_usage", NoFill, 0)                       \
  X(RegionFlag, RegionFlagName, kText, "region_flag_usage", NoFill, 0)                             \
  X(ForceFlag, ForceFlagName, kBool, "force_flag_usage", NoFill, 0)                                \
  X(ForceFlagForDelete, ForceFlagName, kBool, "env_delete_force_flag_usage", NoFill, 0)            \
  X(StateFlagForCreate, StateFlagName, kText, "env_create_state_flag_usage", NoFill, 0)            \
  X(GitTokenFlag, GitTokenFlagName, kText, "env_github_token_flag_usage", NoFill, 0)               \
  X(OffsetFlag, OffsetFlagName, kInt, "env_list_offset_flag_usage", NoFill, -1)                    \
  X(LimitFlag, LimitFlagName, kInt, "env_list_limit_flag_usage", FillNumber(200), -1)              \
  X(ActionNameFlag, ActionNameFlagName, kText, "env_action_create_name_flag_usage", NoFill, 0)     \
  X(ActionDescriptionFlag, ActionDescriptionFlagName, kText,                                       \
    "env_action_create_description_flag_usage", NoFill, 0)                                         \
  X(FileFlagForCreateAction, FileFlagName, kText, "env_action_create_file_flag_usage", NoFill, 0)  \
  X(LocationFlag, LocationFlagName, kText, "env_action_create_location_flag_usage", NoFill, 0)     \
  X(ResourceGroupFlag, ResourceGroupFlagName, kText,                                               \
    "env_action_create_resource_group_flag_usage", NoFill, 0)                                      \
  X(TemplateFlag, TemplateFlagName, kText, "env_action_create_template_flag_usage", NoFill, 0)     \
  X(CredentialFlag, CredentialFlagName, kText,                                                     \
    "Provide path of file that contains credential to access the target host", NoFill, 0)          \
  X(BastionFlag, BastionFlagName, kText, "env_action_create_bastion_flag_usage", NoFill, 0)        \
  X(TargetsFlag, TargetFlagName, kTextList, "env_action_create_target_flag_usage", NoFill, 0)      \
  X(TargetsFileFlag, TargetFileFlagName, kText,                                                    \
    "Provide file path to host INI file that contains all targets", NoFill, 0)                     \
  X(ActionIDFlagForDelete, IDFlagName, kText, "env_generic_action_id_flag_usage",                  \
    FillText("delete"), 0)                                                                         \
  X(ActionIDFlagGet, IDFlagName, kText, "env_generic_action_id_flag_usage", FillText("get"), 0)    \
  X(ActionIDFlagPatch, IDFlagName, kText, "env_generic_action_id_flag_usage", FillText("update"),  \
    0)                                                                                             \
  X(InputsFlag, InputFlagName, kTextList, "env_action_create_input_flag_usage", NoFill, 0)         \
  X(InputFileFlag, InputFileFlagName, kText, "env_action_create_input_file_flag_usage", NoFill, 0) \
  X(EnvVarFlag, EnvVarFlagName, kTextList, "env_action_create_env_flag_usage", NoFill, 0)          \
  X(EnvVarFileFlag, EnvVarFileFlagName, kText, "env_action_create_env_file_flag_usage", NoFill, 0) \
  X(NoPromptFlag, NoPromptFlagName, kBool, "no_prompt_flag_usage", NoFill, 0)                      \
  X(ProfileFlag, ProfileFlagName, kText, "env_action_profile_flag_usage", NoFill, 0)               \
  X(AllFlag, AllFlagName, kBool, "To list all jobs (including internal jobs)", NoFill, 0)          \
  X(InventoryFlag, InventoryFlagName, kText, "Inventory ID to get target host details", NoFill, 0) \
  X(UploadTarFileFlag, FileFlagName, kText, "Path of the .tar file to upload to an action",        \
    NoFill, 0)                                                                                     \
  X(ActionIDFlagForUpload, IDFlagName, kText, "env_generic_action_id_flag_usage",                  \
    FillText("upload TAR"), 0)                                                                     \
  X(FileFlagForCreateJob, FileFlagName, kText, "env_job_create_file_flag_usage", NoFill, 0)        \
  X(JobIDFlagGet, IDFlagName, kText, "env_generic_job_id_flag_usage", FillText("get"), 0)          \
  X(JobIDFlagForDelete, IDFlagName, kText, "env_generic_job_id_flag_usage", FillText("delete"), 0) \
  X(JobIDFlagPatch, IDFlagName, kText, "env_generic_job_id_flag_usage",                            \
    FillText("update/relaunch"), 0)                                                                \
  X(CommandObjectFlag, CommandObjectFlagName, kText, "env_job_command_object_flag_usage", NoFill,  \
    0)                                                                                             \
  X(CommandObjectIDFlag, CommandObjectIDFlagName, kText, "env_job_command_object_id_flag_usage",   \
    NoFill, 0)                                                                                     \
  X(CommandNameFlag, CommandNameFlagName, kText, "env_job_command_name_flag_usage", NoFill, 0)     \
  X(CommandOptionsFlag, CommandOptionsFlagName, kTextList, "env_job_command_options_flag_usage",   \
    NoFill, 0)                                                                                     \
  X(JobResourceTypeFlag, ResourceTypeFlagName, kText, "env_job_resource_type_flag_usage", NoFill,  \
    0)                                                                                             \
  X(JobResourceIDFlag, IDFlagName, kText, "env_job_resource_id_flag_usage", NoFill, 0)             \
  X(JobActionIDFlag, JobActionIDFlagName, kText, "env_job_resource_id_flag_usage", NoFill, 0)      \
  X(PlaybookNameFlag, PlaybookNameFlagName, kText, "env_job_playbook_name_flag_usage", NoFill, 0)  \
  X(LogPrefixFlag, LogPrefixFlagName, kBool, "Adds prefix of command executed in job logs",        \
    NoFill, 0)                                                                                     \
  X(LogHeaderFlag, LogHeaderFlagName, kBool,                                                       \
    "Used to convert command headers in job logs in Vantrel format", NoFill, 0)                    \
  X(JobOffsetFlag, OffsetFlagName, kInt, "env_list_offset_flag_usage", NoFill, -1)                 \
  X(JobLimitFlag, LimitFlagName, kInt,                                                             \
    "Maximum number of jobs to list. Ignored if a negative number is set. Maximum: %d",            \
    FillNumber(200), -1)                                                                           \
  X(LocationFlags, LocationFlagName, kText, "location_flag_usage", NoFill, 0)                      \
  X(SchemeFlag, SchemeFlagName, kText, "scheme_flag_usage", NoFill, 0)                             \
  X(GroupFlag, GroupFlagName, kText, "resource_flag_usage", NoFill, 0)                             \
  X(PrimaryKmsNameFlag, PrimaryKmsNameFlagName, kText, "primary_name_Flag_usage", NoFill, 0)       \
  X(SecondaryKmsNameFlag, SecondaryKmsNameFlagName, kText, "secondary_name_Flag_usage", NoFill, 0) \
  X(PrimaryKeyCrnFlag, PrimaryKeyCrnFlagName, kText, "primary_crn_Flag_usage", NoFill, 0)          \
  X(SecondaryKeyCrnFlag, SecondaryKeyCrnFlagName, kText, "secondary_crn_Flag_usage", NoFill, 0)    \
  X(PrimaryKmsEndPointFlag, PrimaryKmsEndPointFlagName, kText, "primary_endpoint_Flag_usage",      \
    NoFill, 0)                                                                                     \
  X(SecondaryKmsEndPointFlag, SecondaryKmsEndPointFlagName, kText,                                 \
    "secondary_endpoint_Flag_usage", NoFill, 0)                                                    \
  X(InventoryNameFlag, NameFlagName, kText, "Name of the inventory, which should be unique",       \
    NoFill, 0)                                                                                     \
  X(DescriptionFlag, DescriptionFlagName, kText, "Short description of the inventory", NoFill, 0)  \
  X(InventoryINIFlag, InventoryINIFlagName, kText,                                                 \
    "File path of INI format file that contains the host details", NoFill, 0)                      \
  X(ResourceQueryFlag, ResourceQueryFlagName, kTextList,                                           \
    "Pass resource query id. To pass multiple id's use it like: --resource-query id1 "             \
    "--resource-query id2 ...",                                                                    \
    NoFill, 0)                                                                                     \
  X(FileFlag, FileFlagName, kText,                                                                 \
    "Path to the JSON file containing the definition of the inventory", NoFill, 0)                 \
  X(IDFlag, IDFlagAliasName, kText, "Pass Inventory ID", NoFill, 0)                                \
  X(ResourceQueryNameFlag, NameFlagName, kText, "Name of the resource query", NoFill, 0)           \
  X(ResourceQueryTypeFlag, TypeFlagName, kText, "Type of the resource query. Like: vsi", NoFill,   \
    0)                                                                                             \
  X(QueryFileFlag, QueryFileFlagName, kText, "Path of the JSON file containing queries", NoFill,   \
    0)                                                                                             \
  X(AddressFlag, AddressFlagName, kText,                                                           \
    "The address argument is the address of the resource to mark as tainted", NoFill, 0)           \
  X(OptionsFlag, OptionsFlagName, kText, "Optional command-line flags", NoFill, 0)                 \
  X(SourceFlag, SourceFlagName, kText, "Source address of an item", NoFill, 0)                     \
  X(DestinationFlag, DestinationFlagName, kText, "Destination address of an item", NoFill, 0)      \
  X(FileFlagForCommands, FileFlagName, kText,                                                      \
    "Path to the JSON file containing the list of terraform commands", NoFill, 0)                  \
  X(OutputNameFlag, NameFlagName, kText,                                                           \
    "Optional output name to be specified for printing that value. If no output name is "          \
    "specified, it will print all the outputs for the root module",                                \
    NoFill, 0)                                                                                     \
  X(ResourceIDFlag, ResourceIDFlagName, kText,                                                     \
    "ID of the resource. ID is dependent on the resource type being imported", NoFill, 0)          \
  X(SharedDatasetFileFlagForCreate, FileFlagName, kText, "shared_dataset_create_file_flag_usage",  \
    NoFill, 0)                                                                                     \
  X(SharedDatasetIDFlagForUpdate, IDFlagName, kText, "shared_dataset_update_id_flag_usage",        \
    NoFill, 0)                                                                                     \
  X(SharedDatasetFileFlagForUpdate, FileFlagName, kText, "shared_dataset_update_file_flag_usage",  \
    NoFill, 0)                                                                                     \
  X(SharedDatasetIDFlagForGet, IDFlagName, kText, "shared_dataset_get_id_flag_usage", NoFill, 0)   \
  X(SharedDatasetIDFlagForDelete, IDFlagName, kText, "shared_dataset_delete_id_flag_usage",        \
    NoFill, 0)                                                                                     \
  X(SharedDatasetForceFlagForDelete, ForceFlagName, kBool,                                         \
    "shared_dataset_delete_force_flag_usage", NoFill, 0)

// The flag variables, named as the command families use them.
enum FlagVar : int {
// Each row's variable becomes an enumerator in table order, so it equals the row's index:
// WorkspaceIDFlagForAction is 0, WorkspaceIDFlagForLogs 1; kFlagVarCount, after the last, is the
// number of rows.
#define UTILS_FLAG_VAR(var, ...) var,
  UTILS_FLAG_TABLE(UTILS_FLAG_VAR)
#undef UTILS_FLAG_VAR
      kFlagVarCount
};

// A declared name's long name: the text before the comma, without the blanks before it.
constexpr std::string_view LongName(std::string_view declared) {
  // With no comma find gives npos and the whole text is kept; "primary_name , pn" becomes
  // "primary_name " and then "primary_name". Only blanks at the end are trimmed, none at the
  // start.
  std::string_view name = declared.substr(0, declared.find(','));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// One table row as data, in the column order of UTILS_FLAG_TABLE.
struct FlagRow {
  // The variable's own name, made by # from the table's first column.
  std::string_view variable;
  std::string_view name;
  cli::FlagKind kind;
  // Either a message id for the translator or, in some rows, the English text itself; Usage hands
  // both to the translator the same way.
  std::string_view usage_id;
  UsageFill fill;
  // -1 on the integer rows and 0 on all others, where it goes unused.
  int64_t int_default;
};

// The table's rows, indexed by FlagVar.
inline constexpr FlagRow kFlagRows[] = {
#define UTILS_FLAG_ROW(var, name, kind, usage_id, fill, int_default) \
  {#var, name, cli::FlagKind::kind, usage_id, fill, int_default},
    UTILS_FLAG_TABLE(UTILS_FLAG_ROW)
#undef UTILS_FLAG_ROW
};
// Keeps the enum and the array the same length, so indexing kFlagRows by any FlagVar below
// kFlagVarCount stays in range.
static_assert(std::size(kFlagRows) == kFlagVarCount);

// A view over the static array: no copy, valid for as long as the program runs.
inline std::span<const FlagRow> FlagTable() { return kFlagRows; }

// A flag of the table as a handle of its kind, through which handlers read its value
// (HandlerContext in commands/handler_context.h): the read gives the kind's own type, and a
// misspelt handle does not compile. A handle reads the flag of its long name on the command
// line, so that a shared step's handle serves every row of that name (the id flags, say); a
// command that declares no flag of the name reads as not given (test builds abort instead,
// see cli::Context).
template <cli::FlagKind K>
struct FlagHandle {
  // Value-initialized to 0, the first row, WorkspaceIDFlagForAction.
  FlagVar var{};
  // Usable at compile time: kLimitFlag.Name() is "limit", and kWorkspaceIDFlagForGet,
  // kActionIDFlagGet and kJobResourceIDFlag all give "id".
  constexpr std::string_view Name() const { return LongName(kFlagRows[var].name); }
};
using TextFlagHandle = FlagHandle<cli::FlagKind::kText>;
using IntFlagHandle = FlagHandle<cli::FlagKind::kInt>;
using BoolFlagHandle = FlagHandle<cli::FlagKind::kBool>;
using TextListFlagHandle = FlagHandle<cli::FlagKind::kTextList>;

// The handles, one per flag variable: kLimitFlag for LimitFlag.
#define UTILS_FLAG_HANDLE(var, name, kind, ...) \
  inline constexpr FlagHandle<cli::FlagKind::kind> k##var{var};
// One constant per row, typed by the row's kind: kLimitFlag is an IntFlagHandle, kJSONFlag a
// BoolFlagHandle, kTargetFlag a TextListFlagHandle.
UTILS_FLAG_TABLE(UTILS_FLAG_HANDLE)
#undef UTILS_FLAG_HANDLE

// Turns a message id into the text of the chosen locale; the identity until set.
using Translator = std::function<std::string(std::string_view id)>;
// Set at start-up, before the first flag is read; the flags are built anew from then on.
void SetFlagTranslator(Translator translate);

// The built flag: declared name, translated (and filled) usage, kind and default. The flags are
// built together on first use and read-only afterwards (one thread).
const cli::Flag& GetFlag(FlagVar var);
// The flags of one command, in the order given.
std::vector<cli::Flag> FlagList(std::initializer_list<FlagVar> vars);

}  // namespace utils

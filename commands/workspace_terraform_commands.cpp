/*
 * Turns flag values into one request for the service's command runner. ReadTerraformRequest finds
 * the operation's rule in kRules and checks that its required flags were given. It then reads each
 * listed flag under its Check into a Values table. Finally it either keeps the batch file path or
 * builds a batch of one command whose parameters JoinParams lays out. RunTerraformOperation feeds
 * it the context's flags, loads the batch file for the commands operation, sends the batch and
 * prints the result table with OK.
 */
#include "commands/workspace_terraform_commands.h"

#include <array>
#include <utility>
#include <vector>

#include "commands/common_steps.h"
#include "support/strings.h"
#include "utils/flags.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"

namespace commands {

namespace {

// How one flag is read: trimmed or as given, and when an empty value is refused.
enum class Check {
  // Trimmed, and refused when empty, including when the flag was not given.
  kTrimmedNotEmpty,
  kAsGivenNotEmpty,
  // Kept with its spaces, and refused only when given but empty.
  kAsGivenNotEmptyWhenSet,
  kTrimmedNotEmptyWhenSet,
  // Trimmed and never refused; an absent flag reads empty.
  kTrimmed,
};

// How the command parameters are joined from the values read.
enum class Params {
  kBatchFile,  // nothing to join: the batch comes from the file
  kOptionsAddress,
  kOptionsAddressResource,
  kSourceDestination,
  kStateList,
  kOutputName,
};

struct Read {
  utils::TextFlagHandle flag;
  Check check = Check::kTrimmed;
};

struct OperationRule {
  TerraformOperation op;
  std::string_view command;  // the Terraform command text
  // Flags that must be given at all. Presence is checked before any value, so an empty value still
  // passes here and is refused, if at all, by its Read.
  RowList<utils::TextFlagHandle, 3> required;
  RowList<Read, 4> reads;  // in reading order
  Params params;
};

using enum Check;
using utils::kAddressFlag, utils::kDestinationFlag, utils::kFileFlagForCommands,
    utils::kOptionsFlag, utils::kOutputNameFlag, utils::kResourceIDFlag, utils::kSourceFlag;
// Every operation's row declares this id flag.
constexpr utils::TextFlagHandle kIdFlag = utils::kWorkspaceIDFlagForUpdate;
constexpr Read kId{kIdFlag, kTrimmedNotEmpty};
// Options keep their spaces until JoinParams splits them into words; a value given as an empty
// string is refused.
constexpr Read kOptions{kOptionsFlag, kAsGivenNotEmptyWhenSet};
constexpr Read kAddress{kAddressFlag, kTrimmedNotEmpty};

// RuleOf searches this array by op, so its order need not follow the enum.
constexpr std::array kRules = {
    OperationRule{TerraformOperation::kCommands,
                  "",
                  {kIdFlag, kFileFlagForCommands},
                  {kId, Read{kFileFlagForCommands, kTrimmedNotEmpty}},
                  Params::kBatchFile},
    OperationRule{TerraformOperation::kTaint,
                  "taint",
                  {kIdFlag, kAddressFlag},
                  {kId, kOptions, kAddress},
                  Params::kOptionsAddress},
    OperationRule{TerraformOperation::kUntaint,
                  "untaint",
                  {kIdFlag, kAddressFlag},
                  {kId, kOptions, kAddress},
                  Params::kOptionsAddress},
    OperationRule{TerraformOperation::kStateShow,
                  "state show",
                  {kIdFlag, kAddressFlag},
                  {kId, kOptions, kAddress},
                  Params::kOptionsAddress},
    OperationRule{TerraformOperation::kStateRm,
                  "state rm",
                  {kIdFlag, kAddressFlag},
                  {kId, kOptions, kAddress},
                  Params::kOptionsAddress},
    OperationRule{
        TerraformOperation::kStateMv,
        "state mv",
        {kIdFlag, kSourceFlag, kDestinationFlag},
        {kId, Read{kSourceFlag, kAsGivenNotEmpty}, Read{kDestinationFlag, kTrimmedNotEmpty}},
        Params::kSourceDestination},
    OperationRule{TerraformOperation::kStateList,
                  "state list",
                  {kIdFlag},
                  {kId, kOptions, Read{kAddressFlag, kTrimmedNotEmptyWhenSet}},
                  Params::kStateList},
    OperationRule{TerraformOperation::kOutput,
                  "output",
                  {kIdFlag},
                  {kId, kOptions, Read{kOutputNameFlag, kTrimmed}},
                  Params::kOutputName},
    OperationRule{TerraformOperation::kImport,
                  "import",
                  {kIdFlag, kAddressFlag, kResourceIDFlag},
                  {kId, kOptions, kAddress, Read{kResourceIDFlag, kTrimmedNotEmpty}},
                  Params::kOptionsAddressResource},
};

const OperationRule& RuleOf(TerraformOperation op) {
  for (const OperationRule& row : kRules)
    if (row.op == op) return row;
  return kRules.front();  // every operation has a row
}

// The values read, by flag; a flag not given reads empty and is not set.
class Values {
 public:
  void Add(utils::TextFlagHandle flag, std::string value, bool set) {
    entries_.push_back({flag.var, std::move(value), set});
  }
  const std::string& Get(utils::TextFlagHandle flag) const { return Find(flag).value; }
  bool IsSet(utils::TextFlagHandle flag) const { return Find(flag).set; }

 private:
  struct Entry {
    utils::FlagVar flag = utils::kFlagVarCount;
    std::string value;
    bool set = false;
  };
  // A linear search over the few entries; a flag never added returns the shared empty entry, so
  // Get gives an empty string and IsSet false.
  const Entry& Find(utils::TextFlagHandle flag) const {
    static const Entry kNone;
    for (const Entry& e : entries_)
      if (e.flag == flag.var) return e;
    return kNone;
  }
  std::vector<Entry> entries_;
};

// Reads one flag by its rule; false when its value is refused.
bool ReadFlag(const Read& read, const FlagLookup& flags, Values& values) {
  std::optional<std::string> given = flags(read.flag);
  const bool set = given.has_value();
  // Only the two as-given checks keep spaces; every other check trims first, so a blank value is
  // already empty when the check runs.
  const bool trim = read.check != kAsGivenNotEmpty && read.check != kAsGivenNotEmptyWhenSet;
  std::string value = trim ? support::TrimSpace(given.value_or("")) : given.value_or("");
  switch (read.check) {
    case kTrimmedNotEmpty:
    case kAsGivenNotEmpty:
      if (value.empty()) return false;
      break;
    case kAsGivenNotEmptyWhenSet:
    case kTrimmedNotEmptyWhenSet:
      // An absent flag passes here with set false; only a value given and empty, after trimming
      // where it applies, is refused.
      if (set && value.empty()) return false;
      break;
    case kTrimmed:
      break;
  }
  // Absent flags are still recorded, with set false, so JoinParams can tell them from given ones.
  values.Add(read.flag, std::move(value), set);
  return true;
}

std::string JoinParams(Params params, const Values& v) {
  // The options' words joined by ","; blanks only join to nothing.
  const bool with_options = v.IsSet(kOptionsFlag);
  // As the tests show, "-x  -y" joins to -x,-y and a blank value to an empty string.
  // kOptionsAddress with options "  " therefore sends ",a.b", because with_options tests the flag
  // and not the words.
  const std::string options = support::Join(support::Fields(v.Get(kOptionsFlag)), ",");
  const std::string& address = v.Get(kAddressFlag);
  switch (params) {
    case Params::kBatchFile:
      return {};
    case Params::kOptionsAddress:
      return with_options ? options + "," + address : address;
    case Params::kOptionsAddressResource:
      return (with_options ? options + "," : std::string()) + address + "," +
             v.Get(kResourceIDFlag);
    case Params::kSourceDestination:
      return v.Get(kSourceFlag) + "," + v.Get(kDestinationFlag);
    case Params::kStateList:
      // Here the joined words decide, not the flag: options " " with address a sends a, and with
      // no address the options go alone, possibly empty.
      if (!v.IsSet(kAddressFlag)) return options;
      return options.empty() ? address : options + "," + address;
    case Params::kOutputName: {
      const std::string& name = v.Get(kOutputNameFlag);
      // Without options the name goes alone, even when empty; with options, a blank name leaves
      // the options alone.
      if (!with_options) return name;
      return name.empty() ? options : options + "," + name;
    }
  }
  return {};
}

// Command and CommandName both carry the command text, and the batch is named after it: state list
// gives state list operation.
vantrel::TerraformCommands OneCommandBatch(std::string_view command, std::string params) {
  vantrel::TerraformCommand one;
  one.Command = std::string(command);
  one.CommandName = std::string(command);
  one.CommandParams = std::move(params);
  vantrel::TerraformCommands batch;
  batch.Name = std::string(command) + " operation";
  batch.Commands = std::vector<vantrel::TerraformCommand>{std::move(one)};
  return batch;
}

}  // namespace

support::Error RunTerraformOperation(TerraformOperation op, UI& ui, const Services& s,
                                     const HandlerContext& ctx) {
  // The flags come from the rules (kRules).
  auto request =
      ReadTerraformRequest(op, [&ctx](utils::TextFlagHandle flag) -> std::optional<std::string> {
        if (!ctx.IsSet(flag)) return std::nullopt;
        return ctx.Get(flag);
      });
  if (!request) return MissingFlagUsage(ui, ctx);
  if (op == TerraformOperation::kCommands) {
    // The batch is sent as the file holds it.
    if (support::Error err = ReadPayloadFile(ui, request->batch_file, request->batch)) return err;
  }
  auto answer = s.api->RunTerraformCommands(request->workspace_id, request->batch);
  if (!answer) return ServiceFailure(ui, "failed_executing_action", answer.error());
  utils::PrintTerraformCommandResultTable(*answer, ui);
  ui.Ok();
  return {};
}

std::optional<TerraformRequest> ReadTerraformRequest(TerraformOperation op,
                                                     const FlagLookup& flags) {
  const OperationRule& row = RuleOf(op);
  for (utils::TextFlagHandle flag : row.required)
    if (!flags(flag)) return std::nullopt;
  Values values;
  for (const Read& read : row.reads)
    if (!ReadFlag(read, flags, values)) return std::nullopt;

  TerraformRequest request;
  // The id was trimmed by kId, which every rule reads first.
  request.workspace_id = values.Get(kIdFlag);
  if (row.params == Params::kBatchFile)
    request.batch_file = values.Get(kFileFlagForCommands);
  else
    request.batch = OneCommandBatch(row.command, JoinParams(row.params, values));
  return request;
}

}  // namespace commands

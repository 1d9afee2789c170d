// The Terraform operations on a workspace (commands, taint, untaint, state show/rm/mv/list,
// output, import): each reads its flags, builds or reads one batch of Terraform commands and
// has the service run it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/app.h"
#include "cli/context.h"
#include "commands/family.h"
#include "support/error.h"
#include "utils/flags.h"
#include "vantrel/models_v1.h"

namespace commands {

enum class TerraformOperation {
  kCommands,
  kTaint,
  kUntaint,
  kStateShow,
  kStateRm,
  kStateMv,
  kStateList,
  kOutput,
  kImport,
};

// A flag's value as given on the command line; nullopt when it was not given.
using FlagLookup = std::function<std::optional<std::string>(utils::TextFlagHandle flag)>;

// What an operation sends: the trimmed workspace id and, for kCommands, the trimmed path of
// the batch file, otherwise the batch of one command built from the flags.
struct TerraformRequest {
  std::string workspace_id;
  std::string batch_file;
  vantrel::TerraformCommands batch;
};

// The flags read and checked as the operation's rules say; nullopt when a required flag is
// missing or a value that must not be empty is (the handler's missing-flag usage).
std::optional<TerraformRequest> ReadTerraformRequest(TerraformOperation op,
                                                     const FlagLookup& flags);

// The one handler of the operations: flags, batch, request, the activity table and "OK".
support::Error RunTerraformOperation(TerraformOperation op, UI& ui, const Services& s,
                                     const HandlerContext& ctx);

// The handler a row of the workspace family names for one operation.
template <TerraformOperation op>
support::Error TerraformHandler(UI& ui, const Services& s, const HandlerContext& ctx) {
  return RunTerraformOperation(op, ui, s, ctx);
}

}  // namespace commands

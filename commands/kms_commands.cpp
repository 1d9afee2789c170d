/*
 * Builds the kms command family from constexpr rows, where each row gives a subcommand's usage,
 * flags, required flags and handler, and BuildFamily turns the tree into a cli::Command whose
 * handlers are bound to the services. Before any request the handlers check the scheme and the CRN
 * shapes and, on a bad value, fall back to the usage text. They then call the vantrel API and
 * report failures through ServiceFailure under a message id. Info and enable share one output
 * step, while instances ls prints only JSON.
 */
#include "commands/kms_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "commands/common_steps.h"
#include "config/constants.h"
#include "support/strings.h"
#include "utils/flags.h"
#include "utils/pretty_json.h"
#include "utils/tables_v1.h"
#include "vantrel/client.h"
#include "vantrel/kms.h"

namespace commands {

namespace {

// The encryption schemes the service knows, exactly as written (lower case).
constexpr std::array<std::string_view, 2> kSchemes = {"byok", "kyok"};

// The comparison is exact, so "BYOK" or any other spelling is refused.
bool KnownScheme(std::string_view scheme) {
  return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

// A key CRN's shape: ten ":"-separated parts, the ninth "key". Whether the key exists is the
// service's answer.
bool ValidateCRN(std::string_view crn) {
  // For example, "a:b:c:d:e:f:g:h:key:j" splits into ten parts with "key" at index 8 and passes;
  // "a:b:c:d:e:f:g:h:key" has nine parts and fails, as does "KEY" at index 8.
  const std::vector<std::string> parts = support::Split(crn, ":");
  return parts.size() == 10 && parts[8] == "key";
}

// The settings map takes every one of these flags that the command line sets.
// Each under its long name.
constexpr std::array<utils::TextFlagHandle, 9> kSettingsFlags = {
    utils::kLocationFlags,        utils::kSchemeFlag,          utils::kGroupFlag,
    utils::kPrimaryKmsNameFlag,   utils::kPrimaryKeyCrnFlag,   utils::kPrimaryKmsEndPointFlag,
    utils::kSecondaryKmsNameFlag, utils::kSecondaryKeyCrnFlag, utils::kSecondaryKmsEndPointFlag};

// The KMS output step: JSON when asked for (no "OK"), otherwise the table and "OK" whatever
// `output` says, without the format warning of the other commands.
support::Error PrintResponse(UI& ui, const HandlerContext& ctx,
                             const vantrelserviceapiv1::KMSSettings& settings) {
  if (JsonRequested(ctx)) {
    // A true result from PrintPrettyJSON is reported through JsonPrintFailure, yet the handler
    // still returns no error.
    if (utils::PrintPrettyJSON(settings, ui)) JsonPrintFailure(ui);
    return {};
  }
  utils::PrintKMSettingsTable(settings, ui);
  ui.Ok();
  return {};
}

support::Error Info(UI& ui, const Services& s, const HandlerContext& ctx) {
  // The location flag's value goes to the API as typed.
  auto settings = s.api->GetKMSInfo(ctx.Get(utils::kLocationFlags));
  // A failed call ends here with the service's error under the message id; nothing is printed to
  // standard output.
  if (!settings) return ServiceFailure(ui, "failed_getting_info", settings.error());
  return PrintResponse(ui, ctx, *settings);
}

support::Error Enable(UI& ui, const Services& s, const HandlerContext& ctx) {
  const std::string secondary_crn = ctx.Get(utils::kSecondaryKeyCrnFlag);
  // All checks run before the map is built, so a bad scheme or CRN sends nothing. An empty
  // secondary CRN skips its shape check, which lets "--secondary_crn ''" through.
  if (!KnownScheme(ctx.Get(utils::kSchemeFlag)) ||
      !ValidateCRN(ctx.Get(utils::kPrimaryKeyCrnFlag)) ||
      (!secondary_crn.empty() && !ValidateCRN(secondary_crn)))
    return MissingFlagUsage(ui, ctx);

  // Keyed by each flag's long name; flags that are not set never enter it.
  vantrel::KMSSettingsMap settings;
  // IsSet and not emptiness decides: a secondary flag given as an empty string enters the map with
  // an empty value, while one that is absent does not.
  for (utils::TextFlagHandle flag : kSettingsFlags)
    if (ctx.IsSet(flag)) settings.emplace(flag.Name(), ctx.Get(flag));
  // The service's answer is the settings that get printed, not the map that was sent.
  auto enabled = s.api->EnableKMS(settings);
  if (!enabled) return ServiceFailure(ui, "failed_enable_kms", enabled.error());
  return PrintResponse(ui, ctx, *enabled);
}

support::Error Instances(UI& ui, const Services& s, const HandlerContext& ctx) {
  // The row's required list only ensures the flag is present; this check also refuses values such
  // as "hyok".
  if (!KnownScheme(ctx.Get(utils::kSchemeFlag))) return MissingFlagUsage(ui, ctx);
  // The location and scheme go in as typed, and the answer is printed as it comes back.
  auto found = s.api->ListInstances(ctx.Get(utils::kLocationFlags), ctx.Get(utils::kSchemeFlag));
  if (!found) return ServiceFailure(ui, "failed_kms_instance", found.error());
  // JSON only, whatever json and output say.
  if (utils::PrintPrettyJSON(*found, ui)) JsonPrintFailure(ui);
  return {};
}

// ---- the command tree ----

using namespace utils;

// The only subcommand of instances; it requires both location and scheme.
constexpr Row kInstancesRows[] = {
    {.name = "ls",
     .description_id = "ls_command_description",
     .usage = "kc {plugin} kms instances ls --location LOCATION_NAME --scheme ENCRYPTION_SCHEME "
              "[--output OUTPUT][--json]",
     .flags = {LocationFlags, SchemeFlag, JSONFlag, OutputFormatFlag},
     .required = {LocationFlags, SchemeFlag},
     .handler = Instances},
};

// The instances row has subcommands and no handler, so giving it without ls prints its help.
constexpr Row kRows[] = {
    {.name = "info",
     .description_id = "info_command_description",
     .usage = "kc {plugin} kms info --location LOCATION_NAME [--output OUTPUT][--json]",
     .flags = {LocationFlags, JSONFlag, OutputFormatFlag},
     .required = {LocationFlags},
     .handler = Info},
    {.name = "enable",
     .description_id = "enable_command_description",
     .usage = "kc {plugin} kms enable --location LOCATION_NAME --scheme ENCRYPTION_SCHEME "
              "--group RESOURCE_GROUP --primary_name PRIMARY_KMS_NAME "
              "--primary_crn PRIMARY_KEY_CRN --primary_endpoint PRIMARY_KMSPRIVATEENDPOINT "
              "[--secondary_name SECONDARY_KMS_NAME] [--secondary_crn SECONDARY_KEY_CRN] "
              "[--secondary_endpoint SECONDARY_KMSPRIVATEENDPOINT] [--output OUTPUT] [--json]",
     .flags = {LocationFlags, SchemeFlag, GroupFlag, PrimaryKmsNameFlag, PrimaryKeyCrnFlag,
               PrimaryKmsEndPointFlag, SecondaryKmsNameFlag, SecondaryKeyCrnFlag,
               SecondaryKmsEndPointFlag, OutputFormatFlag, JSONFlag},
     .required = {LocationFlags, SchemeFlag, GroupFlag, PrimaryKmsNameFlag, PrimaryKeyCrnFlag,
                  PrimaryKmsEndPointFlag},
     .handler = Enable},
    {.name = "instances",
     .description_id = "instances_command_description",
     .usage = "kc {plugin} kms instances [--output OUTPUT][--json]",
     .subcommands = kInstancesRows},
};

// The root of the tree; BuildFamily resolves these rows at compile time through the template
// argument.
constexpr Row kGroup = {
    .name = "kms",
    .description_id = "kms_command_description",
    .usage = "kc {plugin} kms",
    .subcommands = kRows,
};

}  // namespace

// FamilyUsageError goes to BuildFamily together with the services; the handlers themselves come
// from the rows.
cli::Command SettingsCommands(const Services& s) {
  return BuildFamily<kGroup>(s, FamilyUsageError);
}

}  // namespace commands

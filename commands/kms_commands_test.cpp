/*
 * Checks the kms family through a table of cases run by one FamilyRunner: arguments, the exchanges
 * the fake service expects and answers, and the expected output, error and exit code. After each
 * case it also inspects every recorded request, requiring the bearer token and a JSON Accept
 * header and refusing four other headers. Helpers build the full enable argument list and a
 * matcher that compares the enable body as JSON, so member order does not matter.
 */
#include "commands/kms_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/family_test_support.h"

namespace commands {
namespace {

using family_test::Exchange;
using family_test::Failing;
using family_test::FamilyCase;
using family_test::FamilyRunner;
using family_test::kUsage;
using ::testing::StartsWith;

// Ten parts with "key" ninth, so ValidateCRN accepts it.
const char kCrn[] = "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:0f1e2d3c";
// Differs from kCrn only in its last part, so a body match tells the secondary key from the
// primary.
const char kCrn2[] = "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:4b5a6978";

// The settings record returned by info and enable; it has only a primary key, so the table shows
// one key row.
const char kSettings[] =
    R"({"location":"us-south","encryption_scheme":"byok","resource_group":"Default",)"
    R"("primary_crk":{"kms_name":"kp","kms_private_endpoint":"https://p","key_crn":"crn:1"}})";
// The table form: a header, one row per key with the scheme repeated, a blank row, then OK.
const char kSettingsTable[] =
    "Type      Encryption Scheme   KMS Name   KMS Private Endpoint   Key CRN   \n"
    "primary   byok                kp         https://p              crn:1   \n"
    "          \n"
    "OK\n";
// The JSON form: two-space indent, members in the record's order, and no OK line.
const char kSettingsJson[] =
    "{\n  \"location\": \"us-south\",\n  \"encryption_scheme\": \"byok\",\n"
    "  \"resource_group\": \"Default\",\n  \"primary_crk\": {\n    \"kms_name\": \"kp\",\n"
    "    \"kms_private_endpoint\": \"https://p\",\n    \"key_crn\": \"crn:1\"\n  }\n}\n";

// The nine settings flags of enable with their required ones first; extra ones are appended.
std::vector<std::string> Enable(std::vector<std::string> extra = {}) {
  // All six required flags in long form, with values that match kSettings and EnableBody.
  std::vector<std::string> args = {"kms",
                                   "enable",
                                   "--location",
                                   "us-south",
                                   "--scheme",
                                   "byok",
                                   "--group",
                                   "Default",
                                   "--primary_name",
                                   "kp",
                                   "--primary_crn",
                                   kCrn,
                                   "--primary_endpoint",
                                   "https://p"};
  // Extra flags go after the required ones, which is how cases add secondary keys or output
  // formats.
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The body the generated client sends for Enable() and what is appended, compared as JSON.
family_test::TextMatcher EnableBody(const std::string& secondary = "") {
  // The primary key is always present; the secondary text is spliced in before the closing brace,
  // so callers start it with a comma, e.g. R"(,"secondary_crk":{...})".
  const std::string want =
      std::string(
          R"({"location":"us-south","encryption_scheme":"byok","resource_group":"Default",)") +
      R"("primary_crk":{"kms_name":"kp","kms_private_endpoint":"https://p","key_crn":")" + kCrn +
      "\"}" + secondary + "}";
  // Parsing the body with exceptions off turns malformed text into a discarded value, which
  // compares unequal instead of throwing inside the matcher.
  return ::testing::Truly([want](const std::string& body) {
    // Members in any order: the generated client writes them sorted.
    return nlohmann::json::parse(body, nullptr, false) == nlohmann::json::parse(want);
  });
}

// The info request for us-south; the query is built from the location flag.
const char kInfoTarget[] = "/v2/settings/kms?location=us-south";

// What a run shows for its arguments and the service's answers, one row per behaviour. Every
// request goes through the generated client: the bearer token and none of the plug-in's headers.
TEST(KmsCommandsTest, Cases) {
  // The runner builds the tree from SettingsCommands.
  FamilyRunner runner{SettingsCommands};
  // Help pages are long, so only their opening is compared.
  const auto help_of = [](const std::string& rest) {
    return StartsWith(std::string(kUsage) + rest);
  };
  // The start of every info failure; the extracted message follows it.
  const std::string info_failed = "FAILED\nCould not get vantrel kms info.\n\n";

  // Each failing info row sets one message field: errors[].message wins over error, error over
  // message, and message over errorMessage; a body that is not JSON falls back to the status text,
  // and a "null" success counts as having no record. For enable, a secondary name alone sends no
  // secondary_crk, while an empty CRN and endpoint both set send one with empty values. "-o JSON"
  // in capitals keeps the table, and lower-case json switches to JSON.
  const FamilyCase cases[] = {
      // Groups without a subcommand: their help.
      {.name = "group", .args = {"kms"}, .out = help_of("NAME:\n   doduzivevo vantrel kms - ")},
      {.name = "instances group",
       .args = {"kms", "instances"},
       .out = help_of("NAME:\n   doduzivevo vantrel kms instances - ")},

      // Missing flags, unknown schemes and CRNs of the wrong shape: usage, nothing sent.
      {.name = "info without location",
       .args = {"kms", "info"},
       .out = help_of(
           "NAME:\n   info - doduzivevo vantrel kms info.\n\nUSAGE:\n   kc vantrel kms info "
           "--location LOCATION_NAME [--output OUTPUT][--json]\n")},
      {.name = "enable without primary endpoint",
       .args = {"kms", "enable", "-l", "us-south", "-s", "byok", "-g", "Default", "-pn", "kp",
                "-pc", kCrn},
       .out = help_of(
           "NAME:\n   enable - Encrypt your data by enabling KMS in the location.\n\nUSAGE:\n"
           "   kc vantrel kms enable --location LOCATION_NAME --scheme ENCRYPTION_SCHEME "
           "--group RESOURCE_GROUP --primary_name PRIMARY_KMS_NAME --primary_crn "
           "PRIMARY_KEY_CRN --primary_endpoint PRIMARY_KMSPRIVATEENDPOINT "
           "[--secondary_name SECONDARY_KMS_NAME] [--secondary_crn SECONDARY_KEY_CRN] "
           "[--secondary_endpoint SECONDARY_KMSPRIVATEENDPOINT] [--output OUTPUT] [--json]\n")},
      {.name = "enable with a scheme in capitals",
       .args = {"kms", "enable", "-l", "us-south", "-s", "BYOK", "-g", "Default", "-pn", "kp",
                "-pc", kCrn, "-pe", "https://p"},
       .out = help_of("NAME:\n   enable - ")},
      {.name = "enable with a nine-part CRN",
       .args = {"kms", "enable", "-l", "x", "-s", "kyok", "-g", "g", "-pn", "n", "-pc",
                "a:b:c:d:e:f:g:h:key", "-pe", "e"},
       .out = help_of("NAME:\n   enable - ")},
      {.name = "enable with a CRN whose ninth part is not key",
       .args = {"kms", "enable", "-l", "x", "-s", "kyok", "-g", "g", "-pn", "n", "-pc",
                "a:b:c:d:e:f:g:h:KEY:j", "-pe", "e"},
       .out = help_of("NAME:\n   enable - ")},
      {.name = "enable with a bad secondary CRN",
       .args = Enable({"--secondary_crn", "crn:v1"}),
       .out = help_of("NAME:\n   enable - ")},
      {.name = "ls without scheme",
       .args = {"kms", "instances", "ls", "--location", "us-south"},
       .out = help_of(
           "NAME:\n   ls - List KMS instances in your Korvo Cloud account.\n\nUSAGE:\n"
           "   kc vantrel kms instances ls --location LOCATION_NAME --scheme ENCRYPTION_SCHEME "
           "[--output OUTPUT][--json]\n")},
      {.name = "ls with an unknown scheme",
       .args = {"kms", "instances", "ls", "-l", "us-south", "-s", "hyok"},
       .out = help_of("NAME:\n   ls - ")},

      // info: the table and OK whatever output says but json; JSON without OK.
      {.name = "info",
       .args = {"kms", "info", "--location", "us-south"},
       .requests = {{"GET", kInfoTarget, 200, kSettings}},
       .out = kSettingsTable},
      {.name = "info with output text",
       .args = {"kms", "info", "-l", "us-south", "-o", "JSON"},
       .requests = {{"GET", kInfoTarget, 200, kSettings}},
       .out = kSettingsTable},
      {.name = "info as json",
       .args = {"kms", "info", "-l", "us-south", "--output", "json"},
       .requests = {{"GET", kInfoTarget, 200, kSettings}},
       .out = kSettingsJson},
      {.name = "info with an escaped location",
       .args = {"kms", "info", "-l", "us south&x=1", "-j=false"},
       .requests = {{"GET", "/v2/settings/kms?location=us+south%26x%3D1", 200, kSettings}},
       .out = kSettingsJson},

      // The service's message as the generated client extracts it.
      {.name = "info: errors[].message",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {Failing("GET", kInfoTarget, 404,
                            R"({"errors":[{"message":"no settings here"}],"error":"no"})")},
       .err = info_failed + "no settings here\n",
       .exit_code = 1},
      {.name = "info: error",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {Failing("GET", kInfoTarget, 400, R"({"error":"bad location","message":"no"})")},
       .err = info_failed + "bad location\n",
       .exit_code = 1},
      {.name = "info: message",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {Failing("GET", kInfoTarget, 403,
                            R"({"message":"not yours","errorMessage":"no"})")},
       .err = info_failed + "not yours\n",
       .exit_code = 1},
      {.name = "info: errorMessage",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {Failing("GET", kInfoTarget, 409, R"({"errorMessage":"busy"})")},
       .err = info_failed + "busy\n",
       .exit_code = 1},
      {.name = "info: the status text",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {Failing("GET", kInfoTarget, 502, "not json")},
       .err = info_failed + "Bad Gateway\n",
       .exit_code = 1},
      {.name = "info: a success without a record",
       .args = {"kms", "info", "-l", "us-south"},
       .requests = {{"GET", kInfoTarget, 200, "null"}},
       .err = info_failed + "The service's answer holds no record.\n",
       .exit_code = 1},

      // enable: the primary key always, the secondary one with its CRN and endpoint only.
      {.name = "enable",
       .args = Enable({"-o", "table"}),
       .requests = {{"PUT", "/v2/settings/kms", 200, kSettings, EnableBody()}},
       .out = kSettingsTable},
      {.name = "enable as json",
       .args = Enable({"-o", "json"}),
       .requests = {{"PUT", "/v2/settings/kms", 200, kSettings, EnableBody()}},
       .out = kSettingsJson},
      {.name = "enable with a secondary name alone",
       .args = Enable({"--secondary_name", "ks"}),
       .requests = {{"PUT", "/v2/settings/kms", 200, kSettings, EnableBody()}},
       .out = kSettingsTable},
      {.name = "enable with an empty secondary CRN alone",
       .args = Enable({"--secondary_crn", ""}),
       .requests = {{"PUT", "/v2/settings/kms", 200, kSettings, EnableBody()}},
       .out = kSettingsTable},
      {.name = "enable with empty secondary CRN and endpoint",
       .args = Enable({"-sc", "", "-se", ""}),
       .requests = {{"PUT", "/v2/settings/kms", 200, kSettings,
                     EnableBody(R"(,"secondary_crk":{"kms_private_endpoint":"","key_crn":""})")}},
       .out = kSettingsTable},
      {.name = "enable with a secondary key",
       .args = Enable({"-sn", "ks", "-sc", kCrn2, "-se", "https://s"}),
       .requests =
           {{"PUT", "/v2/settings/kms", 200, kSettings,
             EnableBody(
                 std::string(
                     R"(,"secondary_crk":{"kms_name":"ks","kms_private_endpoint":"https://s","key_crn":")") +
                 kCrn2 + "\"}")}},
       .out = kSettingsTable},
      {.name = "enable fails",
       .args = Enable(),
       .requests = {Failing("PUT", "/v2/settings/kms", 400,
                            R"({"errors":[{"message":"key not found"}]})")},
       .err = "FAILED\nfailed enabling KMS in the location.\n\nkey not found\n",
       .exit_code = 1},

      // instances ls: JSON only.
      {.name = "ls",
       .args = {"kms", "instances", "ls", "-l", "us-south", "-s", "kyok", "-o", "table"},
       .requests =
           {{"GET", "/v2/settings/kms_instances?encryption_scheme=kyok&location=us-south", 200,
             R"({"total_count":1,"limit":100,"offset":0,"kms_instances":[{"kms_name":"kp","keys":[{"name":"k1"}]}]})"}},
       .out =
           "{\n  \"total_count\": 1,\n  \"limit\": 100,\n  \"offset\": 0,\n  \"kms_instances\": [\n"
           "    {\n      \"kms_name\": \"kp\",\n      \"keys\": [\n        {\n          \"name\": "
           "\"k1\"\n"
           "        }\n      ]\n    }\n  ]\n}\n"},
      {.name = "ls fails",
       .args = {"kms", "instances", "ls", "-l", "us-south", "-s", "byok"},
       .requests = {Failing(
           "GET", "/v2/settings/kms_instances?encryption_scheme=byok&location=us-south", 500, "")},
       .err = "FAILED\nfailed getting list of KMS instances and available root keys.\n\nInternal "
              "Server Error\n",
       .exit_code = 1},
  };
  // Header checks follow every case, including those that send nothing, where the request list is
  // empty.
  for (const FamilyCase& c : cases) {
    // Check returns what the run recorded, including each request the fake service received.
    auto o = runner.Check(c);
    for (const auto& r : o.requests) {
      // Tags every header failure with its case name.
      SCOPED_TRACE(c.name);
      // Exactly one Authorization value, the bearer token of the runner's client.
      EXPECT_THAT(r.HeaderValues("Authorization"), ::testing::ElementsAre("Bearer test-token"));
      EXPECT_THAT(r.HeaderValues("Accept"), ::testing::ElementsAre("application/json"));
      // None of these may appear on a kms request, including the refresh-token header that the job
      // family's run sends.
      for (const char* name : {"Accept-Language", "Korvo-Vantrel-RequestOrigin",
                               "Korvo-Vantrel-RequestId", "Refresh_token"})
        EXPECT_FALSE(r.HasHeader(name)) << name;
    }
  }
}

}  // namespace
}  // namespace commands

/*
 * Tests the start-up records of the API library. Each log pattern that ApiLib compiles is matched
 * against a sample line and its capture groups are checked. The policy metric templates are
 * checked for sorted names and zero counts, and the constant lookup tables for a few rows. The two
 * resource-doc templates are rendered from small documents, and the output is searched for the
 * exact Terraform text they must produce.
 */
#include "backend/apilibs/api_libs.h"

#include <gtest/gtest.h>

#include "backend/apilibs/lookup_tables_test_support.h"
#include "backend/apilibs/policy_tables.h"
#include "backend/apilibs/resource_docs.h"

namespace backend::apilibs {
namespace {

TEST(ApiLibPatternsTest, CompileAndMatchTheirLogLines) {
  const ApiLib& lib = InitApiLib();
  std::string a, b, c;
  // The pattern captures an upper-case letter that follows a lower-case one; in "camelCase" the
  // first such pair is "lC", so the group holds "C".
  EXPECT_TRUE(RE2::PartialMatch("camelCase", *lib.clusterDetailsRegex, &a));
  EXPECT_EQ(a, "C");
  const std::string ansible =
      "2021/03/04 05:06:07 Terraform apply | null_resource.x (ansible): TASK [ping]";
  // Group 1 runs from the timestamp through the optional "Terraform apply | " prefix and the
  // "null_resource.x (ansible): " label, and stops before the task text.
  EXPECT_TRUE(RE2::PartialMatch(ansible, *lib.relogTfAnsible, &a));
  EXPECT_EQ(a, "2021/03/04 05:06:07 Terraform apply | null_resource.x (ansible): ");
  // The banner sits between other lines, so the (?m) anchors ^ and $ must match at the newlines
  // for it to match; the three groups split it around the word Terraform.
  const std::string banner =
      "text\n 2021/03/04 05:06:07 \033[1m----- Terraform PLAN -----\033[21m\033[0m\nmore";
  EXPECT_TRUE(RE2::PartialMatch(banner, *lib.relogTfCmd1, &a, &b, &c));
  EXPECT_EQ(b, "Terraform");
  // This pattern opens with a newline instead of ^, so the sample needs text before the line;
  // group 1 ends at the timestamp.
  EXPECT_TRUE(
      RE2::PartialMatch("x\n2021/03/04 05:06:07 Starting command: terraform init -input=false",
                        *lib.relogTfCmd2, &a));
  EXPECT_EQ(a, "2021/03/04 05:06:07");
  EXPECT_TRUE(RE2::PartialMatch("2021/03/04 05:06:07 Terraform plan | Refreshing",
                                *lib.relogTfPrefix, &a, &b, &c));
  EXPECT_EQ(b, "Terraform plan | ");
  EXPECT_EQ(c, "Refreshing");
  // The Terraform prefix is optional here ({0,1}), so a line with only a timestamp and a
  // null_resource label still splits into three parts.
  EXPECT_TRUE(RE2::PartialMatch("2021/03/04 05:06:07 null_resource.a: Creating: x",
                                *lib.relogTfNullResource, &a, &b, &c));
  EXPECT_EQ(b, "null_resource.a: ");
  EXPECT_EQ(c, "Creating: x");
}

TEST(PolicyTablesTest, SortedKeysOfTheClientTemplate) {
  auto keys = SortedMapKeys(InitPolicyTables().clientMetsMapTemplate);
  // All 16 client names come back in byte order, so "ClientMetsErrors" sorts ahead of
  // "ConnectErrors" ('l' before 'o').
  ASSERT_EQ(keys.size(), 16u);
  EXPECT_EQ(keys[0], "ClientMetsErrors");
  EXPECT_EQ(keys[1], "ConnectErrors");
  EXPECT_EQ(keys[2], "Failures");
  EXPECT_EQ(keys.back(), "Timeouts");
  // The key is streamed on failure to name the non-zero count.
  for (const auto& [k, v] : InitPolicyTables().pdpCacheMetsMapTemplate) EXPECT_EQ(v, 0u) << k;
}

TEST(LookupTablesTest, HoldTheirRows) {
  // A set member gives 1, and a key absent from the table, such as KMS04 among the registration
  // schemes, gives an empty optional.
  EXPECT_EQ(Lookup(supportedCRN, "qv-crypto"), 1);
  EXPECT_FALSE(Lookup(RegistrationSchemes, "KMS04"));
  EXPECT_EQ(Lookup(EncryptionSchemes, "KMS04"), 1);
  EXPECT_EQ(Lookup(subTypeMap, "kyok"), "qv-crypto");
  EXPECT_EQ(Lookup(kmsVersionMap, "byok"), "KMS10");
  EXPECT_EQ(Lookup(rc2MsgLevel, 500), "E");
}

// Both templates treat the null_resource type differently from every other type.
ResourceDoc NullResource(TextMap attrs) {
  return {"resource", "null_resource", "n", std::move(attrs)};
}

TEST(ResourceDocsTest, TfTemplateWritesProvidersAndResources) {
  const ApiLib& lib = InitApiLib();
  TfDocs docs{{"korvo", {{"region", "us-south"}}},
              {"helm", {{"host", "h"}}},
              {NullResource({{"command", "ls"}}),
               {"resource",
                "helm_release",
                "r",
                {{"depends_on", "[a]"}, {"name", "x"}, {"offering_version", "v = 1"}}}}};
  // Attributes come from std::map, so they render in ascending key order: depends_on, then name,
  // then offering_version.
  auto out = RenderTf(*lib.tfTemplate, docs);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_NE(out->find("provider \"korvo\" {\n  region = \"us-south\"\n}"), std::string::npos)
      << *out;
  EXPECT_NE(out->find("namespace  = \"vantrel\""), std::string::npos);
  EXPECT_NE(out->find("  kubernetes {\n    host = \"h\"\n  }"), std::string::npos) << *out;
  EXPECT_NE(out->find("resource \"null_resource\" \"n\" {\n  provisioner \"local-exec\" {\n    "
                      "command =  \"ls\"\n  }\n}"),
            std::string::npos)
      << *out;
  // The null_resource has no offering_version attribute, so no triggers block is written.
  EXPECT_EQ(out->find("triggers"), std::string::npos);
  // For a type other than null_resource, depends_on is written unquoted and the offering_version
  // value is written as a bare line, so "v = 1" appears exactly as given.
  EXPECT_NE(out->find("  depends_on = [a]\n  name = \"x\"\n  v = 1\n}"), std::string::npos) << *out;
}

TEST(ResourceDocsTest, ScriptTemplatePutsKubeconfigInItsEnvironmentAndWritesOutputs) {
  const ApiLib& lib = InitApiLib();
  // KUBECONFIG goes into the provisioner's environment block instead of a plain line, and
  // offering_version becomes a trigger.
  ScriptDocs docs{{NullResource({{"KUBECONFIG", "/k"}, {"offering_version", "1"}})},
                  {{"url", "u"}}};
  auto out = RenderScript(*lib.scriptTemplate, docs);
  ASSERT_TRUE(out) << out.error().Text();
  EXPECT_NE(out->find("    environment {\n      KUBECONFIG = \"/k\"\n    }\n  }"),
            std::string::npos)
      << *out;
  EXPECT_NE(out->find("  triggers = {\n    offering_version = \"1\"\n  }"), std::string::npos)
      << *out;
  // The output map is written as quoted key-value pairs inside the resource_cloud output.
  EXPECT_NE(out->find("output \"resource_cloud\" {\n  value = {\n    \"url\" = \"u\"\n  }\n}"),
            std::string::npos)
      << *out;
}

}  // namespace
}  // namespace backend::apilibs

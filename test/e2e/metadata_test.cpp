#include <gtest/gtest.h>

#include "test/harness/process.h"

namespace {

using testing_support::VantrelRunner;

const char kMetadata[] =
    R"({"Name":"vantrel","Aliases":null,"Version":{"Major":1,"Minor":5,"Build":5},)"
    R"("MinCliVersion":{"Major":0,"Minor":15,"Build":1},)"
    R"("Namespaces":[{"ParentName":"","Name":"vantrel","Aliases":["terraform"],)"
    R"("Description":"Korvo Cloud Vantrel plug-in","Stage":""}],"Commands":[)"
    R"({"Namespace":"vantrel","Name":"workspace","Alias":"","Aliases":null,)"
    R"("Description":"Create and manage workspaces. workspaces let you define the source control repository that contains your Terraform configuration and pass workspace-specific variables.",)"
    R"("Usage":"kc vantrel workspace","Flags":[],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"action","Alias":"","Aliases":null,)"
    R"("Description":"Create and manage Vantrel actions. Action let you define the source control repository that contains your playbook yamls etc. and pass environment-specific variables.",)"
    R"("Usage":"kc  vantrel action","Flags":[],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"job","Alias":"","Aliases":null,)"
    R"("Description":"Create and manage Vantrel jobs. Job let you manage all the jobs like creating/deleting/updating/retrieving.",)"
    R"("Usage":"kc vantrel job","Flags":[],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"plan","Alias":"","Aliases":null,"Description":"Create a plan for an workspace. Plans show how resources would change if you applied the latest version of your workspace configuration.","Usage":"kc vantrel plan --id WORKSPACE_ID[--output OUTPUT][--json]","Flags":[{"Name":"id, i","Description":"ID of the workspace that you want to run an action against.","HasValue":true,"Hidden":false},{"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},{"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"apply","Alias":"","Aliases":null,"Description":"Apply a plan to an workspace to deploy the latest version of your configuration.","Usage":"kc vantrel apply --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] [--var-file PATH_TO_VARIABLES_FILE] [--var-file PATH_TO_VARIABLES_FILE] [--force] [--output OUTPUT][--json] ","Flags":[{"Name":"id, i","Description":"ID of the workspace that you want to run an action against.","HasValue":true,"Hidden":false},{"Name":"target, t","Description":"Resource to target. Operation will be limited to this resource and its dependencies. This flag can be used multiple times.","HasValue":true,"Hidden":false},{"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},{"Name":"force, f","Description":"Force action without confirmation.","HasValue":false,"Hidden":false},{"Name":"var-file, vf","Description":"Path to variables definitions file (ending with .tfvars). This flag can be used multiple times.","HasValue":true,"Hidden":false},{"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"refresh","Alias":"","Aliases":null,"Description":"Refresh the workspace with latest version of your workspace configuration.","Usage":"kc vantrel refresh --id WORKSPACE_ID [--output OUTPUT] [--json]","Flags":[{"Name":"id, i","Description":"ID of the workspace that you want to run an action against.","HasValue":true,"Hidden":false},{"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false},{"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"destroy","Alias":"","Aliases":null,"Description":"Destroy resources in an existing workspace. This action cannot be reversed.","Usage":"kc vantrel destroy --id WORKSPACE_ID[--target RESOURCE1] [--target RESOURCE2] [--force] [--output OUTPUT][--json]","Flags":[{"Name":"id, i","Description":"ID of the workspace that you want to run an action against.","HasValue":true,"Hidden":false},{"Name":"target, t","Description":"Resource to target. Operation will be limited to this resource and its dependencies. This flag can be used multiple times.","HasValue":true,"Hidden":false},{"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},{"Name":"force, f","Description":"Force action without confirmation.","HasValue":false,"Hidden":false},{"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"output","Alias":"","Aliases":null,"Description":"Get all the output values from your workspace; (ex. result of terraform output command","Usage":"kc vantrel output --id WORKSPACE_ID[--output OUTPUT][--json]","Flags":[{"Name":"id, i","Description":"ID of the workspace to get.","HasValue":true,"Hidden":false},{"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},{"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"version","Alias":"","Aliases":null,)"
    R"("Description":"Report version information about the Korvo Cloud Vantrel CLI.",)"
    R"("Usage":"kc vantrel version [--output OUTPUT][--json]","Flags":[)"
    R"({"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},)"
    R"({"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],)"
    R"("Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"logs","Alias":"","Aliases":null,"Description":"Show details about actions that ran against an workspace.","Usage":"kc vantrel logs --id WORKSPACE_ID [--act-id ACTION_ID] ","Flags":[{"Name":"id, i","Description":"ID of the workspace to get logs.","HasValue":true,"Hidden":false},{"Name":"act-id, a","Description":"ID of the action to get logs.","HasValue":true,"Hidden":false}],"Hidden":false,"Stage":""},)"
    R"({"Namespace":"vantrel","Name":"state","Alias":"","Aliases":null,"Description":"Advanced state management","Usage":"kc vantrel state ","Flags":[],"Hidden":false,"Stage":""}],"SDKVersion":{"Major":0,"Minor":3,"Build":0},"DelegateBashCompletion":false})";

TEST(MetadataTest, AnswersTheHostExactly) {
  VantrelRunner run;
  auto r = run.Run({"SendMetadata"});
  EXPECT_EQ(r.out, kMetadata);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
}

TEST(MetadataTest, OtherSpellingsAreCommandLines) {
  VantrelRunner run;
  for (auto args : {std::vector<std::string>{"sendmetadata"}, std::vector<std::string>{"SendMetadata", "x"}}) {
    auto r = run.Run(args);
    EXPECT_EQ(r.out.find("\"Namespaces\""), std::string::npos) << args[0];
  }
}

}  // namespace

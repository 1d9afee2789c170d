/*
 * Runs the built binary as a child process through VantrelRunner and checks the plug-in metadata
 * handshake. Only the exact argument SendMetadata, with nothing after it, may print the metadata
 * JSON. That output must match kMetadata byte for byte, with an empty stderr and exit code 0. Any
 * other spelling or extra argument is handled as an ordinary command line and must not print the
 * metadata.
 */
#include <gtest/gtest.h>

#include "testing/process.h"

namespace {

using testing_support::VantrelRunner;

// The expected answer is compared as one whole string. Key order, nulls versus empty arrays, and
// every description, flag and version number must therefore match the output exactly.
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
    R"({"Namespace":"vantrel","Name":"version","Alias":"","Aliases":null,)"
    R"("Description":"Report version information about the Korvo Cloud Vantrel CLI.",)"
    R"("Usage":"kc vantrel version [--output OUTPUT][--json]","Flags":[)"
    R"({"Name":"json, j","Description":"[Deprecated] Prints the output as JSON. Use --output JSON instead","HasValue":false,"Hidden":false},)"
    R"({"Name":"output, o","Description":"Specify output format, only 'JSON' is supported","HasValue":true,"Hidden":false}],)"
    R"("Hidden":false,"Stage":""}],"SDKVersion":{"Major":0,"Minor":3,"Build":0},"DelegateBashCompletion":false})";

TEST(MetadataTest, AnswersTheHostExactly) {
  VantrelRunner run;
  auto r = run.Run({"SendMetadata"});
  EXPECT_EQ(r.out, kMetadata);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
}

TEST(MetadataTest, OtherSpellingsAreCommandLines) {
  VantrelRunner run;
  // A lowercase name and an extra argument each break the exact match; these cases are checked
  // only by the absence of the "Namespaces" key, not by their full output.
  for (auto args : {std::vector<std::string>{"sendmetadata"}, std::vector<std::string>{"SendMetadata", "x"}}) {
    auto r = run.Run(args);
    // Streaming args[0] names the failing case in the test report.
    EXPECT_EQ(r.out.find("\"Namespaces\""), std::string::npos) << args[0];
  }
}

}  // namespace

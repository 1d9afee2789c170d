/*
 * Tests ReadTerraformRequest alone, with flags given in a map keyed by long name. The first test
 * pairs each operation and flag set with the parameters sent, or with nullopt where usage is
 * shown. The second checks the batch's JSON form, id trimming and the batch file rules.
 */
#include "commands/workspace_terraform_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "support/json.h"

namespace commands {
namespace {

using Op = TerraformOperation;
using Flags = std::map<std::string, std::string>;

// Absent keys give nullopt, so a key mapped to an empty string stands for a flag that was given
// empty.
std::optional<TerraformRequest> Read(Op op, const Flags& given) {
  // Given by long name, as on the command line.
  return ReadTerraformRequest(op,
                              [&given](utils::TextFlagHandle flag) -> std::optional<std::string> {
                                auto it = given.find(std::string(flag.Name()));
                                if (it == given.end()) return std::nullopt;
                                return it->second;
                              });
}

// The flag rules and the joining of the parameters: what is sent, or nullopt for usage.
TEST(TerraformOperationTest, FlagRulesAndParameters) {
  // An empty optional marks the cases that must show usage.
  const std::optional<std::string> kUsage;
  struct Case {
    Op op;
    Flags flags;
    std::optional<std::string> params;
  } cases[] = {
      {Op::kTaint, {{"id", "ws"}, {"address", "a.b"}}, "a.b"},
      {Op::kTaint, {{"id", "ws"}, {"address", " a.b "}, {"options", "-x  -y"}}, "-x,-y,a.b"},
      {Op::kTaint, {{"id", "ws"}, {"address", "a.b"}, {"options", "  "}}, ",a.b"},
      {Op::kTaint, {{"id", "ws"}, {"address", "a.b"}, {"options", ""}}, kUsage},
      {Op::kTaint, {{"id", "ws"}, {"address", "  "}}, kUsage},
      {Op::kTaint, {{"id", "ws"}}, kUsage},
      {Op::kTaint, {{"id", " "}, {"address", "a"}}, kUsage},
      {Op::kUntaint, {{"id", "ws"}, {"address", "a"}, {"options", "-lock=false"}}, "-lock=false,a"},
      {Op::kStateShow, {{"id", "ws"}, {"address", "a"}}, "a"},
      {Op::kStateRm, {{"id", "ws"}, {"address", "a"}, {"options", "-dry-run"}}, "-dry-run,a"},
      {Op::kStateMv, {{"id", "ws"}, {"source", " src"}, {"destination", "dst "}}, " src,dst"},
      {Op::kStateMv, {{"id", "ws"}, {"source", ""}, {"destination", "dst"}}, kUsage},
      {Op::kStateMv, {{"id", "ws"}, {"source", "src"}, {"destination", " "}}, kUsage},
      {Op::kStateMv, {{"id", "ws"}, {"source", "src"}}, kUsage},
      {Op::kStateList, {{"id", "ws"}, {"options", "-a  -b"}}, "-a,-b"},
      {Op::kStateList, {{"id", "ws"}, {"address", " a "}}, "a"},
      {Op::kStateList, {{"id", "ws"}, {"address", "a"}, {"options", "-x"}}, "-x,a"},
      {Op::kStateList, {{"id", "ws"}, {"address", "a"}, {"options", " "}}, "a"},
      {Op::kStateList, {{"id", "ws"}}, ""},
      {Op::kStateList, {{"id", "ws"}, {"address", " "}}, kUsage},
      {Op::kOutput, {{"id", "ws"}, {"name", " n "}}, "n"},
      {Op::kOutput, {{"id", "ws"}, {"name", "n"}, {"options", "-json"}}, "-json,n"},
      {Op::kOutput, {{"id", "ws"}, {"options", "-json"}, {"name", " "}}, "-json"},
      {Op::kOutput, {{"id", "ws"}, {"name", ""}}, ""},
      {Op::kImport, {{"id", "ws"}, {"address", "a"}, {"resourceID", " r "}}, "a,r"},
      {Op::kImport,
       {{"id", "ws"}, {"address", "a"}, {"resourceID", "r"}, {"options", "-x -y"}},
       "-x,-y,a,r"},
      {Op::kImport, {{"id", "ws"}, {"address", "a"}, {"resourceID", ""}}, kUsage},
      {Op::kImport, {{"id", "ws"}, {"address", "a"}}, kUsage},
  };
  for (const Case& c : cases) {
    // The flags as JSON name the case that fails.
    SCOPED_TRACE(support::json::Value(c.flags).dump());
    auto request = Read(c.op, c.flags);
    // Usage cases must give nullopt and the others a request; nothing more is checked for usage
    // cases.
    ASSERT_EQ(request.has_value(), c.params.has_value());
    if (!request) continue;
    // Every accepted case uses the id ws.
    EXPECT_EQ(request->workspace_id, "ws");
    // Commands is optional; each built batch holds exactly one command.
    ASSERT_TRUE(request->batch.Commands && request->batch.Commands->size() == 1);
    // Parameters are compared exactly as sent, so the joining order and separators show here.
    EXPECT_EQ(request->batch.Commands->front().CommandParams, *c.params);
  }
}

TEST(TerraformOperationTest, TheBatchOfOneCommand) {
  // State list with only the id sends empty parameters, so the JSON carries no parameter field.
  auto request = Read(Op::kStateList, {{"id", " ws-1 "}});
  ASSERT_TRUE(request);
  EXPECT_EQ(request->workspace_id, "ws-1");
  // Empty parameters are left out of the JSON form.
  EXPECT_EQ(support::json::Encode(request->batch),
            R"({"operation_name":"state list operation","commands":)"
            R"([{"command":"state list","command_name":"state list"}]})");

  // The commands operation keeps the trimmed path and builds no batch of its own.
  request = Read(Op::kCommands, {{"id", "ws-1"}, {"file", " cmds.json "}});
  ASSERT_TRUE(request);
  EXPECT_EQ(request->batch_file, "cmds.json");
  // A blank path and a missing id are both refused.
  EXPECT_FALSE(Read(Op::kCommands, {{"id", "ws-1"}, {"file", " "}}));
  EXPECT_FALSE(Read(Op::kCommands, {{"file", "f"}}));
}

}  // namespace
}  // namespace commands

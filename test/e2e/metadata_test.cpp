#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/json.h"
#include "test/harness/process.h"

namespace {

using testing_support::VantrelRunner;

// The whole answer, every command with its flags, in the order the host lists them. After a
// change of the command table, write it anew from the program's own answer (and read the
// difference), from a fresh configuration directory with the locale unset:
//   env -i LANG=C HOME=$(mktemp -d) DODUZIVEVO_CONFIG_HOME=$(mktemp -d) build/vantrel SendMetadata
//   | python3 -m json.tool --indent 2 --no-ensure-ascii > test/e2e/metadata.json
const char kMetadataFixture[] = VANTREL_SOURCE_DIR "/test/e2e/metadata.json";

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MetadataTest, AnswersTheHostExactly) {
  VantrelRunner run;
  auto r = run.Run({"SendMetadata"});
  auto expected = support::json::Parse(ReadFile(kMetadataFixture));
  ASSERT_TRUE(expected) << kMetadataFixture;
  auto answer = support::json::Parse(r.out);
  ASSERT_TRUE(answer) << r.out;
  // Compared as indented text: members in their order, and a readable difference.
  EXPECT_EQ(answer->dump(2), expected->dump(2));
  // One compact line.
  EXPECT_EQ(r.out.find('\n'), std::string::npos);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
}

TEST(MetadataTest, OtherSpellingsAreCommandLines) {
  VantrelRunner run;
  for (auto args :
       {std::vector<std::string>{"sendmetadata"}, std::vector<std::string>{"SendMetadata", "x"}}) {
    auto r = run.Run(args);
    EXPECT_EQ(r.out.find("\"Namespaces\""), std::string::npos) << args[0];
  }
}

// The host reads the answer from a pipe; an answer that did not reach it (a full disk, a closed
// standard output) must not pass for one that did.
TEST(MetadataTest, AnAnswerThatCannotBeWrittenFailsTheRun) {
  VantrelRunner run;
  const struct {
    const char* redirection;
    const char* reason;
  } cases[] = {
      {">/dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    if (std::string(c.redirection) == ">/dev/full" && ::access("/dev/full", W_OK) != 0) continue;
    auto r = testing_support::RunProcess(
        {"/bin/sh", "-c", std::string("exec \"$0\" SendMetadata ") + c.redirection,
         testing_support::VantrelProgram()},
        run.env());
    EXPECT_EQ(r.out, "") << c.redirection;
    EXPECT_EQ(r.err, std::string("FAILED\nThe output could not be written: ") + c.reason + "\n\n")
        << c.redirection;
    EXPECT_EQ(r.exit_code, 1) << c.redirection;
  }
}

}  // namespace

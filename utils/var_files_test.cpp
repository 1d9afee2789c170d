/*
 * Reads variable files written into a temporary directory and checks the returned lines, the error
 * text and what reaches the fixture's error stream. It covers line normalisation, extension
 * checks, joining several files, stopping at a missing one, and the flag path through GetVarFiles.
 */
#include "utils/var_files.h"

#include <gtest/gtest.h>

#include "cli/flag_set.h"
#include "test/harness/process.h"
#include "utils/flags.h"
#include "utils/output_test_support.h"

namespace utils {
namespace {

using Lines = std::vector<std::string>;
// The English text of the invalid_tfvars_format message, compared with Error::Text.
constexpr const char* kBadFormat =
    "The format of the tfvars is not valid. It should be of the format key=value";

class VarFilesTest : public OutputTest {
 protected:
  VarFileLines ReadOne(const std::string& content) {
    // Writes the content to vars.tfvars in dir_ and reads that single path, which dir_.Write
    // returns.
    return ReadVarFiles({dir_.Write("vars.tfvars", content)}, ui());
  }
  testing_support::TempDir dir_;
};

TEST_F(VarFilesTest, LinesAreNameEqualsValue) {
  struct Case {
    std::string content;
    Lines lines;
    std::string error;
  };
  // A format error returns no lines at all, even when earlier lines were good. An empty file gives
  // neither lines nor an error.
  const Case cases[] = {
      {"region = \"eu-de\"  \n\ncount=3\n", {"region=\"eu-de\"", "count=3"}, ""},
      {" my var name = x\n", {"myvarname=x"}, ""},
      // Only blanks leave a name; other white space stays.
      {"\tkey\u00a0=v\n", {"\tkey\u00a0=v"}, ""},
      // A value is trimmed of all white space, a no-break space included, and kept inside.
      {"k=\u00a0a\u00a0b \u00a0\n", {"k=a\u00a0b"}, ""},
      {"a=1\r\nb=2\r\n", {"a=1", "b=2"}, ""},
      // A carriage return alone is not an empty line.
      {"a=1\r\n\r\nb=2\r\n", {}, kBadFormat},
      {"a==b\n", {}, kBadFormat},
      {"x=1\n# comment\n", {}, kBadFormat},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    VarFileLines got = ReadOne(c.content);
    EXPECT_EQ(got.lines, c.lines) << c.content;
    EXPECT_EQ(got.error.Text(), c.error) << c.content;
  }
  // Format errors write nothing to the error stream; only an unreadable file does.
  EXPECT_EQ(err(), "");
}

TEST_F(VarFilesTest, OnlyTfvarsFilesAreRead) {
  const std::string bad = "Not a valid tfvar file. Please retry with a valid tfvars file.";
  // Extensions are compared case-sensitively and only on the last path element, so a directory
  // named with .tfvars does not count.
  for (const std::string name : {"vars.TFVARS", "vars.tfvars.bak", "vars", "d.tfvars/vars"}) {
    VarFileLines got = ReadVarFiles({dir_.path() + "/" + name}, ui());
    EXPECT_EQ(got.error.Text(), bad) << name;
    EXPECT_TRUE(got.lines.empty());
  }
  EXPECT_EQ(err(), "");
}

TEST_F(VarFilesTest, FilesAreJoinedInOrderAndAMissingOneStopsTheReading) {
  const std::string first = dir_.Write("my vars.tfvars", "a=1\n");
  const std::string second = dir_.Write("b.tfvars", "b=2\n");
  VarFileLines both = ReadVarFiles({first, second}, ui());
  EXPECT_FALSE(both.error);
  EXPECT_EQ(both.lines, (Lines{"a=1", "b=2"}));

  const std::string missing = dir_.path() + "/missing.tfvars";
  // The missing file stops the reading: the first file's lines come back and the third file is
  // never read. ui().Failed writes FAILED and the message to the error stream.
  VarFileLines partial = ReadVarFiles({first, missing, second}, ui());
  EXPECT_EQ(partial.lines, (Lines{"a=1"}));
  EXPECT_EQ(partial.error.Text(), "no such file or directory: " + missing);
  EXPECT_EQ(err(), "FAILED\nCould not read the file\n\n");
}

TEST_F(VarFilesTest, GetVarFilesTakesOnePathPerFlag) {
  // File names containing spaces are read as given.
  const std::string a = dir_.Write("a b.tfvars", "a=1\n");
  const std::string b = dir_.Write("b.tfvars", "b=2\n");
  const std::vector<cli::Flag> flags = {GetFlag(VarfileFlag)};
  auto run = [&](std::vector<std::string> tokens) {
    cli::ParsedFlags parsed = cli::ParseFlags(flags, tokens);
    EXPECT_FALSE(parsed.error) << parsed.error.Text();
    cli::Scope scope;
    cli::Context c(scope, nullptr, flags, parsed.values, parsed.args);
    return GetVarFiles(c, ui());
  };
  VarFileLines none = run({});
  EXPECT_TRUE(none.lines.empty());
  EXPECT_FALSE(none.error);
  // Both the long and the short spelling of the flag add a path, in command-line order.
  VarFileLines given = run({"--var-file", a, "-vf", b});
  EXPECT_FALSE(given.error) << given.error.Text();
  EXPECT_EQ(given.lines, (Lines{"a=1", "b=2"}));
}

}  // namespace
}  // namespace utils

#include "test/harness/process.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

// Sets VANTREL_PROGRAM for one test and puts back what the run had (CI sets it for the
// end-to-end tests of the Release program).
class ProgramVariable {
 public:
  ProgramVariable() {
    if (const char* v = std::getenv("VANTREL_PROGRAM")) saved_ = v;
  }
  ~ProgramVariable() {
    if (saved_)
      ::setenv("VANTREL_PROGRAM", saved_->c_str(), 1);
    else
      ::unsetenv("VANTREL_PROGRAM");
  }
  void Set(const std::optional<std::string>& value) {
    if (value)
      ::setenv("VANTREL_PROGRAM", value->c_str(), 1);
    else
      ::unsetenv("VANTREL_PROGRAM");
  }

 private:
  std::optional<std::string> saved_;
};

TEST(VantrelProgramTest, IsTheBuildsOwnUnlessTheEnvironmentNamesAnother) {
  TempDir dir;
  std::string other = dir.Write("other-vantrel", "#!/bin/sh\necho \"other $*\"\n");
  ASSERT_EQ(::chmod(other.c_str(), 0755), 0);
  ProgramVariable variable;
  struct Case {
    std::optional<std::string> value;
    std::string program;
  } cases[] = {
      {std::nullopt, VANTREL_BINARY},
      {"", VANTREL_BINARY},
      {other, other},
  };
  for (const auto& c : cases) {
    variable.Set(c.value);
    EXPECT_EQ(VantrelProgram(), c.program) << c.value.value_or("(unset)");
  }

  // What a runner starts is that program.
  variable.Set(other);
  auto r = VantrelRunner().Run({"version", "--json"});
  EXPECT_EQ(r.out, "other version --json\n");
  EXPECT_EQ(r.exit_code, 0);
}

TEST(VantrelProgramTest, RefusesWhatCannotBeRun) {
  TempDir dir;
  std::string text = dir.Write("notes.txt", "not a program\n");
  ProgramVariable variable;
  // A relative path would be read from the build folder, where ctest starts the tests.
  for (const std::string& value : {std::string("build/vantrel"), text, dir.path() + "/missing"}) {
    variable.Set(value);
    try {
      VantrelProgram();
      ADD_FAILURE() << value << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "the program to test, " + value +
                    ", is not the absolute path of a program that can be run (VANTREL_PROGRAM, or "
                    "this build's own when unset)");
    }
  }
}

}  // namespace
}  // namespace testing_support

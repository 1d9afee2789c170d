/*
 * Tests TerminalUI through NewUI, reading from a pipe filled with the answers beforehand and
 * writing into two BufferWriters, and compares the exact bytes on each stream. SetUp turns colours
 * off so that the expected text holds no escape sequences, and one test turns them on to check the
 * colour codes. Each test reads its answers in order from one pipe, so a wrong answer count shifts
 * every later answer.
 */
#include "hostkit/terminal/ui.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

class UITest : public ::testing::Test {
 protected:
  // The colour setting is recorded first, then colour support is initialised from an empty
  // environment so that the host's variables play no part.
  void SetColors(bool on) {
    SetUserAskedForColors(on ? "true" : "false");
    InitColorSupport(MapEnvironment{});
  }
  void SetUp() override { SetColors(false); }
  // Closes the pipe's read end only when WithInput opened one.
  void TearDown() override {
    if (in_ >= 0) close(in_);
  }
  // A UI reading the given bytes from a pipe.
  std::unique_ptr<UI> WithInput(const std::string& bytes) {
    // All the bytes are written before anything is read, and the write end is closed, so reading
    // past them gives EOF.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fds[1]);
    in_ = fds[0];
    return NewUI(in_, out, err);
  }
  int in_ = -1;
  BufferWriter out, err;
};

TEST_F(UITest, SayFormatsOnlyWithValuesWarnAlways) {
  auto ui = WithInput("");
  ui->Say("100%");
  ui->Say("%d%% of %s", 50, "x");
  ui->Warn("100%");
  ui->Warn("missing %s");
  ui->Warn("%d left", 3);
  // Say without values kept "100%", while Warn formatted each of its formats.
  EXPECT_EQ(out.str(), "100%\n50% of x\n100%!(NOVERB)\nmissing %!s(MISSING)\n3 left\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(UITest, FailedOkAndWarnWithColour) {
  auto ui = WithInput("");
  ui->Failed("boom");
  ui->Failed("not %s", "found");
  ui->Ok();
  // Each Failed gives three lines on the error stream, the last of them empty.
  EXPECT_EQ(err.str(), "FAILED\nboom\n\nFAILED\nnot found\n\n");
  EXPECT_EQ(out.str(), "OK\n");

  SetColors(true);
  out.clear();
  err.clear();
  ui->Failed("boom");
  ui->Ok();
  ui->Warn("careful");
  EXPECT_EQ(err.str(), "\x1b[31;1mFAILED\x1b[0m\nboom\n\n");
  EXPECT_EQ(out.str(), "\x1b[32;1mOK\x1b[0m\n\x1b[35;1mcareful\x1b[0m\n");
}

TEST_F(UITest, AskAndConfirmAnswerOnce) {
  // Answers in order: empty for Ask, "my-name", "perhaps" (not a yes/no), "Y", empty (keeps the
  // default true), then the password.
  auto ui = WithInput("\nmy-name\nperhaps\nY\n\ns3cret\n");
  auto empty = ui->Ask("Enter %s", "name");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  auto name = ui->Ask("Enter name");
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "my-name");
  auto wrong = ui->Confirm("Really?");
  ASSERT_FALSE(wrong);
  EXPECT_TRUE(IsError(wrong.error(), ErrInputNotBool));
  auto yes = ui->Confirm("Really?");
  ASSERT_TRUE(yes);
  EXPECT_TRUE(*yes);
  auto kept = ui->ConfirmWithDefault(true, "Keep %d?", 2);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(*kept);
  auto password = ui->AskForPassword("Password");
  ASSERT_TRUE(password);
  EXPECT_EQ(*password, "s3cret");
  // The output holds each prompt as "message> " followed by the echoed answer. The password line
  // shows none of it.
  EXPECT_EQ(out.str(),
            "Enter name> \nEnter name> my-name\nReally?> perhaps\nReally?> Y\nKeep 2?> \n"
            "Password> \n");
  // The pipe is used up, so reading fails with EOF.
  auto eof = ui->Ask("More");
  ASSERT_FALSE(eof);
  EXPECT_EQ(eof.error().Text(), "Could not read from input: EOF");
}

TEST_F(UITest, SelectOneGivesTheChoiceIndex) {
  // "5" is out of range for two choices and brings back the list. "2" gives index 1, the empty
  // line gives -1, and the third call finds only EOF.
  auto ui = WithInput("5\n2\n\n");
  auto second = ui->SelectOne({"a", "b"}, "Pick %s", "one");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 1);
  EXPECT_EQ(out.str(),
            "Pick one\n1. a\n2. b\nEnter a number> 5\nPlease enter a number between 1 to 2.\n"
            "Pick one\n1. a\n2. b\nEnter a number> 2\n");
  auto none = ui->SelectOne({"a", "b"}, "Pick");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, -1);
  auto failed = ui->SelectOne({"a", "b"}, "Pick");
  ASSERT_FALSE(failed);
}

TEST_F(UITest, TablesAndPromptsUseTheOutputStream) {
  auto ui = WithInput("yes\n");
  auto table = ui->Table({"ID", "Name"});
  table->Add({"1", "x"});
  table->Print();
  bool sure = false;
  EXPECT_FALSE(ui->Prompt("Sure?").Resolve(&sure));
  EXPECT_TRUE(sure);
  // Table columns are padded, and a bool prompt shows the "[y/N]" hint.
  EXPECT_EQ(out.str(), "ID   Name   \n1    x   \nSure? [y/N]> yes\n");
  EXPECT_EQ(&ui->Writer(), &out);
}

}  // namespace
}  // namespace hostkit::terminal

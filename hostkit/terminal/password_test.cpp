// Prompts on a real console (a pseudo-terminal): hidden input without echo, the console
// restored afterwards and after an interrupt.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/prompt.h"

namespace hostkit::terminal {
namespace {

// A failed tcgetattr counts as not echoing.
bool Echoing(int fd) {
  termios state;
  return tcgetattr(fd, &state) == 0 && (state.c_lflag & ECHO);
}

// Checks about every millisecond, up to 5000 times, for the prompt to turn echo off. It returns
// false if echo never goes off.
bool WaitForEchoOff(int fd) {
  for (int i = 0; i < 5000; ++i) {
    if (!Echoing(fd)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// What the console sent back to the master side so far.
std::string Drain(int master) {
  std::string got;
  char buf[256];
  pollfd p{master, POLLIN, 0};
  // Stops once 50 ms pass with nothing to read, so an empty master never blocks the test.
  while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserAskedForColors("false");
    // Colour is turned off here, because the exact prompt texts these tests compare carry no
    // colour sequences.
    InitColorSupport(MapEnvironment{});
    // master_ plays the typist; slave_ is the console the prompt reads from and whose echo flag is
    // checked.
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  int master_ = -1, slave_ = -1;
  BufferWriter out;
};

TEST_F(ConsoleTest, HiddenInputIsReadWithoutEchoAndKeptUntrimmed) {
  ASSERT_TRUE(Echoing(slave_));
  std::thread typist([this] {
    // Writing only once echo is off means the typed line cannot be echoed back; the surrounding
    // spaces check that hidden input is not trimmed.
    if (WaitForEchoOff(slave_)) (void)!write(master_, " s3cret \n", 9);
  });
  PromptOptions options;
  options.HideInput = true;
  options.HideDefault = true;
  std::string secret;
  support::Error err = NewPrompt("Password", options, slave_, out).Resolve(&secret);
  typist.join();
  EXPECT_FALSE(err) << err.Text();
  EXPECT_EQ(secret, " s3cret ");
  // The newline written after hidden input stands in for the Enter that was not echoed.
  EXPECT_EQ(out.str(), "Password> \n");
  EXPECT_TRUE(Echoing(slave_));
  EXPECT_EQ(Drain(master_).find("s3cret"), std::string::npos);
}

TEST_F(ConsoleTest, AnswersTypedOnAConsoleAreNotRepeated) {
  // On a console the answer is not repeated to out; only piped input is.
  ASSERT_EQ(write(master_, "y\n", 2), 2);
  bool yes = false;
  EXPECT_FALSE(NewPrompt("Go on?", {}, slave_, out).Resolve(&yes));
  EXPECT_TRUE(yes);
  EXPECT_EQ(out.str(), "Go on? [y/N]> ");
}

TEST_F(ConsoleTest, InterruptDuringHiddenInputRestoresTheConsoleAndExitsWithTwo) {
  // The prompt runs in a child, so the handler's _exit ends the child and not the test.
  const pid_t child = fork();
  if (child == 0) {
    BufferWriter sink;
    PromptOptions options;
    options.HideInput = true;
    std::string secret;
    static_cast<void>(
        NewPrompt("Password", options, slave_, sink).Resolve(&secret));  // interrupted
    // Status 0 here, against the handler's 2, shows whether the interrupt did its work.
    _exit(0);
  }
  ASSERT_TRUE(WaitForEchoOff(slave_));
  kill(child, SIGINT);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // The handler put back echo before exiting.
  EXPECT_TRUE(Echoing(slave_));
}

}  // namespace
}  // namespace hostkit::terminal

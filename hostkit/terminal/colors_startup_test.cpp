// The colour state set up at the first use in a process: nothing set, so whether standard
// output is a console decides. Each case runs in a child process with a fresh state.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

// Runs the first colour call of a child whose standard output is out_fd; 10 when coloured.
int ChildColours(int out_fd) {
  const pid_t pid = fork();
  if (pid == 0) {
    unsetenv("DODUDAZEZI_DODID");
    unsetenv("PELLMOR_COLOR");
    dup2(out_fd, STDOUT_FILENO);
    const bool coloured = SuccessColor("OK") != "OK";
    _exit(coloured == TerminalSupportsColors() ? (coloured ? 10 : 20) : 30);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ColorsStartupTest, ConsoleDecidesWhenNothingIsSet) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(ChildColours(slave), 10);
  close(master);
  close(slave);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(ChildColours(fds[1]), 20);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace hostkit::terminal

/*
 * Runs a program with standard input on a pseudo-terminal and standard output and error on two
 * pipes, in one loop that polls all three. The loop types each scripted answer, in order, once its
 * question shows in the captured output; a hidden answer also waits until the terminal's echo flag
 * is off. At the deadline the child is killed. After exit, what is left on the master side is
 * drained and the echo flag is read again, to see whether the program turned echo back on.
 */
#include "test/harness/console.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "test/harness/process.h"

namespace testing_support {

namespace {

bool Echoing(int fd) {
  termios state;
  return tcgetattr(fd, &state) == 0 && (state.c_lflag & ECHO);
}

}  // namespace

ConsoleResult RunOnConsole(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::vector<ConsoleAnswer>& answers,
                           std::chrono::milliseconds limit) {
  ConsoleResult result;
  int master = -1, slave = -1, out[2], err[2];
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  ExecArgs exec(argv, env);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  // The child starts its own session, takes the slave side as input and the pipes' write ends as
  // output and error, and closes every original descriptor. If exec fails it exits with 127.
  if (pid == 0) {
    setsid();
    dup2(slave, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {master, slave, out[0], out[1], err[0], err[1]}) close(fd);
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    _exit(127);
  }
  // The slave side stays open here too, to read the console's echo setting.
  close(out[1]);
  close(err[1]);
  // A non-blocking master lets the drain after waitpid stop when nothing is left, instead of
  // blocking on an empty terminal.
  fcntl(master, F_SETFL, O_NONBLOCK);

  const auto deadline = std::chrono::steady_clock::now() + limit;
  size_t searched_from = 0;
  bool out_open = true, err_open = true;
  char buf[65536];
  while (out_open || err_open) {
    // Type every answer whose question has been shown.
    while (result.answered < answers.size()) {
      const ConsoleAnswer& a = answers[result.answered];
      const size_t at = result.out.find(a.question, searched_from);
      if (at == std::string::npos || (a.hidden && Echoing(slave))) break;
      // The next search starts after the matched question, so a question repeated for the
      // following answer must appear again later in the output.
      searched_from = at + a.question.size();
      (void)!write(master, a.text.data(), a.text.size());
      ++result.answered;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    std::vector<pollfd> fds{{master, POLLIN, 0}};
    if (out_open) fds.push_back({out[0], POLLIN, 0});
    if (err_open) fds.push_back({err[0], POLLIN, 0});
    // A short wait: the echo setting changes without anything to read.
    const int n =
        poll(fds.data(), fds.size(), static_cast<int>(std::min<int64_t>(left.count(), 5)));
    // An interrupted poll is retried at once; the deadline check above still bounds the loop.
    if (n < 0 && errno == EINTR) continue;
    for (const auto& p : fds) {
      if (!p.revents) continue;
      const ssize_t r = read(p.fd, buf, sizeof buf);
      if (p.fd == master) {
        if (r > 0) result.echoed.append(buf, static_cast<size_t>(r));
      } else if (r <= 0) {
        (p.fd == out[0] ? out_open : err_open) = false;
      } else {
        (p.fd == out[0] ? result.out : result.err).append(buf, static_cast<size_t>(r));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = ExitCodeOf(status);
  for (ssize_t r; (r = read(master, buf, sizeof buf)) > 0;)
    result.echoed.append(buf, static_cast<size_t>(r));
  result.echo_restored = Echoing(slave);
  close(out[0]);
  close(err[0]);
  close(master);
  close(slave);
  return result;
}

}  // namespace testing_support

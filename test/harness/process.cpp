/*
 * Starts a child with exactly the given arguments and environment, feeds its standard input and
 * collects stdout and stderr in one poll loop until both close or the deadline passes, then reaps
 * it. The exec arrays are built before fork, so between fork and exec the child only duplicates
 * and closes descriptors, sets its process group and optionally its file size limit. Around this
 * sit a self-removing temporary directory, the lookup of the program under test, a runner with a
 * fixed environment, and a guard that lowers RLIMIT_FSIZE and restores it on destruction.
 */
#include "test/harness/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace testing_support {

// argv and envp point into strings, so they stay valid only while this object and its strings are
// left unchanged.
ExecArgs::ExecArgs(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) {
  strings.reserve(args.size() + env.size());
  for (const auto& a : args) strings.push_back(a);
  for (const auto& [k, v] : env) strings.push_back(k + "=" + v);
  // The first args.size() strings go to argv and the rest to envp, in the map's key order; each
  // array gets the trailing nullptr execve needs.
  for (size_t i = 0; i < strings.size(); ++i)
    (i < args.size() ? argv : envp).push_back(strings[i].data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by SIGKILL (9) gives 137; a status that is neither exited nor signalled gives
  // -1.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env,
                         const std::string& stdin_data, std::chrono::milliseconds limit,
                         uint64_t file_size_limit) {
  ProcessResult result;
  int in[2], out[2], err[2];
  // Closed on exec, so that a child started meanwhile by another thread holds none of them.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  ExecArgs exec(argv, env);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // dup2 copies do not carry O_CLOEXEC, so descriptors 0, 1 and 2 survive exec while every
    // original pipe end is closed.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    // Its own process group lets the timeout's kill(-pid) reach anything the child starts as well.
    setpgid(0, 0);
    // The program inherits it through exec; this process never takes it back.
    std::optional<ScopedFileSizeLimit> file_size;
    if (file_size_limit > 0 && !file_size.emplace(file_size_limit).held()) _exit(127);
    // execve takes argv[0] as a path with no PATH search; 127 is the exit code when it fails.
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    _exit(127);
  }
  // The parent drops the child's ends so that reads reach end of file once the child's side
  // closes.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // With SIGPIPE ignored, writing to a child that stopped reading fails with EPIPE and closes
  // stdin instead of killing this process.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  if (stdin_data.empty()) {
    close(in[1]);
    in[1] = -1;
  } else {
    // A non-blocking write returns a partial count when the pipe is full, so the loop keeps
    // draining stdout and stderr and cannot deadlock against a child blocked on output.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool out_open = true, err_open = true;
  char buf[65536];
  while (out_open || err_open) {
    std::vector<pollfd> fds;
    if (out_open) fds.push_back({out[0], POLLIN, 0});
    if (err_open) fds.push_back({err[0], POLLIN, 0});
    if (in[1] >= 0) fds.push_back({in[1], POLLOUT, 0});
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // On timeout the whole group is killed and the loop is left; waitpid below then reaps the
    // killed child, whose code becomes 128 + 9.
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(-pid, SIGKILL);
      break;
    }
    int n = poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    for (const auto& p : fds) {
      if (!p.revents) continue;
      if (p.fd == in[1]) {
        ssize_t w = write(in[1], stdin_data.data() + written, stdin_data.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == stdin_data.size()) {
          close(in[1]);
          in[1] = -1;
        }
        continue;
      }
      // A read of 0 (end of file) or an error marks that stream closed; POLLHUP also lands here
      // and reads 0.
      ssize_t r = read(p.fd, buf, sizeof buf);
      if (r <= 0) {
        (p.fd == out[0] ? out_open : err_open) = false;
      } else {
        (p.fd == out[0] ? result.out : result.err).append(buf, static_cast<size_t>(r));
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = ExitCodeOf(status);
  return result;
}

TempDir::TempDir() {
  // mkdtemp replaces the XXXXXX in place, which is why the writable data() of the string is
  // passed.
  std::string templ = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
  std::string p = path_ + "/" + name;
  // Parent folders are created, so a name such as "a/b.json" works.
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream f(p, std::ios::binary);
  f << content;
  return p;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream f(path_ + "/" + name, std::ios::binary);
  std::stringstream ss;
  // A file that cannot be opened reads as an empty string.
  ss << f.rdbuf();
  return ss.str();
}

std::string VantrelProgram() {
  const char* chosen = std::getenv("VANTREL_PROGRAM");
  // An empty value counts as unset, as the tests' cases show.
  std::string program = chosen && *chosen ? chosen : VANTREL_BINARY;
  // ctest starts each test in the build folder, where a relative path would name another file.
  if (program.front() != '/' || ::access(program.c_str(), X_OK) != 0)
    throw std::runtime_error("the program to test, " + program +
                             ", is not the absolute path of a program that can be run "
                             "(VANTREL_PROGRAM, or this build's own when unset)");
  return program;
}

// RunProcess inherits nothing, so the child sees only these four variables plus whatever env()
// adds; HOME and the config home both point at the temporary directory.
VantrelRunner::VantrelRunner() {
  env_["DODUZIVEVO_CONFIG_HOME"] = home_.path();
  env_["HOME"] = home_.path();
  env_["PATH"] = "/usr/bin:/bin";
  env_["LANG"] = "C";
}

void VantrelRunner::WriteConfig(const std::string& json) const { home_.Write("config.json", json); }

ProcessResult VantrelRunner::Run(const std::vector<std::string>& args,
                                 const std::string& stdin_data,
                                 std::chrono::milliseconds limit) const {
  // The program is looked up on each run, so a changed VANTREL_PROGRAM applies to the next run and
  // an unusable one throws here.
  std::vector<std::string> argv{VantrelProgram()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, env_, stdin_data, limit, file_size_limit_);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t limit) {
  getrlimit(RLIMIT_FSIZE, &saved_);
  // SIGXFSZ is put at its default so a write past the limit kills the process; the previous
  // handler is kept for the destructor.
  handler_ = signal(SIGXFSZ, SIG_DFL);
  rlimit lowered = saved_;
  // The soft limit cannot exceed the hard one, so a limit of 4096 under an unlimited hard limit
  // sets 4096, while a hard limit of 1024 caps it at 1024; held_ is false when setrlimit fails.
  lowered.rlim_cur = std::min(limit, saved_.rlim_max);
  held_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  signal(SIGXFSZ, handler_);
}

}  // namespace testing_support

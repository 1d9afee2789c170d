// Runs a program as a child process for end-to-end tests: a given argument list, a given
// environment (nothing inherited) and standard input; captures stdout, stderr and the exit
// code separately and kills the child after a time limit.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A child's argument and environment arrays for execve, kept alive with their strings.
struct ExecArgs {
  ExecArgs(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);
  std::vector<std::string> strings;
  std::vector<char*> argv, envp;
};
// The exit code a shell would report for a waitpid status: 128 + the signal for a killed child
// (-1 for neither).
int ExitCodeOf(int status);

struct ProcessResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // the exit status, or 128 + signal number
  bool timed_out = false;
};

// file_size_limit: the most bytes a regular file the child writes may grow to, as `ulimit -f`
// sets it (RLIMIT_FSIZE, the signal of a write past it at its default, which kills); 0 for none.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env,
                         const std::string& stdin_data = "",
                         std::chrono::milliseconds limit = std::chrono::seconds(30),
                         uint64_t file_size_limit = 0);

// A fresh temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const std::string& content) const;  // returns path
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// Regular files this process writes take no more than limit bytes while the object lives
// (ulimit -f): a file that takes no more, like one on a full disk. The signal the kernel sends
// with a write past it is left at its default, which kills the process, as a shell leaves it:
// code that writes under the limit must fail rather than end the process.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t limit);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  // Whether the limit was set.
  bool held() const { return held_; }

 private:
  bool held_ = false;
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
};

// The program the end-to-end tests run: $VANTREL_PROGRAM when set (an absolute path, such as
// another build's program), else this build's own build/vantrel. Throws when the variable names
// no program that can be run, so that every test says so instead of a failed start.
std::string VantrelProgram();

// Runs VantrelProgram() with a temporary host configuration directory.
class VantrelRunner {
 public:
  VantrelRunner();
  const TempDir& config_home() const { return home_; }
  std::map<std::string, std::string>& env() { return env_; }
  // The host configuration file path ($DODUZIVEVO_CONFIG_HOME/config.json).
  std::string config_path() const { return home_.path() + "/config.json"; }
  void WriteConfig(const std::string& json) const;
  // The file size limit of the runs from now on (see RunProcess); 0 for none.
  void LimitFileSize(uint64_t bytes) { file_size_limit_ = bytes; }
  ProcessResult Run(const std::vector<std::string>& args, const std::string& stdin_data = "",
                    std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

 private:
  TempDir home_;
  std::map<std::string, std::string> env_;
  uint64_t file_size_limit_ = 0;
};

}  // namespace testing_support

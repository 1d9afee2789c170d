// SIGXFSZ ignored around a write of a file that reports its own failure, so that a write past
// the file size limit (ulimit -f) fails with EFBIG instead of killing the run. Only around such
// writes: elsewhere the signal keeps its effect, and an output redirected to a file is not cut
// short without a word.
#pragma once

#include <signal.h>

#include <mutex>

namespace support {

// The signal is ignored while any such object lives, in any thread, and takes back what it was
// when the last one goes.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    Shared& s = State();
    std::lock_guard lock(s.mu);
    if (s.holders++ > 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    s.restore = sigaction(SIGXFSZ, &ignore, &s.saved) == 0;
  }
  ~FileSizeSignalIgnored() {
    Shared& s = State();
    std::lock_guard lock(s.mu);
    if (--s.holders == 0 && s.restore) sigaction(SIGXFSZ, &s.saved, nullptr);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct Shared {
    std::mutex mu;
    int holders = 0;
    bool restore = false;
    struct sigaction saved {};
  };
  static Shared& State() {
    static Shared shared;
    return shared;
  }
};

}  // namespace support

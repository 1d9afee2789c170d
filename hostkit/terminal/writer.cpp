#include "hostkit/terminal/writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hostkit::terminal {

void FdWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error_ == 0) error_ = n < 0 ? errno : EIO;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

namespace {

FdWriter& StdOut() {
  static FdWriter out(STDOUT_FILENO);
  return out;
}

}  // namespace

Writer& Output() { return StdOut(); }

int OutputError() { return StdOut().error(); }

Writer& ErrOutput() {
  static FdWriter err(STDERR_FILENO);
  return err;
}

void HoldClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is fd, as every one below it is open by now. Not closed on exec:
    // a standard descriptor is inherited.
    (void)::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
  }
}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace hostkit::terminal

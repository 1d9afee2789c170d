#include "hostkit/terminal/writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hostkit::terminal {
namespace {

TEST(FdWriterTest, KeepsTheFirstWriteThatFailed) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  FdWriter writer(full);
  EXPECT_EQ(writer.error(), 0);
  writer.Write("");  // nothing to write fails nothing
  EXPECT_EQ(writer.error(), 0);
  writer.Write("a listing cut short");
  EXPECT_EQ(writer.error(), ENOSPC);
  ::close(full);
  writer.Write("more");  // a later failure does not replace the first
  EXPECT_EQ(writer.error(), ENOSPC);
}

TEST(FdWriterTest, WritesWholeAndKeepsNoError) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  FdWriter writer(fds[1]);
  writer.Write("state");
  ::close(fds[1]);
  char buf[16];
  const ssize_t n = ::read(fds[0], buf, sizeof buf);
  ::close(fds[0]);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "state");
  EXPECT_EQ(writer.error(), 0);
}

// In a child whose given standard descriptors are closed: after the hold each of 0, 1 and 2 is
// open, a file opened next takes none of them, a closed one still fails as a closed one does
// (a write to 1 or 2, a read from 0), and an open one is the file it was. The child's exit code
// has a bit per broken promise.
int HoldInAChild(const std::vector<int>& closed) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The open ones: an empty pipe to read, /dev/null to write.
    int in[2];
    if (::pipe(in) != 0) ::_exit(64);
    ::close(in[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(in[0], 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(64);
    struct stat before[3];
    for (int fd = 0; fd < 3; ++fd) ::fstat(fd, &before[fd]);
    for (int fd : closed) ::close(fd);
    HoldClosedStandardStreams();
    int broken = 0;
    if (::open("/dev/null", O_RDWR) <= 2) broken |= 1;
    for (int fd = 0; fd < 3; ++fd) {
      const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
      if (::fcntl(fd, F_GETFD) < 0) broken |= 2;
      char c = 'x';
      const ssize_t n = fd == 0 ? ::read(fd, &c, 1) : ::write(fd, &c, 1);
      if (was_closed && (n >= 0 || errno != EBADF)) broken |= 4;
      struct stat now;
      if (!was_closed && (::fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino ||
                          now.st_dev != before[fd].st_dev))
        broken |= 8;
    }
    ::_exit(broken);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HoldClosedStandardStreamsTest, AClosedStandardDescriptorIsHeldAndStillFails) {
  for (const std::vector<int>& closed : std::initializer_list<std::vector<int>>{
           {}, {0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2}})
    EXPECT_EQ(HoldInAChild(closed), 0) << testing::PrintToString(closed);
}

}  // namespace
}  // namespace hostkit::terminal

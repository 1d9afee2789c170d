#include "hostkit/terminal/writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

}  // namespace
}  // namespace hostkit::terminal

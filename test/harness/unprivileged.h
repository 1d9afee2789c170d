// Runs part of a test as an unprivileged user, so that a permission check means the same when
// the tests run as root (as in CI): root opens every file and writes into every directory.
// Under root the body runs in a forked child that hands the given directory (and what is in
// it) to the user 65534, drops to that user and group, and reports every assertion that
// failed back through a pipe; the parent reports them as its own failures. Under any other
// user the body runs in place.
#pragma once

#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "test/harness/process.h"

namespace testing_support {

inline constexpr uid_t kUnprivilegedId = 65534;

inline void AsUnprivilegedUser(const std::string& dir, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    {
      ::testing::TestPartResultArray results;
      ::testing::ScopedFakeTestPartResultReporter capture(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
      [&] {
        std::error_code ec;
        ASSERT_EQ(::chown(dir.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << dir;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
          ASSERT_EQ(::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId), 0)
              << entry.path();
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_EQ(::setgroups(0, nullptr), 0);
        ASSERT_EQ(::setgid(kUnprivilegedId), 0);
        ASSERT_EQ(::setuid(kUnprivilegedId), 0);
        ASSERT_NE(::geteuid(), 0u);
        // Refusals below must come from the files' own modes, not from a directory above
        // them that the user cannot enter.
        ASSERT_EQ(::access(dir.c_str(), X_OK), 0)
            << dir << " cannot be entered as user " << kUnprivilegedId;
        // A throw must end here as a failure: past this frame the child would go on as a
        // second test runner.
        try {
          body();
        } catch (const std::exception& e) {
          ADD_FAILURE() << "threw: " << e.what();
        } catch (...) {
          ADD_FAILURE() << "threw";
        }
      }();
      for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& part = results.GetTestPartResult(i);
        if (!part.failed()) continue;
        report += std::string(part.file_name() ? part.file_name() : "?") + ":" +
                  std::to_string(part.line_number()) + ": " + part.message() + "\n";
      }
    }
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // No exit handlers: the child must not run the parent's clean-up or the test runner's.
    ::_exit(report.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    report.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(ExitCodeOf(status), 0) << "as user " << kUnprivilegedId << ":\n" << report;
}

}  // namespace testing_support

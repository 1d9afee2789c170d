/*
 * Tests the command-line parser directly, then runs the built vantrel-standin program as a child
 * process to check three things. The first is that it prints its port and stops when idle. The
 * second is that it exits cleanly on SIGTERM. The third is that it refuses a bad --fail rule with
 * exit code 2 and the usage text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "test/harness/process.h"
#include "test/standin/options.h"

namespace standin {
namespace {

// The program's path comes from the VANTREL_STANDIN macro.
const std::string kProgram = VANTREL_STANDIN;

TEST(OptionsTest, ParsesTheCommandLine) {
  auto o = ParseOptions({"--port", "8123", "--log=/tmp/x.log", "--fail",
                         "DELETE,/v2/jobs/j,409,busy", "--token", "t", "--idle-timeout=0"});
  ASSERT_TRUE(o) << o.error().Text();
  EXPECT_EQ(o->port, 8123);
  EXPECT_EQ(o->log_path, "/tmp/x.log");
  ASSERT_EQ(o->failures.size(), 1u);
  EXPECT_EQ(o->failures[0].status, 409);
  EXPECT_EQ(o->token, "t");
  EXPECT_EQ(o->idle_seconds, 0);
  // The bad cases are a flag with no value, a port above 65535, an unknown flag, a rule with too
  // few fields and a negative timeout.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--port"},
                                       {"--port", "70000"},
                                       {"--bogus"},
                                       {"--fail", "GET"},
                                       {"--idle-timeout", "-1"}})
    EXPECT_FALSE(ParseOptions(bad)) << bad[0];
}

TEST(ProgramTest, PrintsItsPortAndStopsWhenIdle) {
  auto r = testing_support::RunProcess({kProgram, "--idle-timeout", "1"}, {});
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0);
  // A port of zero would not match: the first digit must be 1 to 9, followed by a single newline.
  EXPECT_THAT(r.out, ::testing::MatchesRegex("[1-9][0-9]*\n"));
  EXPECT_EQ(r.err, "vantrel-standin: idle for 1 seconds, stopping\n");
}

TEST(ProgramTest, StopsOnSigterm) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string idle = "--idle-timeout=0";
  char* argv[] = {const_cast<char*>(kProgram.c_str()), idle.data(), nullptr};
  // The child gets an empty environment.
  char* envp[] = {nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  // The port line comes once the server listens.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  EXPECT_FALSE(line.empty());
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  // Exit status 0 shows the signal was caught and the main loop returned normally.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramTest, RefusesABadCommandLine) {
  auto r = testing_support::RunProcess({kProgram, "--fail", "nonsense"}, {});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, ::testing::StartsWith(
                         "vantrel-standin: --fail \"nonsense\": want METHOD,PATH,STATUS[,BODY]\n"
                         "usage: vantrel-standin"));
}

}  // namespace
}  // namespace standin

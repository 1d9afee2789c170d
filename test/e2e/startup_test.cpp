#include <gtest/gtest.h>

#include "test/harness/process.h"

namespace {

// The start-up's sweepers (the longest waits two hours) never hold the process at its end:
// the run ends inside the runner's limit and exits normally.
TEST(StartUpTest, SweepersDoNotDelayTheExit) {
  testing_support::VantrelRunner run;
  for (const char* args : {"SendMetadata"}) {
    auto r = run.Run({args});
    EXPECT_FALSE(r.timed_out) << args;
    EXPECT_EQ(r.exit_code, 0) << args;
    EXPECT_EQ(r.err, "") << args;
  }
}

}  // namespace

/*
 * Tests the de-duplication of keyed calls by SingleFlight. A lone Do runs its work and reports it
 * unshared. Callers that arrive while a call for the same key is in flight get that call's value
 * and error, with Shared set. Forget lets a new call start while the old one finishes, and latches
 * hold each piece of work open so that later callers find it still running.
 */
#include "objectstorage/singleflight.h"

#include <atomic>
#include <latch>

#include <gtest/gtest.h>

namespace objectstorage {
namespace {

TEST(SingleFlightTest, DoAloneIsNotShared) {
  SingleFlight<int> g;
  auto r = g.Do("k", [] { return std::pair{7, support::Error()}; });
  EXPECT_EQ(r.Val, 7);
  EXPECT_FALSE(r.Shared);
  // The call left the map: the next one runs the work again.
  auto again = g.Do("k", [] { return std::pair{8, support::Error()}; });
  EXPECT_EQ(again.Val, 8);
}

TEST(SingleFlightTest, CallersThatJoinShareTheResult) {
  SingleFlight<int> g;
  // Keeps the first call's work in flight until both calls are made. Because count_down comes only
  // after the second DoChan, DoChan must run the work off the calling thread.
  std::latch release(1);
  std::atomic<int> runs{0};
  auto first = g.DoChan("k", [&] {
    ++runs;
    release.wait();
    return std::pair{1, support::Error::New("boom")};
  });
  auto second = g.DoChan("k", [&] {
    ++runs;
    return std::pair{2, support::Error()};
  });
  release.count_down();
  for (auto& q : {first, second}) {
    auto r = q->Receive();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Val, 1);
    EXPECT_EQ(r->Err.Text(), "boom");
    EXPECT_TRUE(r->Shared);
  }
  EXPECT_EQ(runs, 1);
}

TEST(SingleFlightTest, ForgetStartsANewCallThatTheOldOneLeavesInPlace) {
  SingleFlight<int> g;
  std::latch release_old(1), release_new(1);
  auto old_call = g.DoChan("k", [&] {
    release_old.wait();
    return std::pair{1, support::Error()};
  });
  g.Forget("k");
  auto new_call = g.DoChan("k", [&] {
    release_new.wait();
    return std::pair{2, support::Error()};
  });
  release_old.count_down();
  EXPECT_EQ(old_call->Receive()->Val, 1);
  // The old call has ended; the new one is still registered, so this joins it.
  auto joined = g.DoChan("k", [] { return std::pair{3, support::Error()}; });
  release_new.count_down();
  EXPECT_EQ(new_call->Receive()->Val, 2);
  auto r = joined->Receive();
  EXPECT_EQ(r->Val, 2);
  EXPECT_TRUE(r->Shared);
}

}  // namespace
}  // namespace objectstorage

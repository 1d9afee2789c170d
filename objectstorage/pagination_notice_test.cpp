/*
 * Checks that the deprecated paging helpers EachPage, HasNextPage and NextPage write their
 * deprecation notices to the request's logger, once each per process, and never when the request
 * has no logger. The notices are process-wide one-time state, so everything stays in one test to
 * fix the order: logger-less calls first, then a logged walk, then repeats.
 */
#include <gtest/gtest.h>

#include "objectstorage/pagination.h"
#include "objectstorage/pagination_test_support.h"

namespace objectstorage {
namespace {

using testing::FakeListing;
using testing::ListInput;
using testing::ListOutput;
using testing::MarkerPaginator;
using testing::PageOf;
using testing::RecordingLogger;

// One test: the notices are process-wide and written at most once per process.
TEST(PaginationNoticeTest, EachNoticeOncePerProcessAndOnlyWithALogger) {
  FakeListing fake;
  fake.pages[""] = PageOf({"a"}, "m1");
  fake.pages["m1"] = PageOf({"b"}, std::nullopt, false);
  auto each = [](Request& r) {
    return EachPage<ListInput, ListOutput>(
        r, [](const std::shared_ptr<ListOutput>&, bool) { return true; });
  };

  // Calls without a logger neither write a notice nor use it up.
  auto quiet = fake.Start(MarkerPaginator());
  // The walk ends at page "m1", whose marker is unset and which is not truncated, so it returns no
  // error without ever logging.
  EXPECT_FALSE(each(*quiet));
  auto first = fake.Start(MarkerPaginator());
  *std::static_pointer_cast<ListOutput>(first->Data) = PageOf({}, "m1");
  EXPECT_TRUE(HasNextPage<ListOutput>(*first));
  EXPECT_TRUE((NextPage<ListInput, ListOutput>(*first)));

  auto logger = std::make_shared<RecordingLogger>();
  Config cfg;
  cfg.Logger = logger;
  auto logged = fake.Start(MarkerPaginator(), cfg);
  EXPECT_FALSE(each(*logged));
  // The logger-less calls above did not use up any notice, since the first logged walk still
  // produces all three, in this order.
  EXPECT_EQ(logger->lines,
            (std::vector<std::string>{"Request.EachPage deprecated. Use Pagination type for "
                                      "configurable pagination of API operations",
                                      "Request.HasNextPage deprecated. Use Pagination type for "
                                      "configurable pagination of API operations",
                                      "Request.NextPage deprecated. Use Pagination type for "
                                      "configurable pagination of API operations"}));

  auto again = fake.Start(MarkerPaginator(), cfg);
  HasNextPage<ListOutput>(*again);
  HasNextPage<ListOutput>(*again);
  EXPECT_FALSE(each(*again));
  // Repeat calls on a logged request add nothing once each notice has been written.
  EXPECT_EQ(logger->lines.size(), 3u);
}

}  // namespace
}  // namespace objectstorage

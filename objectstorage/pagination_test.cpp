/*
 * Tests the paging helpers against the fake listing. It covers walking every page, how NextPage
 * builds the next request, which output states count as having a next page, paginators with two
 * tokens, operations with no paginator, a callback that stops, and a send that fails.
 */
#include "objectstorage/pagination.h"

#include <gtest/gtest.h>

#include "objectstorage/pagination_test_support.h"

namespace objectstorage {
namespace {

using testing::FakeListing;
using testing::ListInput;
using testing::ListOutput;
using testing::MarkerPaginator;
using testing::PageOf;

using Seen = std::vector<std::pair<std::vector<std::string>, bool>>;

// Records each page's contents with its last-page flag. With keep_going false the callback asks to
// stop after the first page.
support::Error Collect(Request& r, Seen& seen, bool keep_going = true) {
  return EachPage<ListInput, ListOutput>(r,
                                         [&](const std::shared_ptr<ListOutput>& page, bool last) {
                                           seen.emplace_back(page->Contents, last);
                                           return keep_going;
                                         });
}

TEST(PaginationTest, WalksEveryPageFromACopyOfTheInput) {
  FakeListing fake;
  // The pages chain "" to "m1" to "m2". "m2" has no marker and is not truncated, so it is the
  // last.
  fake.pages[""] = PageOf({"a", "b"}, "m1");
  fake.pages["m1"] = PageOf({"c"}, "m2");
  fake.pages["m2"] = PageOf({"d"}, std::nullopt, false);
  auto input = std::make_shared<ListInput>();
  input->MaxKeys = 2;
  auto r = fake.Start(MarkerPaginator(), {}, input);

  Seen seen;
  EXPECT_FALSE(Collect(*r, seen));
  EXPECT_EQ(seen, (Seen{{{"a", "b"}, false}, {{"c"}, false}, {{"d"}, true}}));
  // Each request carries the NextMarker of the page before it.
  EXPECT_EQ(fake.sent, (std::vector<std::string>{"", "m1", "m2"}));
  EXPECT_FALSE(input->Marker);  // the first request's input is left as it was
  // The limit field is also left untouched on the caller's input.
  EXPECT_EQ(input->MaxKeys, 2);
}

TEST(PaginationTest, NextPageCopiesTheInputAndStoresTheTokens) {
  FakeListing fake;
  auto input = std::make_shared<ListInput>();
  input->MaxKeys = 5;
  auto r = fake.Start(MarkerPaginator(), {}, input);
  *std::static_pointer_cast<ListOutput>(r->Data) = PageOf({"a"}, "m1");

  // The data was set by hand and nothing was sent, so NextPage works only from the current output.
  auto next = NextPage<ListInput, ListOutput>(*r);
  ASSERT_TRUE(next);
  auto params = std::static_pointer_cast<ListInput>(next->Params);
  // The next request gets its own input object, carrying over MaxKeys and taking the new marker.
  ASSERT_NE(params, input);
  EXPECT_EQ(params->Marker, "m1");
  EXPECT_EQ(params->MaxKeys, 5);
  auto data = std::static_pointer_cast<ListOutput>(next->Data);
  ASSERT_TRUE(data);
  // The next request's output starts fresh and empty, not shared with the current one.
  EXPECT_NE(data, r->Data);
  EXPECT_FALSE(data->NextMarker);
  EXPECT_EQ(next->Operation, r->Operation);
  EXPECT_EQ(next->Handlers.Send.Len(), r->Handlers.Send.Len());
}

// Each case picks the truncation token name. An absent or unparsable path means no next page. A
// text field or a number field counts as truncated, here even a Number of 0. With no truncation
// token, the marker alone decides.
TEST(PaginationTest, WhenThereIsANextPage) {
  const struct {
    const char* name;
    std::string truncation;
    ListOutput out;
    bool want;
  } cases[] = {
      {"truncated with a marker", "IsTruncated", PageOf({}, "m"), true},
      {"not truncated", "IsTruncated", PageOf({}, "m", false), false},
      {"truncation unset", "IsTruncated", PageOf({}, "m", std::nullopt), false},
      {"truncation path absent", "Missing", PageOf({}, "m"), false},
      {"truncation path does not parse", "Is[", PageOf({}, "m"), false},
      {"truncation is a text", "NextSecond",
       [] {
         auto o = PageOf({}, "m");
         o.NextSecond = "yes";
         return o;
       }(),
       true},
      {"truncation is a number", "Number", PageOf({}, "m"), true},
      {"no truncation token", "", PageOf({}, "m", false), true},
      {"marker empty", "IsTruncated", PageOf({}, ""), false},
      {"marker unset", "IsTruncated", PageOf({}, std::nullopt), false},
  };
  for (const auto& c : cases) {
    FakeListing fake;
    auto r = fake.Start(MarkerPaginator(c.truncation));
    *std::static_pointer_cast<ListOutput>(r->Data) = c.out;
    EXPECT_EQ(HasNextPage<ListOutput>(*r), c.want) << c.name;
    // NextPage returns a request exactly when HasNextPage is true.
    EXPECT_EQ((NextPage<ListInput, ListOutput>(*r) != nullptr), c.want) << c.name;
  }
}

// With two token pairs, an empty NextMarker clears the old Marker ("old") while the set NextSecond
// is still copied across.
TEST(PaginationTest, AnEmptyTokenClearsItsInputAndTheOthersAreStored) {
  auto p = std::make_shared<Paginator>();
  p->InputTokens = {"Marker", "Second"};
  p->OutputTokens = {"NextMarker", "NextSecond"};
  FakeListing fake;
  auto input = std::make_shared<ListInput>();
  input->Marker = "old";
  auto r = fake.Start(p, {}, input);
  auto out = std::static_pointer_cast<ListOutput>(r->Data);
  out->NextMarker = "";
  out->NextSecond = "s2";

  auto next = NextPage<ListInput, ListOutput>(*r);
  ASSERT_TRUE(next);
  auto params = std::static_pointer_cast<ListInput>(next->Params);
  EXPECT_FALSE(params->Marker);
  EXPECT_EQ(params->Second, "s2");

  // Once both output tokens are empty or unset, there is no next request.
  out->NextSecond.reset();
  EXPECT_FALSE((NextPage<ListInput, ListOutput>(*r)));  // every token empty or unset
}

// Without a paginator, the single page is reported as the last, even though it carries a marker.
TEST(PaginationTest, WithoutAPaginatorThereIsOnePage) {
  FakeListing fake;
  fake.pages[""] = PageOf({"a"}, "m1");
  auto r = fake.Start(nullptr);
  Seen seen;
  EXPECT_FALSE(Collect(*r, seen));
  EXPECT_EQ(seen, (Seen{{{"a"}, true}}));
  EXPECT_FALSE(HasNextPage<ListOutput>(*r));
  EXPECT_FALSE((NextPage<ListInput, ListOutput>(*r)));
}

// A callback returning false ends the walk after one send, and EachPage returns that page's error,
// here none.
TEST(PaginationTest, ACallbackThatStopsEndsWithThePagesError) {
  FakeListing fake;
  fake.pages[""] = PageOf({"a"}, "m1");
  auto r = fake.Start(MarkerPaginator());
  Seen seen;
  EXPECT_FALSE(Collect(*r, seen, false));
  EXPECT_EQ(seen, (Seen{{{"a"}, false}}));
  EXPECT_EQ(fake.sent.size(), 1u);
}

// Only the send of page "m1" fails, so the first page is still seen, marked as not last, and the
// walk returns the send's error.
TEST(PaginationTest, ASendFailureEndsTheLoopWithItsError) {
  FakeListing fake;
  fake.pages[""] = PageOf({"a"}, "m1");
  fake.failing = {"m1"};
  auto r = fake.Start(MarkerPaginator());
  Seen seen;
  auto err = Collect(*r, seen);
  EXPECT_EQ(err.Text(), "Failed: page m1");
  EXPECT_EQ(seen, (Seen{{{"a"}, false}}));
}

}  // namespace
}  // namespace objectstorage

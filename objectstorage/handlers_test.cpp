/*
 * Tests HandlerList and Handlers. Each handler built by Mark appends its mark to the request's
 * RequestID, which serves as a trail, so the run order shows up as a string. The tests cover name
 * matching on duplicate names, how the run handles AfterEachFn, errors and growth during a run,
 * and Copy, IsEmpty and Clear across the phase lists.
 */
#include "objectstorage/handlers.h"

#include <gtest/gtest.h>

#include "objectstorage/request.h"
#include "objectstorage/test_support.h"

namespace objectstorage {
namespace {

// Runs the list on a request and returns what the handlers wrote into the trail.
std::string RunTrail(const HandlerList& list) {
  auto r = testing::MakeRequest();
  // The trail starts empty, so the result holds only what the handlers wrote.
  r->RequestID.clear();
  list.Run(*r);
  return r->RequestID;
}

NamedHandler Mark(std::string name, std::string mark) {
  // The mark is captured by value, so the handler stays valid after Mark returns.
  return {std::move(name), [mark](Request& r) { r.RequestID += mark; }};
}

std::string Names(const HandlerList& l) {
  std::string out;
  // Joins the names with commas in list order: "A,B,A".
  for (const auto& e : l.entries()) out += (out.empty() ? "" : ",") + e.Name;
  return out;
}

TEST(HandlerListTest, OperationsByNameOnDuplicates) {
  HandlerList l;
  l.PushBackNamed(Mark("A", "1"));
  l.PushBackNamed(Mark("B", "2"));
  l.PushBackNamed(Mark("A", "3"));

  // Each case works on its own copy of l, so the cases don't affect one another.
  HandlerList swapped = l;
  EXPECT_TRUE(swapped.SwapNamed(Mark("A", "x")));
  EXPECT_EQ(Names(swapped), "A,B,A");
  // Both A entries get the new callback and B keeps "2".
  EXPECT_EQ(RunTrail(swapped), "x2x");

  HandlerList set_back = l;
  set_back.SetBackNamed(Mark("A", "y"));
  EXPECT_EQ(Names(set_back), "A,B,A");
  // A already exists, so the entries are swapped in place and nothing is appended.
  EXPECT_EQ(RunTrail(set_back), "y2y");

  HandlerList removed = l;
  // Removal matches the name only, so a different callback still removes both A entries.
  removed.Remove(Mark("A", "other callback"));
  EXPECT_EQ(Names(removed), "B");
  removed.RemoveByName("missing");
  EXPECT_EQ(Names(removed), "B");

  HandlerList whole = l;
  EXPECT_FALSE(whole.Swap("missing", Mark("C", "c")));
  EXPECT_EQ(Names(whole), "A,B,A");
  // Swap replaces the name as well, so B becomes C while both A entries keep "1" and "3".
  EXPECT_TRUE(whole.Swap("B", Mark("C", "c")));
  EXPECT_EQ(Names(whole), "A,C,A");
  EXPECT_EQ(RunTrail(whole), "1c3");
}

TEST(HandlerListTest, SetAddsWhenNoEntryHasTheName) {
  HandlerList l;
  l.PushBackNamed(Mark("A", "1"));
  l.SetBackNamed(Mark("Z", "z"));
  l.SetFrontNamed(Mark("F", "f"));
  EXPECT_EQ(Names(l), "F,A,Z");
  EXPECT_EQ(RunTrail(l), "f1z");
}

TEST(HandlerListTest, UnnamedEntriesAreAnonymous) {
  HandlerList l;
  l.PushBack([](Request& r) { r.RequestID += "b"; });
  l.PushFront([](Request& r) { r.RequestID += "f"; });
  l.PushBackNamed(Mark("N", "n"));
  EXPECT_EQ(Names(l), "__anonymous,__anonymous,N");
  // Both anonymous entries take the new callback, so the run gives "aan" rather than "fbn".
  l.SetBackNamed(Mark(kAnonymousHandler, "a"));
  EXPECT_EQ(RunTrail(l), "aan");
  l.RemoveByName("__anonymous");
  EXPECT_EQ(Names(l), "N");
}

TEST(HandlerListTest, RunAndAfterEach) {
  HandlerList empty;
  int after_calls = 0;
  // The comma operator counts the call and then returns true.
  empty.AfterEachFn = [&](const HandlerListRunItem&) { return ++after_calls, true; };
  EXPECT_EQ(RunTrail(empty), "");
  EXPECT_EQ(after_calls, 0);

  HandlerList l;
  l.PushBackNamed(Mark("A", "1"));
  l.PushBackNamed(Mark("B", "2"));
  l.PushBackNamed(Mark("C", "3"));
  std::vector<int> seen;
  l.AfterEachFn = [&](const HandlerListRunItem& item) {
    seen.push_back(item.Index);
    return true;
  };
  EXPECT_EQ(RunTrail(l), "123");
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  l.AfterEachFn = [](const HandlerListRunItem&) { return false; };
  // Returning false after the first handler stops the run before B and C.
  EXPECT_EQ(RunTrail(l), "1");
}

TEST(HandlerListTest, AnErrorDoesNotStopTheRun) {
  HandlerList l;
  // Setting an error does not stop the run, so B still runs after it.
  l.PushBack([](Request& r) { r.Error = support::Error::New("failed"); });
  l.PushBackNamed(Mark("B", "ran"));
  auto r = testing::MakeRequest();
  l.Run(*r);
  EXPECT_EQ(r->RequestID, "ran");
  EXPECT_EQ(r->Error.Text(), "failed");
}

TEST(HandlerListTest, AHandlerMayPushOntoItsOwnList) {
  auto r = testing::MakeRequest();
  // Enough pushes to move the list's storage while the first handler runs.
  r->Handlers.Send.PushBackNamed({"grow", [](Request& req) {
                                    for (int i = 0; i < 64; ++i)
                                      req.Handlers.Send.PushBackNamed(Mark("late", "L"));
                                    req.RequestID += "g";
                                  }});
  r->Handlers.Send.Run(*r);
  EXPECT_EQ(r->RequestID, "g");  // entries pushed during the run wait for the next one
  // 65 is the grow handler plus its 64 pushes.
  EXPECT_EQ(r->Handlers.Send.Len(), 65u);
}

TEST(HandlersTest, CopyIsIndependent) {
  Handlers src;
  src.Send.PushBackNamed(Mark("A", "1"));
  Handlers copy = src.Copy();
  copy.Send.PushBackNamed(Mark("B", "2"));
  src.Send.RemoveByName("A");
  EXPECT_EQ(Names(copy.Send), "A,B");
  EXPECT_EQ(Names(src.Send), "");
  // A list that was never pushed to keeps no storage in the copy.
  EXPECT_EQ(copy.Validate.entries().capacity(), 0u);
}

TEST(HandlersTest, IsEmptyAndClearIgnoreAfterEach) {
  Handlers h;
  h.Complete.AfterEachFn = [](const HandlerListRunItem&) { return true; };
  EXPECT_TRUE(h.IsEmpty());
  h.UnmarshalStream.PushBackNamed(Mark("A", "1"));
  EXPECT_FALSE(h.IsEmpty());
  h.Clear();
  EXPECT_TRUE(h.IsEmpty());
  // Clear empties every list but leaves AfterEachFn in place.
  EXPECT_TRUE(h.Complete.AfterEachFn);
}

}  // namespace
}  // namespace objectstorage

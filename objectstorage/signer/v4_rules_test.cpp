/*
 * Checks the three rule values on a table of names with expected answers, letter-case variants
 * included, then the edge cases of empty rule lists and of names shorter than a prefix.
 */
#include "objectstorage/signer/v4_rules.h"

#include <array>

#include <gtest/gtest.h>

namespace objectstorage::v4 {
namespace {

TEST(V4RulesTest, TheThreeRuleValues) {
  struct Case {
    const rule* r;
    const char* rule_name;
    std::string_view name;
    bool want;
  };
  const rule* ignored = &ignoredHeaders;
  const rule* always = &alwaysSignedHeaders;
  const rule* hoist = &allowedQueryHoisting;
  const Case cases[] = {
      // Ignored names match exactly: another letter case is signed.
      {ignored, "ignored", "Authorization", false},
      {ignored, "ignored", "User-Agent", false},
      {ignored, "ignored", "X-Amzn-Trace-Id", false},
      {ignored, "ignored", "authorization", true},
      {ignored, "ignored", "Content-Type", true},
      {always, "always", "Content-Md5", true},
      {always, "always", "Content-MD5", false},
      {always, "always", "X-Amz-Content-Sha256", true},
      {always, "always", "x-amz-meta-Key", true},
      {always, "always", "X-Amz-Meta", false},
      {hoist, "hoist", "X-Amz-Foo", true},
      {hoist, "hoist", "x-amz-foo", true},
      {hoist, "hoist", "X-Amz-Acl", false},
      {hoist, "hoist", "X-Amz-Content-Sha256", false},
      {hoist, "hoist", "X-Amz-Meta-A", false},
      {hoist, "hoist", "X-AMZ-META-A", false},
      {hoist, "hoist", "Content-Type", false},
      // The table's "X-Amz-Grant-Full-control" is not the canonical form of the name.
      {hoist, "hoist", "X-Amz-Grant-Full-Control", true},
      {hoist, "hoist", "X-Amz-Grant-Full-control", false},
      {hoist, "hoist", "X-Amz", false},
  };
  // One loop covers every case, so the rule name and the tested name go into each failure message.
  for (const auto& c : cases)
    EXPECT_EQ(c.r->IsValid(c.name), c.want) << c.rule_name << " " << c.name;
}

TEST(V4RulesTest, EmptyListsAndShortNames) {
  // With no rules, "any" says no and "all" says yes.
  EXPECT_FALSE(rules({}).IsValid("a"));
  EXPECT_TRUE(inclusiveRules({}).IsValid("a"));
  // Static so the array outlives p, which keeps only a span over it.
  static constexpr std::array<std::string_view, 1> prefix = {"Abc"};
  patterns p{prefix};
  EXPECT_FALSE(p.IsValid("Ab"));
  // The prefix is compared with letter case folded, and the name may run past it.
  EXPECT_TRUE(p.IsValid("aBcd"));
}

}  // namespace
}  // namespace objectstorage::v4

#include "support/error.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace support {
namespace {

Result<std::string> Named(bool ok) {
  if (!ok) return Fail("no name");
  return "a name";
}

TEST(ResultTest, BuildsAsStdExpectedDoes) {
  EXPECT_EQ(Named(true).value(), "a name");
  EXPECT_EQ(Named(false).error().Text(), "no name");

  Result<int> zero;  // a default value, as std::expected gives
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, 0);
  Result<void> done;
  EXPECT_TRUE(done);

  // A std::expected, a Result of another value type and an unexpected all convert.
  std::expected<int, Error> plain = std::unexpected(Error::New("plain"));
  Result<int> from_plain = plain;
  EXPECT_EQ(from_plain.error().Text(), "plain");
  Result<long> widened = Result<int>(7);
  EXPECT_EQ(*widened, 7);
  from_plain = 3;
  EXPECT_EQ(from_plain, 3);
  from_plain = Fail("again");
  EXPECT_EQ(from_plain.error().Text(), "again");

  static_assert(std::is_convertible_v<Result<int>, std::expected<int, Error>>);
}

}  // namespace
}  // namespace support

/*
 * Round-trips RFC 3339 text through parsing and nanosecond formatting. It also checks the calendar
 * breakdown at the Unix epoch and at the zero Time.
 */
#include "support/time.h"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(TimeTest, Rfc3339RoundTrips) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"2024-05-01T10:11:12Z", "2024-05-01T10:11:12Z"},
      {"2024-05-01T10:11:12.120+05:30", "2024-05-01T10:11:12.12+05:30"},
      {"2024-05-01T10:11:12.000000001-01:00", "2024-05-01T10:11:12.000000001-01:00"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
      {"2024-02-29T00:00:00+00:00", "2024-02-29T00:00:00Z"},
  };
  for (const auto& c : cases) {
    auto t = ParseRFC3339(c.in);
    ASSERT_TRUE(t) << c.in;
    EXPECT_EQ(FormatRFC3339Nano(*t), c.want);
  }
  // The year-1 midnight parsed from text equals the zero Time.
  EXPECT_TRUE(ParseRFC3339("0001-01-01T00:00:00Z")->IsZero());
  // Rejected: a leap day in a non-leap year, a space as the separator, a missing zone, and text
  // too short.
  for (const char* bad :
       {"2023-02-29T00:00:00Z", "2024-05-01 10:11:12Z", "2024-05-01T10:11:12", "x"})
    EXPECT_FALSE(ParseRFC3339(bad)) << bad;
}

TEST(TimeTest, CivilBreakdown) {
  Time t = Time::FromUnix(0);
  auto c = t.ToCivil();
  EXPECT_EQ(c.year, 1970);
  // 4 is Thursday, counting Sunday as 0.
  EXPECT_EQ(c.weekday, 4);
  EXPECT_EQ(Time{}.ToCivil().year, 1);
}

}  // namespace
}  // namespace support
